/*
 * Ties the core to its engines with Qt connections: reports run towards the core, requests away
 * from it. The metrology results take a separate path, handed straight to the generator and the
 * pulse output through takeResultsFrom. The connections made here are not unique ones, so a second
 * call with the same objects would make each signal run its slot twice.
 */
#include "workers/KevaruCoreWiring.h"

#include "Linux/workers/CoreMetrologyLinks.h"
#include "Linux/workers/I_WfgEngine.h"
#include "workers/KevaruCore.h"
#include "workers/MetrologyEngine.h"
#include "Linux/workers/I_StdPulseOutEngine.h"

namespace {
using Core = KevaruCore;
}

void KevaruCoreWiring::wireEngines(KevaruCore* core, MetrologyEngine* met, I_StdPulseOutEngine* stp, I_WfgEngine* wfg)
{
    if (wfg) {
        QObject::connect(wfg, &I_WfgEngine::wfgError, core, &Core::deviceError);
        QObject::connect(wfg, &I_WfgEngine::newWfgCal, core, &Core::newWfgEngineCal);
        QObject::connect(wfg, &I_WfgEngine::newWfgSetup, core, &Core::newWfgEngineSetup);
        QObject::connect(core, &Core::wfgPowerOnReq, wfg, &I_WfgEngine::powerOn);
        QObject::connect(core, &Core::wfgPowerOffReq, wfg, &I_WfgEngine::powerOff);
        QObject::connect(core, &Core::wfgSetCalibrationReq, wfg, &I_WfgEngine::setCalibration);
    }
    if (met) {
        CoreMetrologyLinks::connect(met, core);
        QObject::connect(met, &I_MetrologyEngine::newMetCal, core, &Core::newMetEngineCal);
        // Both ends must exist for this link. Without a metrology engine the generator keeps its
        // links to the core but is given no source of results.
        if (wfg)
            wfg->takeResultsFrom(met);
        QObject::connect(met, &I_MetrologyEngine::gotPulseSig, core, &Core::beep);
        QObject::connect(met, &SampleRingMetrologyEngine::samplesLost, core, &Core::samplesLost);
        if (stp)
            stp->takeResultsFrom(met);
        QObject::connect(core, &Core::metSetAdcsEnabledReq, met, &I_MetrologyEngine::setAdcEnabled);
        // The signal carries two configurations and the engine takes just the first, hence the
        // lambda. Naming met as the context object runs it in the engine's thread and drops the
        // connection when the engine is destroyed.
        QObject::connect(core, &Core::configChanged, met,
                         [met](const KevaruConfig_2_0_0& c, const KevaruFixedConfig&) { met->configChanged(c); });
        QObject::connect(core, &Core::metSetAndStartAcquireReq, met, &I_MetrologyEngine::setAndStartAcquire);
        QObject::connect(core, &Core::metStopAcquireReq, met, &I_MetrologyEngine::stopAcquire);
        QObject::connect(core, &Core::setProbeRange, met, &I_MetrologyEngine::setProbeRange);
        QObject::connect(core, &Core::metSetCalibrationReq, met, &I_MetrologyEngine::setCalibration);
        QObject::connect(core, &Core::setSumProbeAProbeCRms, met, &MetrologyEngine::setProbesAsCurrentChansReq);
    }
    // Kept outside the metrology block, so pulse requests still reach the output when met is null.
    if (stp)
        QObject::connect(core, &Core::setStdOutPulseReq, stp, &I_StdPulseOutEngine::setStdOutPulse);
}
