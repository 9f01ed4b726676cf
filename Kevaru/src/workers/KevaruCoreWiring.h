#pragma once

class I_WfgEngine;
class KevaruCore;
class MetrologyEngine;
class I_StdPulseOutEngine;

// What the field tester's core and its engines ask of each other: the
// generator's and metrology engine's reports to the core and the core's
// requests of them (the metrology results also to the generator and the
// standard pulse output). A missing engine is left out.
namespace KevaruCoreWiring {
void wireEngines(KevaruCore* core, MetrologyEngine* met, I_StdPulseOutEngine* stp, I_WfgEngine* wfg);
}
