/*
 * Steps the simulated core through time and works out each frame it puts in the shared ring.
 * advanceNs() plays the generator's FIFO up to the new time, then lets the ring writer catch up,
 * which calls record() for every frame due. record() takes the generator's output or else the
 * fixed source, turns it into converter counts and feeds the power to the meter bank. One mutex,
 * held for the whole step, keeps the setters and the pacing thread apart.
 */
#include "sim/SimPazzikCompanionCore.h"

#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "sim/SimPazzikCalibration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace {
constexpr double degrees = M_PI / 180.0;

// The converters deliver the inverted input, within their 24-bit range.
qint32 converterCounts(double value, int chan)
{
    // The clamp follows the inversion: an input of 9000000 counts is delivered as -8388608.
    return std::clamp(-SimPazzikCalibration::toCounts(value, chan), -8388608, 8388607);
}

// Where in the frame period the pick-up's edge fell (0 to 1), in 1/256 of
// it and at most 255: rounded half up as std::lround does a fraction that
// is never negative, without its library call per frame.
quint8 edgeCode(double fraction)
{
    // A fraction of 0.5 gives 128; 0.999 gives 255.744, which rounds to 256 and is held at 255, as
    // a quint8 would wrap it to 0.
    const double code = fraction * 256;
    const qint64 whole = qint64(code);
    const qint64 rounded = whole + qint64(code - double(whole) >= 0.5);
    return quint8(std::min<qint64>(255, rounded));
}

// A frame's channels, the voltages first: converted in one place, where the
// conversion is inlined with each channel's scale known, instead of a call
// per channel and frame.
using Inputs = std::array<double, 2 * SimPazzikScenario::phases>;
void toFrameCounts(const Inputs& inputs, I_SimRingPhysics::Record& out)
{
    for (int c = 0; c < int(inputs.size()); ++c)
        out.counts[size_t(c)] = converterCounts(inputs[size_t(c)], c);
}
}

// The mapping is made from `memory` and `shared` from the mapping, so the order in which the
// header declares the members matters. Without a mapping `shared` is null, and the writer and the
// FIFO player are handed that null.
SimPazzikCompanionCore::SimPazzikCompanionCore(std::shared_ptr<SimPhysicalMemoryModel> memoryModel,
                                               SimCompanionCore& companion, std::shared_ptr<SimPazzikConverters> fpga,
                                               const SimPazzikScenario& scenario)
    : memory(std::move(memoryModel)), core(companion), converters(std::move(fpga)),
      mapping(memory->map(M4MemoryMapper::kSharedMemAddress, M4MemoryMapper::kSharedMemSize)),
      shared(mapping ? reinterpret_cast<M4Shared*>(mapping->data()) : nullptr), site(scenario), bank(scenario),
      // A heartbeat a millisecond of core time, a continuous frame count,
      // and a full ring loses frames.
      writer(M4Shared::sampleRing(), *this, SimSampleRingWriter::Options()),
      fifo(std::make_unique<SimPazzikFifoPlayer>(shared)), amplifiers(scenario)
{
    writer.attach(shared);
    takeSourceTerms();
}

void SimPazzikCompanionCore::setWfgFrameRate(std::function<double()> rate)
{
    // The function runs on the thread that steps the core, with the mutex held.
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    wfgFrameRate = std::move(rate);
}

void SimPazzikCompanionCore::setAmplifierSwitches(std::function<SimPazzikAmplifiers::Switches()> source)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    switchesSource = std::move(source);
    // Due at once: the next step of a running core asks the new source and does not wait out the
    // old period.
    switchesDueNs = 0;
}

void SimPazzikCompanionCore::setOpenLoop(bool on)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    amplifiers.setOpenLoop(on);
}

void SimPazzikCompanionCore::writeUnitOutputTo(const QString& path)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    unitOutputWritten = path;
    // Writing and reading share this due time, so setting either path makes both due at the next
    // step.
    unitOutputDueNs = 0;
}

void SimPazzikCompanionCore::playUnitOutputFrom(const QString& path)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    unitOutputRead = path;
    // Drops the cycle read from the former path, so that the sockets do not go on seeing it.
    unitCycle = SimPazzikUnitOutput::Cycle();
    unitOutputDueNs = 0;
}

qint64 SimPazzikCompanionCore::wfgFramesPlayed() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return fifo->framesPlayed();
}

SimPazzikCompanionCore::~SimPazzikCompanionCore()
{
    // The pacing thread calls advanceNs() on this object, so it has to end before the members go.
    stop();
}

