#include "helpers/PazzikBenchRig.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimMcBoard.h"
#include "sim/SimPazzikBoards.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// A real bus error met once on the running bench: the board that missed a
// run of requests is reported lost and the mode ends with the error shown;
// once it answers again the unit takes a new mode or test without a restart.
class tst_BusErrorRecovery : public QObject
{
    Q_OBJECT

private slots:
    void newModeTakenOnceTheBoardAnswers_data();
    void newModeTakenOnceTheBoardAnswers();
};

namespace busErrorRecoveryTest {
using S = PazzikStatus;

constexpr int silentRequests = 30;

using ModeRequest = std::function<void(PazzikCore*, const eLambda&)>;
// Switches the error on; the board it silences.
using BusError = std::function<SimMcBoard*(PazzikBenchRig&)>;
} // namespace busErrorRecoveryTest
using namespace busErrorRecoveryTest;

Q_DECLARE_METATYPE(busErrorRecoveryTest::ModeRequest)
Q_DECLARE_METATYPE(busErrorRecoveryTest::BusError)

void tst_BusErrorRecovery::newModeTakenOnceTheBoardAnswers_data()
{
    QTest::addColumn<BusError>("busError");
    QTest::addColumn<bool>("driving");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<ModeRequest>("next");
    QTest::addColumn<int>("mode");
    const ModeRequest driveFl = [](PazzikCore* core, const eLambda& done) {
        core->gotoDriveMode(QStringLiteral("FL"), WfgSetup(), QStringLiteral("Universal"), done);
    };
    const ModeRequest alignLl = [](PazzikCore* core, const eLambda& done) {
        core->gotoPulseAlignMode(QStringLiteral("LL"), WfgSetup(), QStringLiteral("Universal"), done);
    };
    const ModeRequest driveTest = [](PazzikCore* core, const eLambda& done) {
        TestSetup setup;
        setup.testType = TestSetup::MeterDrive;
        setup.testIterations = 1;
        setup.wfgSetupName = QStringLiteral("FL");
        setup.mtTag = QStringLiteral("TFL");
        setup.mtTargetSeconds = 5;
        Sequence sequence;
        sequence.sequenceName = QStringLiteral("After a bus error");
        sequence.deviceType = Sequence::PAZZIK_SERIES_PARALLEL;
        sequence.service = QStringLiteral("Universal");
        sequence.setups = {setup};
        core->gotoSequenceMode(sequence, done);
    };
    // Thirty requests without an answer: more than the polls and the
    // drive's own requests forgive.
    const BusError moduleLost = [](PazzikBenchRig& rig) {
        const QJsonObject lost{{QStringLiteral("device"), QStringLiteral("socket1")},
                               {QStringLiteral("kind"), QStringLiteral("silent")},
                               {QStringLiteral("times"), silentRequests}};
        SimMcBoard* board = rig.unit->boards()->socketBoard(0);
        board->clearTraffic();
        return rig.switchFaultsOn(QJsonObject{{QStringLiteral("lost"), lost}}) ? board : nullptr;
    };
    // The scenario names no fault of the transformer board: set on the board.
    const BusError transformerLost = [](PazzikBenchRig& rig) {
        SimMcBoard* board = rig.unit->boards()->xfrmBoard();
        board->clearTraffic();
        board->setFault(SimMcFault::of(SimMcFault::NoAck).times(silentRequests));
        return board;
    };
    const QString module = QStringLiteral("Internal Communication error with socket 1");
    // While driving, the drive's own request to the module may be the one
    // that meets the silence first.
    const QStringList moduleWhileDriving{module, QStringLiteral("Wait for STX timeout")};
    QTest::newRow("module lost while idle, then a drive")
        << moduleLost << false << QStringList{module} << driveFl << int(S::PZ_MODE_DRIVE);
    QTest::newRow("module lost while driving, then a drive")
        << moduleLost << true << moduleWhileDriving << driveFl << int(S::PZ_MODE_DRIVE);
    QTest::newRow("module lost while driving, then pulse align")
        << moduleLost << true << moduleWhileDriving << alignLl << int(S::PZ_MODE_PULSE_ALIGN);
    QTest::newRow("module lost while driving, then a test")
        << moduleLost << true << moduleWhileDriving << driveTest << int(S::PZ_MODE_SEQUENCE);
    QTest::newRow("transformer board lost while idle, then a drive")
        << transformerLost << false << QStringList{QStringLiteral("Internal Communication error with XFRM board")}
        << driveFl << int(S::PZ_MODE_DRIVE);
}

void tst_BusErrorRecovery::newModeTakenOnceTheBoardAnswers()
{
    QFETCH(BusError, busError);
    QFETCH(bool, driving);
    QFETCH(QStringList, shown);
    QFETCH(ModeRequest, next);
    QFETCH(int, mode);
    PazzikBenchRig rig{SimPazzikScenario()};
    QVERIFY(rig.start());
    QVERIFY(PazzikBenchRig::idleWithMeters(rig.waitFor(PazzikBenchRig::idleWithMeters, 20000)));
    if (driving) {
        QCOMPARE(rig.driveFullLoad().errorString, QString());
        QCOMPARE(rig.waitFor([](const S& s) { return s.activeWfgSetupName == QLatin1String("FL"); }, 10000).operatingMode,
                 S::PZ_MODE_DRIVE);
    }
    SimMcBoard* silenced = busError(rig);
    QVERIFY(silenced);
    const S failed = rig.waitFor([](const S& s) { return s.userInputState == S::PZ_WAIT_ERROR_MSG; }, 20000);
    QVERIFY2(shown.contains(failed.userInputStateMsg), qPrintable(failed.userInputStateMsg));
    QCOMPARE(failed.operatingMode, S::PZ_MODE_IDLE);

    // The board answers again: polled back in, and the next mode taken
    // (refused with "Please fix Serial error and try again." until then).
    QVERIFY(QTest::qWaitFor([silenced] { return silenced->requests().size() > silentRequests; }, 30000));
    ErrorCodeString answer;
    QVERIFY2(QTest::qWaitFor([&] { return (answer = rig.ask(next)).errorCode == ERR_NONE; }, 20000),
             qPrintable(answer.errorString));
    // The generator powered with the new mode's setup.
    const auto powered = [mode](const S& s) {
        return int(s.operatingMode) == mode && !s.activeWfgSetupName.isEmpty() && s.activeWfgSetup.rmsVa > 0;
    };
    const S running = rig.waitFor(powered, 10000);
    QVERIFY2(powered(running), qPrintable(running.userInputStateMsg));
}

ORVANE_TEST_GUILESS_MAIN(tst_BusErrorRecovery)
#include "tst_BusErrorRecovery.moc"
