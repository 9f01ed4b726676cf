#pragma once

#include "workers/PazzikClientRecords.h"

#include <memory>

class JsonClient;
struct JsonClientSettings;
class QTcpSocket;
class Ludran3SerialServer;
class MetrologyEngine;
class PazzikCore;
class SerialComm;
class UnitMonitor;
class WfgEngine;

// The meter test board core's connections: to its workers and from a JSON
// connection's requests (the window wires itself). All automatic, so each one that crosses threads is queued.
class PazzikCoreWiring
{
public:
    PazzikCoreWiring() = delete;

    // A missing worker is left out, and so is every connection to it.
    struct Workers
    {
        UnitMonitor* mon = nullptr;
        MetrologyEngine* met = nullptr;
        WfgEngine* wfg = nullptr;
        SerialComm* scm = nullptr;
        Ludran3SerialServer* l3s = nullptr;
    };

    static void wireWorkers(PazzikCore* core, const Workers& workers);

private:
    static void wireGenerator(PazzikCore* core, const Workers& w);
    static void wireMetrology(PazzikCore* core, const Workers& w);
    static void wireMonitor(PazzikCore* core, const Workers& w);
    static void wireBus(PazzikCore* core, const Workers& w);
    static void wireUnitServer(PazzikCore* core, const Workers& w);

public:
    // A connection's requests; the workers a model does not run are left out.
    static void wireJsonClient(JsonClient* client, PazzikCore* core, const Workers& w);
    // A connection's client made, wired and announced for the window's rows.
    static JsonClient* makeJsonClient(QTcpSocket* socket, const JsonClientSettings& settings,
                                      const std::shared_ptr<PazzikClientRecords>& records, PazzikCore* core,
                                      const Workers& w);
};
