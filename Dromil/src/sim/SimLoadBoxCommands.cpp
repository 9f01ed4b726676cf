#include "SimLoadBoxCommands.h"

#include <QMutexLocker>

namespace {
constexpr qint32 errWrongOperatingMode = 20108;
}

SimLoadBoxCommands::SimLoadBoxCommands(const SimLoadBox::Profile& profile, std::shared_ptr<I_Clock> clock)
    : SimPeripheralCommands(clock), box(profile, clock)
{
}

void SimLoadBoxCommands::setSettings(const SimLoadBox::Settings& settings)
{
    QMutexLocker locker(&mutex);
    box.setSettings(settings);
}

void SimLoadBoxCommands::setDropToIdle(bool on, qint32 errCode)
{
    QMutexLocker locker(&mutex);
    box.setDropToIdle(on, errCode);
}

void SimLoadBoxCommands::setSelfTestFailure(qint32 code)
{
    QMutexLocker locker(&mutex);
    box.setSelfTestFailure(code);
}

double SimLoadBoxCommands::acDraw() const
{
    QMutexLocker locker(&mutex);
    box.advance();
    return box.acDraw();
}

double SimLoadBoxCommands::dcDraw() const
{
    QMutexLocker locker(&mutex);
    box.advance();
    return box.dcDraw();
}

SimMcAnswer SimLoadBoxCommands::wrongMode()
{
    return SimMcAnswer::error(errWrongOperatingMode, QStringLiteral("[Load box] In wrong operating mode!"));
}
