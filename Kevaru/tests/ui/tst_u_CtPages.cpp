#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "ui/forms/Ui_u_CtTableResult.h"
#include "ui/forms/Ui_u_CtTestSetup.h"
#include "ui/forms/Ui_u_RatioVerificationPopup.h"
#include "ui/pages/u_AdmittanceTestResult.h"
#include "ui/pages/u_BurdenRatioTestResult.h"
#include "ui/pages/u_CtTestSetup.h"
#include "ui/pages/u_DemagTestResult.h"
#include "ui/pages/u_RatioTestResult.h"
#include "ui/popups/u_RatioVerificationPopup.h"
#include "ui/utils/u_AdmittancePlotter.h"
#include "ui/utils/u_BurdenPlotter.h"
#include "ui/utils/u_DemagPlotter.h"
#include "ui/utils/u_RatioPlotter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

using S = KevaruStatus;

class tst_u_CtPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void setupBlankStation();
    void setupStoredStation();
    void setupPreferredType();
    void setupStartOnBlankTwoWire();
    void popupReplies_data();
    void popupReplies();
    void ratioCells();
    void burdenRatioMultiplierFlow();
    void burdenRatioKeys();
    void burdenRatioRowsFollowLargestMaximum();
    void demagPoints();
    void admittanceSingleCurrent();

private:
    template <typename Page>
    Page* open(const QString& name)
    {
        window->gotoPage(name, true);
        QApplication::processEvents();
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    static MeterStation station(qint64 key, double maxBurden = 1.0)
    {
        MeterStation s;
        s.recordKey = key;
        s.meterStationId = QStringLiteral("ST-1");
        s.stationService = QStringLiteral("4-Wire Wye");
        for (int p = 0; p < 3; ++p) {
            s.ct[p].ctRatios[0].priNoml = 200;
            s.ct[p].ctRatios[0].secNoml = 5;
            s.ct[p].ctRatios[0].maxTestBurden = maxBurden;
            s.ct[p].ctRatios[0].burdenClass = QStringLiteral("B-0.5");
        }
        return s;
    }
    static CtTestResult ctResult(TestSetup::TestType type, quint8 phase, int steps, double multiplier = 1)
    {
        CtTestResult r;
        r.testType = type;
        r.phase = phase;
        r.testIndex = 0;
        r.testIteration = 0;
        r.passed = phase != 1;
        r.accClassMultiplier = multiplier;
        for (int i = 0; i < steps; ++i) {
            CtBurdenAndRatioMeasurement m;
            m.priCurrent = 200;
            m.secCurrent = 5.0 - 0.01 * i;
            m.rcf = 1.003 + 0.0001 * i;
            m.deltaPhase = (10 + i) / 60.0;
            m.computedAccClass = 0.3;
            r.burdenAndRatioMeasurements << m;
        }
        return r;
    }
    static KevaruStatus running(const CtTestResult& active, S::ZV_USER_WAIT_STATE wait, const QVector<CtTestResult>& stored,
                                const MeterStation& st)
    {
        KevaruStatus s;
        s.operatingMode = S::ZV_MODE_SEQUENCE;
        s.userInputState = wait;
        s.activeTestResult = GenTestResult(active);
        s.stationInfo = st;
        for (const CtTestResult& r : stored)
            s.stationSequenceResults.ctSequenceResult[r.phase].results << r;
        return s;
    }
    void shoot(const QString& name)
    {
        QApplication::processEvents();
        UiArtefacts::save(window, name);
    }

    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    QStringList passFail;
};

void tst_u_CtPages::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    passFail.clear();
    connect(window, &u_MainWindow::passFailBurdenRatioTestResultReq, this,
            [this](qint32 i, qint32 it, quint8 p, double m, eLambda) {
                passFail << QStringLiteral("%1 %2 %3 %4").arg(i).arg(it).arg(p).arg(m);
            });
}

