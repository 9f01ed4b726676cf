#include "SimKevaruCompanionCore.h"

#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "drivers/CtBoardFpga.h"
#include "drivers/MBoardFpga.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace {
constexpr int pointsPerCycle = 256;

// The converters' output rate for a master-clock divider; other dividers are
// clocks the converters do not run on.
double rateForDivider(quint8 divider)
{
    switch (divider) {
    case 3: return 60.0 * pointsPerCycle;
    case 4: return 50.0 * pointsPerCycle;
    default: return 0;
    }
}
}

SimKevaruCompanionCore::SimKevaruCompanionCore(std::shared_ptr<SimPhysicalMemoryModel> memoryModel,
                                               SimCompanionCore& companion, std::shared_ptr<SimBoardFpga> mb,
                                               std::shared_ptr<SimBoardFpga> ct, const SimKevaruScenario& scenario)
    : memory(std::move(memoryModel)), core(companion), mainBoard(std::move(mb)), ctBoard(std::move(ct)),
      mapping(memory->map(M4MemoryMapper::kSharedMemAddress, M4MemoryMapper::kSharedMemSize)),
      shared(mapping ? reinterpret_cast<M4Shared*>(mapping->data()) : nullptr), physics(scenario), player(shared),
      // The writer's defaults are the field tester's core: a heartbeat a
      // millisecond of core time, a continuous count, and a full ring loses records.
      writer(M4Shared::sampleRing(), *this, SimSampleRingWriter::Options())
{
    writer.attach(shared);
    physics.setGenerator(&player);
}

SimKevaruCompanionCore::~SimKevaruCompanionCore()
{
    stop();
}

bool SimKevaruCompanionCore::faultFromName(const QString& name, SimKevaruCompanionCore* target)
{
    if (name != QLatin1String("wfgStall"))
        return target->writer.applyFault(name);
    target->setFault(WfgStall, true);
    return true;
}

void SimKevaruCompanionCore::setFault(Fault fault, bool on)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    switch (fault) {
    case Stall: writer.setFault(SimSampleRingWriter::Stall, on); break;
    case FrozenHeartbeat: writer.setFault(SimSampleRingWriter::FrozenHeartbeat, on); break;
    case WfgStall: player.setStalled(on); break;
    }
}

qint64 SimKevaruCompanionCore::wfgFramesPlayed() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return player.framesPlayed();
}

void SimKevaruCompanionCore::raiseDetectedError(quint16 code)
{
    writer.raiseDetectedError(code);
}

void SimKevaruCompanionCore::slipOneWord()
{
    writer.slipOneWord();
}

void SimKevaruCompanionCore::loseRecords(int lost)
{
    writer.loseRecords(lost);
}

void SimKevaruCompanionCore::setScenario(const SimKevaruScenario& scenario)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    physics.setScenario(scenario);
}

void SimKevaruCompanionCore::setSimChannel(quint8 chan, double phase, const MetHarmonics& harms, qint32 noiseLevel)
{
    // The field tester's terms: harmonics RMS in the channel's engineering
    // unit, a channel phase that leads; the convention's are counts and a delay.
    const double perCount = chan < SimKevaruPhysics::channels ? SimKevaruPhysics::unitsPerCount(chan) : 1;
    MetHarmonics counts = harms;
    for (int k = 0; k < SimTestChannel::orders; ++k)
        counts[k].a = harms[k].a / perCount;
    SimKevaruPhysics::Override o;
    o.on = true;
    o.channel = SimTestChannel(-phase, counts, noiseLevel);
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    physics.setOverride(chan, o);
}

SimKevaruScenario SimKevaruCompanionCore::scenario() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return physics.scenario();
}

double SimKevaruCompanionCore::rateOf(const SimBoardSnapshot& board)
{
    const bool converting = board.bit(MBoardFpga::controlReg, MBoardFpga::AdcEnableBit)
                            && board.bit(MBoardFpga::controlReg, MBoardFpga::AdcStartBit);
    return converting ? rateForDivider(board.writable(MBoardFpga::mclkDividerReg)) : 0;
}

double SimKevaruCompanionCore::recordRate() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return rateOf(SimBoardSnapshot(*mainBoard));
}

double SimKevaruCompanionCore::signalSeconds() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return writer.signalSeconds();
}

double SimKevaruCompanionCore::meterRegisteredWh() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return physics.meterRegisteredWh();
}

qint64 SimKevaruCompanionCore::meterPulses() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return physics.meterPulses();
}

void SimKevaruCompanionCore::readCtBoard(const SimBoardSnapshot& registers)
{
    for (quint8 p = 0; p < 3; ++p) {
        const quint8 reg = p < 2 ? CtBoardFpga::relayABReg : CtBoardFpga::relayCAmpReg;
        const int shift = p == 1 ? 4 : 0;
        relays[p] = (registers.writable(reg) >> shift) & 0x7;
    }
    SimKevaruPhysics::Board board;
    const quint8 control = registers.writable(CtBoardFpga::controlReg);
    board.burden = (control >> CtBoardFpga::BurdenBit) & 1;
    board.burdenRelay = (control >> CtBoardFpga::BurdenRelayBit) & 1;
    board.admittance = (control >> CtBoardFpga::AdmittanceBit) & 1;
    board.rdac = registers.writable(CtBoardFpga::rdac1Reg);
    physics.setBoard(board);
}

void SimKevaruCompanionCore::record(qint64, double seconds, double dt, Record& out)
{
    // The generator's frames are played up to each sample before it is
    // taken; the step's end fetches exactly what fell due in it.
    player.fetchAhead(seconds);
    physics.sample(seconds, dt, relays, out);
}

void SimKevaruCompanionCore::advanceNs(qint64 ns)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    if (!shared || ns <= 0)
        return;
    const qint64 from = writer.nowNs();
    const qint64 target = from + ns;
    if (!core.isRunning()) {
        writer.skipTo(target);
        return;
    }
    // A change of clock, or records starting to flow, begins a new stretch
    // of evenly spaced samples.
    // Each board's registers taken once a step.
    const SimBoardSnapshot mainRegisters(*mainBoard);
    const SimBoardSnapshot ctRegisters(*ctBoard);
    writer.setRate(rateOf(mainRegisters), from);
    player.configure(SimWfgPlayer::controlsFrom(ctRegisters), physics.lineReference(), double(from) / 1e9);
    // The relays and the burden circuit as they stand for this stretch of time.
    readCtBoard(ctRegisters);
    writer.advanceTo(target);
    player.fetchUntil(double(target) / 1e9);
}

void SimKevaruCompanionCore::startRealTime()
{
    realTime.start();
}

void SimKevaruCompanionCore::stop()
{
    realTime.stop();
}
