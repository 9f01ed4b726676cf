/*
 * Checks the two pages of a meter test: the setup page, where loads, test type and meter data
 * become a station and a sequence for the core, and the result page, which shows a test while it
 * runs, once it has finished and when it is called up later. Statuses built by the helpers go in
 * through a scripted core; afterwards labels, button texts, display state and recorded requests
 * are compared. Each data row gets its own window and core, so nothing typed or chosen carries
 * over. Requests are queued, so settle() and a waiting comparison follow the key press.
 */
#include "helpers/ModalAnswer.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/TextShownWhole.h"
#include "helpers/UiArtefacts.h"

#include "Common/drivers/RootPath.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/meter/Ui_u_MeterTestResult.h"
#include "ui/meter/Ui_u_MeterTestSetup.h"
#include "ui/meter/u_MeterTestResult.h"
#include "ui/meter/u_MeterTestSetup.h"
#include "ui/plots/u_PhaseDiagram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

using S = KevaruStatus;
using T = TestSetup;

// The cases share window and core, which init() makes and cleanup() deletes around each data row.
// openSetup(), tickLoads() and describe() serve the setup page; running(), meterResult() and
// showFinished() make the statuses that the result page follows.
class tst_u_MeterTestPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The setup page.
    void sequenceSent_data();
    void sequenceSent();
    void noLoadSendsNothing();
    void blankStationGoesFirst_data();
    void blankStationGoesFirst();
    void storedStationShown_data();
    void storedStationShown();
    void refreshKeepsStoredMeter_data();
    void refreshKeepsStoredMeter();
    void loadRowsFollowTheirBoxes();
    void digitKeys_data();
    void digitKeys();
    void syncToClock();
    void pulseAlign_data();
    void pulseAlign();

    // The result page.
    void runningProgress_data();
    void runningProgress();
    void runningEnergy_data();
    void runningEnergy();
    void finishedFigures_data();
    void finishedFigures();
    void errorAndBadge_data();
    void errorAndBadge();
    void badgeReadsWhole_data();
    void badgeReadsWhole();
    void finishedMeasurements_data();
    void finishedMeasurements();
    void runningMeasurements();
    void meterViewToggle();
    void followsTheSequence();
    void reviewIgnoresOtherResults();
    void keys_data();
    void keys();

    void pictures();

private:
    // A four-wire wye station with a form 9S meter; cases change the fields they care about. Key 0
    // without an ID makes the blank station, whose meter may be typed in by hand. A key such as 5
    // makes a stored one, whose meter can't be edited on the page.
    static MeterStation station(qint64 key, const QString& id = QString())
    {
        MeterStation s;
        s.recordKey = key;
        s.meterStationId = id;
        s.stationService = QStringLiteral("4-Wire, Wye");
        s.meter.meterForm = 9;
        s.meter.meterBase = QStringLiteral("S");
        return s;
    }
    // The status sent holds nothing but the station. A case that needs readings as well, such as
    // pulseAlign(), adds them to the window's last status afterwards.
    u_MeterTestSetup* openSetup(const MeterStation& st)
    {
        // Shown first: the main menu would put a station it cannot show right.
        window->gotoPage(QStringLiteral("u_MeterTestSetup"), true);
        QApplication::processEvents();
        KevaruStatus s;
        s.stationInfo = st;
        core->status(s);
        return qobject_cast<u_MeterTestSetup*>(window->getPageWidget(QStringLiteral("u_MeterTestSetup")));
    }
    // Sets all five boxes, so loads that are not named get unticked, CL among them, which is
    // ticked when the page opens. An empty string unticks everything, as SkipEmptyParts leaves no
    // names. boxes and names have to keep the same order.
    static void tickLoads(const Ui_u_MeterTestSetup* ui, const QString& loads)
    {
        const QList<QCheckBox*> boxes = {ui->chkCL, ui->chkFL, ui->chkLL, ui->chkPF, ui->chkPFL};
        const QStringList names = {"CL", "FL", "LL", "PF", "PFL"};
        const QStringList wanted = loads.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setChecked(wanted.contains(names[i]));
    }
    // Turns a setup into one line, so a failed comparison shows all these fields at once: type,
    // load and tag, then weight, seconds, pulses, iterations, index and tolerance. Numbers come
    // out without trailing zeros, 0.50 as 0.5 and 1.0 as 1, and the expected rows are written that
    // way.
    static QString describe(const TestSetup& t)
    {
        return QStringLiteral("%1 %2 [%3] w%4 s%5 p%6 n%7 i%8 tol%9")
            .arg(T::toTestTypeString(t.testType), t.wfgSetupName, t.mtTag)
            .arg(t.mtWeight)
            .arg(t.mtTargetSeconds)
            .arg(t.mtTargetPulses)
            .arg(t.testIterations)
            .arg(t.testIndex)
            .arg(t.mtTolerance);
    }

    // A status of a sequence running (or waiting on) one meter test.
    static KevaruStatus running(const MeterTestResult& result, S::ZV_USER_WAIT_STATE wait = S::ZV_WAIT_NONE,
                                const MeterStation& st = station(3, QStringLiteral("ST-3")))
    {
        // The defaults describe a live test. ZV_WAIT_PAUSED in the same mode makes the page take
        // the test as finished. The averages get nine entries here, so a case may write to
        // channels 0 to 5 directly.
        KevaruStatus s;
        s.operatingMode = S::ZV_MODE_SEQUENCE;
        s.userInputState = wait;
        s.activeTestResult = GenTestResult(result);
        s.activeTestSetup.testType = result.testType;
        s.stationInfo = st;
        s.metResultsFd.chanAvg.resize(9);
        return s;
    }
    // The tag stays FL ACC whatever the type. followsTheSequence() relies on the index of 2 to
    // find this test among the saved ones.
    static MeterTestResult meterResult(T::TestType type)
    {
        MeterTestResult r;
        r.testType = type;
        r.tag = QStringLiteral("FL ACC");
        r.testIndex = 2;
        r.testIteration = 0;
        return r;
    }
    u_MeterTestResult* resultPage()
    {
        return qobject_cast<u_MeterTestResult*>(window->getPageWidget(QStringLiteral("u_MeterTestResult")));
    }
    // The status alone brings the test to the page as finished; no call to showTestResult() is
    // needed.
    u_MeterTestResult* showFinished(const MeterTestResult& r, const MeterStation& st = station(3, "ST-3"))
    {
        core->status(running(r, S::ZV_WAIT_PAUSED, st));
        return resultPage();
    }
    // index counts from 0, so 4 is F5. A disabled button gets the prefix (off), and (off) alone
    // stands for a disabled button without text. An empty string means an enabled button without
    // text, or no such button.
    QString buttonText(int index) const
    {
        const QList<QPushButton*> buttons = window->findChildren<QPushButton*>(QRegularExpression("^btnF[1-5]$"));
        for (QPushButton* b : buttons) {
            if (b->objectName() == QStringLiteral("btnF%1").arg(index + 1))
                return b->isEnabled() ? b->text() : QStringLiteral("(off)") + b->text();
        }
        return QString();
    }
    // A failed QVERIFY in here returns from shoot() only. The failure is recorded, and the caller
    // goes on to its next picture.
    void shoot(const QString& name)
    {
        QApplication::processEvents();
        QVERIFY(!UiArtefacts::save(window, name).isEmpty());
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
};

void tst_u_MeterTestPages::initTestCase()
{
    // Set before the first window is made, so that paths the pages resolve through RootPath end up
    // in the temporary directory.
    RootPath::setRoot(root.path());
}

void tst_u_MeterTestPages::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
}

