/*
 * Checks how a bench's sequence engine refuses skip and cancel, without a PazzikCore or rig.
 * BoardBench builds a PazzikTestBench over plain records the test owns and gives it hooks that
 * write to a log instead of driving hardware. The table chooses model and socket count, the test
 * makes one call on the engine, and the answer, the log, the mode and the results show that a
 * refusal had no side effects.
 */
#include "helpers/TestRegistry.h"
#include "workers/GeneratorSetupRules.h"
#include "workers/PazzikTestBench.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/WfgCalibration_1_0_0.h"

#include <QTest>

using S = PazzikStatus;

namespace pazzikTestBenchTest {
// The board's bench over a status the test sets, every hook written to `log`.
struct BoardBench
{
    // Members are initialized in the order of their declaration, so status, config and cal must
    // stay declared before rules, and rules before entry, which takes it. The bench is created
    // last, in the body, when the remaining members exist.
    BoardBench(const QString& model, qint32 sockets)
        : rules(status, config, cal, nullptr), entry(status, config, fixedConfig, rules),
          prompt(OperatorPrompt::wireNameTable(S::userInputStateValMap().keys(), S::userInputStateValMap().values()))
    {
        fixedConfig.mainBoardFpgaName = model;
        fixedConfig.numExpectedSockets = sockets;
        // Several hooks capture this, so a BoardBench must stay where it was built; the unique_ptr
        // member already rules out copying.
        PazzikTestBench::Hooks hooks;
        hooks.powerOn = [this](const QString& name, const WfgSetup&, bool, bool) { log << "power " + name; };
        hooks.powerOff = [this] { log << QStringLiteral("power off"); };
        hooks.powerBusy = [] { return false; };
        hooks.acquire = [this](qint32, qint32, bool, const WfgSetup&, const eLambda&) { log << QStringLiteral("acquire"); };
        hooks.stopAcquire = [this] { log << QStringLiteral("stop"); };
        hooks.fdsPerSecond = [](const WfgSetup&) { return 15.0; };
        hooks.checkDrive = [](const QString&, const WfgSetup&, const QString&) { return ErrorCodeString(); };
        hooks.gotoDrive = [this](const QString& name, const WfgSetup&, const QString&) { log << "drive " + name; };
        hooks.gotoIdle = [this] { log << QStringLiteral("idle"); };
        hooks.beep = [this] { log << QStringLiteral("beep"); };
        hooks.save = [this] {
            log << QStringLiteral("save");
            return ErrorCodeString();
        };
        hooks.pendingErrors = [] { return SequenceEntryRules::PendingErrors(); };
        // A fixed time, so nothing in a run depends on the real clock.
        hooks.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30)); };
        bench = std::make_unique<PazzikTestBench>(status, config, fixedConfig, prefs, rules, entry, prompt, hooks);
    }

    PazzikStatus status;
    PazzikConfig config;
    PazzikFixedConfig fixedConfig;
    PazzikPreferences prefs;
    WfgCalibration_1_0_0 cal;
    GeneratorSetupRules rules;
    SequenceEntryRules entry;
    OperatorPrompt prompt;
    std::unique_ptr<PazzikTestBench> bench;
    QStringList log;
};
} // namespace pazzikTestBenchTest
using namespace pazzikTestBenchTest;

class tst_PazzikTestBench : public QObject
{
    Q_OBJECT

private slots:
    void skipAndCancelRefusals_data();
    void skipAndCancelRefusals();
};

void tst_PazzikTestBench::skipAndCancelRefusals_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<qint32>("sockets");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Model and sockets are judged before the mode: the status is idle in these rows too, yet they
    // get a text about the unit. With 0 sockets, Ludran3 would also fit the socketless text, but
    // the generator text is expected.
    QTest::newRow("generator unit skips") << "Ludran3" << 0 << true << int(ERR_INTERNAL) << "Ludran3 cannot skip tests";
    QTest::newRow("generator unit cancels")
        << "Ludran3" << 0 << false << int(ERR_INTERNAL) << "Ludran3 cannot cancel sequences";
    QTest::newRow("socketless unit skips")
        << "Ludran4" << 0 << true << int(ERR_INTERNAL) << "Socketless units don't run sequence tests";
    QTest::newRow("socketless unit cancels")
        << "Ludran4" << 0 << false << int(ERR_INTERNAL) << "Socketless units cannot cancel sequences";
    // With 3 sockets the same Ludran4 gets past the unit checks, so the mode is the reason left,
    // and the code changes from ERR_INTERNAL to ERR_BAD_DATA.
    QTest::newRow("skip outside a sequence") << "Ludran4" << 3 << true << int(ERR_BAD_DATA) << "Not in sequence mode";
    QTest::newRow("cancel outside a sequence") << "Ludran4" << 3 << false << int(ERR_BAD_DATA) << "Not in sequence mode";
}

// A refused skip or cancel is answered and changes nothing: no result filed,
// no drive, nothing saved.
void tst_PazzikTestBench::skipAndCancelRefusals()
{
    QFETCH(QString, model);
    QFETCH(qint32, sockets);
    QFETCH(bool, skip);
    QFETCH(int, code);
    QFETCH(QString, text);
    BoardBench board(model, sockets);
    // One result entry per socket, and none for the units with 0 sockets.
    board.status.meterSequenceResults.resize(sockets);
    SequenceEngine& engine = board.bench->sequenceEngine();
    // cancel() takes the error to give as its reason. A refusal must answer with its own code and
    // text, not hand this "Skipped" error back.
    const ErrorCodeString answer =
        skip ? engine.skip() : engine.cancel(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")));
    QCOMPARE(answer.errorCode, code);
    QCOMPARE(answer.errorString, text);
    // An empty log covers more than the save: power, acquisition, drive, idle and beep hooks write
    // there too, so none of them was called.
    QCOMPARE(board.log, QStringList());
    QCOMPARE(board.status.operatingMode, S::PZ_MODE_IDLE);
    QVERIFY(board.bench->noResults());
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikTestBench)
#include "tst_PazzikTestBench.moc"
