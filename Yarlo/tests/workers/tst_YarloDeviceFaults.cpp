#include "helpers/CoreRun.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
using S = YarloStatus;
const YarloModel& comparatorModel() { return YarloModel::model_Boralt_A1(); }

MetFdResults loadedBench() { return CoreRun::result(comparatorModel(), 5, 5.005, 0.05); }

enum class ConsoleFault {
    RecordsLost,     // the metrology engine lost records on the way from the converters
    CoreStalled,     // results stop: the watchdog expires three times
    BoardNoAck,      // a board's status poll is not acknowledged: it is scanned again
    BoardGone,       // a board not found by four scans in a row
    BoardLeftItsMode // the compensation board drops out of compensation with an error
};

// A one-second hold-and-measure holds 15 comparisons.
constexpr int heldComparisons = 15;

void injectConsoleFault(CoreRun& run, ConsoleFault fault)
{
    switch (fault) {
    case ConsoleFault::RecordsLost:
        emit run.parts.met->samplesLost();
        break;
    case ConsoleFault::CoreStalled:
        for (int i = 0; i < 3; ++i)
            run.onCore([&] { run.core->missingFdSignal(); });
        break;
    case ConsoleFault::BoardNoAck:
        emit run.parts.scm->scmError(ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT,
                                                     QStringLiteral("ActiveBurden error: Wait for STX timeout")),
                                     SerialComm::SCM_UNKNOWN_BOARD);
        break;
    case ConsoleFault::BoardGone:
        for (int i = 0; i < 4; ++i)
            emit run.parts.scm->scmError(ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, QStringLiteral("no answer")),
                                         SerialComm::SCM_BOARD_ACTIVE_BURDEN);
        break;
    case ConsoleFault::BoardLeftItsMode:
        emit run.parts.scm->scmError(ErrorCodeString(ERR_CUSTOM_MSG,
                                                     QStringLiteral("ActiveComp board suddenly goes to idle mode "
                                                                    "without logging an error.")),
                                     SerialComm::SCM_UNKNOWN_BOARD);
        break;
    }
}
}

Q_DECLARE_METATYPE(ConsoleFault)

// A device fault during a hold-and-measure run never becomes the console's
// result: whether it comes while the run settles, amid the summary or with
// one comparison to go, the run stops with the reason shown, no summary is
// stamped or printed, and the next run, once the fault has cleared, is
// accepted and measures.
class tst_YarloDeviceFaults : public QObject
{
    Q_OBJECT

private slots:
    void faultStopsTheRun_data();
    void faultStopsTheRun();
};

void tst_YarloDeviceFaults::faultStopsTheRun_data()
{
    QTest::addColumn<ConsoleFault>("fault");
    // Comparisons of the summary taken before the fault; -1 while settling.
    QTest::addColumn<int>("taken");
    QTest::addColumn<QString>("prompt");
    const struct
    {
        const char* name;
        ConsoleFault fault;
        const char* prompt;
    } faults[] = {
        {"records lost", ConsoleFault::RecordsLost, "Critical Error: samples were lost while measuring!"},
        {"core stalled", ConsoleFault::CoreStalled, "Critical Error: ADCs are not responding!"},
        {"board status not acknowledged", ConsoleFault::BoardNoAck, "201: ActiveBurden error: Wait for STX timeout"},
        {"board gone", ConsoleFault::BoardGone, "Internal Error. One or more boards are disconnected: \n\tActive Burden"},
        {"compensation left its mode", ConsoleFault::BoardLeftItsMode,
         "2: ActiveComp board suddenly goes to idle mode without logging an error."},
    };
    const struct
    {
        const char* name;
        int taken;
    } positions[] = {{"while settling", -1}, {"amid the summary", heldComparisons / 2}, {"one to go", heldComparisons - 1}};
    for (const auto& f : faults) {
        for (const auto& at : positions)
            QTest::addRow("%s %s", f.name, at.name) << f.fault << at.taken << QString::fromUtf8(f.prompt);
    }
}

void tst_YarloDeviceFaults::faultStopsTheRun()
{
    QFETCH(ConsoleFault, fault);
    QFETCH(int, taken);
    QFETCH(QString, prompt);
    CoreRun run(CoreRun::feedingOptions());
    run.start();
    run.calibrate(comparatorModel().model());
    run.feed(loadedBench());
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(1, cb); }).errorCode, 0);
    for (int i = 0; i <= taken; ++i)
        QCOMPARE(run.feed(loadedBench()).holdAndMeasureMode, S::YRL_HAM_MEASURING);

    injectConsoleFault(run, fault);
    // The comparisons that follow would have completed the summary.
    for (int i = 0; i < heldComparisons; ++i)
        run.feed(loadedBench());
    const YarloStatus after = run.feed(loadedBench());
    QCOMPARE(after.holdAndMeasureMode, S::YRL_HAM_IDLE);
    QCOMPARE(after.userInputState, S::YRL_WAIT_ERROR_MSG);
    QCOMPARE(after.userInputStateMsg, prompt);
    QCOMPARE(after.boraltSummaryAvg.measurementId, qint64(0));
    QCOMPARE(after.burdenSummaryAvg.measurementId, qint64(0));
    QVERIFY(run.probe.printed.isEmpty());

    // The fault clears (a lost board answers its next poll): a new run is
    // accepted and holds its result, with no restart.
    emit run.parts.scm->newBoardStatus(SerialCommActiveBurdenStatus());
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->errorPopupClosed(cb); }).errorCode, 0);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(1, cb); }).errorCode, 0);
    YarloStatus held;
    for (int i = 0; i <= heldComparisons + 1 && held.holdAndMeasureMode != S::YRL_HAM_HOLDING; ++i)
        held = run.feed(loadedBench());
    QCOMPARE(held.holdAndMeasureMode, S::YRL_HAM_HOLDING);
    QVERIFY(held.boraltSummaryAvg.measurementId != 0);
    QTRY_COMPARE(run.probe.printed.size(), 1);
}

ORVANE_TEST_MAIN(tst_YarloDeviceFaults)
#include "tst_YarloDeviceFaults.moc"
