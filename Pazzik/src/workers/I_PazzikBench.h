#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/workers/I_TestBench.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QString>

class GeneratorSetupRules;

// What the meter test board's procedures need of the unit beyond any
// bench: its status (the sockets' meters, their running results and the
// live metrology), its configuration and generator rules, the generator
// powered by a named setup through the power sequences, and acquisitions
// for a setup. PazzikTestBench implements it over the core; tests with a
// fake (Pazzik/tests/helpers/FakePazzikBench.h).
class I_PazzikBench : public I_TestBench
{
public:
    virtual PazzikStatus& unitStatus() = 0;
    virtual const PazzikConfig& configuration() const = 0;
    virtual const GeneratorSetupRules& setupRules() const = 0;

    // The generator power-on process with a setup (its name, the setup,
    // metrology restarted, corrections on); the procedure's next step runs
    // once the process has finished.
    virtual void powerOn(const QString& setupName, const WfgSetup& setup, bool resetMetrology, bool corrections) = 0;
    // An acquisition of meter pulses and seconds for a setup; the callback
    // always comes, whatever the result.
    virtual void acquire(qint32 pulses, qint32 seconds, bool start, const WfgSetup& setup, const eLambda& done) = 0;
    virtual void stopAcquire() = 0;
    // Metrology results a second while the setup is generated.
    virtual double expectedFdsPerSecond(const WfgSetup& setup) const = 0;
};
