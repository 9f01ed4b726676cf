#include "helpers/CoreRun.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimGpioLines.h"

#include "helpers/FileSizeLimit.h"

#include <QTest>

// The core's requests that only JSON clients make.
class Requester : public QObject
{
    Q_OBJECT

signals:
    void setCtInfo(Ct ct, qint32 ratioIndex, eLambda retLambda);
    void setVtInfo(Vt vt, qint32 ratioIndex, eLambda retLambda);
    void setConfiguration(YarloConfig config, eLambda retLambda);
    void setUserPreferences(YarloPreferences prefs, eLambda retLambda);
    void gotoRatioMisMatchMode(eLambda retLambda);

public:
    explicit Requester(YarloCore* core)
    {
        connect(this, &Requester::setCtInfo, core, &YarloCore::setCtInfo);
        connect(this, &Requester::setVtInfo, core, &YarloCore::setVtInfo);
        connect(this, &Requester::setConfiguration, core, &YarloCore::setConfiguration);
        connect(this, &Requester::setUserPreferences, core, &YarloCore::setUserPreferences);
        connect(this, &Requester::gotoRatioMisMatchMode, core, &YarloCore::gotoRatioMisMatchMode);
    }
};

namespace {
using S = YarloStatus;
const YarloModel& ct() { return YarloModel::model_Boralt_A1(); }

constexpr qint32 autoRundownLine = 145;

MetFdResults steady(double ref = 5) { return CoreRun::result(ct(), ref, ref); }
// Current on the reference and nothing on the TUT: an open secondary (kept
// below the error channel's limit, which would be reported first).
MetFdResults openSecondary() { return CoreRun::result(ct(), 1, 0); }

YarloTemperatures at(double degC)
{
    YarloTemperatures t;
    t.adc[0] = degC;
    return t;
}
}

// The core's comparison loop, hold-and-measure, mode guards, prompts and
// board errors, fed with scripted worker signals.
class tst_YarloCoreLoop : public QObject
{
    Q_OBJECT

private slots:
    void faultShownFromItsThirdComparison();
    void twoFaultsThenACleanResultShowNothing();
    void holdAndMeasureHoldsOnTheLastMeasuringResult_data();
    void holdAndMeasureHoldsOnTheLastMeasuringResult();
    void silentEngineStopsAMeasuringRun();
    void silentEngineIsNotAnErrorWhileIdle();
    void modeRefusals_data();
    void modeRefusals();
    void initialisationErrorRefusesModesAndHold();
    void unitTurnsHotOnTheThirdReport();
    void fourthBoardTimeOutDisconnectsTheBoard();
    void promptReplies();
    void reenteringTheModeKeepsAHeldResult();
    void thresholdCrossingsRestartTheConverters();
    void transformerUnderTest();
    void settingsRequests();
    void calibrationOfAnotherModel();
};

void tst_YarloCoreLoop::faultShownFromItsThirdComparison()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    run.feed(steady());
    QCOMPARE(run.feed(openSecondary()).userInputState, S::YRL_WAIT_NONE);
    QCOMPARE(run.feed(openSecondary()).userInputState, S::YRL_WAIT_NONE);
    QVERIFY(!SimGpioLines::isHigh(autoRundownLine));
    const YarloStatus third = run.feed(openSecondary());
    QCOMPARE(third.userInputState, S::YRL_WAIT_MEASURE_ERROR_MSG);
    QCOMPARE(third.userInputStateMsg, QStringLiteral("Open secondary!"));
    QVERIFY(SimGpioLines::isHigh(autoRundownLine));
    // The pulse ends by itself, and a clean result clears the overlay.
    QTRY_VERIFY_WITH_TIMEOUT(!SimGpioLines::isHigh(autoRundownLine), 2000);
    QCOMPARE(run.feed(steady()).userInputState, S::YRL_WAIT_NONE);
}

