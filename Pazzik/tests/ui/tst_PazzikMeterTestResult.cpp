/*
 * Runs Qt Test cases against the meter test result page in two ways. Some cases call the text and
 * progress helpers directly, with a table of values and expected strings. The others call show()
 * for a fresh main window, push scripted statuses into it through core, press keys, then read the
 * widgets back and compare log->requests with what the page should have asked for. The window,
 * core and log pointers are shared by these cases, so show() has to come before any use of them,
 * and cleanup() takes them down again after each case or data row.
 */
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/SequenceRequestLog.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/MeterTestProgress.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/results/Ui_u_MeterTestResult.h"
#include "ui/results/u_MeterTestResult.h"
#include "ui/results/u_SequenceSummary.h"
#include "ui/results/MeterTestResultTexts.h"
#include "ui/live/Ui_u_WfgSetupUtil.h"
#include "ui/live/u_WfgSetupUtil.h"

#include <QGroupBox>
#include <QRadioButton>

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

// The meter test result page: a running test's progress, the finished
// result, its keys in each state, the meter readings it sends and the way
// it cancels a test or the whole sequence.
class tst_PazzikMeterTestResult : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void progress_data();
    void progress();
    void statusLine_data();
    void statusLine();
    void finishedTexts_data();
    void finishedTexts();
    void energyRow_data();
    void energyRow();

    void liveThenFinished();
    void equalStoredResultDoesNotRedraw();
    void pausedContinues();
    void confirmSendsTheReadings();
    void cancelTestContinuesOnceSkipped();
    void cancelSequenceShowsSummary();
    void storedReviewKeepsItsResult();
    void skippedTestShowsNoFigures_data();
    void skippedTestShowsNoFigures();
    void screens();
    void measurementPanel_data();
    void measurementPanel();
    void reviewShowsTheStoredSnapshot();

public:
    static MeterTestResult running(TestSetup::TestType type)
    {
        MeterTestResult r;
        r.testType = type;
        r.tag = QStringLiteral("FL ACC");
        return r;
    }

private:
    // Overwrites the three shared pointers without freeing what they held, so call it once per
    // case and leave the freeing to cleanup(). The core and the log are attached before the page
    // is opened, so that nothing the page does on entry goes past them. The returned page lives in
    // the window and must not be used after cleanup(). The cast gives null if the page is of
    // another class.
    u_MeterTestResult* show(const PazzikPreferences& prefs = percentError())
    {
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), ScriptedPazzikCore::defaultFixed(), prefs);
        core = new ScriptedPazzikCore(window);
        log = new SequenceRequestLog(window);
        window->gotoPage(QStringLiteral("u_MeterTestResult"), true);
        QApplication::processEvents();
        return qobject_cast<u_MeterTestResult*>(window->getPageWidget(QStringLiteral("u_MeterTestResult")));
    }
    // Puts the same result in two places: as the active test and as the one result of the stored
    // run. The page can thus match the live test with its stored copy once the sequence ends. The
    // target of 10 pulses is what the remaining count is worked out from. Cases that need another
    // target set it on the returned status.
    static PazzikStatus sequenceStatus(const MeterTestResult& active, PazzikStatus::PZ_USER_INPUT_STATE wait)
    {
        PazzikStatus s;
        s.operatingMode = PazzikStatus::PZ_MODE_SEQUENCE;
        s.userInputState = wait;
        s.activeTestResults = {active};
        s.activeTestSetup.mtTargetPulses = 10;
        MeterSequenceResult run;
        run.results = {active};
        s.meterSequenceResults = {run};
        return s;
    }
    // Call this before the key press that opens the box, because a modal box runs its own event
    // loop and the test would not get past the key press to answer it. The button is looked up by
    // object name. If none has that name nothing is clicked, and the case then fails on the
    // request it waits for.
    void answerCancelBox(const char* button)
    {
        whenModal([button](QWidget* box) {
            if (auto* key = box->findChild<QPushButton*>(QLatin1String(button)))
                key->click();
            return true;
        });
    }
    void save(const QString& name)
    {
        // Pending layout and paint events are run first, so that the picture shows the state just
        // tested. The results of mkpath() and save() are not checked: a picture that can't be
        // written does not fail the case.
        QApplication::processEvents();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        window->grab().save(folder + QStringLiteral("/ui-800x480-u_MeterTestResult-") + name + QStringLiteral(".png"));
    }

    // Errors shown as percent errors, not as registrations.
    static PazzikPreferences percentError()
    {
        PazzikPreferences prefs;
        prefs.useRegistration = false;
        return prefs;
    }

    // Lives as long as the test object, so all cases share one directory; QTemporaryDir removes it
    // with its contents at the end.
    QTemporaryDir root;
    // These three are null between cases, and stay null in the cases that test only the text
    // helpers.
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    SequenceRequestLog* log = nullptr;
};