void tst_u_CtPages::cleanup()
{
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_CtPages::setupBlankStation()
{
    KevaruStatus s;
    s.stationInfo = station(0);
    core->status(s);
    auto* page = open<u_CtTestSetup>(QStringLiteral("u_CtTestSetup"));
    QVERIFY(page);
    const Ui_u_CtTestSetup* ui = page->form();
    QCOMPARE(ui->spnRatioPri->value(), 0);
    QCOMPARE(ui->spnRatioSec->value(), 5);
    QCOMPARE(ui->spnRatingFactor->text(), QStringLiteral("4.00"));
    QCOMPARE(ui->cmbAccuracyClass->currentText(), QStringLiteral("0.3"));
    QCOMPARE(ui->cmbBurdenClass->currentText(), QStringLiteral("0.2"));
    QCOMPARE(ui->cmbMaxTestBurden->currentText(), QStringLiteral("1.00"));
    QCOMPARE(ui->cmbMaxTestBurden->count(), 10);
    QVERIFY(ui->grpCt->isEnabled());
    QVERIFY(!ui->rdoCTVerification->isVisible());
    shoot(QStringLiteral("ct-test-setup-blank"));
}

void tst_u_CtPages::setupStoredStation()
{
    KevaruStatus s;
    s.stationInfo = station(7);
    s.stationInfo.ct[0].ctRatios[0].priNoml = 1200;
    s.stationInfo.ct[0].ctRatios[0].maxTestBurden = 3; // not in the list: the choice stays
    core->status(s);
    auto* page = open<u_CtTestSetup>(QStringLiteral("u_CtTestSetup"));
    const Ui_u_CtTestSetup* ui = page->form();
    QCOMPARE(ui->spnRatioPri->value(), 1200);
    QCOMPARE(ui->spnRatioSec->value(), 5);
    QCOMPARE(ui->cmbMaxTestBurden->currentText(), QStringLiteral("8.00"));
    QVERIFY(!ui->grpCt->isEnabled());
    QVERIFY(ui->rdoCTVerification->isVisible());
    shoot(QStringLiteral("ct-test-setup-stored"));
    // CT VERIFICATION checked, then a blank station: hidden, and START runs
    // no verification nobody can see.
    ui->rdoCTVerification->setChecked(true);
    QCOMPARE(page->chosenTestType(), TestSetup::CtVerification);
    s.stationInfo = station(0);
    core->status(s);
    QVERIFY(!ui->rdoCTVerification->isVisible());
    QCOMPARE(page->chosenTestType(), TestSetup::CtDemagnetization);
}

void tst_u_CtPages::setupPreferredType()
{
    KevaruPreferences1_0_1 prefs;
    prefs.defaultCtTestType = QStringLiteral("DEMAGNETIZATION");
    core->prefs(prefs);
    auto* page = open<u_CtTestSetup>(QStringLiteral("u_CtTestSetup"));
    QVERIFY(page->form()->rdoDemagnetization->isChecked());
    page->form()->rdoRatioOnly->setChecked(true);
    window->gotoPage(QStringLiteral("u_ManualMenu"), false);
    window->gotoPage(QStringLiteral("u_CtTestSetup"), false);
    QVERIFY(page->form()->rdoRatioOnly->isChecked());
}

void tst_u_CtPages::setupStartOnBlankTwoWire()
{
    KevaruStatus s;
    s.stationInfo = station(0);
    s.stationInfo.stationService = QStringLiteral("2-Wire, 1 Ph");
    core->status(s);
    auto* page = open<u_CtTestSetup>(QStringLiteral("u_CtTestSetup"));
    page->form()->spnRatioPri->setValue(600);
    page->form()->rdoRatioOnly->setChecked(true);
    QTimer::singleShot(50, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            QTest::keyClick(modal, Qt::Key_Return);
    });
    page->startCtTest();
    QTRY_COMPARE(core->sequences.size(), 1);
    QVERIFY(!core->stations.isEmpty());
    const MeterStation& sent = core->stations.last();
    QCOMPARE(sent.ct[0].ctRatios[0].priNoml, 600.0);
    QCOMPARE(sent.ct[1].ctRatios[0].priNoml, Ct().ctRatios[0].priNoml);
    QCOMPARE(sent.ct[2].ctRatios[0].priNoml, Ct().ctRatios[0].priNoml);
    QCOMPARE(core->sequences.first().sequenceName, QStringLiteral("CT TEST MANUAL MODE"));
    QCOMPARE(core->sequences.first().setups.first().testType, TestSetup::CtRatio);
    QVERIFY(core->requests.lastIndexOf(QRegularExpression("^setStation.*"))
            < core->requests.indexOf(QRegularExpression("^gotoSequenceMode.*")));
}

