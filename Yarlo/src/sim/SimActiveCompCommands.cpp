/*
 * Simulates a compensation board that heats up while compensating and drops to idle on overheating
 * or a requested trip. Each command with an empty body first runs advance, which updates heat and
 * temperatures and applies a trip, and is then answered from the resulting state. refreshFigures
 * derives the relay flags and the electrical figures from the operating mode, so it must follow a
 * change of mode or of the set amplitudes. One lock guards the state shared by commands, setters
 * and getters.
 */
#include "SimActiveCompCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"

#include <QMutexLocker>

#include <cmath>

namespace {
// Amplifier heat while compensating: it settles this far above ambient with
// this time constant, and cools with the same constant when idle.
constexpr float kCompensatingRiseDegC = 20.0f;
// After one such interval from cold, 63 percent of the rise is reached, about 12.6 of the 20
// degrees.
constexpr double kHeatTimeConstantMs = 60000.0;
// What is left of the sense voltage while the board compensates it.
constexpr double kResidualSense = 0.02;
// The compensation voltage per ampere of compensation current.
constexpr double kCompOhms = 8.0;

AdcResults sine(double rms, double phase)
{
    AdcResults results;
    results.acRms = float(rms);
    results.rmsFund = float(rms);
    results.phase = float(phase);
    results.thd = rms > 0 ? 0.3f : 0.0f;
    results.acRmsHighFreq = float(rms * 0.001);
    return results;
}
}

// Reads the time through this->clock because the parameter of that name has already been moved
// from.
SimActiveCompCommands::SimActiveCompCommands(std::shared_ptr<I_Clock> clock)
    : clock(std::move(clock)), startMs(this->clock->nowMs())
{
    lastMs = startMs;
    board.boardRevLevel = 2;
    refreshFigures();
}

bool SimActiveCompCommands::handlesOwn(quint8 cmd0) const
{
    return cmd0 >= ACTIVE_COMP_GET_STATUS && cmd0 <= ACTIVE_COMP_GET_ADC_BUFFER;
}

SimMcAnswer SimActiveCompCommands::executeOwn(const BppFrame& request, SimMcBoardState& state)
{
    // Rejected before the lock and advance, so a malformed request changes nothing on the board.
    if (!request.body.isEmpty())
        return wrongLength(request, 0);
    QMutexLocker locker(&mutex);
    advance(state);
    switch (request.cmd0) {
    case ACTIVE_COMP_GET_STATUS:
        return SimMcAnswer::withReply(board.toWire());
    case ACTIVE_COMP_GOTO_ACTIVE_MODE:
        if (request.cmd1 > 1)
            return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid mode %1").arg(request.cmd1));
        // Tested against the temperature that advance has just computed. A refusal leaves the mode
        // unchanged, and going idle is accepted even when hot.
        if (request.cmd1 == 1 && board.isOverheating)
            return SimMcAnswer::error(ERR_ACTIVE_COMP_OVERHEAT_ERR, QStringLiteral("Overheating"));
        board.operatingMode = request.cmd1;
        board.subState = request.cmd1;
        refreshFigures();
        return SimMcAnswer::ok();
    default:
        if (request.cmd1 >= ADC1_NUM_CHANNELS)
            return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid ADC1 channel %1").arg(request.cmd1));
        // adcBuffer takes the same mutex, which is not recursive, so calling it with the lock
        // still held would deadlock.
        locker.unlock();
        return SimMcAnswer::withReply(adcBuffer(request.cmd1).toWire());
    }
}

void SimActiveCompCommands::advance(SimMcBoardState& state)
{
    const qint64 now = clock->nowMs();
    const float target = board.operatingMode == ActiveCompStatus::Compensating ? kCompensatingRiseDegC : 0.0f;
    // The exponential uses the real time since the last call, so the heat reached does not depend
    // on how often commands arrive.
    rise = target + (rise - target) * float(std::exp(-double(now - lastMs) / kHeatTimeConstantMs));
    lastMs = now;
    board.tickCnt = quint64(now - startMs);
    board.temperature1 = ambient + rise;
    board.temperature2 = ambient + rise * 0.8f;
    board.isOverheating = board.temperature1 > overheatDegC;

    if (board.operatingMode != ActiveCompStatus::Compensating)
        return;
    // Overheating takes precedence: if a trip is pending too, its code is dropped, as the flag is
    // cleared in either case.
    if (board.isOverheating)
        goIdle(ERR_ACTIVE_COMP_OVERHEAT_ERR, QStringLiteral("Overheating"), state);
    else if (tripPending)
        goIdle(pendingTrip, pendingTripMessage, state);
    tripPending = false;
}