void tst_PazzikMeterTestResult::initTestCase()
{
    // The root has to be set before resolve() is called, so that the folder is made below the
    // temporary directory and not at the real path.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

// Qt Test calls this after each test function and after each data row. The log and the core were
// built on the window, so they go before it. Setting the pointers to null lets the next call pass
// over cases that never called show(), since deleting null does nothing. The last processEvents()
// runs what the deletion left queued before the next window is made.
void tst_PazzikMeterTestResult::cleanup()
{
    delete log;
    log = nullptr;
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikMeterTestResult::progress_data()
{
    // Enum values travel through the data tables as int and are cast back in the test, which
    // spares registering the enum as a meta type. The expected row holds the quantity, preset,
    // actual and remaining texts, in that order.
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("actual");
    QTest::addColumn<QStringList>("row");
    using T = TestSetup;
    // Presets: 10 pulses, 5 s, 10 Wh, a 180 s sub-interval.
    QTest::newRow("pulses not counted yet") << int(T::MeterAccuracy) << -1.0 << QStringList{"Pulses", "10", "0", "10"};
    // Remaining pulses may go below zero: 10 - 12 gives -2. An uncounted -1, as in the row before,
    // reads as 0 and leaves all 10.
    QTest::newRow("pulses past the preset") << int(T::MeterAccuracy) << 12.0 << QStringList{"Pulses", "10", "12", "-2"};
    // Times stop at zero, unlike pulses: 5 - 7.5 would be -2.5, but the row expects 0.000. The
    // demand row does the same with 180 - 200, and takes its preset from the sub-interval and not
    // from the 5 s target.
    QTest::newRow("time run past its time")
        << int(T::MeterTimeRun) << 7.5 << QStringList{"Seconds", "5.000", "7.500", "0.000"};
    QTest::newRow("drive") << int(T::MeterDrive) << 1.25 << QStringList{"Seconds", "5.000", "1.250", "3.750"};
    QTest::newRow("demand") << int(T::MeterDemand) << 200.0 << QStringList{"Seconds", "180.000", "200.000", "0.000"};
    // Energy follows the pulses and not the times: 10 - 10.5 is shown as -0.500.
    QTest::newRow("energy past its target")
        << int(T::MeterEnergyDelivery) << 10.5 << QStringList{"Energy", "10.000", "10.500", "-0.500"};
}

void tst_PazzikMeterTestResult::progress()
{
    QFETCH(int, type);
    QFETCH(double, actual);
    QFETCH(QStringList, row);
    MeterTestResult r = running(TestSetup::TestType(type));
    // The one value goes into each measured field, so a row needs only a single number whichever
    // field its test type reads. The cast to int matters for pulses alone, where -1.0 has to
    // arrive as -1.
    r.pulses = int(actual);
    r.seconds = actual;
    r.subIntervalSeconds = actual;
    r.energyDelivered = actual;
    TestSetup active;
    active.mtTargetPulses = 10;
    active.mtTargetSeconds = 5;
    active.mtTargetEnergyDeliver = 10;
    active.mtTargetSubIntervalSeconds = 180;
    const MeterTestProgress p = MeterTestProgress::of(r, active);
    QVERIFY(p.shown);
    // The extra parentheses keep the commas inside the braces from being taken as separate
    // arguments of the QCOMPARE macro.
    QCOMPARE((QStringList{p.quantity, p.preset, p.actual, p.remaining}), row);
}

void tst_PazzikMeterTestResult::statusLine_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<double>("slew");
    QTest::addColumn<double>("stabilizing");
    QTest::addColumn<QString>("line");
    // The rows fix which text wins when several conditions hold. This one has all three set and
    // the wait for the first pulse comes out on top. Each following row drops the strongest
    // condition left: slewing goes before stabilizing, and only with both times at zero is the
    // test in progress.
    QTest::newRow("first pulse") << true << 2.0 << 1.0 << "Slewing... Waiting for first pulse";
    QTest::newRow("slewing") << false << 2.0 << 1.0 << "Slewing...";
    QTest::newRow("stabilizing") << false << 0.0 << 1.0 << "Stabilizing...";
    QTest::newRow("running") << false << 0.0 << 0.0 << "Test in Progress";
}

void tst_PazzikMeterTestResult::statusLine()
{
    QFETCH(bool, waiting);
    QFETCH(double, slew);
    QFETCH(double, stabilizing);
    QFETCH(QString, line);
    u_MeterTestResult* page = show();
    MeterTestResult r = running(TestSetup::MeterAccuracy);
    r.slewWaitingForFirstPulse = waiting;
    r.slewTimeRemaining = slew;
    r.stabalizingTimeRemaining = stabilizing;
    // The same 1.5 Wh is set in each row, so a reading of 0.000 can only come from the page
    // holding the energy back before the test measures.
    r.metrologyResult.totalWh = 1.5;
    core->status(sequenceStatus(r, PazzikStatus::PZ_WAIT_NONE));
    QCOMPARE(page->form()->txtTestStatus->text(), line);
    // The energy reads 0 until the test measures.
    QCOMPARE(page->form()->txtWHrs->text(), line == QLatin1String("Test in Progress") ? "1.500" : "0.000");
}

void tst_PazzikMeterTestResult::finishedTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("param");
    using T = TestSetup;
    // Only a count of two takes the plural in these rows; zero reads "0 pulse", like one.
    QTest::newRow("no pulse") << int(T::MeterAccuracy) << 0.0 << "0 pulse";
    QTest::newRow("one pulse") << int(T::MeterAccuracy) << 1.0 << "1 pulse";
    QTest::newRow("two pulses") << int(T::MeterAccuracy) << 2.0 << "2 pulses";
    // 3725.9 s is 1 h (3600), 2 min (120) and 5.9 s. The fraction is cut off and not rounded, so
    // the text ends in 05 and not 06.
    QTest::newRow("time run") << int(T::MeterTimeRun) << 3725.9 << "01:02:05";
    // 86400 s is exactly 24 h, which no longer fits the clock form, so the text is empty instead
    // of starting again at 00:00:00.
    QTest::newRow("a day is too long") << int(T::MeterTimedRegister) << 86400.0 << "";
    QTest::newRow("demand") << int(T::MeterDemand) << 900.0 << "00:15:00";
    // This type has no parameter text at all: the 5.0 given to the pulses and time fields must not
    // show up.
    QTest::newRow("energy delivery") << int(T::MeterEnergyDelivery) << 5.0 << "";
}