void tst_u_CtPages::popupReplies_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<QVariant>>("reply");
    QTest::newRow("F5 submits") << int(Qt::Key_F5) << QList<QVariant>{1, 1200, 5, true};
    QTest::newRow("F4 unable") << int(Qt::Key_F4) << QList<QVariant>{-1, 0, 0, true};
    QTest::newRow("PageUp unable") << int(Qt::Key_PageUp) << QList<QVariant>{-1, 0, 0, true};
    QTest::newRow("F3 cancels") << int(Qt::Key_F3) << QList<QVariant>{0, 0, 0, false};
}

void tst_u_CtPages::popupReplies()
{
    QFETCH(int, key);
    QFETCH(QList<QVariant>, reply);
    u_RatioVerificationPopup popup(QStringLiteral("Enter CT #1 Nameplate Ratio"), 1200, 5, window);
    QSignalSpy spy(&popup, &u_RatioVerificationPopup::ratioReply);
    popup.show();
    if (key == Qt::Key_F5)
        UiArtefacts::savePopup(&popup, QStringLiteral("ratio-verification-popup"));
    QTest::keyClick(&popup, Qt::Key(key));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first(), reply);
}

void tst_u_CtPages::ratioCells()
{
    auto* page = open<u_RatioTestResult>(QStringLiteral("u_RatioTestResult"));
    CtTestResult r = ctResult(TestSetup::CtRatio, 0, 1);
    r.burdenAndRatioMeasurements[0].computedAccClass = 1.5;
    r.burdenAndRatioMeasurements[0].deltaPhase = 0;
    const MeterStation st = station(7);
    core->status(running(r, S::ZV_WAIT_NONE, {}, st));
    core->status(running(r, S::ZV_WAIT_DELAY, {r}, st));
    QTableWidget* t = page->form()->tableWidget;
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("1.500"));
    QCOMPARE(t->item(6, 1)->text(), QString()); // phase error exactly 0
    QCOMPARE(t->item(5, 1)->text(), QStringLiteral("1.003"));
    QVERIFY(!page->form()->lblCTName[1]->isVisible());
    QCOMPARE(page->form()->lblCTStat[0]->text(), QStringLiteral("PASS"));
    shoot(QStringLiteral("ct-ratio-results"));
}

void tst_u_CtPages::burdenRatioMultiplierFlow()
{
    auto* page = open<u_BurdenRatioTestResult>(QStringLiteral("u_BurdenRatioTestResult"));
    const MeterStation st = station(7);
    QVector<CtTestResult> stored = {ctResult(TestSetup::CtRatioAndBurden, 0, 8),
                                    ctResult(TestSetup::CtRatioAndBurden, 1, 8),
                                    ctResult(TestSetup::CtRatioAndBurden, 2, 8)};
    core->status(running(stored[2], S::ZV_WAIT_NONE, stored.mid(0, 2), st));
    QCOMPARE(page->getButtonText(4), QStringLiteral("CANCEL"));
    core->status(running(stored[2], S::ZV_WAIT_DELAY, stored, st));
    QVERIFY(page->testDone());
    QCOMPARE(page->shownResultList().size(), 3);
    QCOMPARE(page->getButtonText(0), QStringLiteral("CT #1"));
    QCOMPARE(page->getButtonText(4), QStringLiteral("CONTINUE"));
    shoot(QStringLiteral("ct-ratio-burden-parallelogram"));

    QComboBox* combo = page->form()->cmbMultiplier;
    combo->setCurrentIndex(combo->findData(2.0));
    page->on_cmbMultiplier_activated(combo->currentIndex());
    QCOMPARE(passFail, (QStringList{"0 0 0 2", "0 0 1 2", "0 0 2 2"}));
    QVector<CtTestResult> regraded = stored;
    for (CtTestResult& r : regraded)
        r.accClassMultiplier = 2;
    core->status(running(stored[2], S::ZV_WAIT_DELAY, regraded, st));
    core->status(running(stored[2], S::ZV_WAIT_DELAY, regraded, st));
    QCOMPARE(page->shownResultList().first().castAsCtTestResult().accClassMultiplier, 1.0);
    core->status(running(stored[2], S::ZV_WAIT_DELAY, regraded, st));
    QCOMPARE(page->shownResultList().first().castAsCtTestResult().accClassMultiplier, 2.0);
    QCOMPARE(combo->currentText(), QStringLiteral("2.00x"));
    QVERIFY(!page->parallelogramPlotter()->isLayerEmpty(page->parallelogramPlotter()->userDefLayerOf(0)));
    shoot(QStringLiteral("ct-ratio-burden-multiplier"));
}