void tst_YarloCoreLoop::twoFaultsThenACleanResultShowNothing()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    run.feed(openSecondary());
    run.feed(openSecondary());
    QCOMPARE(run.feed(steady()).userInputState, S::YRL_WAIT_NONE);
    // The count starts again: two more are still not enough.
    run.feed(openSecondary());
    QCOMPARE(run.feed(openSecondary()).userInputState, S::YRL_WAIT_NONE);
    QVERIFY(!SimGpioLines::isHigh(autoRundownLine));
}

void tst_YarloCoreLoop::holdAndMeasureHoldsOnTheLastMeasuringResult_data()
{
    // Three seconds of results, one every four cycles of the line.
    QTest::addColumn<double>("lineFrequency");
    QTest::addColumn<int>("results");
    QTest::newRow("60 Hz") << 60.0 << 45;
    QTest::newRow("50 Hz") << 50.0 << 37;
}

void tst_YarloCoreLoop::holdAndMeasureHoldsOnTheLastMeasuringResult()
{
    QFETCH(double, lineFrequency);
    QFETCH(int, results);
    YarloCore::Options options = CoreRun::feedingOptions();
    options.lineFrequency = lineFrequency;
    CoreRun run(options);
    run.start();
    run.calibrate(ct().model());
    run.feed(steady());
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(3, cb); }).errorCode, 0);
    // A steady reference settles on the first step.
    QCOMPARE(run.feed(steady()).holdAndMeasureMode, S::YRL_HAM_MEASURING);
    for (int i = 1; i < results; ++i)
        QCOMPARE(run.feed(steady()).holdAndMeasureMode, S::YRL_HAM_MEASURING);
    QVERIFY(run.probe.printed.isEmpty());
    const YarloStatus held = run.feed(steady());
    QCOMPARE(held.holdAndMeasureMode, S::YRL_HAM_HOLDING);
    const qint64 id = held.boraltSummaryAvg.measurementId;
    QVERIFY(id != 0);
    QCOMPARE(held.boraltSummaryStd.measurementId, id);
    QCOMPARE(held.burdenSummaryAvg.measurementId, id);
    QCOMPARE(held.burdenSummaryStd.measurementId, id);
    QCOMPARE(held.boraltSummaryAvg.rcfMeasured, 1.0);
    // Auto-print and auto-rundown are on by default.
    QTRY_COMPARE(run.probe.printed.size(), 1);
    QCOMPARE(run.probe.printed.first().measurementId, id);
    QVERIFY(SimGpioLines::isHigh(autoRundownLine));
    QCOMPARE(run.feed(steady()).holdAndMeasureMode, S::YRL_HAM_HOLDING);
}

void tst_YarloCoreLoop::silentEngineStopsAMeasuringRun()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    run.feed(steady());
    run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(3, cb); });
    QCOMPARE(run.feed(steady()).holdAndMeasureMode, S::YRL_HAM_MEASURING);
    const int before = run.probe.statuses.size();
    // Two expiries are tolerated; the third reports and stops the run.
    QTRY_VERIFY_WITH_TIMEOUT(run.probe.statuses.size() >= before + 3, 3000);
    QCOMPARE(run.probe.statuses[before].userInputState, S::YRL_WAIT_NONE);
    QCOMPARE(run.probe.statuses[before + 1].userInputState, S::YRL_WAIT_NONE);
    const YarloStatus third = run.probe.statuses[before + 2];
    QCOMPARE(third.userInputState, S::YRL_WAIT_ERROR_MSG);
    QCOMPARE(third.userInputStateMsg, QStringLiteral("Critical Error: ADCs are not responding!"));
    QCOMPARE(third.holdAndMeasureMode, S::YRL_HAM_IDLE);
}

void tst_YarloCoreLoop::silentEngineIsNotAnErrorWhileIdle()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    run.feed(steady());
    const int before = run.probe.statuses.size();
    // The watchdog keeps the status flowing, and says nothing.
    QTRY_VERIFY_WITH_TIMEOUT(run.probe.statuses.size() >= before + 5, 3000);
    QCOMPARE(run.probe.last().userInputState, S::YRL_WAIT_NONE);
}