void tst_PazzikMeterTestResult::finishedTexts()
{
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(QString, param);
    MeterTestResult r = running(TestSetup::TestType(type));
    r.pulses = int(value);
    r.seconds = value;
    r.subIntervalSeconds = value;
    QCOMPARE(MeterTestResultTexts::finishedParam(r), param);
}

void tst_PazzikMeterTestResult::energyRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QString>("liveLabel");
    QTest::addColumn<QString>("liveValue");
    QTest::addColumn<QString>("doneLabel");
    QTest::addColumn<QString>("doneValue");
    using T = TestSetup;
    // totalWh 2.5, totalVarh 1.25, totalVah 4; a 900 s interval; 7.5 measured.
    QTest::newRow("Wh") << int(T::MeterAccuracy) << int(T::Wh) << "WHrs:" << "2.500" << "ACCUMULATED"
                        << "2.500 Wh";
    QTest::newRow("VAh") << int(T::MeterAccuracy) << int(T::VAh) << "VAHrs:" << "4.000" << "ACCUMULATED"
                         << "4.000 VAh";
    // 900 s is a quarter of an hour, so the live average is 1.25 / 0.25 = 5.000 for VARh, and 2.5
    // / 0.25 = 10.000 for Wh in the next row. The finished figure is not worked out this way: both
    // rows take the 7.5 of intervalMeasured as it is, and only the unit follows the measure.
    QTest::newRow("demand VARh") << int(T::MeterDemand) << int(T::VARh) << "AVG VAR:" << "5.000" << "DEMAND"
                                 << "7.500 VAR";
    QTest::newRow("demand Wh") << int(T::MeterDemand) << int(T::Wh) << "AVG W:" << "10.000" << "DEMAND"
                               << "7.500 W";
    // With no known measure the live row falls back to watt-hours, while the finished row keeps
    // its label and leaves the value empty.
    QTest::newRow("unknown measure") << int(T::MeterAccuracy) << int(T::MeasureTypeUnknown) << "WHrs:" << "2.500"
                                     << "ACCUMULATED" << "";
}

void tst_PazzikMeterTestResult::energyRow()
{
    QFETCH(int, type);
    QFETCH(int, measure);
    QFETCH(QString, liveLabel);
    QFETCH(QString, liveValue);
    QFETCH(QString, doneLabel);
    QFETCH(QString, doneValue);
    MeterTestResult r = running(TestSetup::TestType(type));
    r.measureType = TestSetup::MeasureType(measure);
    r.metrologyResult.totalWh = 2.5;
    r.metrologyResult.totalVarh = 1.25;
    r.metrologyResult.totalVah = 4;
    r.targetIntervalSeconds = 900;
    r.intervalMeasured = 7.5;
    QCOMPARE(MeterTestResultTexts::energyLabel(r), liveLabel);
    // The demand's average power: energy over the interval, in watts.
    QCOMPARE(MeterTestResultTexts::energyValue(r), liveValue);
    const MeterTestResultTexts::Caption done = MeterTestResultTexts::accumulated(r);
    QCOMPARE(done.label, doneLabel);
    QCOMPARE(done.value, doneValue);
}

