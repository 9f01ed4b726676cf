#pragma once

class ChargerController;
class DromilCore;
class MetrologyEngine;
class SerialComm;
class I_StdPulseOutEngine;
class UnitMonitor;

// The charger tester core's connections to its workers. All automatic, so
// each one that crosses threads is queued.
class DromilCoreWiring
{
public:
    DromilCoreWiring() = delete;

    struct Workers
    {
        UnitMonitor* mon = nullptr;
        MetrologyEngine* met = nullptr;
        ChargerController* ccm = nullptr;
        SerialComm* scm = nullptr;
        I_StdPulseOutEngine* stp = nullptr;
    };

    // Missing workers are left out.
    static void wireWorkers(DromilCore* core, const Workers& workers);

private:
    static void wireTestFlows(DromilCore* core, const Workers& workers);
};