void tst_u_MeterTestPages::cleanup()
{
    delete core;
    delete window;
    QApplication::processEvents();
}

// ---------------------------------------------------------------- setup page

void tst_u_MeterTestPages::sequenceSent_data()
{
    // tests holds describe() lines. A warm-up, where there is one, comes first as a MeterDrive on
    // FL with weight 3, takes the warm-up time as its seconds and keeps a tolerance of 0.5
    // whatever the page says. It pushes the others back by one: in the first row FL gets index 1
    // and PF index 2, both with 0.75.
    QTest::addColumn<QString>("loads");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<int>("warmUpSeconds");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QStringList>("tests");
    QTest::newRow("FL and PF timed run after a warm-up")
        << "FL,PF" << 1 << 120 << 0.75
        << QStringList{"MeterDrive FL [FL WARMUP] w3 s120 p1 n1 i0 tol0.5",
                       "MeterTimeRun FL [FL TRUN] w3 s60 p1 n1 i1 tol0.75",
                       "MeterTimeRun PF [PF TRUN] w1 s60 p1 n1 i2 tol0.75"};
    // Customer load alone gets no warm-up, even with 300 s set.
    QTest::newRow("customer load: no warm-up")
        << "CL" << 0 << 300 << 0.5 << QStringList{"MeterAccuracy CL [CL ACC] w1 s5 p1 n1 i0 tol0.5"};
    QTest::newRow("no warm-up time: none")
        << "LL" << 2 << 0 << 0.5 << QStringList{"MeterTimedRegister LL [LL TREG] w1 s60 p1 n1 i0 tol0.5"};
    // The row names PFL first, yet LL is sent first, in the order of the boxes. The warm-up runs
    // on FL although FL itself is not tested.
    QTest::newRow("energy on every light load, in load order")
        << "PFL,LL" << 4 << 60 << 1.0
        << QStringList{"MeterDrive FL [FL WARMUP] w3 s60 p1 n1 i0 tol0.5",
                       "MeterEnergyDelivery LL [LL EDEL] w1 s5 p1 n1 i1 tol1",
                       "MeterEnergyDelivery PFL [PFL EDEL] w1 s5 p1 n1 i2 tol1"};
}

void tst_u_MeterTestPages::sequenceSent()
{
    QFETCH(QString, loads);
    QFETCH(int, typeIndex);
    QFETCH(int, warmUpSeconds);
    QFETCH(double, tolerance);
    QFETCH(QStringList, tests);
    u_MeterTestSetup* page = openSetup(station(5, QStringLiteral("ST-5")));
    QVERIFY(page);
    const Ui_u_MeterTestSetup* ui = page->form();
    tickLoads(ui, loads);
    // typeIndex picks the radio button, the page of the stacked widget and the entry in both lists
    // below, so all of them have to keep one order. click() also emits clicked(), which
    // setChecked() would not.
    const QList<QRadioButton*> types = {ui->rdoAccuracy, ui->rdoTimedRun, ui->rdoTimedReg, ui->rdoDemand, ui->rdoEnergy};
    types[typeIndex]->click();
    QCOMPARE(ui->stackedWidget->currentIndex(), typeIndex);
    const QTime warmUp = QTime(0, 0).addSecs(warmUpSeconds);
    const QList<QTimeEdit*> warmUps = {ui->teWarmTimeAcc, ui->teWarmTimeTmdRun, ui->teWarmTimeTmdReg, ui->teWarmTimeDem,
                                       ui->teWarmEnergyDlv};
    warmUps[typeIndex]->setTime(warmUp);
    const QList<QDoubleSpinBox*> tolerances = {ui->spnTolAcc, ui->spnTolTmdRun, ui->spnTolTmdReg, ui->spnTolDem,
                                               ui->spnTolEnergyDlv};
    tolerances[typeIndex]->setValue(tolerance);

    QVERIFY(page->handleKey(Qt::Key_F5));
    ScriptedKevaruCore::settle();
    // The station is a stored one, so the sequence is the only request, with no setStation before
    // it.
    QTRY_COMPARE(core->requests, QStringList{"gotoSequenceMode METER TEST MANUAL MODE"});
    const Sequence sent = core->sequences.first();
    QCOMPARE(sent.deviceType, Sequence::FEXO19);
    // The page's tolerance goes out twice: for the sequence as a whole, and in each test except
    // the warm-up.
    QCOMPARE(sent.tolerance, tolerance);
    QStringList described;
    for (const TestSetup& t : sent.setups)
        described << describe(t);
    QCOMPARE(described, tests);
}

void tst_u_MeterTestPages::noLoadSendsNothing()
{
    u_MeterTestSetup* page = openSetup(station(5, QStringLiteral("ST-5")));
    tickLoads(page->form(), QString());
    QString shown;
    // Put in place before the key press, since the popup may hold handleKey() until it is
    // answered. The texts of all labels are joined, so the check does not depend on which one
    // carries the message.
    whenModal([&shown](QWidget* modal) {
        for (const QLabel* label : modal->findChildren<QLabel*>())
            shown += label->text();
        QTest::keyClick(modal, Qt::Key_Return);
        return true;
    });
    QVERIFY(page->handleKey(Qt::Key_F5));
    ScriptedKevaruCore::settle();
    QVERIFY2(shown.contains(QStringLiteral("Make sure there is at least one load type selected")), qPrintable(shown));
    QVERIFY(core->requests.isEmpty());
}

void tst_u_MeterTestPages::blankStationGoesFirst_data()
{
    QTest::addColumn<bool>("proceed");
    QTest::addColumn<int>("stationError");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("errorShown");
    // requests is all that the core may see, in order. A blank station has an empty ID, hence the
    // bare space after setStation. If the core refuses the station, the sequence must not follow,
    // and a second popup shows the code and the message.
    QTest::newRow("yes: station, then sequence")
        << true << 0 << QStringList{"setStation ", "gotoSequenceMode METER TEST MANUAL MODE"} << QString();
    QTest::newRow("no: nothing") << false << 0 << QStringList{} << QString();
    QTest::newRow("station refused: no sequence")
        << true << 3 << QStringList{"setStation "} << QStringLiteral("Error Code: 3. Error Message: no room.");
}