void tst_YarloCoreLoop::modeRefusals_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("reference");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const int normal = S::YRL_MODE_NORMAL, oneA = S::YRL_MODE_1A_REF, demag = S::YRL_MODE_DEMAG;
    QTest::newRow("1 A reference on a VT comparator") << "Boralt-E1" << 0.0 << oneA << 4
                                                     << "Only current comparators can enter 1A ref mode";
    QTest::newRow("1 A reference without the relay") << "Boralt-A1" << 0.0 << oneA << 4 << "Comparator has no 1A ref";
    QTest::newRow("1 A reference with the relay") << "Boralt-A1-1" << 0.0 << oneA << 0 << "";
    QTest::newRow("demagnetising a VT") << "Boralt-E1" << 0.0 << demag << 4
                                        << "Only current comparators can enter demag mode";
    QTest::newRow("reference at the threshold") << "Boralt-A1" << 0.025 << demag << 0 << "";
    QTest::newRow("reference above the threshold") << "Boralt-A1" << 0.03 << demag << 7
                                                   << "Cannot change operating mode when unit is measuring";
    QTest::newRow("normal while measuring") << "Boralt-A1" << 5.0 << normal << 7
                                            << "Cannot change operating mode when unit is measuring";
}

void tst_YarloCoreLoop::modeRefusals()
{
    QFETCH(QString, model);
    QFETCH(double, reference);
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(QString, message);
    CoreRun run;
    run.start();
    run.calibrate(model);
    run.feed(CoreRun::result(YarloModel(model), reference, reference));
    const ErrorCodeString answer = run.ask([&](eLambda cb) {
        if (mode == S::YRL_MODE_1A_REF)
            emit run.window->goto1ARefModeReq(cb);
        else if (mode == S::YRL_MODE_DEMAG)
            emit run.window->gotoDemagModeReq(cb);
        else
            emit run.window->gotoNormalModeReq(cb);
    });
    QCOMPARE(answer, ErrorCodeString(code, message));
    const YarloStatus after = run.feed(CoreRun::result(YarloModel(model), reference, reference));
    QCOMPARE(int(after.operatingMode), code == 0 ? mode : int(S::YRL_MODE_NORMAL));
}

void tst_YarloCoreLoop::initialisationErrorRefusesModesAndHold()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    // A board port that cannot be opened becomes an initialisation error.
    emit run.parts.scm->scmError(ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, "no port"), SerialComm::SCM_UNKNOWN_BOARD);
    run.feed(CoreRun::result(ct(), 0, 0));
    const QString refusal = QStringLiteral("Please fix initialization error and reboot.\r\n\r\n401: no port");
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoDemagModeReq(cb); }), ErrorCodeString(3, refusal));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(3, cb); }),
             ErrorCodeString(3, refusal));
    // Normal mode and the live comparison go on.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoNormalModeReq(cb); }).errorCode, 0);
    QCOMPARE(run.feed(steady()).boraltLive.rcfMeasured, 1.0);
}

void tst_YarloCoreLoop::unitTurnsHotOnTheThirdReport()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    for (double t : {95.0, 95.0, 89.0, 95.0, 95.0})
        emit run.parts.mon->newTemperatures(at(t));
    QCOMPARE(run.feed(CoreRun::result(ct(), 0, 0)).unitTooHot, false);
    emit run.parts.mon->newTemperatures(at(95));
    const YarloStatus hot = run.feed(CoreRun::result(ct(), 0, 0));
    QVERIFY(hot.unitTooHot);
    QCOMPARE(hot.userInputState, S::YRL_WAIT_INFO_MSG);
    QCOMPARE(hot.userInputStateMsg, QStringLiteral("Unit is too hot! Unit needs to cool down."));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(3, cb); }),
             ErrorCodeString(3, "Unit is not cool enough to use!"));
    emit run.parts.mon->newTemperatures(at(69));
    const YarloStatus cool = run.feed(CoreRun::result(ct(), 0, 0));
    QVERIFY(!cool.unitTooHot);
    QCOMPARE(cool.userInputStateMsg, QStringLiteral("Unit is cool enough to use."));
}

