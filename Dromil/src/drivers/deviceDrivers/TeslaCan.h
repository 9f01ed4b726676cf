#pragma once

#include "Common/drivers/DeviceDeadline.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/deviceDrivers/TH8056KDC_CAN.h"
#include "drivers/deviceDrivers/TeslaChargerStatus.h"

#include <QObject>
#include <QTimer>

#include <optional>

// The vehicle's side of a Tesla AC charger's single-wire CAN bus: sends the
// energy request (0x30C) every 100 ms, decodes the charger's status,
// information, serial and billing frames and tells whether the charger still
// talks. Lives on the thread of its owner, whose event loop runs the timers
// and the socket's notifications.
class TeslaCan : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 bitRate = 33300;
    static constexpr quint32 requestId = 0x30C;
    static constexpr quint32 statusId = 0x31C;
    static constexpr quint32 infoId = 0x504;
    static constexpr quint32 serialId = 0x514;
    static constexpr quint32 billingId = 0x536;

    struct Timings
    {
        qint32 txPeriodMs = 100;
        qint32 rxTimeoutMs = 500;
    };

    // The transceiver's two mode pins (Linux GPIO numbers) depend on the main
    // board; the caller chooses them. Created disabled.
    TeslaCan(qint32 modePin1, qint32 modePin2, QObject* parent = nullptr);
    TeslaCan(qint32 modePin1, qint32 modePin2, const Timings& timings, QObject* parent = nullptr);
    ~TeslaCan() override;

    ErrorCodeString setEnable(bool enable);
    void setEvseRequest(bool request);
    TeslaChargerStatus getChargerStatus() const { return chgStatus; }
    bool hasUnsentRequest() const { return unsentFlg; }
    bool isOnline() const { return onlineFlg; }

private slots:
    void processTx();
    void processRx(quint32 id, QByteArray data);
    void restartSilence();
    void timeoutRx();

private:
    void decodeStatus(const QByteArray& data);
    void decodeInfo(const QByteArray& data);
    void decodeSerial(const QByteArray& data);
    void decodeBilling(const QByteArray& data);

    TH8056KDC_CAN canChip;
    QTimer canTxTimer;
    QTimer timeoutTimer;
    // Silence since the last frame, after which the charger is gone.
    std::optional<DeviceDeadline> silence;
    TeslaChargerStatus chgStatus;
    bool evseReqFlg = false;
    bool unsentFlg = false;
    bool onlineFlg = false;
    const Timings timings;
};
