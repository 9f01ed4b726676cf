#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/staticStructs/Service.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QString>
#include <QVector>

class GeneratorSetupRules;

// Whether the core may enter drive or pulse-align mode with a setup, the
// checks in their fixed order with the first failure answered: the model,
// pending errors, temperature, the mode in progress, capability, service
// and form, the sockets, then the completed setup itself. Reads the core's
// copies; runs on the core's thread.
class DriveModeEntry
{
public:
    enum Mode { Drive, PulseAlign };

    // The errors the core keeps; an error code of 0 is none.
    struct PendingErrors
    {
        QVector<ErrorCodeString> initErrors;
        ErrorCodeString metCalError;
        ErrorCodeString wfgCalError;
        ErrorCodeString serialBusError;
    };

    DriveModeEntry(const PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                   const GeneratorSetupRules& rules);

    // The service a request means: "Universal" or none keeps the one in use.
    Service serviceOf(const QString& nService) const;
    // Success, or the first refusal. On success name and setup are completed.
    ErrorCodeString check(Mode mode, const PendingErrors& errors, QString& wfgSetupName, WfgSetup& setup,
                          const Service& service) const;

private:
    ErrorCodeString unitChecks(Mode mode, const PendingErrors& errors) const;
    ErrorCodeString serviceChecks(const Service& service) const;

    const PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const GeneratorSetupRules& rules;
};