// Follows one test from its live view to its review and on to the summary. The first status makes
// the page remember the test; the second has no active test and only a stored run, in which the
// page must find the same test again.
void tst_PazzikMeterTestResult::liveThenFinished()
{
    PazzikPreferences prefs;
    prefs.useRegistration = true;
    u_MeterTestResult* page = show(prefs);
    const Ui_u_MeterTestResult* form = page->form();
    MeterTestResult r = running(TestSetup::MeterAccuracy);
    // Iterations are counted from zero inside and from one on the page, so 1 is shown as 2.
    r.testIteration = 1;
    // A count of -1 means no pulse has come in yet. The page shows it as 0, so 10 - 0 = 10 remain.
    r.pulses = -1;
    core->status(sequenceStatus(r, PazzikStatus::PZ_WAIT_NONE));
    QCOMPARE(page->state(), u_MeterTestResult::SHOW_ACTIVE_RESULT);
    QCOMPARE(form->txtTag->text(), QStringLiteral("FL ACC"));
    QCOMPARE(form->txtIter->text(), QStringLiteral("2"));
    QCOMPARE(form->stackedWidget->currentWidget(), form->activeIndex);
    QCOMPARE(form->lblParam->text(), QStringLiteral("Pulses:"));
    QCOMPARE(form->txtActual->text(), QStringLiteral("0"));
    QCOMPARE(form->txtRemain->text(), QStringLiteral("10"));
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("STATUS"));
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("CANCEL"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F3));
    QVERIFY(!form->lblPulsesTrun->isVisible());

    // The sequence over: the stored copy of this test is shown finished.
    MeterTestResult done = r;
    // done is a copy of the live result, so its index and iteration still match; only the outcome
    // differs. That match is what lets the page take the stored result for its own.
    done.pulses = 10;
    done.percentError = -0.25;
    done.passed = true;
    PazzikStatus idle;
    MeterSequenceResult run;
    run.results = {done};
    idle.meterSequenceResults = {run};
    core->status(idle);
    QCOMPARE(page->state(), u_MeterTestResult::SHOW_ACTIVE_REVIEW_RESULT);
    QCOMPARE(form->txtTestStatus->text(), QStringLiteral("Test Finished"));
    QCOMPARE(form->stackedWidget->currentWidget(), form->resultsIndex);
    QCOMPARE(form->lblInterval->text(), QStringLiteral("PULSES:"));
    QCOMPARE(form->txtParamResults->text(), QStringLiteral("10 pulses"));
    QCOMPARE(form->lblErr->text(), QStringLiteral("REGISTRATION:"));
    // Registration is 100 plus the percent error: 100 + (-0.25) = 99.750, shown without a percent
    // sign.
    QCOMPARE(form->txtErr->text(), QStringLiteral("99.750"));
    QCOMPARE(form->lblStat->text(), QStringLiteral("PASS"));
    QCOMPARE(ThemeRole::role(form->lblStat), QStringLiteral("passed"));
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("CONTINUE"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F1));
    // An error text takes the badge, grey, whatever the verdict.
    run.results[0].testError = QStringLiteral("Lost pulses");
    // The list holds its own copy of run, so the changed error text reaches the page only once the
    // list is set again.
    idle.meterSequenceResults = {run};
    core->status(idle);
    QCOMPARE(form->lblStat->text(), QStringLiteral("Lost pulses"));
    QCOMPARE(ThemeRole::role(form->lblStat), QStringLiteral("init"));
    // F4 read CANCEL while the test ran and reads CONTINUE now, so the same key leads to the
    // summary without asking anything.
    QTest::keyClick(page, Qt::Key_F4);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSummary"));
}

void tst_PazzikMeterTestResult::equalStoredResultDoesNotRedraw()
{
    u_MeterTestResult* page = show();
    MeterTestResult r = running(TestSetup::MeterAccuracy);
    r.percentError = 0.1;
    core->status(sequenceStatus(r, PazzikStatus::PZ_WAIT_NONE));
    PazzikStatus idle;
    MeterSequenceResult run;
    run.results = {r};
    idle.meterSequenceResults = {run};
    core->status(idle);
    QCOMPARE(page->form()->txtErr->text(), QStringLiteral("0.100%"));
    // Text written straight into the field acts as a tracer: if the page filled in its results
    // again, the marker would be replaced by 0.100%. It has to be set after the first idle status,
    // which does draw the result.
    page->form()->txtErr->setText(QStringLiteral("marker"));
    core->status(idle);
    QCOMPARE(page->form()->txtErr->text(), QStringLiteral("marker"));
    // A test not in the stored result leaves the page as it is, too.
    run.results[0].testIndex = 5;
    // No stored result has the shown test's index now. The page must then keep what it shows,
    // neither clearing it nor taking the other test's figures.
    idle.meterSequenceResults = {run};
    core->status(idle);
    QCOMPARE(page->form()->txtErr->text(), QStringLiteral("marker"));
}

void tst_PazzikMeterTestResult::pausedContinues()
{
    u_MeterTestResult* page = show();
    MeterTestResult r = running(TestSetup::MeterAccuracy);
    r.percentError = -0.25;
    // The sequence is still on but waits for the user, so the test counts as finished and F4
    // continues it.
    core->status(sequenceStatus(r, PazzikStatus::PZ_WAIT_PAUSED));
    QCOMPARE(page->state(), u_MeterTestResult::SHOW_ACTIVE_PAUSED_RESULT);
    QCOMPARE(page->form()->txtTestStatus->text(), QStringLiteral("Test Finished"));
    QCOMPARE(page->form()->lblErr->text(), QStringLiteral("%ERR:"));
    QCOMPARE(page->form()->txtErr->text(), QStringLiteral("-0.250%"));
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("CONTINUE"));
    // F1 must do nothing here: the page stays, and the exact comparison of the log below would
    // also show a request sent by it.
    QTest::keyClick(page, Qt::Key_F1);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterTestResult"));
    QTest::keyClick(page, Qt::Key_F4);
    QCOMPARE(log->requests, QStringList{"userInputContinue"});
}