void tst_u_CtPages::burdenRatioKeys()
{
    auto* page = open<u_BurdenRatioTestResult>(QStringLiteral("u_BurdenRatioTestResult"));
    QVector<GenTestResult> results;
    for (quint8 p = 0; p < 3; ++p)
        results << GenTestResult(ctResult(TestSetup::CtRatioAndBurden, p, 8));
    page->onTestResultReceived(results, station(7), u_Page::DISPLAYONLY);
    QVERIFY(!page->form()->cmbMultiplier->isEnabled());
    const QStringList f1 = {"CT #2", "CT #3", "ALL", "CT #1"};
    for (const QString& next : f1) {
        page->handleKey(Qt::Key_F1);
        QCOMPARE(page->getButtonText(0), next);
    }
    QCOMPARE(page->getButtonText(2), QStringLiteral("RATIO"));
    const QStringList f3 = {"RCF", "RATIO ERR", "PHASE ERR(')", "ΔI (%)", "SEC CURRENT", "PRI CURRENT", "TCF", "RATIO"};
    for (const QString& next : f3) {
        page->handleKey(Qt::Key_F3);
        QCOMPARE(page->getButtonText(2), next);
        if (page->shownResultType() == u_BurdenRatioTestResult::RCF)
            QCOMPARE(page->form()->tableWidget->item(2, 1)->text(), QStringLiteral("1.0030"));
    }
    QCOMPARE(page->shownResultType(), u_BurdenRatioTestResult::TCF);
    page->handleKey(Qt::Key_F4);
    QCOMPARE(page->getButtonText(3), QStringLiteral("PARALLELOGRAM"));
    QCOMPARE(page->form()->stackedWidget->currentIndex(), 1);
    shoot(QStringLiteral("ct-ratio-burden-curves"));
    page->handleKey(Qt::Key_F4);
    QCOMPARE(page->getButtonText(3), QStringLiteral("CURVES"));
    QCOMPARE(page->form()->stackedWidget->currentIndex(), 0);
}

void tst_u_CtPages::burdenRatioRowsFollowLargestMaximum()
{
    auto* page = open<u_BurdenRatioTestResult>(QStringLiteral("u_BurdenRatioTestResult"));
    MeterStation st = station(7, 0.2);
    st.ct[1].ctRatios[0].maxTestBurden = 0.5;
    QVector<GenTestResult> results;
    for (quint8 p = 0; p < 3; ++p) {
        CtTestResult r = ctResult(TestSetup::CtRatioAndBurden, p, 7);
        results << GenTestResult(r);
    }
    page->onTestResultReceived(results, st, u_Page::DISPLAYONLY);
    QTableWidget* t = page->form()->tableWidget;
    QCOMPARE(t->rowCount(), 9);
    QCOMPARE(page->curvesPlotter()->getMinX(), -0.5);
    QCOMPARE(page->curvesPlotter()->getMaxX(), 6.5);
    // CT #2 runs to 0.5 ohm, CT #1 stops at 0.2.
    QVERIFY(!t->item(8, 2)->text().isEmpty());
    QVERIFY(t->item(8, 1)->text().isEmpty());
    QVERIFY(!t->item(6, 1)->text().isEmpty());
}

