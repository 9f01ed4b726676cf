/*
 * Puts the load box behind the command set's mutex, so that the scenario's settings and faults,
 * and the draw it reads, cannot interleave with a command that execute() is running.
 */
#include "SimLoadBoxCommands.h"

#include <mutex>

namespace {
constexpr qint32 errWrongOperatingMode = 20108;
}

// The clock is copied into the base, not moved, because the box needs it too.
SimLoadBoxCommands::SimLoadBoxCommands(const SimLoadBox::Profile& profile, std::shared_ptr<I_Clock> clock)
    : SimPeripheralCommands(clock), box(profile, clock)
{
}

void SimLoadBoxCommands::setSettings(const SimLoadBox::Settings& settings)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    box.setSettings(settings);
}

void SimLoadBoxCommands::setDropToIdle(bool on, qint32 errCode)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    box.setDropToIdle(on, errCode);
}

void SimLoadBoxCommands::setSelfTestFailure(qint32 code)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    box.setSelfTestFailure(code);
}

double SimLoadBoxCommands::acDraw() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    // The box moves only when asked; without this the draw would belong to the sub-state of the
    // last call.
    box.advance();
    return box.acDraw();
}

double SimLoadBoxCommands::dcDraw() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    box.advance();
    return box.dcDraw();
}

SimMcAnswer SimLoadBoxCommands::wrongMode()
{
    return SimMcAnswer::error(errWrongOperatingMode, QStringLiteral("[Load box] In wrong operating mode!"));
}
