#pragma once

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"
#include "Sim/SimBoardFpga.h"

#include <QStringList>

#include <memory>

// A board FPGA model on the simulated platform, a virtual clock, and a way to
// make the bus fail from a given write on (a failed transfer is retried once
// by the driver, so a failure must last).
class FlakyDevice : public I_SimI2cDevice
{
public:
    explicit FlakyDevice(std::shared_ptr<SimBoardFpga> inner) : inner(std::move(inner)) {}
    bool write(const QByteArray& data) override
    {
        if (data.size() == 3 && ++writes >= failFromWrite && failFromWrite > 0)
            return false;
        return inner->write(data);
    }
    QByteArray read(int length) override { return inner->read(length); }
    void stop() override { inner->stop(); }

    std::shared_ptr<SimBoardFpga> inner;
    int writes = 0;
    int failFromWrite = 0; // 0: never
};

struct BoardFixture
{
    BoardFixture(quint8 bus, const Version& revision, const QByteArray& name)
        : board(std::make_shared<SimBoardFpga>(revision, name, clock)), flaky(std::make_shared<FlakyDevice>(board)),
          busNumber(bus)
    {
        platform->i2cBus(bus)->addDevice(9, flaky);
        PlatformFactory::set(platform);
    }
    ~BoardFixture() { PlatformFactory::set(nullptr); }

    // Register writes as "reg=value" in hex, oldest first.
    QStringList writes() const
    {
        QStringList list;
        for (const SimBoardFpga::Write& w : board->writes())
            list << QStringLiteral("%1=%2").arg(w.reg).arg(w.value, 2, 16, QLatin1Char('0'));
        return list;
    }
    int transfers() const { return platform->i2cBus(busNumber)->log().size(); }

    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::shared_ptr<SimBoardFpga> board;
    std::shared_ptr<FlakyDevice> flaky;
    quint8 busNumber;
};