void tst_u_CtPages::demagPoints()
{
    QCOMPARE(u_DemagTestResult::currentPoints({10, 5, 2.5}, u_DemagTestResult::RATIO_PLOT).at(1).y(), 50.0);
    const QVector<QPointF> ratio = u_DemagTestResult::currentPoints({10, 5, 2.5}, u_DemagTestResult::RATIO_PLOT);
    QCOMPARE(ratio.at(0), QPointF(0, 100));
    QCOMPARE(QString::number(ratio.at(1).x(), 'f', 4), QStringLiteral("0.0667"));
    QCOMPARE(QString::number(ratio.at(2).x(), 'f', 4), QStringLiteral("0.1333"));
    QCOMPARE(ratio.at(2).y(), 25.0);
    QCOMPARE(u_DemagTestResult::currentPoints({10, 5, 2.5}, u_DemagTestResult::RAW_PLOT).at(2).y(), 2.5);
    QCOMPARE(QString::number(u_DemagTestResult::currentPoints(QVector<double>(1500, 1.0), u_DemagTestResult::RAW_PLOT).last().x(), 'f', 2),
             QStringLiteral("99.93"));
    // A largest current of 0: zeros, never a division by zero.
    for (const QPointF& p : u_DemagTestResult::currentPoints({0, 0}, u_DemagTestResult::RATIO_PLOT))
        QCOMPARE(p.y(), 0.0);

    auto* page = open<u_DemagTestResult>(QStringLiteral("u_DemagTestResult"));
    CtTestResult r = ctResult(TestSetup::CtDemagnetization, 0, 0);
    for (int i = 0; i < 300; ++i)
        r.measuredCurrent << 10.0 * std::exp(-i / 80.0);
    CtTestResult b = r;
    b.phase = 1;
    for (double& v : b.measuredCurrent)
        v *= 0.8;
    page->onTestResultReceived({GenTestResult(r), GenTestResult(b)}, u_Page::DISPLAYONLY);
    QCOMPARE(page->getButtonText(2), QStringLiteral("RAW DATA"));
    shoot(QStringLiteral("ct-demag-percent"));
    page->handleKey(Qt::Key_F3);
    QCOMPARE(page->plotter()->getYAxisLabel(), QStringLiteral("Current (Amps)"));
    shoot(QStringLiteral("ct-demag-amps"));
}

void tst_u_CtPages::admittanceSingleCurrent()
{
    auto* page = open<u_AdmittanceTestResult>(QStringLiteral("u_AdmittanceTestResult"));
    CtTestResult r = ctResult(TestSetup::CtAdmittance, 0, 0);
    r.millisiemens = 2.5;
    CtTestResult zero = r;
    zero.phase = 1;
    zero.millisiemens = 0;
    page->onTestResultReceived({GenTestResult(r), GenTestResult(zero)}, station(7),
                               QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC), u_Page::DISPLAYONLY);
    QCOMPARE(page->resultTable()->item(1, 1)->text(), QStringLiteral("2.500"));
    QCOMPARE(page->resultTable()->item(1, 2)->text(), QString());
    QCOMPARE(page->plotter()->getBufferedPoints(0), (QVector<QPointF>{QPointF(0, 100)}));
    shoot(QStringLiteral("ct-admittance"));
    page->handleKey(Qt::Key_F3);
    QCOMPARE(page->plotter()->getBufferedPoints(0), (QVector<QPointF>{QPointF(0, 2.5)}));
    QCOMPARE(page->plotter()->getYAxisLabel(), QStringLiteral("milli-Siemens"));
}

QTEST_MAIN(tst_u_CtPages)
#include "tst_u_CtPages.moc"