void tst_u_MeterTestPages::blankStationGoesFirst()
{
    QFETCH(bool, proceed);
    QFETCH(int, stationError);
    QFETCH(QStringList, requests);
    QFETCH(QString, errorShown);
    // Makes the core answer setStation with this row's error.
    if (stationError)
        core->results.insert(QStringLiteral("setStation"), ErrorCodeString(stationError, QStringLiteral("no room")));
    MeterStation blank = station(0);
    // The station sent must no longer carry this key: its meter is a new entry and goes out with
    // key 0, as checked at the end.
    blank.meter.recordKey = 12;
    blank.meter.meterForm = 2;
    blank.stationService = QStringLiteral("3-Wire, 1 Ph");
    u_MeterTestSetup* page = openSetup(blank);
    const Ui_u_MeterTestSetup* ui = page->form();
    QVERIFY(ui->grpbxMeter->isEnabled());
    QCOMPARE(ui->txtForm->text(), QStringLiteral("2S"));
    // Kh 7.2 at 4 pulses a revolution gives Kt = 7.2 / 4 = 1.8, which the station sent has to
    // carry.
    ui->spnKh->setValue(7.2);
    ui->spnPulsesPerRev->setValue(4);
    ui->txtSerialNo->setText(QStringLiteral("M-77"));
    ui->cmbTA->setCurrentText(QStringLiteral("5.00"));

    QStringList popups;
    // One question, and one more popup when the station is refused.
    const int expected = errorShown.isEmpty() ? 1 : 2;
    whenModal([&popups, proceed, expected](QWidget* modal) {
        QString text;
        for (const QLabel* label : modal->findChildren<QLabel*>())
            text += label->text();
        popups << text;
        const bool question = text.contains(QStringLiteral("Blank site detected"));
        // PageUp declines the question; a popup with any other text gets Return. The handler
        // reports true once the last expected popup has been answered.
        QTest::keyClick(modal, question && !proceed ? Qt::Key_PageUp : Qt::Key_Return);
        return popups.size() == expected;
    });
    QVERIFY(page->handleKey(Qt::Key_F5));
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(popups.size(), expected);
    // The requests follow the last popup's answer through queued calls: wait for them.
    QTRY_COMPARE(core->requests, requests);
    if (!errorShown.isEmpty())
        QVERIFY2(popups.last().contains(errorShown), qPrintable(popups.last()));
    // Nothing was sent in this row, so stations is empty, and first() needs an element.
    if (!proceed)
        return;
    // The core records a refused station too, so these checks hold for both rows that proceed. Kh,
    // Kt, serial and TA come from what was typed, form and service from the station in the status.
    const MeterStation& sent = core->stations.first();
    QCOMPARE(sent.recordKey, 0);
    QCOMPARE(sent.meter.recordKey, 0);
    QCOMPARE(sent.meter.meterKh, 7.2);
    QCOMPARE(sent.meter.meterKt, 1.8);
    QCOMPARE(sent.meter.meterSerial, QStringLiteral("M-77"));
    QCOMPARE(sent.meter.meterTA, 5.0);
    QCOMPARE(sent.meter.meterForm, 2);
    QCOMPARE(sent.stationService, QStringLiteral("3-Wire, 1 Ph"));
}

void tst_u_MeterTestPages::storedStationShown_data()
{
    // Pulses per revolution is Kh / Kt with the fraction cut off, kept within 1 to 999. 7.2 / 1.7
    // is about 4.24 and gives 4; 5000 / 1 is held at 999; 7.2 / -1.8 is -4 and gives 1. A Kt of 0
    // has no quotient and also gives 1.
    QTest::addColumn<double>("kh");
    QTest::addColumn<double>("kt");
    QTest::addColumn<int>("pulsesPerRev");
    QTest::newRow("one pulse a revolution") << 1.8 << 1.8 << 1;
    QTest::newRow("fraction dropped") << 7.2 << 1.7 << 4;
    QTest::newRow("Kt 0: no quotient") << 7.2 << 0.0 << 1;
    QTest::newRow("Kh and Kt 0") << 0.0 << 0.0 << 1;
    QTest::newRow("above the range") << 5000.0 << 1.0 << 999;
    QTest::newRow("negative Kt") << 7.2 << -1.8 << 1;
}

void tst_u_MeterTestPages::storedStationShown()
{
    QFETCH(double, kh);
    QFETCH(double, kt);
    QFETCH(int, pulsesPerRev);
    MeterStation stored = station(8, QStringLiteral("ST-8"));
    stored.meter.meterKh = kh;
    stored.meter.meterKt = kt;
    stored.meter.meterTA = 10;
    stored.meter.meterSerial = QStringLiteral("SN-8");
    u_MeterTestSetup* page = openSetup(stored);
    const Ui_u_MeterTestSetup* ui = page->form();
    // The meter of a stored station is shown but locked. The form field joins the form number and
    // the base letter, 9 and S.
    QVERIFY(!ui->grpbxMeter->isEnabled());
    QCOMPARE(ui->txtForm->text(), QStringLiteral("9S"));
    QCOMPARE(ui->txtService->text(), QStringLiteral("4-Wire, Wye"));
    QCOMPARE(ui->spnKh->value(), kh);
    QCOMPARE(ui->spnPulsesPerRev->value(), pulsesPerRev);
}

// Showing the page afresh starts a new meter typed in by hand; a stored
// station's meter is no such entry and keeps its serial and TA.
void tst_u_MeterTestPages::refreshKeepsStoredMeter_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QStringList>("taItems");
    QTest::addColumn<QString>("ta");
    // The stored station offers its own TA of 10 as the only choice. The blank one shows neither
    // SN-9 nor the serial typed in, and its TA list starts again at 5.00.
    QTest::newRow("stored station") << true << "SN-9" << QStringList{"10.00"} << "10.00";
    QTest::newRow("blank station") << false << "" << QStringList{"5.00", "2.50"} << "5.00";
}

void tst_u_MeterTestPages::refreshKeepsStoredMeter()
{
    QFETCH(bool, stored);
    QFETCH(QString, serial);
    QFETCH(QStringList, taItems);
    QFETCH(QString, ta);
    MeterStation st = stored ? station(9, QStringLiteral("ST-9")) : station(0);
    st.meter.meterSerial = QStringLiteral("SN-9");
    st.meter.meterTA = 10;
    u_MeterTestSetup* page = openSetup(st);
    const Ui_u_MeterTestSetup* ui = page->form();
    if (!stored) {
        ui->txtSerialNo->setText(QStringLiteral("typed"));
        ui->cmbTA->setCurrentText(QStringLiteral("5.00"));
    }
    // The page has to be left first; coming back is what shows it afresh. The same page object
    // returns, so ui can be read again below.
    window->gotoPage(QStringLiteral("u_ManualMenu"), false);
    window->gotoPage(QStringLiteral("u_MeterTestSetup"), true);
    QApplication::processEvents();
    QCOMPARE(ui->txtSerialNo->text(), serial);
    QStringList items;
    for (int i = 0; i < ui->cmbTA->count(); ++i)
        items << ui->cmbTA->itemText(i);
    QCOMPARE(items, taItems);
    QCOMPARE(ui->cmbTA->currentText(), ta);
}

void tst_u_MeterTestPages::loadRowsFollowTheirBoxes()
{
    u_MeterTestSetup* page = openSetup(station(5, QStringLiteral("ST-5")));
    const Ui_u_MeterTestSetup* ui = page->form();
    // CL is the one load ticked at first. An unticked row is disabled and has weight 0.
    QVERIFY(ui->spnPulsesCLAcc->isEnabled());
    QVERIFY(!ui->spnPulsesFLAcc->isEnabled());
    QCOMPARE(ui->spnWeightFLAcc->value(), 0.0);
    ui->chkFL->setChecked(true);
    ui->spnPulsesFLAcc->setValue(7);
    ui->spnWeightFLAcc->setValue(2.5);
    ui->spnIterFLAcc->setValue(3);
    // Unticking discards the row's entries: 7 pulses, weight 2.5 and 3 iterations go back to 1, 0
    // and 1.
    ui->chkFL->setChecked(false);
    QCOMPARE(ui->spnPulsesFLAcc->value(), 1);
    QCOMPARE(ui->spnWeightFLAcc->value(), 0.0);
    QCOMPARE(ui->spnIterFLAcc->value(), 1);
    QVERIFY(!ui->spnWeightFLAcc->isEnabled());
    // Ticking again starts at weight 1 with one pulse and one iteration, not from the values
    // entered before.
    ui->chkFL->setChecked(true);
    QCOMPARE(ui->spnPulsesFLAcc->value(), 1);
    QCOMPARE(ui->spnWeightFLAcc->value(), 1.0);
    QCOMPARE(ui->spnIterFLAcc->value(), 1);
    QVERIFY(ui->spnIterFLAcc->isEnabled());
}

void tst_u_MeterTestPages::digitKeys_data()
{
    // The digits stand for the boxes in order, so 2 toggles FL and 5 toggles PFL. With CL ticked
    // from the start that gives CL, FL, PFL. With the focus on a test type's radio button they
    // leave the boxes alone.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("in the loads group: 2 and 5 toggle") << "chkLL" << "CL,FL,PFL";
    QTest::newRow("on a radio button: nothing") << "rdoTimedRun" << "CL";
}

