#pragma once

#include "workers/DriveModeEntry.h"

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/staticStructs/Service.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"

class GeneratorSetupRules;

// Whether a sequence may start on the unit and its meters, and whether a
// test of it may be redone: the unit and socket checks in their fixed order
// with the first failure answered, the completion of every setup's
// generator load for the service, and the sequence's fit to the unit (its
// device type, test types and loads). Reads the core's copies; runs on the
// core's thread.
class SequenceEntryRules
{
public:
    using PendingErrors = DriveModeEntry::PendingErrors;

    SequenceEntryRules(const PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                       const GeneratorSetupRules& rules);

    // The service a sequence runs on: its own, or for "Universal" or none the one in use.
    Service serviceOf(const Sequence& sequence) const;
    // Completes the copy (service name, test indexes, generator setups) and
    // checks it; success or the first refusal.
    ErrorCodeString prepare(const PendingErrors& errors, Sequence& sequence, Service& service) const;
    ErrorCodeString isSequenceApplicable(const Sequence& sequence, const Service& service) const;
    // The unit checks of a redo request, before its index and iteration.
    ErrorCodeString redoUnitChecks(const PendingErrors& errors) const;

private:
    enum Request { Entry, Redo };

    ErrorCodeString pendingErrors(const PendingErrors& errors) const;
    ErrorCodeString unitChecks(const PendingErrors& errors, Request request) const;
    ErrorCodeString serviceAndSocketChecks(const Sequence& sequence, const Service& service) const;
    ErrorCodeString setupChecks(const TestSetup& setup, const Service& service) const;
    ErrorCodeString pulsePeriodCheck(const TestSetup& setup) const;

    const PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const GeneratorSetupRules& rules;
};
