/*
 * Simulates a burden board whose state moves forward when a command arrives, with no timer or
 * thread of its own. executeOwn takes the lock, brings the state up to the present with advance,
 * lets command act on it, and advances again so that the effects show. Selecting a burden or
 * starting a calibration test sets the operating mode, and advance then derives temperatures,
 * settling progress and burden figures from that mode and the elapsed time. The public getters
 * return copies under the same lock.
 */
#include "SimActiveBurdenCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenCommands.h"

#include <QMutexLocker>
#include <QtEndian>

#include <cmath>

namespace {
// The board's burdens by index: bypass, two resistive (E) burdens, the
// metering burdens at power factor 0.9 and the relaying ones at 0.5, external.
struct StandardBurden
{
    double ohms;
    // The angle whose cosine is the power factor: cos 25.84 is 0.9 and cos 60 is 0.5.
    double degrees;
};
const StandardBurden kBurdens[] = {
    {0, 0},        // 0 BYP
    {0.04, 0},     // 1 E0_04
    {0.2, 0},      // 2 E0_2
    {0.1, 25.84},  // 3 B0_1
    {0.2, 25.84},  // 4 B0_2
    {0.5, 25.84},  // 5 B0_5
    {0.9, 25.84},  // 6 B0_9
    {1.8, 25.84},  // 7 B1_8
    {1.0, 60.0},   // 8 B1
    {2.0, 60.0},   // 9 B2
    {4.0, 60.0},   // 10 B4
    {8.0, 60.0},   // 11 B8
    {0, 0},        // 12 EXT
    {0, 0},        // 13 external, no burden of the board
};
constexpr int kNumBurdens = int(sizeof(kBurdens) / sizeof(kBurdens[0]));

// How far above the target the averaged burden starts and where it settles.
constexpr double kStartExcess = 0.25;
// The excess never decays below this one percent, so a settled burden still reads slightly above
// its target.
constexpr double kSettledExcess = 0.01;
constexpr double kAdjustTimeConstantMs = 200.0;
// Heat of the active circuit above ambient, and the board's own limit.
constexpr float kActiveRiseDegC = 15.0f;
constexpr float kTooHotDegC = 85.0f;

// Inverts a polar impedance into a rectangular admittance: the magnitude becomes its reciprocal
// and the angle changes sign. 2 ohms at 60 degrees gives 0.5 at -60 degrees, or 0.25 and -0.433. A
// zero magnitude yields a default Complex instead of a division by zero.
Complex admittanceOf(const Complex& polar)
{
    if (polar.a <= 0)
        return Complex();
    const double magnitude = 1.0 / polar.a;
    const double angle = -polar.b * M_PI / 180.0;
    return Complex(magnitude * std::cos(angle), magnitude * std::sin(angle));
}
}

// The parameter hides the member of the same name and has been moved from by the time startMs is
// set, hence this->clock. It also relies on clock being declared before startMs.
SimActiveBurdenCommands::SimActiveBurdenCommands(std::shared_ptr<I_Clock> clock)
    : clock(std::move(clock)), startMs(this->clock->nowMs())
{
    // Makes the first advance see a step of zero rather than the clock's whole reading.
    lastMs = startMs;
    board.boardRevLevel = 3;
    board.isAl6On = false;
    advance();
}

Complex SimActiveBurdenCommands::standardBurden(quint8 index)
{
    if (index >= kNumBurdens)
        return Complex();
    return Complex(kBurdens[index].ohms, kBurdens[index].degrees);
}

bool SimActiveBurdenCommands::handlesOwn(quint8 cmd0) const
{
    return cmd0 >= ACTIVE_BURDEN_GET_STATUS && cmd0 <= ACTIVE_BURDEN_TOGGLE_AL6_RESISTOR;
}

SimMcAnswer SimActiveBurdenCommands::executeOwn(const BppFrame& request, SimMcBoardState&)
{
    QMutexLocker locker(&mutex);
    // Time that passed before the command is credited under the old state: if the command reports
    // that current has stopped, the interval up to now still counts as adjusting.
    advance();
    const SimMcAnswer answer = command(request);
    advance();
    return answer;
}