void SimPazzikCompanionCore::setFault(Fault fault, bool on)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    switch (fault) {
    case Stall: writer.setFault(SimSampleRingWriter::Stall, on); break;
    case FrozenHeartbeat: writer.setFault(SimSampleRingWriter::FrozenHeartbeat, on); break;
    case FrozenFifo: fifo->setFrozen(on); break;
    case ImageLoadFails:
        core.resetControl().setFault(on ? SimM4ResetFault::StuckReset : SimM4ResetFault::None);
        break;
    }
}

void SimPazzikCompanionCore::slipOneWord()
{
    writer.slipOneWord();
}

void SimPazzikCompanionCore::loseRecords(int count)
{
    writer.loseRecords(count);
}

void SimPazzikCompanionCore::setScenario(const SimPazzikScenario& scenario)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    site = scenario;
    // Reads `site`, so it comes after the assignment. One lock spans all the parts, so no record
    // mixes two scenarios.
    takeSourceTerms();
    bank.setScenario(scenario);
    amplifiers.setScenario(scenario);
}

SimPazzikScenario SimPazzikCompanionCore::scenario() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return site;
}

qint64 SimPazzikCompanionCore::pickUpPulses() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return bank.pulses();
}

double SimPazzikCompanionCore::socketWattHours(int socket) const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return bank.socketWattHours(socket);
}

double SimPazzikCompanionCore::registerKWh(int socket) const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return bank.registerKWh(socket);
}

void SimPazzikCompanionCore::advanceNs(qint64 ns)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    const qint64 to = writer.nowNs() + ns;
    // Time also passes for the FIFO player and the writer while the core is stopped, so both stand
    // at the same time when it starts.
    if (!core.isRunning()) {
        fifo->setFrameRate(0);
        fifo->advanceToNs(to);
        writer.skipTo(to);
        return;
    }
    // A step ending at 12 ms that asks makes the next question due at 22 ms; a step longer than
    // the period asks just once.
    if (switchesSource && to >= switchesDueNs) {
        amplifiers.setSwitches(switchesSource());
        switchesDueNs = to + switchesPeriodNs;
    }
    // The FIFO plays first, so that the records of this step find what the
    // DACs put out in it.
    wfgRate = wfgFrameRate ? wfgFrameRate() : 0.0;
    fifo->setFrameRate(wfgRate);
    fifo->advanceToNs(to);
    // Comes after the FIFO has played, since the written cycle is taken from it, and before the
    // writer, so that this step's records use the cycle just read.
    exchangeUnitOutput(to);
    const double rate = converters->recordRate();
    // A changed rate counts from the writer's present time, the start of this step, so the step's
    // own records already follow it.
    if (rate != writer.rate())
        writer.setRate(rate, writer.nowNs());
    writer.advanceTo(to);
}

void SimPazzikCompanionCore::exchangeUnitOutput(qint64 nowNs)
{
    if ((unitOutputWritten.isEmpty() && unitOutputRead.isEmpty()) || nowNs < unitOutputDueNs)
        return;
    unitOutputDueNs = nowNs + unitOutputPeriodNs;
    if (!unitOutputWritten.isEmpty())
        SimPazzikUnitOutput::write(unitOutputWritten, playedCycle(nowNs));
    if (!unitOutputRead.isEmpty())
        SimPazzikUnitOutput::read(unitOutputRead, unitCycle);
}

// The last whole cycle of the unit's time that has played out, every
// amplifier's lag included.
SimPazzikUnitOutput::Cycle SimPazzikCompanionCore::playedCycle(qint64 nowNs)
{
    // With nothing driven the default cycle is still written, in place of the last one played.
    // This return also comes before the divisions by `cycles`.
    SimPazzikUnitOutput::Cycle cycle;
    const double cycles = wfgRate / SimPazzikFifoPlayer::framesPerCycle;
    if (!amplifiers.driving(cycles))
        return cycle;
    // At 60 cycles a second and 1 s, `latest` is 59.75 cycles, so the cycle from 58/60 to 59/60 s
    // is taken. The quarter cycle leaves room for the lag, and starting on a whole cycle keeps the
    // phase the same from one write to the next.
    const double latest = double(nowNs) / 1e9 - 0.25 / cycles;
    const double start = (std::floor(latest * cycles) - 1) / cycles;
    cycle.frequency = cycles;
    for (int k = 0; k < SimPazzikUnitOutput::points; ++k) {
        const auto amplified = amplifiers.played(*fifo, cycles, start + k / (cycles * SimPazzikUnitOutput::points));
        for (size_t chan = 0; chan < amplified.size(); ++chan)
            cycle.values[chan][size_t(k)] = amplified[chan];
    }
    return cycle;
}