void tst_YarloCoreLoop::fourthBoardTimeOutDisconnectsTheBoard()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    const ErrorCodeString timeout(201, QStringLiteral("no answer"));
    for (int i = 0; i < 3; ++i)
        emit run.parts.scm->scmError(timeout, SerialComm::SCM_BOARD_ACTIVE_BURDEN);
    // Time-outs not attributed to a board are not counted.
    emit run.parts.scm->scmError(timeout, SerialComm::SCM_UNKNOWN_BOARD);
    QVERIFY(run.feed(steady()).disconnectedBoards.isEmpty());
    emit run.parts.scm->scmError(timeout, SerialComm::SCM_BOARD_ACTIVE_BURDEN);
    const YarloStatus gone = run.feed(steady());
    QCOMPARE(gone.disconnectedBoards, QStringList{"Active Burden"});
    QCOMPARE(gone.userInputState, S::YRL_WAIT_ERROR_MSG);
    QCOMPARE(gone.userInputStateMsg, QStringLiteral("Internal Error. One or more boards are disconnected: \n\tActive Burden"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(3, cb); }),
             ErrorCodeString(3, "One or more internal boards are disconnected!"));
    // Its next status brings it back.
    emit run.parts.scm->newBoardStatus(SerialCommActiveBurdenStatus());
    QVERIFY(run.feed(steady()).disconnectedBoards.isEmpty());
}

void tst_YarloCoreLoop::promptReplies()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    run.feed(steady());
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->infoPopupClosed(cb); }),
             ErrorCodeString(5, "No info popup to close"));
    emit run.parts.met->metrologyError(ErrorCodeString(1700, QStringLiteral("converter")));
    QCOMPARE(run.feed(steady()).userInputStateMsg, QStringLiteral("1700: converter"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->infoPopupClosed(cb); }),
             ErrorCodeString(5, "No info popup to close"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(true, cb); }),
             ErrorCodeString(5, "Not expecting a boolean"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->errorPopupClosed(cb); }).errorCode, 0);
    QCOMPARE(run.feed(steady()).userInputState, S::YRL_WAIT_NONE);
}

void tst_YarloCoreLoop::reenteringTheModeKeepsAHeldResult()
{
    CoreRun run(CoreRun::feedingOptions());
    run.start();
    run.calibrate("Boralt-A1-1");
    const YarloModel model(QStringLiteral("Boralt-A1-1"));
    run.feed(CoreRun::result(model, 0.01, 0.01));
    run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(1, cb); });
    while (run.probe.last().holdAndMeasureMode != S::YRL_HAM_HOLDING)
        run.feed(CoreRun::result(model, 0.01, 0.01));
    // The options page asks for the present mode on every save.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoNormalModeReq(cb); }).errorCode, 0);
    QCOMPARE(run.feed(CoreRun::result(model, 0.01, 0.01)).holdAndMeasureMode, S::YRL_HAM_HOLDING);
    // A change of mode releases it.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->goto1ARefModeReq(cb); }).errorCode, 0);
    QCOMPARE(run.feed(CoreRun::result(model, 0.01, 0.01)).holdAndMeasureMode, S::YRL_HAM_IDLE);
}

void tst_YarloCoreLoop::thresholdCrossingsRestartTheConverters()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    int restarts = 0;
    QObject::connect(run.core, &YarloCore::metSetAdcsEnabled, &run.probe, [&](bool on) { restarts += on; });
    for (double ref : {0.0, 0.01, 0.024})
        run.feed(CoreRun::result(ct(), ref, ref));
    QCoreApplication::processEvents();
    QCOMPARE(restarts, 0);
    run.feed(CoreRun::result(ct(), 0.025, 0.025));
    run.feed(CoreRun::result(ct(), 1, 1));
    QTRY_COMPARE(restarts, 1);
    run.feed(CoreRun::result(ct(), 0.02, 0.02));
    QTRY_COMPARE(restarts, 2);
}