SimMcAnswer SimActiveBurdenCommands::command(const BppFrame& request)
{
    // Indexed by the command's distance from ACTIVE_BURDEN_GET_STATUS. handlesOwn limits commands
    // to this range, so a command added at the end needs both a new entry here and a wider check
    // there.
    static const int bodyLengths[] = {0, ActiveBurdenCompStatus::wireSize, 0, 2, 4, 0, 0, 0, 0};
    const int expected = bodyLengths[request.cmd0 - ACTIVE_BURDEN_GET_STATUS];
    // An exact length is required before decoding, because the little-endian reads below take 2
    // and 4 bytes from the body without checking its size.
    if (request.body.size() != expected)
        return wrongLength(request, expected);
    const bool calibrating = board.operatingMode == ActiveBurdenStatus::InductorCalMode
                             || board.operatingMode == ActiveBurdenStatus::ResistorCalMode;

    switch (request.cmd0) {
    case ACTIVE_BURDEN_GET_STATUS:
        return SimMcAnswer::withReply(board.toWire());
    case ACTIVE_BURDEN_SEND_COMPARATOR_STATUS:
        board.compStatus.fromWire(request.body);
        return SimMcAnswer::ok();
    case ACTIVE_BURDEN_SET_TARGET_BURDEN_INDEX:
        if (request.cmd1 >= kNumBurdens)
            return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid burden index %1").arg(request.cmd1));
        selectBurden(request.cmd1);
        return SimMcAnswer::ok();
    case ACTIVE_BURDEN_SET_INDUCTOR_INDEX:
        board.inductorIndex = qFromLittleEndian<quint16>(request.body.constData());
        return SimMcAnswer::ok();
    case ACTIVE_BURDEN_SET_RESISTOR_INDEX: {
        const quint32 index = qFromLittleEndian<quint32>(request.body.constData());
        if (index > maxResistorIndex)
            return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid resistor index %1").arg(index));
        board.resistorIndex = index;
        // One index step is 0.0001 of conductance, so index 10000 gives 1.0 and the highest index
        // 26.2143.
        board.currentConductance = index * 1e-4;
        return SimMcAnswer::ok();
    }
    case ACTIVE_BURDEN_START_CAL_TEST_INDUCTORS:
    case ACTIVE_BURDEN_START_CAL_TEST_RESISTORS:
        if (calibrating)
            return SimMcAnswer::error(ERR_BUSY, QStringLiteral("Calibration test running"));
        board.operatingMode = request.cmd0 == ACTIVE_BURDEN_START_CAL_TEST_INDUCTORS
                                  ? ActiveBurdenStatus::InductorCalMode
                                  : ActiveBurdenStatus::ResistorCalMode;
        board.subState = 0;
        // The test ends in the first advance at or after this time; until then another start is
        // answered with ERR_BUSY, while a results request returns the earlier limits.
        calEndsMs = now() + calTestMs;
        return SimMcAnswer::ok();
    case ACTIVE_BURDEN_GET_CAL_RESULTS:
        return SimMcAnswer::withReply(results.toWire());
    default: // ACTIVE_BURDEN_TOGGLE_AL6_RESISTOR
        // The AL6 resistor is shunted by its relay: opening the relay puts it in circuit.
        board.isAl6On = request.cmd1 != 0;
        return SimMcAnswer::ok();
    }
}

void SimActiveBurdenCommands::selectBurden(quint8 index)
{
    board.selectedBurdenIndex = index;
    board.configuredBurdenIndex = index;
    board.targetBurdenPolar = standardBurden(index);
    // Progress belongs to one target, so a new selection starts again from the full excess, even
    // if the same index is chosen twice.
    adjustedMs = 0;
    board.operatingMode = board.isNotValidBurden() ? ActiveBurdenStatus::PassiveMode : ActiveBurdenStatus::ActiveMode;
    board.subState = 0;
}

void SimActiveBurdenCommands::finishCalTest()
{
    // Read before the mode is reset below, since the mode is what tells the two tests apart.
    const bool inductors = board.operatingMode == ActiveBurdenStatus::InductorCalMode;
    for (int i = 0; i < BurdenMeas::numPoints; ++i) {
        const double ohms = 0.05 * (i + 1);
        const double degrees = inductors ? 80.0 : 0.0;
        // Limits lie 2 percent and half a degree around the nominal point: the first inductor
        // step, 0.05 ohms at 80 degrees, gets 0.049 to 0.051 ohms and 79.5 to 80.5 degrees.
        results.upperLimit[i] = Complex(ohms * 1.02, degrees + 0.5);
        results.lowerLimit[i] = Complex(ohms * 0.98, degrees - 0.5);
    }
    board.operatingMode = ActiveBurdenStatus::PassiveMode;
    board.subState = 0;
}

