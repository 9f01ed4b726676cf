#include "Linux/drivers/ClientConnections.h"
#include "helpers/TestRegistry.h"
#include "drivers/ClientWiring.h"
#include "drivers/JsonClient.h"
#include "workers/MetrologyEngine.h"

#include "Linux/ui/Iu_MainWindow.h"
#include "Projects/Yarlo/JsonYarlo.h"

#include "helpers/CoreStandIn.h"
#include "helpers/SimBoardFixture.h"

#include <QTest>
#include <QThread>

#include <memory>

// The console's remote client against the console's own JSON end: every
// blocking and asynchronous operation goes over TCP to the client
// connections, which run on a thread of their own as in the program, and to
// a stand-in core; records come back as the core broadcast them.
class tst_JsonYarloRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void blockingOperations();
    void asynchronousOperations();
    void olderSerialsQueryIsNotTheConsolesOwn();

private:
    // Runs f on the connections' thread and waits for it.
    void onServerThread(const std::function<void()>& f);
    std::unique_ptr<JsonYarlo> connectedClient();

    QThread serverThread;
    CoreStandIn* core = nullptr;
    std::shared_ptr<SharedConsoleRecords> records = std::make_shared<SharedConsoleRecords>();
    ClientConnections* connections = nullptr;
    quint16 port = 0;
    YarloStatus status;
    YarloPreferences prefs;
    YarloFixedConfig fixedConfig;
    YarloConfig config;
};

void tst_JsonYarloRoundTrip::onServerThread(const std::function<void()>& f)
{
    QMetaObject::invokeMethod(connections, f, Qt::BlockingQueuedConnection);
}

void tst_JsonYarloRoundTrip::init()
{
    core = new CoreStandIn;
    core->startWorker(true);
    serverThread.start();
    connections = new ClientConnections(ClientWiring::jsonClients(records, core, static_cast<Iu_MainWindow*>(nullptr)));
    connections->wireSharedRows(core, static_cast<MetrologyEngine*>(nullptr), static_cast<Iu_MainWindow*>(nullptr));
    connections->moveToThread(&serverThread);

    status.operatingMode = YarloStatus::YRL_MODE_1A_REF;
    status.ratioIndex = 2;
    status.boraltAvg.rcfComputed = 1.00042;
    prefs.holdAndMeasureSeconds = 4;
    prefs.sysName = "BENCH 3";
    fixedConfig.deviceSerial = "31415-92-6535";
    fixedConfig.model = YarloModel::model_Boralt_A1X();
    config.mainBoardSN = SerialNumber("27182-81-8284");
    onServerThread([this] {
        connections->listenJson(0);
        port = connections->jsonServerPort();
        records->setStatus(status);
        records->setPrefs(prefs);
        records->setConfig(config, fixedConfig);
    });
}

void tst_JsonYarloRoundTrip::cleanup()
{
    onServerThread([this] { delete connections; });
    serverThread.quit();
    serverThread.wait();
    destroyWorker(core);
}

std::unique_ptr<JsonYarlo> tst_JsonYarloRoundTrip::connectedClient()
{
    auto unit = std::make_unique<JsonYarlo>("127.0.0.1");
    unit->setServerPort(port);
    unit->connectToHostWithSyncTimeout(5000);
    return unit;
}

