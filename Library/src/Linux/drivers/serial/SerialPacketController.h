#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Linux/drivers/serial/SerialPort.h"

#include <QObject>
#include <QPointer>

// Host end of the binary packet protocol for one board address: sends a
// request frame, waits for the board's acknowledgement (resending while the
// board reports that it timed out receiving it) and reads the reply of
// commands that return data. Every wait blocks the calling thread; one
// controller is used from one thread, and controllers sharing a port from the
// same thread.
class SerialPacketController : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxBodyLength = BppFrame::maxBodyLength;
    // Added to the transmit time of a frame before a send is given up.
    static constexpr int sendDrainMarginMs = 3000;
    // Receiving buffer of an ACK: the largest body and the frame around it.
    static constexpr int ackBufferSize = maxBodyLength + 10;

    // Creates its own port on the device (a system path such as "/dev/ttymxc0",
    // resolved under the path root): 8 data bits, no parity, 1 stop bit, no
    // flow control.
    SerialPacketController(const QString& portName, qint32 baud, qint32 txPin, quint8 addr,
                           QObject* parent = nullptr);
    // Uses a port its owner created, configured and may share between controllers.
    SerialPacketController(SerialPort* port, qint32 baud, qint32 txPin, quint8 addr, QObject* parent = nullptr);
    ~SerialPacketController() override;

    void setSerialPort(SerialPort* port);

    void closePortAfterExchange(bool close) { _closePortAfterExchange = close; }
    void setWarningsEnabled(bool enable) { _enableWarnings = enable; }
    void setWaitForAcksEnabled(bool enable) { _waitForAcks = enable; }
    void setMSleepAfterSendRecieve(qint32 ms) { _mSleepAfterSendRecieve = ms; }

    qint32 getTxPin() const { return txEnaPin.getPin(); }
    quint8 getMyAddress() const { return myAddr; }
    quint16 getLengthOfLastResponse() const { return lengthLastResponse; }
    SerialPort* getSerialPortPtr() const { return serialPortPtr; }

    // One exchange: request, ACK and, when returnBodyPtr is set and
    // expectedLenReturnBody is not 0, the reply. expectedLenReturnBody -1
    // accepts any length. returnBodyCapacity is the size of the caller's
    // buffer; -1 stands for what the expected length promises (that length, or
    // maxBodyLength for any). A reply that does not fit is refused before
    // anything is copied; one longer than maxBodyLength is read only into a
    // buffer that holds it. Attempts below one count as one.
    ErrorCodeString sendRecievePacket(quint8 cmd0, quint8 cmd1, const void* sendBodyPtr, quint16 sendLen,
                                      void* returnBodyPtr, qint32 expectedLenReturnBody, qint32 timeout,
                                      qint32 attempts, qint32 returnBodyCapacity = -1);

    ErrorCodeString sendPacket(quint8 cmd0, quint8 cmd1, const void* bodyPtr, quint16 lenBody);
    // Reads and checks one frame; bodyCapacity as for sendRecievePacket.
    ErrorCodeString getPacket(quint8 cmd0, quint8 cmd1, void* bodyPtr, qint32 expectedLenBody, qint32 timeout,
                              qint32 bodyCapacity = -1);
    ErrorCodeString waitForAck(quint8 cmd0, quint8 cmd1, qint32 timeout);

private:
    void configureOwnPort(const QString& portName, qint32 baud);
    // Writes the level unless it is the one the line was last set to by any
    // link, or `always`.
    void setTxEnable(GPIO_VALUE level, bool always);
    ErrorCodeString readFrame(BppFrame& frame, qint32 timeout, qint32 bodyLimit = maxBodyLength);
    // Waits for the board's next bytes for the defined time, longer on a
    // busy host running simulated boards (DeviceDeadline).
    bool waitForBytes(qint32 definedMs);
    ErrorCodeString checkFrame(const BppFrame& frame, quint8 cmd0, quint8 cmd1, qint32 expectedLenBody) const;
    ErrorCodeString exchange(quint8 cmd0, quint8 cmd1, const void* sendBodyPtr, quint16 sendLen,
                             void* returnBodyPtr, qint32 expectedLenReturnBody, qint32 timeout, qint32 attempts,
                             qint32 returnBodyCapacity);

    QPointer<SerialPort> serialPortPtr;
    GPIO txEnaPin;
    quint8 myAddr = 0;
    qint32 defaultBaudRate = 115200;
    qint32 additonalSleepTime = 0;
    quint16 lengthLastResponse = 0;
    bool _closePortAfterExchange = true;
    bool _enableWarnings = true;
    bool _waitForAcks = true;
    qint32 _mSleepAfterSendRecieve = 0;
};