// Expects the caller to hold the mutex. Code 0 goes idle without adding to the queue or noting an
// error, though lastErrCode is still overwritten.
void SimActiveCompCommands::goIdle(qint32 code, const QString& message, SimMcBoardState& state)
{
    board.operatingMode = ActiveCompStatus::Idle;
    board.subState = 0;
    board.lastErrCode = code;
    if (code != 0) {
        // Shifts from the end so that no entry is overwritten before it is copied. The newest code
        // lands in slot 0 and the oldest falls out.
        for (int i = ActiveCompStatus::errQueueLength - 1; i > 0; --i)
            board.errQueue[i] = board.errQueue[i - 1];
        board.errQueue[0] = code;
        state.noteError(code, message);
    }
    refreshFigures();
}

void SimActiveCompCommands::refreshFigures()
{
    const bool on = board.operatingMode == ActiveCompStatus::Compensating;
    board.mainAmpEnabled = on;
    board.secAmpEnabled = on;
    board.senseRlyEnabled = on;
    board.compRlyEnabled = on;
    // Compensating leaves 2 percent of the sense voltage, so 0.5 V reads as 0.01 V, while 1 A of
    // compensation current shows as 8 V.
    board.senseVoltResults = sine(on ? senseVoltage * kResidualSense : senseVoltage, 0.0);
    board.compCurrResults = sine(on ? compensationCurrent : 0.0, 180.0);
    board.compVoltResults = sine(on ? compensationCurrent * kCompOhms : 0.0, 180.0);
}

ActiveCompStatus SimActiveCompCommands::status() const
{
    QMutexLocker locker(&mutex);
    return board;
}

ActiveCompAdcResultsBuffer SimActiveCompCommands::adcBuffer(int channel) const
{
    QMutexLocker locker(&mutex);
    // The order decides which figures a channel number returns, so it must agree with the channel
    // enumeration.
    const AdcResults* figures[ADC1_NUM_CHANNELS] = {&board.senseVoltResults, &board.compVoltResults,
                                                    &board.compCurrResults};
    ActiveCompAdcResultsBuffer buffer;
    if (channel < 0 || channel >= ADC1_NUM_CHANNELS)
        return buffer;
    buffer.adcResults = *figures[channel];
    // RMS becomes a peak through the square root of 2, then ADC counts around the midpoint 32768.
    const double peak = buffer.adcResults.acRms * std::sqrt(2.0) * adcCountsPerUnit;
    const double phase = buffer.adcResults.phase * M_PI / 180.0;
    for (int k = 0; k < ActiveCompAdcResultsBuffer::numSamples; ++k) {
        const double count = 32768.0 + peak * std::sin(2.0 * M_PI * k / adcSamplesPerCycle + phase);
        // Clamped before the cast, since a count beyond 16 bits would not fit; large amplitudes
        // therefore show flat tops.
        buffer.adcBuffer[size_t(k)] = quint16(qBound(0.0, std::round(count), 65535.0));
    }
    return buffer;
}

void SimActiveCompCommands::setSenseVoltage(double rms)
{
    QMutexLocker locker(&mutex);
    senseVoltage = rms;
    // Refreshes at once, so status shows the new amplitude without waiting for a command.
    refreshFigures();
}

void SimActiveCompCommands::setCompensationCurrent(double rms)
{
    QMutexLocker locker(&mutex);
    compensationCurrent = rms;
    refreshFigures();
}

void SimActiveCompCommands::setAmbient(float degC)
{
    QMutexLocker locker(&mutex);
    ambient = degC;
}

// Only stores the trip, because noting the error needs the board state that arrives with a
// command. It takes effect in the next advance that finds the board compensating, and a second
// call before then replaces the first.
void SimActiveCompCommands::trip(qint32 code, const QString& message)
{
    QMutexLocker locker(&mutex);
    tripPending = true;
    pendingTrip = code;
    pendingTripMessage = message;
}
