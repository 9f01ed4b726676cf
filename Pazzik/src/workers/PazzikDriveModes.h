#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QString>

#include <functional>

class GeneratorPowerSequence;

// Drive and pulse align: the load a client asked for is powered on, and in
// pulse align the meter's pulses are counted for as long as it runs.
class PazzikDriveModes
{
public:
    struct Hooks
    {
        std::function<GeneratorPowerSequence*()> power;
        std::function<void(const WfgSetup&, qint32 pulses, bool start)> startAcquire;
        // An unknown step: the core goes idle with this text.
        std::function<void(const QString& message)> internalError;
    };

    PazzikDriveModes(PazzikStatus& status, Hooks hooks);

    // The checked load of the mode entered, from the next step 0.
    void enter(bool pulseAlign, const QString& setupName, const WfgSetup& setup, const QString& service);
    void processDrive(qint32& subState);
    void processPulseAlign(qint32& subState);
    const WfgSetup& load() const { return setup; }

private:
    PazzikStatus& status;
    const Hooks hooks;
    QString setupName;
    WfgSetup setup;
};
