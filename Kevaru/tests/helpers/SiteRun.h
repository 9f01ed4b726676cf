#pragma once

#include "helpers/KevaruCoreRun.h"
#include "helpers/WfgRig.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"

#include <QCoreApplication>

#include <functional>

// An empty database of the current schema, where a station is stored when
// it is set.
inline ErrorCodeString emptyDatabase()
{
    DatabaseHandle db(RootPath::resolve(KevaruCore::databaseFile));
    const ErrorCodeString made = db.updateToLatestSchema();
    db.closeDB();
    return made;
}

// The core over the simulated unit with the real metrology and generator
// engines, all stepped together in virtual time.
class SiteRun
{
public:
    explicit SiteRun(const SimKevaruScenario& scenario) : rig(scenario, true), run(60000, &rig.unit)
    {
        run.parts.met = rig.met;
        run.parts.wfg = rig.wfg;
        run.options.ownsWorkers = false;
        emptyDatabase();
        run.start(false, false);
    }
    ~SiteRun() { run.stop(); }

    // One 15 ms step of the unit, then whatever the core was sent.
    void step()
    {
        rig.step();
        run.onCore([] {});
        QCoreApplication::processEvents(); // the broadcasts the probe keeps
    }
    bool runUntil(const std::function<bool()>& condition, double seconds)
    {
        for (int n = int(seconds * 1000 / WfgRig::tickMs); n > 0; --n) {
            step();
            if (condition())
                return true;
        }
        return false;
    }
    void run_(double seconds)
    {
        runUntil([] { return false; }, seconds);
    }
    KevaruStatus status() { return run.status(); }

    WfgRig rig;
    KevaruCoreRun run;
};