void tst_JsonYarloRoundTrip::blockingOperations()
{
    const auto unit = connectedClient();
    core->script("gotoDemagMode", ErrorCodeString(ERR_BUSY, "Measuring"));
    QCOMPARE(unit->gotoNormalModeReq(), ErrorCodeString());
    QCOMPARE(unit->goto1ARefModeReq(), ErrorCodeString());
    QCOMPARE(unit->gotoDemagModeReq(), ErrorCodeString(ERR_BUSY, "Measuring"));
    QCOMPARE(unit->gotoRatioMisMatchModeReq(), ErrorCodeString());
    QCOMPARE(unit->startHoldAndMeasure(), ErrorCodeString());
    QCOMPARE(unit->stopHoldAndMeasure(), ErrorCodeString());
    YarloPreferences newPrefs;
    newPrefs.holdAndMeasureSeconds = 8;
    QCOMPARE(unit->setUserPreferences(newPrefs), ErrorCodeString());

    // The configuration is for elevated connections only.
    QCOMPARE(unit->setConfiguration(config).errorCode, 303);
    QCOMPARE(unit->handshake(), ErrorCodeString());
    QCOMPARE(unit->requestElevatedAccess(), ErrorCodeString());
    QCOMPARE(unit->setConfiguration(config), ErrorCodeString());
    QCOMPARE(core->calls(), QStringList({"gotoNormalMode", "goto1ARefMode", "gotoDemagMode", "gotoRatioMisMatchMode",
                                         "startHoldAndMeasure 4", "stopHoldAndMeasure", "setUserPreferences 8",
                                         "setConfiguration 27182-81-8284"}));

    YarloStatus gotStatus;
    YarloPreferences gotPrefs;
    YarloConfig gotConfig;
    YarloFixedConfig gotFixed;
    QCOMPARE(unit->getSystemStatus(gotStatus), ErrorCodeString());
    QCOMPARE(unit->getUserPrefs(gotPrefs), ErrorCodeString());
    QCOMPARE(unit->getConfig(gotConfig), ErrorCodeString());
    QCOMPARE(unit->getFixedConfig(gotFixed), ErrorCodeString());
    QCOMPARE(gotStatus.toJsonObj(), status.toJsonObj());
    QCOMPARE(gotPrefs, prefs);
    QCOMPARE(gotConfig, config);
    QCOMPARE(gotFixed, fixedConfig);
}

void tst_JsonYarloRoundTrip::asynchronousOperations()
{
    const auto unit = connectedClient();
    int calls = 0;
    YarloStatus gotStatus;
    YarloPreferences gotPrefs;
    YarloConfig gotConfig;
    YarloFixedConfig gotFixed;
    QList<ErrorCodeString> errors;
    const auto keep = [&](auto& target) {
        return [&](ErrorCodeString err, auto record) {
            ++calls;
            errors << err;
            target = record;
        };
    };
    unit->asyncGetSystemStatus(3000, keep(gotStatus));
    unit->asyncGetPrefs(3000, keep(gotPrefs));
    unit->asyncGetConfig(3000, keep(gotConfig));
    unit->asyncGetFixedConfig(3000, keep(gotFixed));
    Ct ct;
    ct.ctSerial = "CT-1";
    Vt vt;
    vt.vtSerial = "VT-2";
    const auto count = [&](ErrorCodeString err) {
        ++calls;
        errors << err;
    };
    unit->asyncSetCtInfo(ct, 0, 3000, count);
    unit->asyncSetVtInfo(vt, 3, 3000, count);
    QTRY_COMPARE(calls, 6);
    QCOMPARE(errors, QList<ErrorCodeString>() << ErrorCodeString() << ErrorCodeString() << ErrorCodeString()
                                              << ErrorCodeString() << ErrorCodeString() << ErrorCodeString());
    QCOMPARE(gotStatus.toJsonObj(), status.toJsonObj());
    QCOMPARE(gotPrefs, prefs);
    QCOMPARE(gotConfig, config);
    QCOMPARE(gotFixed, fixedConfig);
    QTRY_COMPARE(core->count("setCtInfo"), 1);
    QCOMPARE(core->calls().filter("Info"), QStringList({"setCtInfo CT-1 0", "setVtInfo VT-2 3"}));
}

void tst_JsonYarloRoundTrip::olderSerialsQueryIsNotTheConsolesOwn()
{
    const auto unit = connectedClient();
    int calls = 0;
    ErrorCodeString error;
    unit->asyncGetConfigOldForFixedConfig(3000, [&](ErrorCodeString err, YarloFixedConfig) {
        ++calls;
        error = err;
    });
    QTRY_COMPARE(calls, 1);
    QCOMPARE(error, ErrorCodeString(304, "Unknown type"));
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonYarloRoundTrip)
#include "tst_JsonYarloRoundTrip.moc"
