#pragma once

#include "Common/drivers/DeviceDeadline.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/deviceDrivers/TJA1042T_CAN.h"
#include "drivers/deviceDrivers/ChademoChargerStatus.h"
#include "drivers/deviceDrivers/ChademoVehicleStatus.h"

#include <QObject>
#include <QTimer>

#include <optional>

#include <array>

// The vehicle's side of a CHAdeMO charger's CAN bus: sends the vehicle frames
// 0x100 to 0x102 every 100 ms from the vehicle values, decodes the charger's
// 0x108 and 0x109 and tells whether the charger still talks. Lives on the
// thread of its owner, whose event loop runs the timers and the socket's
// notifications.
class ChademoCan : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 bitRate = 500000;
    static constexpr quint32 vehicleLimitsId = 0x100;
    static constexpr quint32 vehicleTimesId = 0x101;
    static constexpr quint32 vehicleRequestId = 0x102;
    static constexpr quint32 chargerLimitsId = 0x108;
    static constexpr quint32 chargerStatusId = 0x109;

    struct Timings
    {
        qint32 txPeriodMs = 100;
        qint32 rxTimeoutMs = 5000;
    };

    // Created disabled, the transceiver in standby.
    explicit ChademoCan(QObject* parent = nullptr);
    ChademoCan(const Timings& timings, QObject* parent = nullptr);
    ~ChademoCan() override;

    ErrorCodeString setEnable(bool enable);
    bool isOnline() const { return onlineFlg; }
    void clearStatus();

    void setVehicleCanStatus(const ChademoVehicleStatus& status) { vehicleStatus = status; }
    void setChargingCurrentRequest(quint8 amps) { vehicleStatus.chargingCurrentRequest = amps; }
    // Percent of the battery's total capacity, truncated.
    void setStateOfCharge(quint8 percent);
    void setVehicleChargingEnabled(bool enabled) { vehicleStatus.vehicleChargingEnabled = enabled; }

    ChademoVehicleStatus getVehicleStatus() const { return vehicleStatus; }
    ChademoChargerStatus getChargerStatus() const { return chargerStatus; }

private slots:
    void processTx();
    void processRx(quint32 id, QByteArray data);
    void restartSilence();
    void timeoutRx();

private:
    using Frame = std::array<quint8, 8>;
    Frame limitsFrame() const;
    Frame timesFrame() const;
    Frame requestFrame() const;
    void send(quint32 id, const Frame& frame, const char* failureText);
    void decodeLimits(const QByteArray& data);
    void decodeStatus(const QByteArray& data);

    ChademoVehicleStatus vehicleStatus;
    ChademoChargerStatus chargerStatus;
    bool onlineFlg = false;
    TJA1042T_CAN canChip;
    QTimer canTxTimer;
    QTimer timeoutTimer;
    // Silence since the last frame, after which the charger is gone.
    std::optional<DeviceDeadline> silence;
    const Timings timings;
};