void tst_PazzikMeterTestResult::confirmSendsTheReadings()
{
    u_MeterTestResult* page = show();
    const Ui_u_MeterTestResult* form = page->form();
    core->status(sequenceStatus(running(TestSetup::MeterAccuracy), PazzikStatus::PZ_WAIT_NONE));
    // An accuracy test has no readings to confirm, so F3 must send nothing. This comes first,
    // while the log is still empty.
    QTest::keyClick(page, Qt::Key_F3);
    QVERIFY(log->requests.isEmpty());

    core->status(sequenceStatus(running(TestSetup::MeterReadings), PazzikStatus::PZ_WAIT_NONE));
    QCOMPARE(form->bottomWidgets->currentWidget(), form->meterDisplayReadingsPage);
    QVERIFY(!form->stackedWidget->isVisible());
    QCOMPARE(window->getButtonText(Iu_Page::F3), QStringLiteral("CONFIRM"));
    // Six different values are used, so that two readings sent in the wrong order would show in
    // the logged request. The three energies of each kind follow one another: forward, reverse and
    // demand, first for kW and then for kVar.
    form->dblKWhrForward->setValue(1201);
    form->dblKWhrReverse->setValue(7);
    form->dblKW->setValue(2.345);
    form->dblKVarHrForward->setValue(310);
    form->dblKVarHrReverse->setValue(4);
    form->dblCKVar->setValue(0.125);
    QTest::keyClick(page, Qt::Key_F3);
    QCOMPARE(log->requests, QStringList{"meterReadingsConfirmed 1201 7 2.345 310 4 0.125"});
    save(QStringLiteral("readings"));

    // A result entered under the request's name makes the next such request answer with that error
    // instead of succeeding.
    log->results.insert(QStringLiteral("meterReadingsConfirmed"), ErrorCodeString(3, QStringLiteral("Unexpected operation")));
    QString shown;
    // The label texts are added up with nothing between them, which is why the two messages run
    // together in the expected string. accept() closes the box and ends its event loop. The string
    // is captured by reference, so it has to outlive the box; the wait at the end keeps it in
    // scope.
    whenModal([&shown](QWidget* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            shown += label->text();
        static_cast<QDialog*>(box)->accept();
        return true;
    });
    QTest::keyClick(page, Qt::Key_F3);
    QTRY_VERIFY(shown.contains(QStringLiteral("Failed to confirm meter readingsUnexpected operation")));
}

void tst_PazzikMeterTestResult::cancelTestContinuesOnceSkipped()
{
    u_MeterTestResult* page = show();
    core->status(sequenceStatus(running(TestSetup::MeterAccuracy), PazzikStatus::PZ_WAIT_NONE));
    // With answers held back, the skip stays pending until release(). This gives the case a moment
    // in which a follow-up request sent too early would be seen.
    log->holdAnswers = true;
    answerCancelBox("btnCancelTest");
    QTest::keyClick(page, Qt::Key_F4);
    QTRY_COMPARE(log->requests, QStringList{"skipCurrentTest"});
    // Until the core has taken the skip, the next test is not asked for.
    ScriptedPazzikCore::settle();
    QCOMPARE(log->requests, QStringList{"skipCurrentTest"});
    log->release();
    QCOMPARE(log->requests, (QStringList{"skipCurrentTest", "userInputContinue"}));
    // A refused skip asks for nothing more.
    log->holdAnswers = false;
    // The log is emptied so that the second half compares only its own requests.
    log->requests.clear();
    log->results.insert(QStringLiteral("skipCurrentTest"), ErrorCodeString(5, QStringLiteral("Not in sequence mode")));
    // Two boxes follow each other: this answers the cancel box, and the next handler accepts the
    // one that reports the refused skip. Both are set up before the key press.
    answerCancelBox("btnCancelTest");
    whenModal([](QWidget* box) {
        static_cast<QDialog*>(box)->accept();
        return true;
    });
    // Page Up opens the same cancel box as F4 does.
    QTest::keyClick(page, Qt::Key_PageUp);
    QTRY_COMPARE(log->requests, QStringList{"skipCurrentTest"});
    // Nothing is expected to happen here, so there is no condition to wait for. Settling gives a
    // wrongly sent continue request time to reach the log before it is compared.
    ScriptedPazzikCore::settle();
    QCOMPARE(log->requests, QStringList{"skipCurrentTest"});
}

