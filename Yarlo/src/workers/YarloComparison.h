#pragma once

#include "Common/structs/MetFdResults.h"
#include "Common/structs/staticStructs/YarloModel.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloBurden.h"

// What one frequency-domain result says about the transformer under test:
// the comparison against the reference and the burden on its secondary,
// with the phases taken against the reference (for the burden, against the
// burden's voltage channel). The burden channel switches to the model's
// low-range input below 1 and back above 2, so the choice carries over from
// one result to the next.
class YarloComparison
{
public:
    // False (and nothing computed) when the result lacks a channel the model uses.
    static bool hasChannels(const MetFdResults& results, const YarloModel& model);

    // lowVoltageReference: the low-range burden input was in use before this
    // result; the choice made for this one is stored back.
    YarloComparison(const MetFdResults& results, const YarloModel& model, bool lowVoltageReference);

    YarloBoralt boralt;
    YarloBurden burden;
    double thdRef = 0;
    double thdError = 0;
    double thdTutMeas = 0;
    bool lowVoltageReference = false;
};
