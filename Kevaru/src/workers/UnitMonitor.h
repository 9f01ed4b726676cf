#pragma once

#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Common/drivers/SoleInstance.h"
#include "Linux/workers/UnitMonitorBase.h"
#include "Projects/Kevaru/KevaruTemperatures.h"

#include <QStringList>

#include <array>
#include <memory>

class AdcPin;
class PCT2075_TempSensor;
class ProbeEeprom;
class RRC2020_SmartBattery;
class TempSensorSom;

// The field tester's unit monitor: its temperature sensors, the light
// sensor and the clamp-on probes on the library's monitor, which also watches
// the companion core, the smart battery, the network, USB drives and the GPS
// receiver; the program's memory use goes to the log every five minutes.
class UnitMonitor : public UnitMonitorBase, public SoleInstance<UnitMonitor>
{
    Q_OBJECT

public:
    static constexpr int unchangedTicksForOutage = heartbeatChecksForOutage;
    static const QString statsCommandTemplate;

    // The clock measures the running time and the heartbeat's ticks.
    explicit UnitMonitor(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~UnitMonitor() override;

    // "1d 2h 30m" for a running time in milliseconds.
    static QString runTimeText(qint64 ms);
    // The memory statistics command with the process number and running time.
    QString statsCommand() const;

signals:
    void newTemperatures(const KevaruTemperatures& temps);
    void newLightSensorValue(double voltage);
    void newProbeConnections(quint8 phase, const ProbeCalStruct_1_1_1& probeCal);

public slots:
    void getAppStats() override;
    void updateTemperatures() override;
    void updateLightSensor();
    void updateProbeInfo();

protected:
    void _initialize() override;

private:
    std::array<std::unique_ptr<PCT2075_TempSensor>, 7> sensors;
    std::unique_ptr<RRC2020_SmartBattery> tempBattery;
    std::unique_ptr<TempSensorSom> som;
    std::array<std::unique_ptr<ProbeEeprom>, 3> probes;
    std::array<bool, 3> probePresent{};
    std::unique_ptr<AdcPin> lightSensor;
};
