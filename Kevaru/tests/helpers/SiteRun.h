#pragma once

#include "helpers/KevaruCoreRun.h"
#include "helpers/WfgRig.h"
#include "sim/SimKevaruPhysics.h"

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

    // The probes of the scenario as the unit monitor announces them, to the
    // metrology engine and the core.
    void announceProbes(const SimKevaruScenario& scenario)
    {
        for (int p = 0; p < 3; ++p) {
            const SimKevaruScenario::Probe& probe = scenario.probes[size_t(p)];
            if (!probe.present)
                continue;
            const ProbeCalStruct_1_1_1 record = SimKevaruPhysics::probeRecord(probe);
            const quint8 chan = quint8(6 + p);
            rig.met->inEngine([this, chan, record] { rig.met->probeConnected(chan, record); });
            run.onCore([this, chan, record] { run.core->newProbeStatus(chan, record); });
        }
    }
    // The generator's calibration as the engine holds it (it reported it
    // before the core was there to hear), made for this unit's CT board.
    void adoptGeneratorCalibration()
    {
        WfgCalibration cal;
        rig.wfg->inEngine([&] { cal = rig.wfg->calibration(); });
        run.onCore([&] {
            cal.serial = run.core->configuration().ctBoardSN.toString();
            run.core->newWfgEngineCal(cal);
        });
    }

    // One 15 ms step of the unit, then whatever the core was sent and what
    // it asked of the engines in turn, so that no request is still running
    // in an engine's thread while the next step moves the unit on.
    void step()
    {
        rig.step();
        for (int round = 0; round < 2; ++round) {
            run.onCore([] {});
            rig.wfg->inEngine([] {});
            if (rig.met)
                rig.met->inEngine([] {});
        }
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