void tst_u_MeterTestPages::digitKeys()
{
    QFETCH(QString, focus);
    QFETCH(QString, ticked);
    u_MeterTestSetup* page = openSetup(station(5, QStringLiteral("ST-5")));
    const Ui_u_MeterTestSetup* ui = page->form();
    QWidget* target = page->findChild<QWidget*>(focus);
    target->setFocus();
    // Asks the page and not the application: a widget knows its focus child even while the window
    // is not active.
    QCOMPARE(page->focusWidget(), target);
    // Both digits count as handled in either row, also where they change nothing.
    QVERIFY(page->handleKey(Qt::Key_2));
    QVERIFY(page->handleKey(Qt::Key_5));
    QStringList now;
    const QList<QCheckBox*> boxes = {ui->chkCL, ui->chkFL, ui->chkLL, ui->chkPF, ui->chkPFL};
    const QStringList names = {"CL", "FL", "LL", "PF", "PFL"};
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->isChecked())
            now << names[i];
    }
    QCOMPARE(now.join(','), ticked);
}

void tst_u_MeterTestPages::syncToClock()
{
    u_MeterTestSetup* page = openSetup(station(5, QStringLiteral("ST-5")));
    const Ui_u_MeterTestSetup* ui = page->form();
    ui->rdoDemand->click();
    // These 5 minutes are there to be lost. Ticking the box sets both times to 15 minutes and
    // locks them; unticking unlocks the sub-interval and sets it to 3 minutes, not back to 5.
    ui->teSubIntervalDem->setTime(QTime(0, 5, 0));
    ui->chkSyncToClock->click();
    QCOMPARE(ui->teIntervalDem->time(), QTime(0, 15, 0));
    QCOMPARE(ui->teSubIntervalDem->time(), QTime(0, 15, 0));
    QVERIFY(!ui->teIntervalDem->isEnabled());
    QVERIFY(!ui->teSubIntervalDem->isEnabled());
    ui->chkSyncToClock->click();
    QCOMPARE(ui->teIntervalDem->time(), QTime(0, 15, 0));
    QCOMPARE(ui->teSubIntervalDem->time(), QTime(0, 3, 0));
    QVERIFY(ui->teSubIntervalDem->isEnabled());

    // Ticked once more, so the sequence goes out with both times at 15 minutes, which is 900 s.
    ui->chkSyncToClock->click();
    QVERIFY(page->handleKey(Qt::Key_F5));
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->sequences.size(), 1);
    // The demand test comes first in the sequence, because only CL is ticked and customer load
    // gets no warm-up.
    const TestSetup sent = core->sequences.first().setups.first();
    QCOMPARE(sent.testType, T::MeterDemand);
    QCOMPARE(sent.mtTargetIntervalSeconds, 900.0);
    QCOMPARE(sent.mtTargetSubIntervalSeconds, 900.0);
    QVERIFY(sent.mtSyncToClock);
}

void tst_u_MeterTestPages::pulseAlign_data()
{
    QTest::addColumn<double>("ib");
    QTest::addColumn<int>("refused");
    QTest::addColumn<QString>("request");
    // The limit itself counts as customer load: 0.025 A asks for CL, 0.024 A for FL. The refused
    // row has no current, so it asks for FL too and then gets error 5 back from the core.
    QTest::newRow("customer load carries current") << 0.025 << 0 << "gotoPulseAlignMode CL";
    QTest::newRow("no customer load") << 0.024 << 0 << "gotoPulseAlignMode FL";
    QTest::newRow("refused") << 0.0 << 5 << "gotoPulseAlignMode FL";
}

void tst_u_MeterTestPages::pulseAlign()
{
    QFETCH(double, ib);
    QFETCH(int, refused);
    QFETCH(QString, request);
    if (refused)
        core->results.insert(QStringLiteral("gotoPulseAlignMode"), ErrorCodeString(refused, QStringLiteral("busy")));
    u_MeterTestSetup* page = openSetup(station(5, QStringLiteral("ST-5")));
    // Built on the last status, so the station set by openSetup() stays. Channel 4 is the current
    // of phase B.
    KevaruStatus s = window->getPrevSystemStatus();
    s.metResultsFd.chanAvg.resize(9);
    s.metResultsFd.chanAvg[4].acRms = ib;
    core->status(s);
    QString shown;
    // A popup is expected only for the refusal. The request itself is recorded in that row as
    // well.
    if (refused) {
        whenModal([&shown](QWidget* modal) {
            for (const QLabel* label : modal->findChildren<QLabel*>())
                shown += label->text();
            QTest::keyClick(modal, Qt::Key_Return);
            return true;
        });
    }
    QVERIFY(page->handleKey(Qt::Key_F4));
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->requests, QStringList{request});
    if (refused)
        QTRY_VERIFY2(shown.contains(QStringLiteral("Error Code: 5. Error Message: busy.")), qPrintable(shown));
}

// ---------------------------------------------------------------- result page

void tst_u_MeterTestPages::runningProgress_data()
{
    // shown lists the label, then the preset, the actual and the remaining figure. Pulses are
    // whole numbers: 10 wanted and 3 counted leave 7. The other types use three decimals, as in
    // 120 - 20.25 = 99.750. A count of -1, before the first pulse, reads as 0 and leaves all 10. A
    // run of 61.5 s against a target of 60 s leaves 0.000, not a negative time.
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("actual");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("accuracy") << int(T::MeterAccuracy) << 10.0 << 3.0 << QStringList{"Pulses:", "10", "3", "7"};
    QTest::newRow("accuracy before the first pulse")
        << int(T::MeterAccuracy) << 10.0 << -1.0 << QStringList{"Pulses:", "10", "0", "10"};
    QTest::newRow("time run past its target")
        << int(T::MeterTimeRun) << 60.0 << 61.5 << QStringList{"Seconds:", "60.000", "61.500", "0.000"};
    QTest::newRow("drive") << int(T::MeterDrive) << 120.0 << 20.25 << QStringList{"Seconds:", "120.000", "20.250", "99.750"};
    QTest::newRow("demand sub-interval")
        << int(T::MeterDemand) << 180.0 << 30.0 << QStringList{"Seconds:", "180.000", "30.000", "150.000"};
    QTest::newRow("energy delivery")
        << int(T::MeterEnergyDelivery) << 10.0 << 2.5 << QStringList{"Energy:", "10.000", "2.500", "7.500"};
}

void tst_u_MeterTestPages::runningProgress()
{
    QFETCH(int, type);
    QFETCH(double, target);
    QFETCH(double, actual);
    QFETCH(QStringList, shown);
    MeterTestResult r = meterResult(T::TestType(type));
    KevaruStatus s = running(r);
    TestSetup& setup = s.activeTestSetup;
    // A reference into s, so what is written through it travels with the status sent below. The
    // target belongs to the active setup, the progress to the result.
    MeterTestResult& live = s.activeTestResult.castAsMeterTestResult();
    switch (r.testType) {
    case T::MeterAccuracy:
        setup.mtTargetPulses = int(target);
        live.pulses = int(actual);
        break;
    case T::MeterDemand:
        setup.mtTargetSubIntervalSeconds = target;
        live.subIntervalSeconds = actual;
        break;
    case T::MeterEnergyDelivery:
        setup.mtTargetEnergyDeliver = target;
        live.energyDelivered = actual;
        break;
    // Time run and drive both count seconds.
    default:
        setup.mtTargetSeconds = target;
        live.seconds = actual;
        break;
    }
    core->status(s);
    u_MeterTestResult* page = resultPage();
    QVERIFY(page);
    const Ui_u_MeterTestResult* ui = page->form();
    QCOMPARE(page->shownState(), u_Page::SHOW_ACTIVE_RESULT);
    // Page 0 of the stack is for a running test, page 1 for a finished one.
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE((QStringList{ui->lblParam->text(), ui->txtPreset->text(), ui->txtActual->text(), ui->txtRemain->text()}),
             shown);
    QCOMPARE(ui->txtPulsesTrun->isVisible(), r.testType == T::MeterTimeRun);
    // While the test runs, F5 cancels it, and F2 is disabled without a text.
    QCOMPARE(buttonText(4), QStringLiteral("CANCEL"));
    QCOMPARE(buttonText(1), QStringLiteral("(off)"));
}

