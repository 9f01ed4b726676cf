#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>

class QLockFile;
class QSocketNotifier;
struct termios;

// A serial line through termios: raw (no echo, no translation of any byte),
// non-blocking, with the settings, the blocking waits and the readyRead
// signal the board drivers use. While open it holds the line's lock file
// ("/var/lock/LCK..ttymxc0" for "/dev/ttymxc0") and the tty's exclusive
// mode, so no second program talks on the line. The lock file goes through
// the path root like every other system path: a simulated line under a
// scratch root leaves nothing on the host. Settings changed while open apply
// at once; the line's previous termios is restored on close. Lives on one
// thread: the one that opens it gets its notifications.
class SerialPort : public QIODevice
{
    Q_OBJECT

public:
    enum DataBits { Data5 = 5, Data6 = 6, Data7 = 7, Data8 = 8 };
    enum Parity { NoParity, EvenParity, OddParity };
    enum StopBits { OneStop = 1, TwoStop = 2 };
    enum FlowControl { NoFlowControl, HardwareControl, SoftwareControl };
    enum Direction { Input = 1, Output = 2, AllDirections = Input | Output };

    // Where the lock files of the lines are kept, as the system names it.
    static constexpr const char* lockFolder = "/var/lock";

    explicit SerialPort(QObject* parent = nullptr);
    // name: the device's path as opened (already resolved under the root).
    explicit SerialPort(const QString& name, QObject* parent = nullptr);
    ~SerialPort() override;

    void setPortName(const QString& name) { device = name; }
    QString portName() const { return device; }
    // The lock file that guards the line while it is open.
    QString lockFilePath() const;

    // Each setter gives false, with errorString() set, for a value the line
    // does not take; the previous setting then stays.
    bool setBaudRate(qint32 baud);
    bool setDataBits(DataBits bits);
    bool setParity(Parity parity);
    bool setStopBits(StopBits bits);
    bool setFlowControl(FlowControl flow);
    qint32 baudRate() const { return line.baud; }
    DataBits dataBits() const { return line.dataBits; }
    Parity parity() const { return line.parity; }
    StopBits stopBits() const { return line.stopBits; }
    FlowControl flowControl() const { return line.flow; }

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override { return pendingWrite.size(); }
    bool canReadLine() const override;
    // True once new bytes have arrived (readyRead is emitted) or, for the
    // second, once some of the pending bytes went to the line. A write hands
    // its bytes to the line at once as far as the line takes them; only the
    // rest is pending, and with none pending the second is true at once.
    bool waitForReadyRead(int msecs) override;
    bool waitForBytesWritten(int msecs) override;

    // Hands what it can of the pending bytes to the line without waiting.
    bool flush();
    // Drops the bytes received and not read, or those not yet sent.
    bool clear(Direction directions = AllDirections);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    struct Line
    {
        qint32 baud = 9600;
        DataBits dataBits = Data8;
        Parity parity = NoParity;
        StopBits stopBits = OneStop;
        FlowControl flow = NoFlowControl;
    };

    template <typename Value>
    bool changeSetting(Value Line::*setting, Value value);
    bool changeLine(const Line& wanted);
    static void describeLine(termios& tio, const Line& wanted);
    bool applyLine(const Line& wanted);
    bool takeLock();
    void failOpen(const QString& why);
    // Bytes read from the line into the buffer; 0 when none waited, -1 when
    // the line failed or hung up.
    qint64 readFromLine();
    // Bytes handed to the line, -1 when the line failed.
    qint64 writeToLine();
    // What the line takes of the bytes at once, -1 when it failed.
    qint64 writeDirect(const char* data, qint64 size);
    // One poll for the wanted events; false on time-out or failure.
    bool waitForLine(bool forRead, int msecs);
    void onReadable();
    void onWritable();

    QString device;
    Line line;
    int fd = -1;
    QByteArray received;
    QByteArray pendingWrite;
    std::unique_ptr<QLockFile> lock;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    std::unique_ptr<termios> savedTermios;
};
