#pragma once

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include "JsonRequestRecorder.h"
#include "JsonTestHost.h"
#include "JsonTestPeer.h"

#include <QTest>

#include <memory>

// Installs the simulated platform for its lifetime, so that commands a test
// makes the unit run reach the scripted runner and never the host.
class ScopedSimPlatform
{
public:
    ScopedSimPlatform() { PlatformFactory::set(sim); }
    ~ScopedSimPlatform() { PlatformFactory::set(nullptr); }
    ScopedSimPlatform(const ScopedSimPlatform&) = delete;
    ScopedSimPlatform& operator=(const ScopedSimPlatform&) = delete;

    SimCommandRunner& runner() { return sim->simRunner(); }

private:
    std::shared_ptr<SimPlatformFactory> sim = std::make_shared<SimPlatformFactory>();
};

// One connection of the protocol on the test's own thread: the unit end on
// the simulated platform with a JsonRequestRecorder as its core, and the peer
// that talks to it (with elevated access when asked).
struct JsonRecordedConnection
{
    explicit JsonRecordedConnection(const QString& dbPath = QString(), bool elevate = false)
        : host(JsonClientSettings(), dbPath), peer(host.port())
    {
        QTRY_VERIFY_WITH_TIMEOUT(host.last() != nullptr, 5000);
        recorder = std::make_unique<JsonRequestRecorder>(host.last());
        if (elevate)
            QVERIFY(peer.elevate());
    }

    TestJsonClient& unit() { return *host.last(); }

    // Sends the request under a fresh uuid, which it returns once the
    // recorder has seen its signal (a request the core answers later); an
    // empty text when no signal came.
    QString sendAndAwaitCall(QJsonObject request)
    {
        const QString uuid = JsonTestPeer::newUuid();
        request.insert("uuid", uuid);
        const int before = recorder->calls.size();
        peer.send(request);
        return QTest::qWaitFor([&] { return recorder->calls.size() > before; }, 5000) ? uuid : QString();
    }

    ScopedSimPlatform platform;
    JsonTestHost host;
    JsonTestPeer peer;
    std::unique_ptr<JsonRequestRecorder> recorder;
};