void tst_YarloCoreLoop::transformerUnderTest()
{
    CoreRun run(CoreRun::feedingOptions());
    run.start();
    run.calibrate(ct().model());
    Requester requester(run.core);
    Ct transformer;
    transformer.ctSerial = QStringLiteral("CT-1");
    transformer.ctDefaultRatioIndex = 0;
    QCOMPARE(run.ask([&](eLambda cb) { emit requester.setVtInfo(Vt(), -1, cb); }),
             ErrorCodeString(4, "Invalid TUT type"));
    QCOMPARE(run.ask([&](eLambda cb) { emit requester.setCtInfo(transformer, 7, cb); }),
             ErrorCodeString(4, "Invalid ratioIndex"));
    QCOMPARE(run.ask([&](eLambda cb) { emit requester.setCtInfo(transformer, -1, cb); }).errorCode, 0);
    QTRY_COMPARE(run.probe.last().ctInfo.ctSerial, QStringLiteral("CT-1"));
    QCOMPARE(run.probe.last().ratioIndex, 0);
    run.feed(steady());
    run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(3, cb); });
    QCOMPARE(run.ask([&](eLambda cb) { emit requester.setCtInfo(transformer, -1, cb); }),
             ErrorCodeString(6, "Device is busy! Cannot set TUT information while test is in progress"));
}

void tst_YarloCoreLoop::settingsRequests()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    Requester requester(run.core);
    YarloPreferences prefs;
    prefs.userName = QStringLiteral("FIRST");
    QCOMPARE(run.ask([&](eLambda cb) { emit requester.setUserPreferences(prefs, cb); }).errorCode, 0);
    QTRY_COMPARE(run.window->preferences().userName, QStringLiteral("FIRST"));
    // A save that fails leaves the preferences in force and broadcasts nothing.
    prefs.userName = QStringLiteral("SECOND");
    {
        FileSizeLimit full(16);
        QCOMPARE(run.ask([&](eLambda cb) { emit requester.setUserPreferences(prefs, cb); }).errorCode, int(ERR_FILE_IO));
    }
    prefs.enableAutoPrint = false;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setUserPreferencesReq(prefs, cb); }).errorCode, 0);
    QTRY_VERIFY(!run.window->preferences().enableAutoPrint);
    QCOMPARE(run.window->preferences().userName, QStringLiteral("SECOND"));
    // The configuration changes only in normal mode.
    run.feed(CoreRun::result(ct(), 0, 0));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoDemagModeReq(cb); }).errorCode, 0);
    QCOMPARE(run.ask([&](eLambda cb) { emit requester.setConfiguration(YarloConfig(), cb); }),
             ErrorCodeString(7, "Device is busy! Can only set config in idle mode"));
}

// A calibration that names another model brings the fixed configuration,
// the relay board and the channels it must have calibrated to that model.
void tst_YarloCoreLoop::calibrationOfAnotherModel()
{
    CoreRun run;
    run.start();
    run.calibrate(ct().model());
    QTRY_COMPARE(run.window->fixedConfiguration().model.model(), ct().model());
    MetCalibration vt = SimComparatorBench::calibration(QStringLiteral("Boralt-E1"));
    vt.chan[4].engCoef[1] = 1.0; // a current channel: not used by a voltage comparator
    emit run.parts.met->newMetCal(vt);
    QTRY_COMPARE(run.window->fixedConfiguration().model.model(), QStringLiteral("Boralt-E1"));
    Requester requester(run.core);
    QCOMPARE(run.ask([&](eLambda cb) { emit requester.gotoRatioMisMatchMode(cb); }).errorCode, 0);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->goto1ARefModeReq(cb); }),
             ErrorCodeString(4, "Only current comparators can enter 1A ref mode"));

    // The same gap on a current comparator leaves it uncalibrated.
    MetCalibration current = SimComparatorBench::calibration(QStringLiteral("Boralt-A1"));
    current.chan[4].engCoef[1] = 1.0;
    emit run.parts.met->newMetCal(current);
    QTRY_COMPARE(run.window->fixedConfiguration().model.model(), ct().model());
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoDemagModeReq(cb); }),
             ErrorCodeString(3, "Please fix MET error and try again.\r\n\r\n3: Metrology is not calibrated!"));
}

ORVANE_TEST_MAIN(tst_YarloCoreLoop)
#include "tst_YarloCoreLoop.moc"
