#include "PlcUtils.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

#include <QDebug>
#include <QThread>

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

namespace {
std::atomic<bool> stopRequest{false};
std::atomic<bool> running{false};
std::atomic<int> outcome{int(SlacRun::Outcome::Stopped)};
}

SlacRun::Options PlcUtils::defaultRunOptions()
{
    SlacRun::Options options;
    options.platform = PlatformFactory::get();
    options.clock = SteadyClock::shared();
    options.configPath = RootPath::resolve(SlacConfig::filePath());
    return options;
}

bool PlcUtils::startPevSlac()
{
    return startPevSlac(defaultRunOptions());
}

bool PlcUtils::startPevSlac(SlacRun::Options options)
{
    bool idle = false;
    if (!running.compare_exchange_strong(idle, true)) {
        qWarning() << Q_FUNC_INFO << "The previous SLAC run has not ended yet";
        return false;
    }
    stopRequest = false;
    options.stopRequested = [] { return stopRequest.load(); };
    try {
        std::thread(&PlcUtils::pev_slac, std::move(options)).detach();
    } catch (const std::system_error& error) {
        qWarning() << Q_FUNC_INFO << "No thread for the SLAC run:" << error.what();
        outcome = int(SlacRun::Outcome::Failed);
        running = false;
        return false;
    }
    return true;
}

void PlcUtils::stopPevSlac()
{
    stopRequest = true;
}

bool PlcUtils::isFinished()
{
    return !running;
}

bool PlcUtils::isStopRequested()
{
    return stopRequest;
}

SlacRun::Outcome PlcUtils::lastOutcome()
{
    return SlacRun::Outcome(outcome.load());
}

int PlcUtils::pev_slac(SlacRun::Options options)
{
    QThread::currentThread()->setObjectName(QStringLiteral("pev_slac"));
    qInfo() << Q_FUNC_INFO << "pev_slac running";
    {
        // Gone, with all it holds, before a new run may start.
        SlacRun run(std::move(options));
        outcome = int(run.run());
    }
    qInfo() << Q_FUNC_INFO << "pev_slac stopped";
    running = false;
    return 0;
}
