#include "SlacStarter.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "drivers/deviceDrivers/PlcUtils.h"

#include <QDebug>

#include <utility>

namespace {
ErrorCodeString failure(const QString& text)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, text);
}
}

SlacStarter::Options SlacStarter::defaultOptions()
{
    Options options;
    options.platform = PlatformFactory::get();
    options.clock = SteadyClock::shared();
    options.modemTool = RootPath::resolve(QStringLiteral("/tmp/plc/plctool"));
    options.run = PlcUtils::defaultRunOptions();
    return options;
}

SlacStarter::SlacStarter(Options starterOptions) : options(std::move(starterOptions)) {}

ErrorCodeString SlacStarter::start(CancelFlag& cancel)
{
    if (!interfaceExists())
        return failure(QStringLiteral("Network interface eth1 doesn't exist. Can't run HPGP communications."));
    if (!modemAnswers())
        return failure(QStringLiteral("Failed to communicate with QCA7000. Can't run HPGP communications."));
    return awaitRun(cancel);
}

bool SlacStarter::interfaceExists() const
{
    const auto interfaces = options.platform->networkInterfaces();
    for (const auto& interface : interfaces) {
        if (interface.name == options.interfaceName)
            return true;
    }
    return false;
}

bool SlacStarter::modemAnswers() const
{
    if (modemToolSeesModem())
        return true;
    options.clock->sleepMs(modemRetryPauseMs);
    return modemToolSeesModem();
}

bool SlacStarter::modemToolSeesModem() const
{
    const CommandResult result = options.platform->commandRunner().runWithin(
        options.modemTool, {QStringLiteral("-i"), options.interfaceName, QStringLiteral("-r")}, modemToolTimeoutMs);
    return result.output.contains("QCA7000");
}

ErrorCodeString SlacStarter::awaitRun(CancelFlag& cancel)
{
    // A stopped run may still be in its last step: wait for its thread to
    // end, within the same 30 s, rather than share the channel with it.
    bool started = false;
    for (int poll = 0; poll < maxPolls; ++poll) {
        if (!started && PlcUtils::isFinished()) {
            if (!PlcUtils::startPevSlac(options.run))
                return failure(QStringLiteral("SLAC Failed!"));
            started = true;
        } else if (!started) {
            PlcUtils::stopPevSlac();
        }
        options.clock->sleepMs(pollMs);
        if (cancel.take()) {
            PlcUtils::stopPevSlac();
            return failure(QStringLiteral("Forced to cancel communication!"));
        }
        if (started && PlcUtils::isFinished()) {
            if (PlcUtils::lastOutcome() == SlacRun::Outcome::Matched)
                return ErrorCodeString();
            return failure(QStringLiteral("SLAC Failed!"));
        }
    }
    PlcUtils::stopPevSlac();
    return failure(QStringLiteral("SLAC Failed!"));
}
