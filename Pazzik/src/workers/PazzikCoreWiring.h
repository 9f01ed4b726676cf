#pragma once

class I_JsonClient;
class MetrologyEngine;
class PazzikCore;
class u_MainWindow;

// The meter test board core's connections: to its workers (the window's
// broadcasts included), from the main window's requests, and from a JSON
// connection's. All automatic, so each one that crosses threads is queued.
class PazzikCoreWiring
{
public:
    PazzikCoreWiring() = delete;

    // The unit monitor, the generator engine, the serial bus worker and the
    // generator unit's server join here as they come; a missing worker is
    // left out.
    struct Workers
    {
        u_MainWindow* ui = nullptr;
        MetrologyEngine* met = nullptr;
    };

    static void wireWorkers(PazzikCore* core, const Workers& workers);
    static void wireWindow(u_MainWindow* ui, PazzikCore* core);
    static void wireJsonClient(I_JsonClient* client, PazzikCore* core, MetrologyEngine* met, u_MainWindow* ui);
};