void tst_u_MeterTestPages::runningEnergy_data()
{
    // A demand test shows an average, energy * 3600 / interval: 250 Wh in 900 s give 1000 W.
    // runningEnergy() feeds three times the energy as VAh, so 5 becomes 15, and 15 * 3600 / 60 =
    // 900. An interval of 0 reads 0.000. The other types show the energy itself, rounded to three
    // decimals.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("measure");
    QTest::addColumn<double>("energy");
    QTest::addColumn<double>("interval");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("status");
    QTest::newRow("Wh") << int(T::MeterAccuracy) << int(T::Wh) << 12.3456 << 900.0 << "" << "Wh:" << "12.346"
                        << "Test in Progress";
    QTest::newRow("VARh") << int(T::MeterTimeRun) << int(T::VARh) << 1.0 << 900.0 << "" << "VARh:" << "2.000"
                          << "Test in Progress";
    QTest::newRow("demand average") << int(T::MeterDemand) << int(T::Wh) << 250.0 << 900.0 << "" << "AVG W:"
                                    << "1000.000" << "Test in Progress";
    QTest::newRow("demand VAh") << int(T::MeterDemand) << int(T::VAh) << 5.0 << 60.0 << "" << "AVG VA:" << "900.000"
                                << "Test in Progress";
    QTest::newRow("demand interval of no length") << int(T::MeterDemand) << int(T::Wh) << 250.0 << 0.0 << ""
                                                  << "AVG W:" << "0.000" << "Test in Progress";
    // The wait changes the status line but not the average: 250 is fed as 500 VARh, and 500 * 3600
    // / 900 = 2000.
    QTest::newRow("waiting for 15 minutes") << int(T::MeterDemand) << int(T::VARh) << 250.0 << 900.0 << "wait15"
                                            << "AVG VAR:" << "2000.000" << "Waiting for next 15 minute interval";
    // In this row and the two after it the energy is 5.0 and still reads 0.000: nothing is shown
    // until the test proper has begun.
    QTest::newRow("first pulse awaited") << int(T::MeterAccuracy) << int(T::Wh) << 5.0 << 900.0 << "first"
                                         << "Wh:" << "0.000" << "Slewing... Waiting for first pulse";
    QTest::newRow("slewing") << int(T::MeterAccuracy) << int(T::Wh) << 5.0 << 900.0 << "slew" << "Wh:" << "0.000"
                             << "Slewing...";
    QTest::newRow("stabilizing") << int(T::MeterAccuracy) << int(T::Wh) << 5.0 << 900.0 << "stable" << "Wh:"
                                 << "0.000" << "Stabilizing...";
}

void tst_u_MeterTestPages::runningEnergy()
{
    QFETCH(int, type);
    QFETCH(int, measure);
    QFETCH(double, energy);
    QFETCH(double, interval);
    QFETCH(QString, state);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, status);
    MeterTestResult r = meterResult(T::TestType(type));
    r.measureType = T::MeasureType(measure);
    // The three totals stand at one, two and three times the energy, so a page that picks the
    // wrong one shows a wrong number.
    r.metrologyResult.totalWh = energy;
    r.metrologyResult.totalVarh = 2 * energy;
    r.metrologyResult.totalVah = 3 * energy;
    r.targetIntervalSeconds = interval;
    // At most one of these four is set. An empty state sets none and stands for a test in
    // progress.
    r.waitingFor15MinInterval = state == "wait15";
    r.slewWaitingForFirstPulse = state == "first";
    r.slewTimeRemaining = state == "slew" ? 2 : 0;
    r.stabalizingTimeRemaining = state == "stable" ? 3 : 0;
    core->status(running(r));
    const Ui_u_MeterTestResult* ui = resultPage()->form();
    QCOMPARE(ui->lblWHrs->text(), label);
    QCOMPARE(ui->txtWHrs->text(), value);
    QCOMPARE(ui->txtTestStatus->text(), status);
}

void tst_u_MeterTestPages::finishedFigures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("accumulated");
    // Counts of 0 and 1 take the singular, 2 the plural, and -1, where no pulse was counted, reads
    // as 0 pulse. An empty actual means that the field and its label are hidden.
    QTest::newRow("no pulse") << int(T::MeterAccuracy) << 0 << int(T::Wh) << "0 pulse" << "" << "ACCUMULATED: 4.000 Wh";
    QTest::newRow("one pulse") << int(T::MeterAccuracy) << 1 << int(T::Wh) << "1 pulse" << "" << "ACCUMULATED: 4.000 Wh";
    QTest::newRow("two pulses") << int(T::MeterAccuracy) << 2 << int(T::VARh) << "2 pulses" << ""
                                << "ACCUMULATED: 5.000 VARh";
    QTest::newRow("ended before any pulse") << int(T::MeterAccuracy) << -1 << int(T::VAh) << "0 pulse" << ""
                                            << "ACCUMULATED: 6.000 VAh";
    // 3725 s is 1 h, 2 min and 5 s. The run took 3730.6 s, which reads 01:02:10 with the fraction
    // dropped.
    QTest::newRow("time run") << int(T::MeterTimeRun) << 0 << int(T::Wh) << "01:02:05" << "01:02:10"
                              << "ACCUMULATED: 4.000 Wh";
    QTest::newRow("timed register") << int(T::MeterTimedRegister) << 0 << int(T::Wh) << "01:02:05" << ""
                                    << "ACCUMULATED: 4.000 Wh";
    QTest::newRow("energy delivery") << int(T::MeterEnergyDelivery) << 0 << int(T::VARh) << "10.000 VARh"
                                     << "10.250 VARh" << "ACCUMULATED: 5.000 VARh";
    // A demand test shows the demand it measured, in a unit of power and not of energy, and its
    // preset is the sub-interval: 180 s, or 00:03:00.
    QTest::newRow("demand W") << int(T::MeterDemand) << 0 << int(T::Wh) << "00:03:00" << "" << "DEMAND: 1000.500 W";
    QTest::newRow("demand VAR") << int(T::MeterDemand) << 0 << int(T::VARh) << "00:03:00" << ""
                                << "DEMAND: 1000.500 VAR";
    QTest::newRow("demand VA") << int(T::MeterDemand) << 0 << int(T::VAh) << "00:03:00" << "" << "DEMAND: 1000.500 VA";
}

