/*
 * Drives the CT and VT pages of a real main window and checks what they show and what they
 * request. A scripted core stands in for the instrument: a test feeds it status broadcasts, or
 * hands a page finished results for review, then reads table cells, key texts, plot points and
 * labels. Requests emitted by the window are recorded as strings, and their answer callbacks are
 * kept so a test can reply later. Live flows send a running status first and then one waiting
 * between steps with the stored results. Window and core are rebuilt around every test function,
 * while the database is seeded once and shared.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/DebianPython.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/ct/Ui_u_CtTableResult.h"
#include "ui/ct/Ui_u_CtTestSetup.h"
#include "ui/ct/Ui_u_RatioVerificationPopup.h"
#include "ui/ct/u_AdmittanceTestResult.h"
#include "ui/ct/u_BurdenRatioTestResult.h"
#include "ui/ct/u_BurdenTestResult.h"
#include "ui/stations/u_CtVerification.h"
#include "ui/stations/u_VtVerification.h"
#include "ui/ct/u_CtTestSetup.h"
#include "ui/ct/u_DemagTestResult.h"
#include "ui/ct/u_RatioTestResult.h"
#include "ui/ct/u_RatioVerificationPopup.h"
#include "ui/plots/u_AdmittancePlotter.h"
#include "ui/plots/u_BurdenPlotter.h"
#include "ui/plots/u_DemagPlotter.h"
#include "ui/plots/u_RatioPlotter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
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

#include <ctime>

using S = KevaruStatus;

// QtTest runs the private slots as tests and pairs a slot with its _data function by name. init()
// and cleanup() run around each data row as well, so a row starts with a fresh window.
class tst_u_CtPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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
    void phaseOutsideIsSkipped();
    void demagPoints();
    void admittanceSingleCurrent();
    void admittanceHistory();
    void admittanceFlipsEachShownCt();
    void admittanceDates_data();
    void admittanceDates();
    void refusedMultiplierShowsErrorAndKeepsChoice();
    void burdenPageRowsAndPoints();
    void verificationPositions_data();
    void verificationPositions();
    void verificationResults();
    void verificationLiveResultHasNoVerdict();
    void verificationCorrections();
    void softKeys_data();
    void softKeys();

private:
    // Returns null when the named page is not of class Page. The page may also be asked for by a
    // base class, as verificationPositions() does to treat the CT and VT pages alike.
    template <typename Page>
    Page* open(const QString& name)
    {
        window->gotoPage(name, true);
        // Pending show and layout events must run first, or visibility checks could read the state
        // before the page appeared.
        QApplication::processEvents();
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    // A key of 0 gives the blank station and any other key a stored one; the setup page behaves
    // differently for the two. All three CTs get the same 200:5 nameplate, so a test changes only
    // the CT it is about.
    static MeterStation station(qint64 key, double maxBurden = 1.0)
    {
        MeterStation s;
        s.recordKey = key;
        s.meterStationId = QStringLiteral("ST-1");
        s.stationService = QStringLiteral("4-Wire, Wye");
        for (int p = 0; p < 3; ++p) {
            s.ct[p].ctRatios[0].priNoml = 200;
            s.ct[p].ctRatios[0].secNoml = 5;
            s.ct[p].ctRatios[0].maxTestBurden = maxBurden;
            s.ct[p].ctRatios[0].burdenClass = QStringLiteral("B-0.5");
        }
        return s;
    }
    // Builds a result with predictable numbers. The secondary current falls by 0.01 A per step,
    // from 5.00 A at step 0 to 4.93 A at step 7, and the RCF rises from 1.0030 in steps of 0.0001.
    // With steps = 0 there are no measurements, which suits the test types that carry other data.
    static CtTestResult ctResult(TestSetup::TestType type, quint8 phase, int steps, double multiplier = 1)
    {
        CtTestResult r;
        r.testType = type;
        r.phase = phase;
        r.testIndex = 0;
        r.testIteration = 0;
        // CT #2 fails and every other phase passes by default. The verdict checks rely on this,
        // for example PASSED, FAILED in verificationResults().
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
    // One broadcast of a running sequence. The active result is the step being measured, while
    // stored holds the finished ones; an empty stored list means that nothing has been completed
    // yet.
    static KevaruStatus running(const CtTestResult& active, S::ZV_USER_WAIT_STATE wait, const QVector<CtTestResult>& stored,
                                const MeterStation& st)
    {
        KevaruStatus s;
        s.operatingMode = S::ZV_MODE_SEQUENCE;
        s.userInputState = wait;
        s.activeTestResult = GenTestResult(active);
        s.stationInfo = st;
        // The phase is used as an index here, so stored results must have a phase of 0 to 2.
        // Results with a phase outside that range are given straight to a page instead, as in
        // phaseOutsideIsSkipped().
        for (const CtTestResult& r : stored)
            s.stationSequenceResults.ctSequenceResult[r.phase].results << r;
        return s;
    }
    void shoot(const QString& name)
    {
        QApplication::processEvents();
        UiArtefacts::save(window, name);
    }

    // Resolved on each call, so it gives the path under the temporary root only after
    // initTestCase() has set that root.
    static QString dbPath() { return RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")); }
    // Earlier runs of station "ADM-1" written with the sqlite3 shell: run k
    // started k days before 2026-12-01 12:00 UTC, CT A (and B) admittances given.
    static void writeHistory(const QVector<double>& ctA, double ctB)
    {
        // The database outlives a single test, so both tables are emptied first. Otherwise the
        // runs of an earlier call would mix with the new ones and their fixed record keys would
        // collide.
        QString sql = QStringLiteral("DELETE FROM MeterStationSequenceResult; DELETE FROM CtTestResult;");
        for (int k = 0; k < ctA.size(); ++k) {
            // The last value is the newest run. With two values, k = 0 is dated 29 November and k
            // = 1 is dated 30 November, both at 12:00 UTC.
            const QString when =
                QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC).addDays(-(ctA.size() - k)).toString("yyyy-MM-dd HH:mm:ss.zzz");
            // The run points at its CT results through keys 1000 + k for CT A and 2000 + k for CT
            // B. The inserts below must use the same numbers, or the readings would not belong to
            // any run.
            sql += QStringLiteral("INSERT INTO MeterStationSequenceResult (recordKey, sequenceResultId, meterStationKey, "
                                  "meterStationId, service, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, "
                                  "deviceCalDate, userName, startTime, endTime, insertedBy, insertedDateTime, "
                                  "ctSequenceResultKeyA, ctSequenceResultKeyB) VALUES (%1, 'R%1', 1, 'ADM-1', 's', 'q', "
                                  "'d', 'm', 'v', '%2', 'u', '%2', '%2', 't', '%2', %3, %4);")
                       .arg(100 + k).arg(when).arg(1000 + k).arg(2000 + k);
            sql += QStringLiteral("INSERT INTO CtTestResult (recordKey, ctSequenceResultKey, testType, insertedBy, "
                                  "insertedDateTime, millisiemens, testIndex, testIteration) VALUES "
                                  "(%1, %2, 'CtAdmittance', 't', '%3', %4, 0, 0);")
                       .arg(5000 + k).arg(1000 + k).arg(when).arg(ctA.at(k));
            // -1 is written as a reading of its own, while -2 writes no row for CT B at all. The
            // history table tells the two apart: a stored -1 reads "---" and a missing row reads
            // "0.000".
            if (ctB >= 0 || ctB == -1)
                sql += QStringLiteral("INSERT INTO CtTestResult (recordKey, ctSequenceResultKey, testType, insertedBy, "
                                      "insertedDateTime, millisiemens, testIndex, testIteration) VALUES "
                                      "(%1, %2, 'CtAdmittance', 't', '%3', %4, 0, 0);")
                           .arg(7000 + k).arg(2000 + k).arg(when).arg(ctB);
        }
        QProcess sqlite;
        // The SQL is passed as one argument without a shell, so its quotes reach sqlite3
        // unchanged.
        sqlite.start(QStringLiteral("sqlite3"), {dbPath(), sql});
        QVERIFY(sqlite.waitForFinished(10000));
        QCOMPARE(sqlite.exitCode(), 0);
    }
    // Works out the expected date with Python's zoneinfo rather than with Qt, so the page is not
    // checked against the same conversion it may use itself. If Python fails to run, the result is
    // an empty string, which the caller has to check for.
    static QString zoneDate(const QString& zone, const QString& utc)
    {
        QProcess py;
        py.start(debianPython(), {QStringLiteral("-c"),
                                  QStringLiteral("from datetime import datetime, timezone\n"
                                                 "from zoneinfo import ZoneInfo\n"
                                                 "t = datetime.fromisoformat('%1').replace(tzinfo=timezone.utc)\n"
                                                 "print(t.astimezone(ZoneInfo('%2')).strftime('%m/%d/%y'))")
                                      .arg(utc, zone)});
        py.waitForFinished(10000);
        return QString::fromLatin1(py.readAllStandardOutput()).trimmed();
    }

    // Holds the test database and whatever else is resolved below the root. It is removed together
    // with the test object.
    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    // One entry per pass/fail request in the order sent: test index, iteration, phase, then the
    // multiplier or the verdict. A verdict prints as 1 or 0, so "0 0 1 1" asks for CT #2 to pass.
    QStringList passFail;
    // Callbacks of the requests in the order they were sent, shared by all three request signals.
    // Calling one plays the core's answer to that request.
    QList<eLambda> passFailAnswers;
    // Same layout as passFail, but ending in the ratio, such as "0 0 0 200:5".
    QStringList verificationRequests;
};

void tst_u_CtPages::initTestCase()
{
    // The root has to be set before dbPath() is used, and the directory has to exist before the
    // seed is copied into it.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(dbPath());
}

void tst_u_CtPages::init()
{
    // The window comes first because the core is constructed with it.
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    // The same test object serves every test, so records left by the previous one would otherwise
    // be counted again.
    passFail.clear();
    passFailAnswers.clear();
    verificationRequests.clear();
    // The requests are only noted here and not answered. A test decides whether, when and with
    // what error a callback is called; until then the page is in the state of a request still
    // under way.
    connect(window, &u_MainWindow::passFailBurdenRatioTestResultReq, this,
            [this](qint32 i, qint32 it, quint8 p, double m, eLambda answer) {
                passFail << QStringLiteral("%1 %2 %3 %4").arg(i).arg(it).arg(p).arg(m);
                passFailAnswers << answer;
            });
    connect(window, &u_MainWindow::passFailAdmittanceTestResultReq, this,
            [this](qint32 i, qint32 it, quint8 p, bool passed, eLambda answer) {
                passFail << QStringLiteral("%1 %2 %3 %4").arg(i).arg(it).arg(p).arg(passed);
                passFailAnswers << answer;
            });
    connect(window, &u_MainWindow::passFailCtVerificationTestResultReq, this,
            [this](qint32 i, qint32 it, quint8 p, const CtRatio& r, eLambda answer) {
                verificationRequests << QStringLiteral("%1 %2 %3 %4:%5").arg(i).arg(it).arg(p).arg(r.priNoml).arg(r.secNoml);
                passFailAnswers << answer;
            });
}

void tst_u_CtPages::cleanup()
{
    // Torn down in the reverse order of init(). The events processed afterwards let remaining
    // deferred work finish before the next window is built.
    delete core;
    delete window;
    QApplication::processEvents();
}

// A blank station must not pass its stored values on to the form. The helper gives it 200:5 and
// burden class B-0.5, yet the form has to show a primary of 0 and burden class 0.2.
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
    // On a blank station the nameplate can be edited, and CT verification is not offered.
    // setupStoredStation() checks the opposite of both.
    QVERIFY(ui->grpCt->isEnabled());
    QVERIFY(!ui->rdoCTVerification->isVisible());
    shoot(QStringLiteral("ct-test-setup-blank"));
}

// A stored station fills the nameplate from its first CT and locks it. Only CT #1 is changed to
// 1200, so the value shown proves which CT the form reads.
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
    // CT VERIFICATION checked, then a blank station: hidden, and the
    // preferred type is chosen in its place, not a demagnetisation.
    KevaruPreferences1_0_1 prefs;
    prefs.defaultCtTestType = QStringLiteral("RATIO ONLY");
    core->prefs(prefs);
    ui->rdoCTVerification->setChecked(true);
    QCOMPARE(page->chosenTestType(), TestSetup::CtVerification);
    // Going back to a blank station hides the option that is currently checked. The page then has
    // to move the choice, or startCtTest() would work from an option the user can no longer see.
    s.stationInfo = station(0);
    core->status(s);
    QVERIFY(!ui->rdoCTVerification->isVisible());
    QVERIFY(ui->rdoRatioOnly->isChecked());
    QCOMPARE(page->chosenTestType(), TestSetup::CtRatio);
}

// The preference sets the first choice only. Once the user has picked another type, leaving for
// the manual menu and coming back must not bring the preference back.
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

// Starting from a blank two-wire station sends the typed nameplate for CT #1 only. The other two
// positions go out with the default ratio of a new Ct, not with the 200:5 the station held.
void tst_u_CtPages::setupStartOnBlankTwoWire()
{
    KevaruStatus s;
    s.stationInfo = station(0);
    s.stationInfo.stationService = QStringLiteral("2-Wire, 1 Ph");
    core->status(s);
    auto* page = open<u_CtTestSetup>(QStringLiteral("u_CtTestSetup"));
    page->form()->spnRatioPri->setValue(600);
    page->form()->rdoRatioOnly->setChecked(true);
    // The timer is armed before startCtTest() because a modal dialog opened there would hold up
    // this function. Its own event loop still fires the timer, and Return then closes the dialog.
    QTimer::singleShot(50, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            QTest::keyClick(modal, Qt::Key_Return);
    });
    page->startCtTest();
    // The sequence request may arrive later through the event loop, so this check waits for it
    // instead of testing once.
    QTRY_COMPARE(core->sequences.size(), 1);
    QVERIFY(!core->stations.isEmpty());
    const MeterStation& sent = core->stations.last();
    QCOMPARE(sent.ct[0].ctRatios[0].priNoml, 600.0);
    QCOMPARE(sent.ct[1].ctRatios[0].priNoml, Ct().ctRatios[0].priNoml);
    QCOMPARE(sent.ct[2].ctRatios[0].priNoml, Ct().ctRatios[0].priNoml);
    QCOMPARE(core->sequences.first().sequenceName, QStringLiteral("CT TEST MANUAL MODE"));
    QCOMPARE(core->sequences.first().setups.first().testType, TestSetup::CtRatio);
    // The last station request must come before the first change to sequence mode, so the sequence
    // runs on the new nameplate. The patterns end in ".*" because a QStringList search by regular
    // expression has to match the whole entry. Without a gotoSequenceMode entry indexOf() gives -1
    // and the check fails.
    QVERIFY(core->requests.lastIndexOf(QRegularExpression("^setStation.*"))
            < core->requests.indexOf(QRegularExpression("^gotoSequenceMode.*")));
}

// The reply holds an outcome, the primary, the secondary and a flag. The outcome is 1 for a
// submitted ratio, -1 for unable and 0 for cancelled; the ratio is sent only with 1, and the flag
// is false only on cancel.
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
    // Only one row saves the picture, as the popup looks the same in all of them before the key is
    // pressed.
    if (key == Qt::Key_F5)
        UiArtefacts::savePopup(&popup, QStringLiteral("ratio-verification-popup"));
    QTest::keyClick(&popup, Qt::Key(key));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first(), reply);
}

// Checks single cells after a live run with one CT. Column 1 belongs to CT #1, and the labels of a
// CT without results stay hidden.
void tst_u_CtPages::ratioCells()
{
    auto* page = open<u_RatioTestResult>(QStringLiteral("u_RatioTestResult"));
    CtTestResult r = ctResult(TestSetup::CtRatio, 0, 1);
    r.burdenAndRatioMeasurements[0].computedAccClass = 1.5;
    r.burdenAndRatioMeasurements[0].deltaPhase = 0;
    const MeterStation st = station(7);
    // The page first sees the test running and then sees it finished with the result stored, in
    // the same order as a real step.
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

// Follows a changed accuracy class multiplier from the combo box to the core and back. The page
// asks for a regrade of every stored result and keeps showing the old grades until the core's
// broadcasts bring the new ones.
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
    // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so the
    // slot is called directly.
    page->on_cmbMultiplier_activated(combo->currentIndex());
    QCOMPARE(passFail, (QStringList{"0 0 0 2", "0 0 1 2", "0 0 2 2"}));
    QVector<CtTestResult> regraded = stored;
    for (CtTestResult& r : regraded)
        r.accClassMultiplier = 2;
    // The first two broadcasts after a request are skipped even though they already carry the
    // multiplier 2. The third one is taken over, so the shown value goes from 1.0 to 2.0 only
    // there.
    core->status(running(stored[2], S::ZV_WAIT_DELAY, regraded, st));
    core->status(running(stored[2], S::ZV_WAIT_DELAY, regraded, st));
    QCOMPARE(page->shownResultList().first().castAsCtTestResult().accClassMultiplier, 1.0);
    core->status(running(stored[2], S::ZV_WAIT_DELAY, regraded, st));
    QCOMPARE(page->shownResultList().first().castAsCtTestResult().accClassMultiplier, 2.0);
    QCOMPARE(combo->currentText(), QStringLiteral("2.00x"));
    // With a multiplier other than 1 the plot gets an extra user-defined layer for CT #1.
    QVERIFY(!page->parallelogramPlotter()->isLayerEmpty(page->parallelogramPlotter()->userDefLayerOf(0)));
    shoot(QStringLiteral("ct-ratio-burden-multiplier"));
}

// Steps through the soft keys in review mode, where the multiplier is locked. F1 cycles through
// the single CTs and ALL, and is back at its first text after four presses.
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
    // The F3 text names the type that the next press will show, not the current one. At the start
    // TCF is shown and the key reads RATIO; after eight presses both are the same again, which the
    // check on TCF below confirms.
    const QStringList f3 = {"RCF", "RATIO ERR", "PHASE ERR(')", "ΔI (%)", "SEC CURRENT", "PRI CURRENT", "TCF", "RATIO"};
    for (const QString& next : f3) {
        page->handleKey(Qt::Key_F3);
        QCOMPARE(page->getButtonText(2), next);
        if (page->shownResultType() == u_BurdenRatioTestResult::RCF)
            QCOMPARE(page->form()->tableWidget->item(2, 1)->text(), QStringLiteral("1.0030"));
    }
    QCOMPARE(page->shownResultType(), u_BurdenRatioTestResult::TCF);
    // F4 works the same way: its text names the other view. Index 0 of the stack is the
    // parallelogram and index 1 the curves.
    page->handleKey(Qt::Key_F4);
    QCOMPARE(page->getButtonText(3), QStringLiteral("PARALLELOGRAM"));
    QCOMPARE(page->form()->stackedWidget->currentIndex(), 1);
    shoot(QStringLiteral("ct-ratio-burden-curves"));
    page->handleKey(Qt::Key_F4);
    QCOMPARE(page->getButtonText(3), QStringLiteral("CURVES"));
    QCOMPARE(page->form()->stackedWidget->currentIndex(), 0);
}

// The number of rows and the width of the plot follow the largest maximum burden among the CTs,
// while each column ends at the maximum of its own CT.
void tst_u_CtPages::burdenRatioRowsFollowLargestMaximum()
{
    auto* page = open<u_BurdenRatioTestResult>(QStringLiteral("u_BurdenRatioTestResult"));
    MeterStation st = station(7, 0.2);
    st.ct[1].ctRatios[0].maxTestBurden = 0.5;
    QVector<GenTestResult> results;
    for (quint8 p = 0; p < 3; ++p) {
        // All three results carry seven measurements, so a blank cell can only come from the
        // station's maximum and not from missing data.
        CtTestResult r = ctResult(TestSetup::CtRatioAndBurden, p, 7);
        results << GenTestResult(r);
    }
    page->onTestResultReceived(results, st, u_Page::DISPLAYONLY);
    QTableWidget* t = page->form()->tableWidget;
    // Two rows stand above the steps, so 0.5 ohm with its seven steps gives 2 + 7 = 9 rows. The
    // steps sit at x = 0 to 6, with a margin of 0.5 on either side.
    QCOMPARE(t->rowCount(), 9);
    QCOMPARE(page->curvesPlotter()->getMinX(), -0.5);
    QCOMPARE(page->curvesPlotter()->getMaxX(), 6.5);
    // CT #2 runs to 0.5 ohm, CT #1 stops at 0.2.
    QVERIFY(!t->item(8, 2)->text().isEmpty());
    QVERIFY(t->item(8, 1)->text().isEmpty());
    QVERIFY(!t->item(6, 1)->text().isEmpty());
}

// A phase that is not 0 to 2 has no column, label or group box. Such a result must be dropped
// without touching the others: phase 5 leaves CT #1 filled in, and phase 7 leaves all three
// verdicts blank.
void tst_u_CtPages::phaseOutsideIsSkipped()
{
    auto* page = open<u_BurdenRatioTestResult>(QStringLiteral("u_BurdenRatioTestResult"));
    const QVector<GenTestResult> results = {GenTestResult(ctResult(TestSetup::CtRatioAndBurden, 0, 3)),
                                            GenTestResult(ctResult(TestSetup::CtRatioAndBurden, 5, 3))};
    page->onTestResultReceived(results, station(7), u_Page::DISPLAYONLY);
    QVERIFY(!page->form()->tableWidget->item(2, 1)->text().isEmpty());
    QVERIFY(page->form()->tableWidget->item(2, 2)->text().isEmpty());
    QVERIFY(!page->form()->lblCTStat[1]->isVisible());
    QVERIFY(!page->form()->lblCTStat[2]->isVisible());
    auto* verification = open<u_CtVerification>(QStringLiteral("u_CtVerification"));
    CtTestResult outside = ctResult(TestSetup::CtVerification, 7, 0);
    verification->onTestResultReceived({GenTestResult(outside)}, station(7), u_Page::DISPLAYONLY);
    for (int i = 0; i < 3; ++i)
        QVERIFY(verification->comparison(i)->text().isEmpty());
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
    // A decaying current from 10 A down to about 0.24 A at sample 299. The second CT has the same
    // curve scaled to 80 %, which currentPoints() turns into the same percentages, so the two
    // differ only in amps.
    for (int i = 0; i < 300; ++i)
        r.measuredCurrent << 10.0 * std::exp(-i / 80.0);
    CtTestResult b = r;
    b.phase = 1;
    for (double& v : b.measuredCurrent)
        v *= 0.8;
    page->onTestResultReceived({GenTestResult(r), GenTestResult(b)}, u_Page::DISPLAYONLY);
    // The key reads RAW DATA while percentages are shown; pressing it switches the axis to amps.
    QCOMPARE(page->getButtonText(2), QStringLiteral("RAW DATA"));
    shoot(QStringLiteral("ct-demag-percent"));
    page->handleKey(Qt::Key_F3);
    QCOMPARE(page->plotter()->getYAxisLabel(), QStringLiteral("Current (Amps)"));
    shoot(QStringLiteral("ct-demag-amps"));
}

// Without earlier runs the only reading is its own maximum, so it is plotted as 100 % at x = 0,
// and as 2.5 after F3 switches to raw data. A reading of 0 in the current result gives a blank
// cell.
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

// Earlier runs come before the current reading on the plot, and percentages refer to the largest
// value of all. The runs 2.0 and 2.5 followed by the current 2.0 give 80, 100 and 80.
void tst_u_CtPages::admittanceHistory()
{
    // The history has to be in the database before the page receives its result, and the station
    // id must be "ADM-1" for the runs to be found.
    writeHistory({2.0, 2.5}, -2);
    auto* page = open<u_AdmittanceTestResult>(QStringLiteral("u_AdmittanceTestResult"));
    CtTestResult r = ctResult(TestSetup::CtAdmittance, 0, 0);
    r.millisiemens = 2.0;
    MeterStation st = station(7);
    st.meterStationId = QStringLiteral("ADM-1");
    page->onTestResultReceived({GenTestResult(r)}, st, QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC),
                               u_Page::DISPLAYONLY);
    QCOMPARE(page->history().size(), 2);
    QCOMPARE(page->plotter()->getBufferedPoints(0), (QVector<QPointF>{{0, 80}, {1, 100}, {2, 80}}));
    // CT B had no reading in those runs: 0.000, not plotted.
    QCOMPARE(page->historyTable()->item(1, 2)->text(), QStringLiteral("0.000"));

    // Readings rise from 2.0 to 3.1, so every run can be recognised by its value. Row 1 of the
    // table shows the newest, 2.0 + 0.1 * 11 = 3.1.
    QVector<double> twelve;
    for (int k = 0; k < 12; ++k)
        twelve << 2.0 + 0.1 * k;
    writeHistory(twelve, -1);
    page->onTestResultReceived({GenTestResult(r)}, st, QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC),
                               u_Page::DISPLAYONLY);
    QCOMPARE(page->historyTable()->rowCount(), 12);
    QCOMPARE(page->historyTable()->item(1, 1)->text(), QStringLiteral("3.100"));
    QCOMPARE(page->historyTable()->item(1, 2)->text(), QStringLiteral("---"));
    const QVector<QPointF> points = page->plotter()->getBufferedPoints(0);
    // The plot keeps eight points: the current reading and the seven newest runs, k = 5 to 11. The
    // oldest one plotted is therefore 2.5, which is about 80.6 % of the largest, 3.1.
    QCOMPARE(points.size(), 8);
    QCOMPARE(points.first().y(), 2.5 / 3.1 * 100);
    shoot(QStringLiteral("ct-admittance-history"));
}

// F4 asks for the opposite verdict of each CT shown. The requests carry the new verdict: CT #1 and
// #3 passed and are sent as 0, CT #2 failed and is sent as 1. The labels do not change with the
// key press, only with the core's later broadcasts.
void tst_u_CtPages::admittanceFlipsEachShownCt()
{
    auto* page = open<u_AdmittanceTestResult>(QStringLiteral("u_AdmittanceTestResult"));
    const MeterStation st = station(7);
    QVector<CtTestResult> stored;
    for (quint8 p = 0; p < 3; ++p) {
        CtTestResult r = ctResult(TestSetup::CtAdmittance, p, 0);
        r.millisiemens = 2 + p;
        r.passed = p != 1;
        stored << r;
    }
    core->status(running(stored[2], S::ZV_WAIT_NONE, stored.mid(0, 2), st));
    core->status(running(stored[2], S::ZV_WAIT_DELAY, stored, st));
    QCOMPARE(page->getButtonText(3), QStringLiteral("PASS/FAIL"));
    page->handleKey(Qt::Key_F4);
    QCOMPARE(passFail, (QStringList{"0 0 0 0", "0 0 1 1", "0 0 2 0"}));
    QCOMPARE(page->statusLabel(1)->text(), QStringLiteral("FAIL"));
    // The core's new verdicts: shown only from the third broadcast on.
    QVector<CtTestResult> flipped = stored;
    for (CtTestResult& r : flipped)
        r.passed = !r.passed;
    core->status(running(stored[2], S::ZV_WAIT_DELAY, flipped, st));
    core->status(running(stored[2], S::ZV_WAIT_DELAY, flipped, st));
    QCOMPARE(page->statusLabel(1)->text(), QStringLiteral("FAIL"));
    core->status(running(stored[2], S::ZV_WAIT_DELAY, flipped, st));
    QCOMPARE(page->statusLabel(1)->text(), QStringLiteral("PASS"));
    QCOMPARE(page->statusLabel(0)->text(), QStringLiteral("FAIL"));
    // With one CT chosen by F1, F4 flips that CT alone.
    passFail.clear();
    // Before this press all CTs are shown and F1 reads "CT #1", so one press selects CT #1. By now
    // it counts as failed, so the flip asks for a pass.
    page->handleKey(Qt::Key_F1);
    page->handleKey(Qt::Key_F4);
    QCOMPARE(passFail, (QStringList{"0 0 0 1"}));
}

void tst_u_CtPages::admittanceDates_data()
{
    QTest::addColumn<QString>("zone");
    QTest::newRow("Tokyo") << QStringLiteral("Asia/Tokyo");
    QTest::newRow("Chicago") << QStringLiteral("America/Chicago");
}

// The start time is stored in UTC, but the table has to show the date in the local zone. For the
// run of 30 November, 12:00 UTC is 21:00 in Tokyo and 06:00 in Chicago.
void tst_u_CtPages::admittanceDates()
{
    QFETCH(QString, zone);
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", zone.toLatin1());
    // The C library picks up a changed TZ only through tzset().
    tzset();
    const QString expected = zoneDate(zone, QStringLiteral("2026-11-30 12:00:00"));
    QVERIFY(!expected.isEmpty());
    writeHistory({2.0}, -2);
    auto* page = open<u_AdmittanceTestResult>(QStringLiteral("u_AdmittanceTestResult"));
    CtTestResult r = ctResult(TestSetup::CtAdmittance, 0, 0);
    r.millisiemens = 2.0;
    MeterStation st = station(7);
    st.meterStationId = QStringLiteral("ADM-1");
    page->onTestResultReceived({GenTestResult(r)}, st, QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC),
                               u_Page::DISPLAYONLY);
    const QString shown = page->historyTable()->item(1, 0)->text();
    // The zone is put back before the final comparison because a failing QCOMPARE returns at once,
    // and the following tests would then run in the wrong zone. A variable that was not set is
    // removed again rather than left empty.
    if (before.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
    QCOMPARE(shown, expected);
}

// When the core refuses a regrade, the user sees the error and the combo box returns to 1.00x, the
// multiplier the results still have, instead of staying on the refused 3.00x.
void tst_u_CtPages::refusedMultiplierShowsErrorAndKeepsChoice()
{
    auto* page = open<u_BurdenRatioTestResult>(QStringLiteral("u_BurdenRatioTestResult"));
    const MeterStation st = station(7);
    QVector<CtTestResult> stored = {ctResult(TestSetup::CtRatioAndBurden, 0, 3),
                                    ctResult(TestSetup::CtRatioAndBurden, 1, 3)};
    core->status(running(stored[1], S::ZV_WAIT_NONE, {}, st));
    core->status(running(stored[1], S::ZV_WAIT_DELAY, stored, st));
    QComboBox* combo = page->form()->cmbMultiplier;
    combo->setCurrentIndex(combo->findData(3.0));
    page->on_cmbMultiplier_activated(combo->currentIndex());
    QCOMPARE(passFailAnswers.size(), 2);
    QStringList shown;
    // Armed before the answers are given, since the error dialog holds up the call that opens it.
    // The timer reads the message before Return closes the dialog, and it fires only once.
    QTimer::singleShot(50, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* label = modal ? modal->findChild<QLabel*>(QStringLiteral("lblMsg")) : nullptr)
            shown << label->text();
        if (modal)
            QTest::keyClick(modal, Qt::Key_Return);
    });
    const ErrorCodeString refusal(27, QStringLiteral("You can only change results between tests"));
    // Both requests are refused, but a single message is expected. The same error must not be
    // reported once per CT.
    for (const eLambda& answer : passFailAnswers)
        answer(refusal);
    QCOMPARE(shown, (QStringList{"Error Code: 27. Error Message: You can only change results between tests."}));
    QCOMPARE(combo->currentText(), QStringLiteral("1.00x"));
}

// The burden page shows how far the secondary current has dropped from the first step, in percent.
// From 5.000 A, 4.990 A is a drop of 0.200 and 4.975 A one of 0.500. The table shows drops as
// positive numbers, while the plot draws them downwards as -0.2 and -0.5.
void tst_u_CtPages::burdenPageRowsAndPoints()
{
    auto* page = open<u_BurdenTestResult>(QStringLiteral("u_BurdenTestResult"));
    MeterStation st = station(7, 0.5);
    CtTestResult r = ctResult(TestSetup::CtBurden, 0, 7);
    const double currents[3] = {5.000, 4.990, 4.975};
    for (int i = 0; i < 3; ++i)
        r.burdenAndRatioMeasurements[i].secCurrent = currents[i];
    CtTestResult second = ctResult(TestSetup::CtBurden, 1, 7);
    // CT #2 still carries seven measurements, but its lower maximum leaves only the first three
    // rows, 2 to 4, filled.
    st.ct[1].ctRatios[0].maxTestBurden = 0.1;
    page->onTestResultReceived({GenTestResult(r), GenTestResult(second)}, st, u_Page::DISPLAYONLY);
    QTableWidget* t = page->form()->tableWidget;
    // The larger maximum, 0.5 ohm of CT #1, sets the size: two rows above the steps and seven
    // steps.
    QCOMPARE(t->rowCount(), 9);
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("0.000"));
    QCOMPARE(t->item(3, 1)->text(), QStringLiteral("0.200"));
    QCOMPARE(t->item(4, 1)->text(), QStringLiteral("0.500"));
    QVERIFY(t->item(5, 2)->text().isEmpty()); // CT #2 stops at 0.1 ohm
    QCOMPARE(page->plotter()->getMinX(), -0.5);
    QCOMPARE(page->plotter()->getMaxX(), 6.5);
    const QList<QPointF> points = page->plotter()->getBufferedPoints(0);
    QVERIFY(points.size() >= 3);
    QCOMPARE(points.at(0), QPointF(0, 0));
    // The drop comes out of a floating-point division, so it is compared with a relative
    // tolerance.
    QVERIFY(qFuzzyCompare(points.at(1).y(), -0.2));
    QVERIFY(qFuzzyCompare(points.at(2).y(), -0.5));
    QVERIFY(!page->form()->cmbMultiplier->isEnabled());
    // "B-0.5" lies at its impedance, 0.5 ohm: the burden line of CT #1 is drawn.
    QVERIFY(!page->plotter()->isLayerEmpty(page->plotter()->burdenLineLayerOf(0)));
    shoot(QStringLiteral("ct-burden-results"));
}

// The wiring of the station decides which positions are visible. "Universal" shows none of the
// three, and a two-wire single-phase service shows only the first.
void tst_u_CtPages::verificationPositions_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QVector<bool>>("shown");
    QTest::newRow("Universal") << QStringLiteral("Universal") << QVector<bool>{false, false, false};
    QTest::newRow("2-Wire, 1 Ph") << QStringLiteral("2-Wire, 1 Ph") << QVector<bool>{true, false, false};
}

void tst_u_CtPages::verificationPositions()
{
    QFETCH(QString, service);
    QFETCH(QVector<bool>, shown);
    MeterStation st = station(7);
    st.stationService = service;
    for (const QString& name : {QStringLiteral("u_CtVerification"), QStringLiteral("u_VtVerification")}) {
        auto* page = open<u_TransformerVerification>(name);
        QVERIFY(page);
        // The VT result is passed in through its JSON form, whereas the CT result converts
        // directly. Both pages then run the same checks through their common base class.
        GenTestResult result = name == QLatin1String("u_CtVerification")
                                   ? GenTestResult(ctResult(TestSetup::CtVerification, 0, 0))
                                   : GenTestResult(QJsonValue([] {
                                         VtTestResult vt;
                                         vt.testType = TestSetup::VtVerification;
                                         return vt.toJsonObj();
                                     }()));
        page->onTestResultReceived({result}, st, u_Page::DISPLAYONLY);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(page->dbGroup(i)->isVisible(), shown[i]);
            QCOMPARE(page->testGroup(i)->isVisible(), shown[i]);
        }
        if (service != QLatin1String("Universal"))
            shoot(name == QLatin1String("u_CtVerification") ? QStringLiteral("ct-verification-two-wire")
                                                            : QStringLiteral("vt-verification-two-wire"));
    }
}

// In review the stored verdicts are shown and nothing can be changed: the ratio fields and all
// five keys are disabled. PageUp still works and leads back to the sequence summary.
void tst_u_CtPages::verificationResults()
{
    auto* page = open<u_CtVerification>(QStringLiteral("u_CtVerification"));
    MeterStation st = station(7);
    st.ct[0].ctSerial = QStringLiteral("CT-A-1");
    QVector<GenTestResult> results;
    for (quint8 p = 0; p < 3; ++p) {
        CtTestResult r = ctResult(TestSetup::CtVerification, p, 0);
        r.nameplateRatioPrimary = 200;
        r.nameplateRatioSecondary = 5;
        // CT #3 has passed set by ctResult(), yet the test error takes precedence, and its text is
        // shown in capitals instead of PASSED.
        if (p == 2)
            r.testError = QStringLiteral("Unable to Verify");
        results << GenTestResult(r);
    }
    page->onTestResultReceived(results, st, u_Page::DISPLAYONLY);
    QCOMPARE(page->comparison(0)->text(), QStringLiteral("PASSED"));
    QCOMPARE(page->comparison(1)->text(), QStringLiteral("FAILED"));
    QCOMPARE(page->comparison(2)->text(), QStringLiteral("UNABLE TO VERIFY"));
    QVERIFY(!page->testedPrimary(0)->isEnabled());
    for (int key = 0; key < 5; ++key)
        QVERIFY(!page->isButtonEnabled(key));
    shoot(QStringLiteral("ct-verification-review"));
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSummary"));
}

// While a CT is still being verified, passed = false only means that it has not been graded. The
// page must not turn it into FAILED; the label stays empty in its initial role until the result is
// stored.
void tst_u_CtPages::verificationLiveResultHasNoVerdict()
{
    auto* page = open<u_CtVerification>(QStringLiteral("u_CtVerification"));
    const MeterStation st = station(7);
    // CT #1 is asked for its ratio (the popup is the window's, left out
    // here): its result is the core's ungraded default.
    CtTestResult live = ctResult(TestSetup::CtVerification, 0, 0);
    live.passed = false;
    core->status(running(live, S::ZV_WAIT_NONE, {}, st));
    QCOMPARE(page->comparison(0)->text(), QString());
    QCOMPARE(ThemeRole::role(page->comparison(0)), QStringLiteral("ct-init"));
    // No ratio has been read yet, so the secondary field shows 5.
    QCOMPARE(page->testedSecondary(0)->value(), 5);
    // Answered 200:5 and graded: the verdict appears with the stored result.
    CtTestResult graded = live;
    graded.nameplateRatioPrimary = 200;
    graded.nameplateRatioSecondary = 5;
    graded.passed = true;
    core->status(running(graded, S::ZV_WAIT_DELAY, {graded}, st));
    QCOMPARE(page->comparison(0)->text(), QStringLiteral("PASSED"));
    QCOMPARE(ThemeRole::role(page->comparison(0)), QStringLiteral("ct-passed"));
}

// F4 on the live page sends the ratio of each CT for grading. A field the user has not touched
// goes back as it was read, and an edited one goes out with the values in the spin boxes.
void tst_u_CtPages::verificationCorrections()
{
    auto* page = open<u_CtVerification>(QStringLiteral("u_CtVerification"));
    const MeterStation st = station(7);
    QVector<CtTestResult> stored;
    for (quint8 p = 0; p < 3; ++p) {
        CtTestResult r = ctResult(TestSetup::CtVerification, p, 0);
        r.nameplateRatioPrimary = 200;
        r.nameplateRatioSecondary = 5;
        stored << r;
    }
    // Three cases side by side: CT #1 is readable, CT #2 has a secondary the spin box cannot hold,
    // and CT #3 has no ratio at all.
    stored[2].testError = QStringLiteral("Unable to Verify");
    stored[2].nameplateRatioPrimary = 0;
    stored[2].nameplateRatioSecondary = 0;
    stored[1].nameplateRatioSecondary = 120; // beyond the spin box: sent as read, not as 99
    core->status(running(stored[2], S::ZV_WAIT_NONE, stored.mid(0, 2), st));
    core->status(running(stored[2], S::ZV_WAIT_DELAY, stored, st));
    QCOMPARE(page->getButtonText(3), QStringLiteral("PASS/FAIL"));
    shoot(QStringLiteral("ct-verification"));
    // Untouched: CT #1 and #2 go back as read, the unreadable CT #3 is not re-sent.
    page->handleKey(Qt::Key_F4);
    QCOMPARE(verificationRequests, (QStringList{"0 0 0 200:5", "0 0 1 200:120"}));
    // The next two broadcasts will be ignored, as after a regrade on the other pages.
    QCOMPARE(page->statusCyclesToSkip(), 2);
    // Three edits: three requests with the typed values.
    verificationRequests.clear();
    passFailAnswers.clear();
    for (int i = 0; i < 3; ++i)
        page->testedPrimary(i)->setValue(400 + i);
    page->handleKey(Qt::Key_F4);
    // Editing the primary makes the whole pair count as typed, so the secondary now comes from its
    // spin box: 120 has become 99, and the 0 of CT #3 has become 1. CT #3 is sent this time
    // because a ratio was entered for it.
    QCOMPARE(verificationRequests, (QStringList{"0 0 0 400:5", "0 0 1 401:99", "0 0 2 402:1"}));
    QString shown;
    QTimer::singleShot(50, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* label = modal ? modal->findChild<QLabel*>(QStringLiteral("lblMsg")) : nullptr)
            shown = label->text();
        if (modal)
            QTest::keyClick(modal, Qt::Key_Return);
    });
    // All three requests fail with the same error and one message is expected. Unlike the
    // multiplier page, this one puts its own text in front and leaves out the error code.
    for (const eLambda& answer : passFailAnswers)
        answer(ErrorCodeString(4, QStringLiteral("Unknown record key!")));
    QCOMPARE(shown, QStringLiteral("Failed to update Pass/Fail status: Unknown record key!"));
}

// An empty field stands for a disabled key. Fresh and live pages offer at most the fifth key; the
// others appear once a result is stored. Review drops CONTINUE and PASS/FAIL because there is no
// running test to act on.
void tst_u_CtPages::softKeys_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("type");
    // Five key texts each, "|"-joined: fresh, live, between steps, idle, review.
    QTest::addColumn<QStringList>("keys");
    const QString fresh = QStringLiteral("||||CANCEL");
    QTest::newRow("ratio") << "u_RatioTestResult" << int(TestSetup::CtRatio)
                           << QStringList{fresh, fresh, "CT #1||||CONTINUE", "CT #1||||CONTINUE", "CT #1||||"};
    QTest::newRow("burden") << "u_BurdenTestResult" << int(TestSetup::CtBurden)
                            << QStringList{fresh, fresh, "CT #1||||CONTINUE", "CT #1||||CONTINUE", "CT #1||||"};
    QTest::newRow("ratio with burden")
        << "u_BurdenRatioTestResult" << int(TestSetup::CtRatioAndBurden)
        << QStringList{fresh, fresh, "CT #1||RATIO|CURVES|CONTINUE", "CT #1||RATIO|CURVES|CONTINUE", "CT #1||RATIO|CURVES|"};
    QTest::newRow("admittance")
        << "u_AdmittanceTestResult" << int(TestSetup::CtAdmittance)
        << QStringList{fresh, fresh, "CT #1||RAW DATA|PASS/FAIL|CONTINUE", "CT #1||RAW DATA|PASS/FAIL|CONTINUE",
                       "CT #1||RAW DATA||"};
    QTest::newRow("demagnetisation")
        << "u_DemagTestResult" << int(TestSetup::CtDemagnetization)
        << QStringList{fresh, fresh, "CT #1||RAW DATA||CONTINUE", "CT #1||RAW DATA||CONTINUE", "CT #1||RAW DATA||"};
    QTest::newRow("CT verification")
        << "u_CtVerification" << int(TestSetup::CtVerification)
        << QStringList{fresh, "||||CONTINUE", "|||PASS/FAIL|CONTINUE", "|||PASS/FAIL|CONTINUE", "||||"};
}

// Takes one page through the five states of the data row. The page is reopened between the second
// and third key checks after the live state, so the idle case starts from a fresh page and not
// from the finished one.
void tst_u_CtPages::softKeys()
{
    QFETCH(QString, page);
    QFETCH(int, type);
    QFETCH(QStringList, keys);
    // A disabled key counts as empty even if it still has a text, because only enabled keys can be
    // used.
    const auto shown = [this](u_Page* p) {
        QStringList texts;
        for (int key = 0; key < 5; ++key)
            texts << (p->isButtonEnabled(key) ? p->getButtonText(key) : QString());
        return texts.join(QLatin1Char('|'));
    };
    const MeterStation st = station(7);
    CtTestResult r = ctResult(TestSetup::TestType(type), 0, 3);
    // One result serves all page types, so it also gets the reading for the admittance page and
    // the currents for the demagnetisation page.
    r.millisiemens = 2;
    r.measuredCurrent = {3, 2, 1};
    // Brings the page from live to finished. With idle set, the final broadcast has already left
    // sequence mode and has no active result, so the page must recognise the end of the test from
    // the stored results.
    const auto runTo = [&](u_Page* p, bool idle) {
        core->status(running(r, S::ZV_WAIT_NONE, {}, st));
        QCOMPARE(shown(p), keys[1]);
        KevaruStatus s = running(r, S::ZV_WAIT_DELAY, {r}, st);
        if (idle) {
            s.operatingMode = S::ZV_MODE_IDLE;
            s.activeTestResult = GenTestResult();
        }
        core->status(s);
    };
    auto* p = qobject_cast<u_Page*>(window->getPageWidget(page));
    window->gotoPage(page, true);
    QCOMPARE(shown(p), keys[0]);
    runTo(p, false);
    QCOMPARE(shown(p), keys[2]);
    window->gotoPage(QStringLiteral("u_ManualMenu"), false);
    window->gotoPage(page, true);
    runTo(p, true);
    QCOMPARE(shown(p), keys[3]);
    const QVector<GenTestResult> review = {GenTestResult(r)};
    const QDateTime start = QDateTime::currentDateTimeUtc();
    // The pages take their review data through different parameter lists, so the call is chosen by
    // the concrete class. CT verification is reached through its base class in the last branch.
    if (auto* x = qobject_cast<u_RatioTestResult*>(p))
        x->onTestResultReceived(review, u_Page::DISPLAYONLY);
    else if (auto* x = qobject_cast<u_BurdenTestResult*>(p))
        x->onTestResultReceived(review, st, u_Page::DISPLAYONLY);
    else if (auto* x = qobject_cast<u_BurdenRatioTestResult*>(p))
        x->onTestResultReceived(review, st, u_Page::DISPLAYONLY);
    else if (auto* x = qobject_cast<u_AdmittanceTestResult*>(p))
        x->onTestResultReceived(review, st, start, u_Page::DISPLAYONLY);
    else if (auto* x = qobject_cast<u_DemagTestResult*>(p))
        x->onTestResultReceived(review, u_Page::DISPLAYONLY);
    else if (auto* x = qobject_cast<u_TransformerVerification*>(p))
        x->onTestResultReceived(review, st, u_Page::DISPLAYONLY);
    QCOMPARE(shown(p), keys[4]);
    // A review ignores the broadcasts of another test.
    KevaruStatus other = running(ctResult(TestSetup::CtRatio == type ? TestSetup::CtBurden : TestSetup::CtRatio, 0, 1),
                                 S::ZV_WAIT_NONE, {}, st);
    other.operatingMode = S::ZV_MODE_IDLE; // the window stays on the page
    core->status(other);
    QCOMPARE(shown(p), keys[4]);
}

// The class is declared in a .cpp file with Q_OBJECT, so its moc code has to be included here
// after the class for the test to link.
ORVANE_TEST_MAIN(tst_u_CtPages)
#include "tst_u_CtPages.moc"
