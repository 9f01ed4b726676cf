#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/CoreTeardown.h"
#include "helpers/ScratchRoot.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TestRegistry.h"
#include "workers/DromilCore.h"
#include "ui/DromilWindowWiring.h"

#include <QThread>
#include <QtTest>

#include <optional>

// The window's requests of the result pages and their popups reach the
// program's core: each is answered by the core itself (its refusal when no
// sequence runs, or the charger taken over).
class tst_DromilWindowWiring : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void requestsReachTheCore_data();
    void requestsReachTheCore();
    void chargerSelectionReachesTheCore();

private:
    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> platform;
    DromilCore* core = nullptr;
    u_MainWindow* window = nullptr;
};

void tst_DromilWindowWiring::init()
{
    root = std::make_unique<ScratchRoot>();
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimGpioLines::create({11, 108, 43, 44, 53, 111});
    root->writeFile("/home/root/Dromil/config.json",
                    R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": ["CCS1_AC"]})");
    root->writeFile("/home/root/Dromil/MET_Calibration_CCS1.json", "{}");
    window = ScriptedDromilCore::startWindow();
    DromilCore::Options options;
    options.jsonPort = 0;
    options.metTimeoutMs = 3600000;
    options.clock = std::make_shared<SimClock>();
    options.quitWhenDestroyed = false;
    options.ownsWorkers = false;
    core = new DromilCore(DromilCore::Parts(), options);
    QCOMPARE(int(core->startWorkerBlocking().errorCode), 0);
    DromilWindowWiring::wire(window, core);
}

void tst_DromilWindowWiring::cleanup()
{
    deleteCoreOnItsThread(core);
    delete window;
    QApplication::processEvents();
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

void tst_DromilWindowWiring::requestsReachTheCore_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("reading popup") << 0 << 5 << "No test result popup to close";
    QTest::newRow("vehicle popup") << 1 << 5 << "No test vehicle info popup to close";
    QTest::newRow("hand grading") << 2 << 7 << "Unknown test result!";
}

void tst_DromilWindowWiring::requestsReachTheCore()
{
    QFETCH(int, request);
    std::optional<ErrorCodeString> answer;
    const eLambda done = [&answer](ErrorCodeString e) { answer = e; };
    if (request == 0)
        emit window->testResultPopupClosed(0.3, 1.5, 0.45, done);
    else if (request == 1)
        emit window->testVehiclePopupClosed(CompanyVehicleLibrary(), done);
    else
        emit window->passFailEvsePortResultReq(0, 0, 0.3, 1500, 0.45, done);
    QVERIFY(QTest::qWaitFor([&answer] { return answer.has_value(); }, 10000));
    QTEST(int(answer->errorCode), "code");
    QTEST(answer->errorString, "message");
}

void tst_DromilWindowWiring::chargerSelectionReachesTheCore()
{
    EvseCharger charger;
    charger.chargerSerial = QStringLiteral("EVSE-SIM-1");
    charger.ports << EvsePort(0, QStringLiteral("LEFT"), PortType::CCS1_AC);
    std::optional<ErrorCodeString> answer;
    emit window->setEvseChargerReq(charger, QStringLiteral("LEFT"), [&answer](ErrorCodeString e) { answer = e; });
    QVERIFY(QTest::qWaitFor([&answer] { return answer.has_value(); }, 10000));
    QCOMPARE(answer->errorCode, 0);
    DromilStatus status;
    QMetaObject::invokeMethod(core, [&] { status = core->currentStatus(); }, Qt::BlockingQueuedConnection);
    QCOMPARE(status.chargerInfo.chargerSerial, QStringLiteral("EVSE-SIM-1"));
    QCOMPARE(status.portInfo.portName, QStringLiteral("LEFT"));
}

ORVANE_TEST_MAIN(tst_DromilWindowWiring)
#include "tst_DromilWindowWiring.moc"