void tst_u_MeterTestPages::finishedFigures()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(int, measure);
    QFETCH(QString, preset);
    QFETCH(QString, actual);
    QFETCH(QString, accumulated);
    MeterTestResult r = meterResult(T::TestType(type));
    // The figures of all types are filled in every time, so a page that reads a field meant for
    // another type gives itself away.
    r.pulses = count;
    r.measureType = T::MeasureType(measure);
    r.targetSeconds = 3725;
    r.seconds = 3730.6;
    r.targetEnergyDeliver = 10;
    r.energyDelivered = 10.25;
    r.targetSubIntervalSeconds = 180;
    r.intervalMeasured = 1000.5;
    r.metrologyResult.totalWh = 4;
    r.metrologyResult.totalVarh = 5;
    r.metrologyResult.totalVah = 6;
    u_MeterTestResult* page = showFinished(r);
    const Ui_u_MeterTestResult* ui = page->form();
    QCOMPARE(page->shownState(), u_Page::SHOW_ACTIVE_PAUSED_RESULT);
    QCOMPARE(ui->stackedWidget->currentIndex(), 1);
    QCOMPARE(ui->txtTestStatus->text(), QStringLiteral("Test Finished"));
    QCOMPARE(ui->txtResultsPreset->text(), preset);
    // The visibility is compared in every row, the text only where the field is shown.
    QCOMPARE(ui->txtResultsActual->isVisible(), !actual.isEmpty());
    QCOMPARE(ui->lblResultsActual->isVisible(), !actual.isEmpty());
    if (!actual.isEmpty())
        QCOMPARE(ui->txtResultsActual->text(), actual);
    QCOMPARE(ui->lblAccWhr->text() + " " + ui->txtAccWhr->text(), accumulated);
    QCOMPARE(buttonText(4), QStringLiteral("CONTINUE"));
}

void tst_u_MeterTestPages::errorAndBadge_data()
{
    QTest::addColumn<bool>("registration");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("testError");
    QTest::addColumn<int>("pulses");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("look");
    // With percentError at -0.25 the registration is 100 - 0.25 = 99.750. The preference chooses
    // between the two figures, whatever the verdict.
    QTest::newRow("registration") << true << true << "" << 10 << "REGISTRATION: 99.750" << "PASS" << "passed";
    QTest::newRow("percent error") << false << false << "" << 10 << "%ERR: -0.250%" << "FAIL" << "failed";
    // A test error takes the place of PASS and FAIL alike and gives the badge the look init. The
    // error figure stays.
    QTest::newRow("test error over a pass") << false << true << "No pulses from meter" << 10 << "%ERR: -0.250%"
                                            << "No pulses from meter" << "init";
    QTest::newRow("test error over a fail") << true << false << "Cancelled" << 10 << "REGISTRATION: 99.750"
                                            << "Cancelled" << "init";
    // Filed unrun when the sequence was cancelled: no figure of its own.
    QTest::newRow("cancelled before its count, registration")
        << true << false << "3020: Skipped" << -1 << "REGISTRATION: " << "3020: Skipped" << "init";
    // With pulses at -1 the figure stays empty, so the -0.25 held by the result must not appear.
    // The expected text ends in the space that joins label and figure.
    QTest::newRow("cancelled before its count, percent")
        << false << false << "3: Critical internal ADC error!" << -1 << "%ERR: " << "3: Critical internal ADC error!"
        << "init";
}

void tst_u_MeterTestPages::errorAndBadge()
{
    QFETCH(bool, registration);
    QFETCH(bool, passed);
    QFETCH(QString, testError);
    QFETCH(int, pulses);
    QFETCH(QString, error);
    QFETCH(QString, badge);
    QFETCH(QString, look);
    KevaruPreferences1_0_1 prefs;
    prefs.useRegistration = registration;
    // Sent before the result, so the page shows it by this row's preference.
    core->prefs(prefs);
    MeterTestResult r = meterResult(T::MeterAccuracy);
    r.percentError = -0.25;
    r.passed = passed;
    r.testError = testError;
    r.pulses = pulses;
    const Ui_u_MeterTestResult* ui = showFinished(r)->form();
    QCOMPARE(ui->lblErr->text() + " " + ui->txtErr->text(), error);
    QCOMPARE(ui->lblStat->text(), badge);
    QCOMPARE(ThemeRole::role(ui->lblStat), look);
}

void tst_u_MeterTestPages::badgeReadsWhole_data()
{
    // lookSize tells whether the text keeps the size of a plain verdict. Two lines still fit at
    // that size; the longest message has to shrink.
    QTest::addColumn<QString>("testError");
    QTest::addColumn<bool>("lookSize");
    QTest::newRow("PASS") << "" << true;
    QTest::newRow("one line") << "Invalid: samples lost" << true;
    QTest::newRow("two lines") << ErrorCodeString(ERR_INTERNAL, "Critical internal ADC error!").toString() << true;
    QTest::newRow("too long for two lines")
        << ErrorCodeString(ERR_TEST_SKIPPED, "Critical internal ADC error! Please restart the unit").toString()
        << false;
}

void tst_u_MeterTestPages::badgeReadsWhole()
{
    QFETCH(QString, testError);
    QFETCH(bool, lookSize);
    MeterTestResult r = meterResult(T::MeterAccuracy);
    r.pulses = 10;
    r.passed = true;
    u_MeterTestResult* page = showFinished(r);
    QLabel* badge = page->form()->lblStat;
    QCOMPARE(badge->text(), QStringLiteral("PASS"));
    // The font of a plain PASS is the reference for the comparisons below.
    const QFont look = badge->font();
    r.testIteration = 1;
    r.testError = testError;
    showFinished(r);
    QCOMPARE(badge->text(), testError.isEmpty() ? QStringLiteral("PASS") : testError);
    QString why;
    QVERIFY2(TextShownWhole::label(badge, &why), qPrintable(why));
    // QFontInfo gives the size really in use, whereas pixelSize() of a font set in points would be
    // -1. Only the size may change; family and bold have to stay.
    QCOMPARE(QFontInfo(badge->font()).pixelSize() == QFontInfo(look).pixelSize(), lookSize);
    QCOMPARE(badge->font().family(), look.family());
    QVERIFY(badge->font().bold());
    // A verdict after a long reason takes the sheet's size again.
    r.testError.clear();
    r.testIteration = 2;
    showFinished(r);
    QCOMPARE(badge->text(), QStringLiteral("PASS"));
    QCOMPARE(QFontInfo(badge->font()).pixelSize(), QFontInfo(look).pixelSize());
}

void tst_u_MeterTestPages::finishedMeasurements_data()
{
    // The fields wrap angles into 0 to 360, so -10 reads 350 and -120 reads 240. The rotation
    // follows the voltage angles of B and C: 120 and 240 give ABC, 240 and 120 give CBA. -120 and
    // -240 wrap to the second pair. visible has one letter for each phasor, three voltages and
    // then three currents, with a dash for one that is not drawn.
    QTest::addColumn<double>("vb");
    QTest::addColumn<double>("phaseVb");
    QTest::addColumn<double>("phaseVc");
    QTest::addColumn<double>("ib");
    QTest::addColumn<QStringList>("vbFields");
    QTest::addColumn<QStringList>("ibFields");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("rotation");
    QTest::newRow("ABC") << 120.5 << 120.0 << 240.0 << 2.5 << QStringList{"120.500", "120.000"}
                         << QStringList{"2.500", "350.000"} << "VVVIII" << "PHASE ROTATION: ABC";
    QTest::newRow("CBA") << 120.5 << 240.0 << 120.0 << 2.5 << QStringList{"120.500", "240.000"}
                         << QStringList{"2.500", "350.000"} << "VVVIII" << "PHASE ROTATION: CBA";
    QTest::newRow("negative angles wrap") << 120.5 << -120.0 << -240.0 << 2.5 << QStringList{"120.500", "240.000"}
                                          << QStringList{"2.500", "350.000"} << "VVVIII" << "PHASE ROTATION: CBA";
    // Under the limit a value and its angle both read 0.000 and the phasor is left out. The
    // rotation is still told from the angles, so it stays ABC.
    QTest::newRow("9.9 V and 0.01 A: not shown") << 9.9 << 120.0 << 240.0 << 0.01 << QStringList{"0.000", "0.000"}
                                                 << QStringList{"0.000", "0.000"} << "V-VI-I" << "PHASE ROTATION: ABC";
}

