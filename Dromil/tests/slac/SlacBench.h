#pragma once

#include "LockstepClock.h"
#include "helpers/ScratchRoot.h"

#include "Sim/SimPlatformFactory.h"
#include "drivers/deviceDrivers/EVCC.h"
#include "drivers/deviceDrivers/PlcUtils.h"
#include "drivers/deviceDrivers/SlacConfig.h"
#include "sim/SimSlacPeer.h"

#include <QFile>
#include <QTest>
#include <QStringList>

#include <memory>

// The vehicle's SLAC start on the simulated platform: "eth1" with our
// simulated charger and modems behind it, the modem tool scripted, the
// configuration file under a scratch root, the poll and the run on one
// lockstep virtual clock.
class SlacBench
{
public:
    static QByteArray shippedConfig()
    {
        QFile file(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/resources/plc/orvane_pev_config.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    SlacBench()
    {
        platform->setNetworkInterfaces({{QStringLiteral("eth1"), QStringLiteral("0A:1B:2C:3D:4E:5F")}});
        link->setClock(clock.shared(LockstepClock::Worker));
        setModemToolOutputs({QStringLiteral("plctool: QCA7000 found on eth1\n")});
        root.writeFile(SlacConfig::filePath(), shippedConfig());
    }

    ~SlacBench()
    {
        // The next test must not meet this one's run.
        PlcUtils::stopPevSlac();
        clock.leave();
        QTRY_VERIFY_WITH_TIMEOUT(PlcUtils::isFinished(), 10000);
    }

    // Each call of the modem tool answers the next output, the last one
    // for ever after.
    void setModemToolOutputs(const QStringList& outputs)
    {
        auto left = std::make_shared<QStringList>(outputs);
        platform->simRunner().script(modemTool(), [left](const QStringList&) {
            const QString output = left->size() > 1 ? left->takeFirst() : left->value(0);
            return CommandResult{0, output.toUtf8()};
        });
    }

    QString modemTool() const { return root.path(QStringLiteral("/tmp/plc/plctool")); }

    SlacStarter::Options options()
    {
        SlacStarter::Options starter;
        starter.platform = platform;
        starter.clock = clock.shared(LockstepClock::Poller);
        starter.modemTool = modemTool();
        starter.run.platform = platform;
        starter.run.clock = clock.shared(LockstepClock::Worker);
        starter.run.configPath = root.path(SlacConfig::filePath());
        return starter;
    }

    // startSlac as the power-line worker calls it, with the time it took.
    // Kept polling, the worker's next sleep waits for the next call's.
    ErrorCodeString startSlac(EVCC& evcc, qint64* elapsedMs = nullptr, bool keepPolling = false)
    {
        const qint64 start = clock.now();
        clock.enter();
        const ErrorCodeString result = evcc.startSlac();
        if (elapsedMs)
            *elapsedMs = clock.now() - start;
        if (!keepPolling)
            clock.leave();
        return result;
    }

    ScratchRoot root;
    LockstepClock clock{[] { return !PlcUtils::isFinished(); }};
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::shared_ptr<SimRawEthernetModel> link = platform->rawEthernet(QStringLiteral("eth1"));
    SimSlacPeer peer{link};
};
