#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/workers/ProgramOptions.h"

#include <optional>

// The scenario a simulated unit starts on: the file the options name, read
// by load(path, scenario), or else the scenario's defaults; then the scratch
// root seeded from it by seed(scenario) when the options ask. Nothing when
// either fails, with *error saying why.
template<typename Scenario, typename Load, typename Seed>
std::optional<Scenario> simStartScenario(const ProgramOptions& options, Load load, Seed seed, ErrorCodeString* error)
{
    Scenario scenario;
    if (!options.scenario.isEmpty()) {
        *error = load(options.scenario, scenario);
        if (error->errorCode != ERR_NONE)
            return std::nullopt;
    }
    if (options.seed) {
        *error = seed(scenario);
        if (error->errorCode != ERR_NONE) {
            error->errorString.prepend(QStringLiteral("Seeding the scratch root: "));
            return std::nullopt;
        }
    }
    return scenario;
}
