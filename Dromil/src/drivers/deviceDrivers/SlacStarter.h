#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "drivers/deviceDrivers/CancelFlag.h"
#include "Linux/drivers/linuxDrivers/I_PlatformFactory.h"
#include "drivers/deviceDrivers/SlacRun.h"

#include <QString>

#include <atomic>
#include <memory>

// Brings the power-line modem into the charger's network before any V2G
// message: checks that the interface and the modem are there, starts the
// SLAC run and waits up to 30 s for it, polling every 100 ms on its clock.
class SlacStarter
{
public:
    static constexpr int pollMs = 100;
    static constexpr int maxPolls = 300;
    static constexpr int modemToolTimeoutMs = 400;
    static constexpr int modemRetryPauseMs = 100;

    struct Options
    {
        std::shared_ptr<I_PlatformFactory> platform;
        std::shared_ptr<I_Clock> clock;
        QString interfaceName = QStringLiteral("eth1");
        QString modemTool; // resolved under the path root
        SlacRun::Options run;
    };

    // The instrument's: the installed platform, the real clock, the modem
    // tool and configuration under the path root.
    static Options defaultOptions();

    explicit SlacStarter(Options options);

    // `cancel` is the caller's force-stop flag: it is cleared when acted on.
    ErrorCodeString start(CancelFlag& cancel);

private:
    bool interfaceExists() const;
    bool modemAnswers() const;
    bool modemToolSeesModem() const;
    ErrorCodeString awaitRun(CancelFlag& cancel);

    Options options;
};
