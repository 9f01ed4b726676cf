/*
 * Joins the shared window, the ring writer and a host timer into a played core. Construction only
 * prepares them: takeOver then stops the real core, and startTicks sets the timer going.
 */
#include "Sim/SimTimerPacedCore.h"

#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Linux/drivers/linuxDrivers/M4Flasher.h"

#include <QTimer>

#include <utility>

namespace {
SimSampleRingWriter::Options timerPacedWriting()
{
    SimSampleRingWriter::Options options;
    options.whenFull = SimSampleRingWriter::WhenFull::Overwrite;
    options.count = SimSampleRingWriter::CountRule::RestartsWithStream;
    options.heartbeatPeriodNs = 0;
    return options;
}
}

SimTimerPacedCore::SimTimerPacedCore(const SampleRingLayout& layout, I_SimRingPhysics& physics,
                                     std::shared_ptr<I_Clock> clockToUse, QObject* simulator, int tickPeriodMs)
    : clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      timer(new QTimer(simulator)),
      tickMs(tickPeriodMs),
      writer(layout, physics, timerPacedWriting())
{
    timer->setTimerType(Qt::PreciseTimer);
    // The mapper is declared before the writer and so is destroyed after it.
    writer.attach(mapper.sharedMemPtr);
}

SimTimerPacedCore::~SimTimerPacedCore()
{
    // The grace is set through a static call and reaches beyond this object, so one that never
    // took over must leave it alone.
    if (widenedGrace)
        WatchdogGrace::setGraceMs(0);
}

void SimTimerPacedCore::takeOver()
{
    M4Flasher().stopM4();
    WatchdogGrace::setGraceMs(WatchdogGrace::hostPacedCoreMs);
    widenedGrace = true;
}

void SimTimerPacedCore::startTicks()
{
    timer->start(tickMs);
}