void tst_PazzikMeterTestResult::cancelSequenceShowsSummary()
{
    u_MeterTestResult* page = show();
    core->status(sequenceStatus(running(TestSetup::MeterAccuracy), PazzikStatus::PZ_WAIT_NONE));
    answerCancelBox("btnCancelSequence");
    QTest::keyClick(page, Qt::Key_F4);
    QTRY_COMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSummary"));
    QCOMPARE(log->requests, QStringList{"cancelSequence 3020: Skipped"});
    auto* summary = qobject_cast<u_SequenceSummary*>(window->getPageWidget(QStringLiteral("u_SequenceSummary")));
    // The summary must come from the run just cancelled and not from a stored one, and its table
    // must already hold that run's first test.
    QVERIFY(!summary->isFromDatabase());
    QCOMPARE(summary->table()->item(0, 0)->text(), QStringLiteral("1-1"));
}

void tst_PazzikMeterTestResult::storedReviewKeepsItsResult()
{
    u_MeterTestResult* page = show();
    MeterTestResult stored = running(TestSetup::MeterAccuracy);
    stored.percentError = 0.7;
    // The braces carry the service and meter form that belong to the stored result. A result shown
    // with them is detached from the unit: later statuses change neither its figures nor the
    // service and form reported for it.
    page->showTestResult(stored, {QStringLiteral("4-Wire, Wye"), 16, true});
    QCOMPARE(page->form()->txtErr->text(), QStringLiteral("0.700%"));
    // The unit's last run holds another result of the same test and iteration.
    PazzikStatus idle;
    idle.activeService = QStringLiteral("2-Wire, 1 Ph");
    idle.meterForm = 2;
    MeterSequenceResult run;
    // live starts as a copy, so it matches in test and iteration and would be picked up by a page
    // that follows the run. Only the error differs, 0.7 against -0.3, which tells the two apart on
    // the page.
    MeterTestResult live = stored;
    live.percentError = -0.3;
    run.results = {live};
    idle.meterSequenceResults = {run};
    core->status(idle);
    QCOMPARE(page->form()->txtErr->text(), QStringLiteral("0.700%"));
    QCOMPARE(page->shownService(idle), QStringLiteral("4-Wire, Wye"));
    QCOMPARE(int(page->shownMeterForm(idle)), 16);
    // Reviewing the live run's result follows the run.
    page->showTestResult(stored);
    // Shown without a service and form of its own, the same result now gives way to the run's: the
    // error turns to -0.300% and the service is the status's.
    core->status(idle);
    QCOMPARE(page->form()->txtErr->text(), QStringLiteral("-0.300%"));
    QCOMPARE(page->shownService(idle), QStringLiteral("2-Wire, 1 Ph"));
}

void tst_PazzikMeterTestResult::skippedTestShowsNoFigures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("registration");
    QTest::addColumn<QString>("testError");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("accumulated");
    using T = TestSetup;
    // Skipped: nothing was measured, so nothing reads as measured.
    QTest::newRow("skipped accuracy, registration") << int(T::MeterAccuracy) << true << "3020: Skipped" << "" << ""
                                                    << "";
    QTest::newRow("skipped accuracy, %ERR") << int(T::MeterAccuracy) << false << "3020: Skipped" << "" << "" << "";
    QTest::newRow("skipped time run") << int(T::MeterTimeRun) << false << "3020: Skipped" << "" << "" << "";
    // A test that ended with an error still shows what it measured, as the
    // summary does.
    QTest::newRow("lost pulses") << int(T::MeterAccuracy) << true << "Lost pulses" << "100.000" << "0 pulse"
                                 << "0.000 Wh";
}