bool SimPazzikCompanionCore::generatorRecord(double seconds, Record& out,
                                             std::array<double, SimPazzikScenario::phases>& watts)
{
    // With a path to read from, the answer is true even for an empty cycle, so a station never
    // falls back to the fixed source.
    SimPazzikAmplifiers::Output drive;
    const double cycles = wfgRate / SimPazzikFifoPlayer::framesPerCycle;
    // A station's sockets have no source but its unit's amplifiers.
    if (!unitOutputRead.isEmpty())
        drive = amplifiers.wired(unitCycle.at(seconds));
    else if (amplifiers.driving(cycles))
        drive = amplifiers.at(*fifo, cycles, seconds);
    else
        return false;
    Inputs inputs;
    for (int p = 0; p < SimPazzikScenario::phases; ++p) {
        const size_t i = size_t(p);
        inputs[i] = drive.volts[i];
        // The converters see the loop's current, while the power below uses the meter's: a module
        // that inverts the current makes the meter's power negative and leaves the frame's current
        // as it is.
        inputs[i + 3] = drive.loopAmps[i];
        const double power = drive.volts[i] * drive.meterAmps[i];
        // The sum trades the record of 256 ago for the new one, so no record adds up the whole
        // ring. From an empty ring, a steady 512 W reads 2 W after one record and 512 W after 256.
        powerSum[i] += power - powerRing[i][size_t(powerAt)];
        powerRing[i][size_t(powerAt)] = power;
        watts[i] = powerSum[i] / recordsPerCycle;
    }
    // Moves on only after the loop, because all phases share the one position.
    powerAt = (powerAt + 1) % recordsPerCycle;
    toFrameCounts(inputs, out);
    return true;
}

void SimPazzikCompanionCore::record(qint64, double seconds, double dt, Record& out)
{
    std::array<double, SimPazzikScenario::phases> watts{};
    if (!generatorRecord(seconds, out, watts))
        sourceRecord(seconds, dt, out, watts);
    // Stepped once per record, whichever source gave the power, so registered energy follows the
    // frames made.
    const SimMeterBank::PickUp pickUp = bank.step(watts, dt);
    out.levels = pickUp.level ? 1 : 0;
    out.edges[0] = edgeCode(pickUp.edgeFraction);
}

// sqrt2 rms sin(wt - a) = sqrt2 rms (cos a sin wt - sin a cos wt), with a
// the phase's place (and the current's lag behind it).
void SimPazzikCompanionCore::takeSourceTerms()
{
    sourceOmega = 2 * M_PI * site.lineFrequency;
    // The frequency may have changed, so the next record has to start the rotation afresh.
    sourcePhasor.reset();
    for (int p = 0; p < SimPazzikScenario::phases; ++p) {
        const size_t i = size_t(p);
        // Phase 1 at 120 V: the sine term is 169.7 cos 120 = -84.9 and the cosine term -169.7 sin
        // 120 = -147.0, which is the voltage at time zero.
        const double place = 120.0 * p * degrees;
        // A positive lag puts the current behind its voltage: 120 V and 5 A at 60 degrees register
        // 300 W.
        const double lag = site.currentLagDegrees[i] * degrees;
        const double volts = M_SQRT2 * site.volts[i];
        const double amps = M_SQRT2 * site.amps[i];
        source[i].voltsSin = volts * std::cos(place);
        source[i].voltsCos = -volts * std::sin(place);
        source[i].ampsSin = amps * std::cos(place + lag);
        source[i].ampsCos = -amps * std::sin(place + lag);
        // A meter filters the power's ripple at twice the line frequency
        // out before it counts: it registers the active power.
        source[i].watts = site.volts[i] * site.amps[i] * std::cos(lag);
    }
}

void SimPazzikCompanionCore::sourceRecord(double seconds, double dt, Record& out,
                                          std::array<double, SimPazzikScenario::phases>& watts)
{
    double cosWt = 1;
    double sinWt = 0;
    const double omega = sourceOmega;
    // One sine and cosine of wt serve all six channels, each of which then costs two products and
    // a sum.
    sourcePhasor.at(seconds, dt, omega, [omega](double t) { return omega * t; }, cosWt, sinWt);
    Inputs inputs;
    for (int p = 0; p < SimPazzikScenario::phases; ++p) {
        const SourcePhase& phase = source[size_t(p)];
        inputs[size_t(p)] = phase.voltsSin * sinWt + phase.voltsCos * cosWt;
        inputs[size_t(p + 3)] = phase.ampsSin * sinWt + phase.ampsCos * cosWt;
        watts[size_t(p)] = phase.watts;
    }
    toFrameCounts(inputs, out);
}

void SimPazzikCompanionCore::startRealTime()
{
    realTime.start();
}

void SimPazzikCompanionCore::stop()
{
    // The mutex is not taken here: the pacing thread locks it in advanceNs() and may need it to
    // finish its step.
    realTime.stop();
}