void tst_u_MeterTestPages::finishedMeasurements()
{
    QFETCH(double, vb);
    QFETCH(double, phaseVb);
    QFETCH(double, phaseVc);
    QFETCH(double, ib);
    QFETCH(QStringList, vbFields);
    QFETCH(QStringList, ibFields);
    QFETCH(QString, visible);
    QFETCH(QString, rotation);
    MeterTestResult r = meterResult(T::MeterAccuracy);
    MetrologyResult& m = r.metrologyResult;
    m.rmsVa = 120;
    m.rmsVb = vb;
    m.rmsVc = 121;
    m.phaseVb = phaseVb;
    m.phaseVc = phaseVc;
    m.rmsIa = 2;
    m.rmsIb = ib;
    m.rmsIc = 2;
    m.phaseIa = 10;
    m.phaseIb = -10;
    m.phaseIc = 250;
    u_MeterTestResult* page = showFinished(r);
    const Ui_u_MeterTestResult* ui = page->form();
    // Index 1 is phase B, the phase that the rows vary. Phase A only has to show its own 120 V at
    // angle 0.
    QCOMPARE((QStringList{ui->txtV[1]->text(), ui->txtVPhi[1]->text()}), vbFields);
    QCOMPARE((QStringList{ui->txtI[1]->text(), ui->txtIPhi[1]->text()}), ibFields);
    QCOMPARE(ui->txtVPhi[0]->text(), QStringLiteral("0.000"));
    QCOMPARE(ui->txtV[0]->text(), QStringLiteral("120.000"));
    QCOMPARE(ui->lblPhaseRotation->text(), rotation);
    const u_PhaseDiagram::PhasorValues& shown = page->diagram()->phasors();
    QString flags;
    for (int c = 0; c < 6; ++c)
        flags += shown.visible[c] ? (c < 3 ? "V" : "I") : "-";
    QCOMPARE(flags, visible);
    // The diagram gets the angles as measured, not wrapped: -120 stays -120 and -10 stays -10,
    // also for a phasor that is not drawn.
    QCOMPARE(shown.phase[1], phaseVb);
    QCOMPARE(shown.phase[4], -10.0);
}

void tst_u_MeterTestPages::runningMeasurements()
{
    // Two-wire service: phases B and C belong to no channel.
    MeterStation st = station(3, QStringLiteral("ST-3"));
    st.stationService = QStringLiteral("2-Wire, 1 Ph");
    st.meter.meterForm = 3;
    KevaruStatus s = running(meterResult(T::MeterAccuracy), S::ZV_WAIT_NONE, st);
    QVector<MetFdChanStat>& chans = s.metResultsFd.chanAvg;
    // Channel 0 is the voltage of A and channel 3 its current, the only two that this service
    // shows. The others carry readings as well, to prove that the service decides and not the
    // signal alone.
    chans[0].acRms = 240;
    chans[1].acRms = 9.9;
    chans[1].phase = 240;
    chans[2].acRms = 120;
    chans[2].phase = 120;
    chans[3].acRms = 5;
    chans[3].phase = -30;
    chans[4].acRms = 5;
    core->status(s);
    u_MeterTestResult* page = resultPage();
    const Ui_u_MeterTestResult* ui = page->form();
    QCOMPARE(ui->txtV[0]->text(), QStringLiteral("240.000"));
    QCOMPARE(ui->txtV[1]->text(), QStringLiteral("0.000"));
    QCOMPARE(ui->txtIPhi[0]->text(), QStringLiteral("330.000"));
    // B stands at 240 and C at 120, so the rotation reads CBA although neither phase is shown.
    QCOMPARE(ui->lblPhaseRotation->text(), QStringLiteral("PHASE ROTATION: CBA"));
    // isVisibleTo(page) asks about the group within its page, whether or not the page itself is on
    // screen.
    QVERIFY(!ui->grpV[1]->isVisibleTo(page));
    QVERIFY(!ui->grpI[2]->isVisibleTo(page));
    const u_PhaseDiagram::PhasorValues& shown = page->diagram()->phasors();
    QVERIFY(shown.visible[0]);
    QVERIFY(shown.visible[3]);
    QVERIFY(!shown.visible[2]); // 120 V, but not a channel of the service
    // Phase B carries 5 A, well over the limit, and is left out for the same reason.
    QVERIFY(!shown.visible[4]);
    // The diagram keeps -30 where the field above reads 330.
    QCOMPARE(shown.phase[3], -30.0);
}

void tst_u_MeterTestPages::meterViewToggle()
{
    // Form 2 has a meter view, its one power pair measuring A to C.
    MeterStation st = station(3, QStringLiteral("ST-3"));
    st.meter.meterForm = 2;
    st.stationService = QStringLiteral("3-Wire, 1 Ph");
    MeterTestResult r = meterResult(T::MeterAccuracy);
    // Two different voltages, so the field tells which view is on: 240 V from the power pair in
    // meter view, 120 V from phase A in service view.
    r.metrologyResult.rmsVa = 120;
    r.metrologyResult.pp1VRms = 240;
    u_MeterTestResult* page = showFinished(r, st);
    const Ui_u_MeterTestResult* ui = page->form();
    QVERIFY(page->meterViewShown());
    QCOMPARE(ui->lblViewType->text(), QStringLiteral("METER VIEW"));
    // The button names the view it leads to, the label the one being shown.
    QCOMPARE(buttonText(0), QStringLiteral("SERVICE VIEW"));
    QCOMPARE(ui->txtV[0]->text(), QStringLiteral("240.000"));
    QVERIFY(ui->lblV[0]->text().startsWith(QStringLiteral("PHASE A")));
    QVERIFY(page->handleKey(Qt::Key_F1));
    QVERIFY(!page->meterViewShown());
    QCOMPARE(ui->lblViewType->text(), QStringLiteral("SERVICE VIEW"));
    QCOMPARE(buttonText(0), QStringLiteral("METER VIEW"));
    QCOMPARE(ui->txtV[0]->text(), QStringLiteral("120.000"));
    QCOMPARE(ui->lblV[0]->text(), QStringLiteral("PHASE A"));
    // The choice survives the next test.
    core->status(running(r, S::ZV_WAIT_PAUSED, st));
    QVERIFY(!page->meterViewShown());

    // A form without one: F1 does nothing.
    core->status(running(r, S::ZV_WAIT_PAUSED, station(3, QStringLiteral("ST-3"))));
    QCOMPARE(buttonText(0), QStringLiteral("(off)"));
    // The key still counts as handled, although its button is disabled and nothing changes.
    QVERIFY(page->handleKey(Qt::Key_F1));
    QVERIFY(!page->meterViewShown());
    QCOMPARE(ui->lblViewType->text(), QStringLiteral("SERVICE VIEW"));
}

