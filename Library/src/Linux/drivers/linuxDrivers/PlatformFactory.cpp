#include "PlatformFactory.h"

#include "Linux/drivers/linuxDrivers/LinuxPlatformFactory.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct Installed
{
    QMutex mutex;
    std::shared_ptr<I_PlatformFactory> factory = std::make_shared<LinuxPlatformFactory>();
};

Installed& installed()
{
    static Installed instance;
    return instance;
}
}

std::shared_ptr<I_PlatformFactory> PlatformFactory::get()
{
    QMutexLocker locker(&installed().mutex);
    return installed().factory;
}

void PlatformFactory::set(std::shared_ptr<I_PlatformFactory> factory)
{
    if (!factory)
        factory = std::make_shared<LinuxPlatformFactory>();
    QMutexLocker locker(&installed().mutex);
    installed().factory.swap(factory);
}