void SimActiveBurdenCommands::advance()
{
    const qint64 at = now();
    const qint64 step = at - lastMs;
    lastMs = at;
    board.tickCnt = quint64(at - startMs);

    const bool calibrating = board.operatingMode == ActiveBurdenStatus::InductorCalMode
                             || board.operatingMode == ActiveBurdenStatus::ResistorCalMode;
    if (calibrating && at >= calEndsMs)
        finishCalTest();

    const bool active = board.operatingMode == ActiveBurdenStatus::ActiveMode;
    const float rise = active ? kActiveRiseDegC : 0.0f;
    // Heat follows the mode at once, without a time constant: at 25 degrees ambient the active
    // board shows 40, 38.5, 35.5 and 32.5.
    board.temperature0 = ambient + rise;
    board.temperature1 = ambient + rise * 0.9f;
    board.temperature2 = ambient + rise * 0.7f;
    board.temperature3 = ambient + rise * 0.5f;
    board.unitTooHot = board.isTooHot(kTooHotDegC);
    // Outside active mode the burden figures keep the values of the last active update.
    if (!active)
        return;

    // The board measures the burden only while current flows, and holds still
    // while the console measures.
    const bool fixedBurden = board.configuredBurdenIndex == 1;
    // Without current, or during a hold, progress is kept rather than reset, so adjusting later
    // resumes where it stopped.
    if (board.compStatus.currentIsDetected && !board.compStatus.stopAdjusting)
        adjustedMs += step;
    // Index 1 needs no adjusting: it counts as settled even without current, and its excess is
    // dropped below.
    if (fixedBurden)
        adjustedMs = settleMs;
    const bool measuring = board.compStatus.currentIsDetected || fixedBurden;
    // Reports 0 without a measurement, 1 up to 333 ms of adjusting, 2 until 1000 ms, and the
    // settled state from then on.
    board.subState = !measuring ? 0 : adjustedMs >= settleMs ? ActiveBurdenStatus::settledSubState
                                  : adjustedMs < settleMs / 3 ? 1 : 2;

    // Starts 26 percent above target and decays towards 1 percent. For a 0.2 ohm target that is
    // 0.252 ohms at first and about 0.2023 after 1000 ms.
    const double excess = kSettledExcess + kStartExcess * std::exp(-double(adjustedMs) / kAdjustTimeConstantMs);
    const Complex target = board.targetBurdenPolar;
    const Complex average(target.a * (fixedBurden ? 1.0 : 1.0 + excess), target.b);
    board.compBurdenInstPolar = average;
    board.compBurdenAvgPolar = average;
    board.compBurdenStdPolar = Complex(target.a * 0.0005, 0.01);
    board.compAdmitInstRect = admittanceOf(average);
    board.compAdmitAvgRect = admittanceOf(average);
    board.compAdmitStdRect = admittanceOf(average) * 0.0005;
    board.compBurdenAvgPolar_2 = average;
    board.compBurdenStdPolar_2 = board.compBurdenStdPolar;
    board.compAdmitAvgRect_2 = board.compAdmitAvgRect;
    board.compAdmitStdRect_2 = board.compAdmitStdRect;
}

qint64 SimActiveBurdenCommands::now() const
{
    return clock->nowMs();
}

ActiveBurdenStatus SimActiveBurdenCommands::status() const
{
    // Does not advance the board, so the copy shows the state as of the last command.
    QMutexLocker locker(&mutex);
    return board;
}

BurdenMeas SimActiveBurdenCommands::calResults() const
{
    QMutexLocker locker(&mutex);
    return results;
}

ActiveBurdenCompStatus SimActiveBurdenCommands::comparatorStatus() const
{
    QMutexLocker locker(&mutex);
    return board.compStatus;
}

void SimActiveBurdenCommands::setAmbient(float degC)
{
    QMutexLocker locker(&mutex);
    // Reaches the temperatures with the next advance, that is, with the next command.
    ambient = degC;
}