void tst_PazzikMeterTestResult::skippedTestShowsNoFigures()
{
    QFETCH(int, type);
    QFETCH(bool, registration);
    QFETCH(QString, testError);
    QFETCH(QString, error);
    QFETCH(QString, param);
    QFETCH(QString, accumulated);
    PazzikPreferences prefs = percentError();
    prefs.useRegistration = registration;
    u_MeterTestResult* page = show(prefs);
    // No figures are set, so the skipped rows and the lost pulses row hold the same unmeasured
    // data. Only the error text decides whether they are shown: lost pulses gives 100 + 0 =
    // 100.000, "0 pulse" and 0.000 Wh, while a skipped test leaves all three empty.
    MeterTestResult result = running(TestSetup::TestType(type));
    result.testError = testError;
    page->showTestResult(result, {QStringLiteral("4-Wire, Wye"), 16, true});
    const auto* form = page->form();
    QCOMPARE(form->lblErr->text(), registration ? QStringLiteral("REGISTRATION:") : QStringLiteral("%ERR:"));
    QCOMPARE(form->txtErr->text(), error);
    QCOMPARE(form->txtParamResults->text(), param);
    QCOMPARE(form->txtAccWhr->text(), accumulated);
    QCOMPARE(form->lblStat->text(), testError);
    // The row's name becomes part of the file name with hyphens for spaces, for example
    // "review-lost-pulses", so each row keeps its own picture.
    save(QStringLiteral("review-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
}

void tst_PazzikMeterTestResult::screens()
{
    u_MeterTestResult* page = show();
    MeterTestResult r = running(TestSetup::MeterTimeRun);
    r.tag = QStringLiteral("FL TRUN");
    r.seconds = 2.5;
    r.pulses = 3;
    r.metrologyResult.totalWh = 0.125;
    PazzikStatus s = sequenceStatus(r, PazzikStatus::PZ_WAIT_NONE);
    // The shared status sets only a pulse target; a time run needs its seconds as well.
    s.activeTestSetup.mtTargetSeconds = 60;
    core->status(s);
    // A time run is measured by time, yet its pulse count is shown beside it. An accuracy test
    // hides this row, since its main figures are pulses already.
    QVERIFY(page->form()->lblPulsesTrun->isVisible());
    QCOMPARE(page->form()->txtPulsesTrun->text(), QStringLiteral("3"));
    save(QStringLiteral("live"));
    r.percentError = 0.1234;
    r.passed = false;
    r.seconds = 60;
    // Waiting for the user turns the same test into a finished one: 60 s reads 00:01:00, and
    // passed = false gives the FAIL badge.
    core->status(sequenceStatus(r, PazzikStatus::PZ_WAIT_PAUSED));
    QCOMPARE(page->form()->lblStat->text(), QStringLiteral("FAIL"));
    QCOMPARE(page->form()->txtParamResults->text(), QStringLiteral("00:01:00"));
    save(QStringLiteral("finished"));
}

void tst_PazzikMeterTestResult::measurementPanel_data()
{
    QTest::addColumn<int>("synth");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("serviceView");
    QTest::addColumn<bool>("currents");
    // Per channel Va ... Ic: hidden ("-"), or label, RMS and phase as shown.
    QTest::addColumn<QStringList>("shown");
    const int three = PazzikConfig::ThreePhaseUnit;
    // Phases are shown from 0 to 360 degrees: -120.0001 becomes 240.000 and -10 becomes 350.000.
    // The phase of Va is left blank, hence the trailing space. Ib measures 0.01 but is not driven,
    // so it reads zero and is off.
    QTest::newRow("service view of a wye")
        << three << 16 << "4-Wire, Wye" << true << true
        << QStringList{"PHASE A 119.900 ", "PHASE B 120.100 240.000", "PHASE C 120.200 120.000",
                       "PHASE A 2.500 10.000", "PHASE B 0.000 0.000 off", "PHASE C 2.600 350.000"};
    // Form 45: A-B and C-N elements; a network service has no phase B.
    QTest::newRow("meter view, the generator driving current")
        << three << 45 << "3-Wire, Network" << false << true
        << QStringList{"VOLTAGE A-B 208.000 0.000 off", "-", "VOLTAGE C-N 121.000 240.500", "PHASE A 2.500 10.000",
                       "-", "PHASE C 2.600 350.000"};
    // |119.9 - 120.1 at -120.0001 degrees|, as numpy works it out.
    QTest::newRow("meter view without current: from the voltages")
        << three << 45 << "3-Wire, Network" << false << false
        << QStringList{"VOLTAGE A-B 207.846 0.000 off", "-", "VOLTAGE C-N 120.200 120.000", "PHASE A 0.000 0.000 off",
                       "-", "PHASE C 0.000 0.000 off"};
    // The second voltage repeats the first here: PHASE C shows the 119.900 measured on Va and not
    // its own 120.200. The two generator types differ only in Ic, which is hidden for this one and
    // shown for the next.
    QTest::newRow("single-phase generator")
        << int(PazzikConfig::SinglePhaseUnit) << 45 << "SP 3-Wire, Network" << true << true
        << QStringList{"PHASE A 119.900 0.000 off", "-", "PHASE C 119.900 0.000 off", "PHASE A 2.500 10.000", "-",
                       "-"};
    QTest::newRow("series-parallel generator")
        << int(PazzikConfig::SeriesParallelUnit) << 45 << "SP 3-Wire, Network" << true << true
        << QStringList{"PHASE A 119.900 0.000 off", "-", "PHASE C 119.900 0.000 off", "PHASE A 2.500 10.000", "-",
                       "PHASE C 2.600 350.000"};
}

void tst_PazzikMeterTestResult::measurementPanel()
{
    QFETCH(int, synth);
    QFETCH(int, form);
    QFETCH(QString, service);
    QFETCH(bool, serviceView);
    QFETCH(bool, currents);
    QFETCH(QStringList, shown);
    u_MeterTestResult* page = show();
    PazzikConfig config;
    config.synthType = PazzikConfig::PZ_SYNTHESIZER_TYPES(synth);
    // The generator type is sent before the status, since the panel's layout depends on it.
    core->config(config);
    PazzikStatus s = sequenceStatus(running(TestSetup::MeterAccuracy), PazzikStatus::PZ_WAIT_NONE);
    s.activeService = service;
    s.meterForm = quint8(form);
    // What the generator was told to drive: Ib off, currents only if asked.
    WfgSetup target;
    target.rmsVa = 120;
    target.rmsVb = 120;
    target.phaseVb = 120;
    target.rmsVc = 120;
    target.phaseVc = 240;
    // The measured currents stay the same in each row. Without these targets Ia and Ic count as
    // not driven and must read 0.000 off, although 2.5 and 2.6 are measured.
    if (currents) {
        target.rmsIa = 2.5;
        target.rmsIc = 2.5;
        target.phaseIc = 240;
    }
    s.activeWfgSetup = target;
    const double rms[6] = {119.9, 120.1, 120.2, 2.5, 0.01, 2.6};
    const double phase[6] = {0, -120.0001, 120, 10, 0, -10};
    s.avgChanResults.resize(6);
    for (int k = 0; k < 6; ++k) {
        s.avgChanResults[k].acRms = rms[k];
        s.avgChanResults[k].phase = phase[k];
    }
    // The meter view takes its voltages from these entries when current is driven: 208 for A-B and
    // 121 at 240.5 degrees for C-N. They differ from the channel values above, so the text tells
    // which source was used. The 30 degrees is not shown; that box reads 0.000 and is off.
    s.avgPowerResults[0].vAcRms = 208;
    s.avgPowerResults[0].vPhase = 30;
    s.avgPowerResults[2].vAcRms = 121;
    s.avgPowerResults[2].vPhase = 240.5;
    core->status(s);
    const Ui_u_WfgSetupUtil* w = page->form()->widWfgSetup->form();
    // The service view is only ever switched on here. For a row that expects the meter view
    // nothing is clicked, so the comparison below checks that the page chose that view by itself.
    if (serviceView && !w->rdoService->isChecked())
        w->rdoService->click();
    QCOMPARE(w->rdoService->isChecked(), serviceView);
    const QVector<QGroupBox*> groups = {w->grpVa, w->grpVb, w->grpVc, w->grpIa, w->grpIb, w->grpIc};
    const QVector<QLabel*> labels = {w->lblVa, w->lblVb, w->lblVc, w->lblIa, w->lblIb, w->lblIc};
    const QVector<QDoubleSpinBox*> rmsBoxes = {w->spnRmsVa, w->spnRmsVb, w->spnRmsVc,
                                               w->spnRmsIa, w->spnRmsIb, w->spnRmsIc};
    const QVector<QDoubleSpinBox*> phaseBoxes = {w->spnPhaseVa, w->spnPhaseVb, w->spnPhaseVc,
                                                 w->spnPhaseIa, w->spnPhaseIb, w->spnPhaseIc};
    for (int k = 0; k < 6; ++k) {
        QString seen = QStringLiteral("-");
        // isHidden() tells whether the group itself was hidden. isVisible() would also be false
        // when only a parent is not on show.
        if (!groups.at(k)->isHidden()) {
            const QString phaseText = phaseBoxes.at(k)->cleanText();
            seen = labels.at(k)->text() + QLatin1Char(' ') + rmsBoxes.at(k)->cleanText() + QLatin1Char(' ')
                   + phaseText + (phaseBoxes.at(k)->isEnabled() || phaseText.isEmpty() ? QString() : QStringLiteral(" off"));
            // The RMS box is disabled only for a channel that is off as a whole. "119.900 0.000
            // off" has just its phase disabled, so its RMS box must be enabled. The leading space
            // in the suffix keeps a value such as 10.000 from matching as 0.000.
            QCOMPARE(rmsBoxes.at(k)->isEnabled(), !seen.endsWith(QLatin1String(" 0.000 0.000 off")));
        }
        QCOMPARE(seen, shown.at(k));
    }
}

// A stored result is shown from its own snapshot and target, whatever the
// unit measures now.
void tst_PazzikMeterTestResult::reviewShowsTheStoredSnapshot()
{
    u_MeterTestResult* page = show();
    PazzikConfig config;
    config.synthType = PazzikConfig::ThreePhaseUnit;
    core->config(config);
    MeterTestResult stored = running(TestSetup::MeterAccuracy);
    WfgSetup target;
    target.rmsVa = 120;
    target.rmsIa = 2.5;
    // Only Va and Ia are driven in the stored target. No live status is sent, so the readings
    // below can only come from the stored result.
    stored.wfgTarget = WfgTarget(target);
    stored.metrologyResult.rmsVa = 119.75;
    stored.metrologyResult.rmsIa = 2.49;
    stored.metrologyResult.phaseIa = -0.5;
    stored.metrologyResult.frequency = 50;
    page->showTestResult(stored, {QStringLiteral("2-Wire, 1 Ph"), 1, true});
    const Ui_u_WfgSetupUtil* w = page->form()->widWfgSetup->form();
    QCOMPARE(w->spnRmsVa->cleanText(), QStringLiteral("119.750"));
    QCOMPARE(w->spnRmsIa->cleanText(), QStringLiteral("2.490"));
    // A stored phase is brought into 0 to 360 like a live one: -0.5 becomes 359.500.
    QCOMPARE(w->spnPhaseIa->cleanText(), QStringLiteral("359.500"));
    QCOMPARE(w->spnFreq->value(), 50.0);
    // The 2-wire service stored with the result has no phase B, so both of its groups are hidden.
    QVERIFY(w->grpVb->isHidden());
    QVERIFY(w->grpIb->isHidden());
}

ORVANE_TEST_MAIN(tst_PazzikMeterTestResult)
#include "tst_PazzikMeterTestResult.moc"