void tst_u_MeterTestPages::followsTheSequence()
{
    MeterTestResult live = meterResult(T::MeterAccuracy);
    live.pulses = 4;
    core->status(running(live));
    u_MeterTestResult* page = resultPage();
    QCOMPARE(page->shownState(), u_Page::SHOW_ACTIVE_RESULT);

    // The sequence ends: the saved form of that test, not the last live one.
    MeterTestResult saved = live;
    saved.pulses = 10;
    saved.passed = true;
    // Another test of the same sequence, listed first and failed, with the same 10 pulses. A page
    // that took the first entry would show FAIL; the match goes by testIndex, 2 against 7.
    MeterTestResult other = saved;
    other.testIndex = 7;
    other.passed = false;
    KevaruStatus idle = running(live);
    idle.operatingMode = S::ZV_MODE_IDLE;
    idle.stationSequenceResults.meterSequenceResult.results << other << saved;
    core->status(idle);
    QCOMPARE(page->shownState(), u_Page::SHOW_ACTIVE_REVIEW_RESULT);
    QCOMPARE(page->form()->txtResultsPreset->text(), QStringLiteral("10 pulses"));
    QCOMPARE(page->form()->lblStat->text(), QStringLiteral("PASS"));

    // A redo of that test in the session replaces it.
    idle.stationSequenceResults.meterSequenceResult.results[1].pulses = 11;
    // The active result is now of another kind, so the page has to remember which test it follows.
    // Entry 1 is that test, and its new count must show.
    idle.activeTestResult = GenTestResult(TestSetup::CtRatio);
    core->status(idle);
    QCOMPARE(page->form()->txtResultsPreset->text(), QStringLiteral("11 pulses"));

    // A stored result is no longer tied to the status.
    saved.pulses = 3;
    page->showTestResult(GenTestResult(saved), station(3, QStringLiteral("ST-3")), u_Page::SHOW_DB_RESULT);
    QCOMPARE(page->shownState(), u_Page::SHOW_DB_RESULT);
    QCOMPARE(page->form()->txtResultsPreset->text(), QStringLiteral("3 pulses"));
    // The status that brought 11 pulses a moment ago now leaves the stored 3 alone.
    core->status(idle);
    QCOMPARE(page->form()->txtResultsPreset->text(), QStringLiteral("3 pulses"));
    // Until the next meter test of a running sequence.
    core->status(running(live));
    QCOMPARE(page->shownState(), u_Page::SHOW_ACTIVE_RESULT);
}

void tst_u_MeterTestPages::reviewIgnoresOtherResults()
{
    MeterTestResult r = meterResult(T::MeterAccuracy);
    r.pulses = 5;
    u_MeterTestResult* page = showFinished(r);
    // Not a meter test result, so the page ignores it and stays on the finished test.
    page->showTestResult(GenTestResult(TestSetup::CtRatio), station(1), u_Page::SHOW_DB_RESULT);
    QCOMPARE(page->shownState(), u_Page::SHOW_ACTIVE_PAUSED_RESULT);
    r.pulses = 9;
    // The live and paused states come from the status; handed in through this call they are
    // ignored, and the 9 pulses must not show.
    page->showTestResult(GenTestResult(r), station(1), u_Page::SHOW_ACTIVE_RESULT);
    page->showTestResult(GenTestResult(r), station(1), u_Page::SHOW_ACTIVE_PAUSED_RESULT);
    QCOMPARE(page->shownState(), u_Page::SHOW_ACTIVE_PAUSED_RESULT);
    QCOMPARE(page->form()->txtResultsPreset->text(), QStringLiteral("5 pulses"));
}

void tst_u_MeterTestPages::keys_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("page");
    // page is where the window has to be afterwards. An empty list means that the core gets no
    // request: leaving for the summary is the window's own affair.
    QTest::newRow("paused: F5 continues") << int(u_Page::SHOW_ACTIVE_PAUSED_RESULT) << int(Qt::Key_F5)
                                          << QStringList{"continue"} << "u_MeterTestResult";
    QTest::newRow("review: F5 to the summary") << int(u_Page::SHOW_ACTIVE_REVIEW_RESULT) << int(Qt::Key_F5)
                                               << QStringList{} << "u_SequenceSummary";
    QTest::newRow("stored: PageUp to the summary") << int(u_Page::SHOW_DB_RESULT) << int(Qt::Key_PageUp)
                                                   << QStringList{} << "u_SequenceSummary";
}

void tst_u_MeterTestPages::keys()
{
    QFETCH(int, state);
    QFETCH(int, key);
    QFETCH(QStringList, requests);
    QFETCH(QString, page);
    MeterTestResult r = meterResult(T::MeterAccuracy);
    u_MeterTestResult* result = showFinished(r);
    // The paused state comes straight from the status that showFinished() sends. For the other
    // two, a plain status first takes the place of the running sequence, and the result is then
    // handed to the page in the state wanted.
    if (state != u_Page::SHOW_ACTIVE_PAUSED_RESULT) {
        KevaruStatus idle;
        core->status(idle);
        result->showTestResult(GenTestResult(r), station(3, QStringLiteral("ST-3")), u_Page::DisplayState(state));
    }
    QCOMPARE(int(result->shownState()), state);
    QVERIFY(result->handleKey(key));
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->requests, requests);
    QTRY_COMPARE(window->getCurrentPage(), page);
}

void tst_u_MeterTestPages::pictures()
{
    // A blank station, because the meter fields of a stored one are locked. The pictures are saved
    // and not compared with anything.
    MeterStation blank = station(0);
    u_MeterTestSetup* setup = openSetup(blank);
    setup->form()->spnKh->setValue(7.2);
    setup->form()->spnPulsesPerRev->setValue(4);
    setup->form()->txtSerialNo->setText(QStringLiteral("M-2041"));
    shoot(QStringLiteral("meter-test-setup"));
    setup->form()->rdoTimedRun->click();
    // Ticked on top of CL, so the picture shows two loads in use.
    setup->form()->chkFL->setChecked(true);
    shoot(QStringLiteral("meter-test-setup-timed-run"));
    setup->form()->rdoDemand->click();
    shoot(QStringLiteral("meter-test-setup-demand"));

    MeterTestResult r = meterResult(T::MeterAccuracy);
    r.pulses = 3;
    r.metrologyResult.totalWh = 0.837;
    KevaruStatus s = running(r);
    // With 3 pulses counted, the picture shows 7 remaining.
    s.activeTestSetup.mtTargetPulses = 10;
    const double volts[3] = {120.2, 119.8, 120.5};
    const double angles[6] = {0, 120.1, 239.9, 5.2, 125.0, 245.3};
    // Channels 0 to 2 take the three voltages, 3 to 5 a current of 2.5 A each, and angles runs
    // over all six.
    for (int c = 0; c < 6; ++c) {
        s.metResultsFd.chanAvg[c].acRms = c < 3 ? volts[c] : 2.5;
        s.metResultsFd.chanAvg[c].phase = angles[c];
    }
    core->status(s);
    shoot(QStringLiteral("meter-test-result-running"));

    r.pulses = 10;
    r.passed = true;
    r.percentError = -0.25;
    // The finished page reads its figures from the metrology result and not from the channel
    // averages, so the same values are set again here.
    MetrologyResult& m = r.metrologyResult;
    m.rmsVa = 120.2;
    m.rmsVb = 119.8;
    m.rmsVc = 120.5;
    m.phaseVb = 120.1;
    m.phaseVc = 239.9;
    m.rmsIa = m.rmsIb = m.rmsIc = 2.5;
    m.phaseIa = 5.2;
    m.phaseIb = 125;
    m.phaseIc = 245.3;
    showFinished(r);
    shoot(QStringLiteral("meter-test-result-finished"));

    // A test the unit's ADC outage cancelled before its first pulse: filed
    // unrun, its reason in the badge.
    MeterTestResult cancelled = meterResult(T::MeterAccuracy);
    cancelled.testIteration = 1;
    cancelled.testError = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Critical internal ADC error!")).toString();
    showFinished(cancelled);
    shoot(QStringLiteral("meter-test-result-test-error"));
}

// The class with Q_OBJECT stands in a .cpp, so its moc output has to be included after it.
ORVANE_TEST_MAIN(tst_u_MeterTestPages)
#include "tst_u_MeterTestPages.moc"
