#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/CanFrameLengthFilter.h"
#include "Linux/drivers/linuxDrivers/I_CanSocket.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class QSocketNotifier;

// The module's CAN interface "can0": configured with "ip link" through the
// platform's command runner, then a raw socket that sends classic frames and
// signals every received one. Frames are received and sent on the thread
// that owns the object (its event loop runs the read notifier).
class CAN : public QObject
{
    Q_OBJECT

public:
    explicit CAN(QObject* parent = nullptr);
    ~CAN() override;

    // Always takes the interface down and closes the socket first, so a new
    // bit rate is a full restart. Disabled: success with the interface down.
    virtual ErrorCodeString setEnable(bool enable, qint32 speed);
    ErrorCodeString sendFrame(quint32 id, const quint8* txBuf, quint32 writeLength);

signals:
    void newCanRx(quint32 id, QByteArray data);

public slots:
    void readSocket();

private:
    ErrorCodeString openSocket();
    void closeSocket();

    std::unique_ptr<I_CanSocket> socket; // null while closed
    QSocketNotifier* notifier = nullptr;
    // The socket's length is not taken on trust: the data copied is the frame's.
    CanFrameLengthFilter lengthFilter;
};
