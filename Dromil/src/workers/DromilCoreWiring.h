#pragma once

class ChargerController;
class DromilCore;
class MetrologyEngine;
class SerialComm;
class StdPulseOutEngine;
class UnitMonitor;
class u_MainWindow;

// The charger tester core's connections: to its workers (the window's
// broadcasts included) and from the main window's requests. All automatic,
// so each one that crosses threads is queued.
class DromilCoreWiring
{
public:
    DromilCoreWiring() = delete;

    struct Workers
    {
        u_MainWindow* ui = nullptr;
        UnitMonitor* mon = nullptr;
        MetrologyEngine* met = nullptr;
        ChargerController* ccm = nullptr;
        SerialComm* scm = nullptr;
        StdPulseOutEngine* stp = nullptr;
    };

    // Missing workers are left out.
    static void wireWorkers(DromilCore* core, const Workers& workers);
    static void wireWindow(u_MainWindow* ui, DromilCore* core);

private:
    static void wireTestFlows(DromilCore* core, const Workers& workers);
};
