#pragma once

#include <QByteArray>
#include <QString>

// The far end of a simulated serial line: a pseudo-terminal pair whose slave
// is linked at a device name under the path root ("/dev/ttymxc1" ->
// "<root>/dev/ttymxc1"), so a driver opens it as a real serial port and cannot
// tell the difference. The simulator reads and writes the master side, which
// is non-blocking. The slave stays open here too, so the master never sees a
// hang-up while the driver closes its port between exchanges. Links are made
// only under a scratch root, never in the host's /dev.
class SimPty
{
public:
    explicit SimPty(const QString& deviceName);
    ~SimPty();
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    bool isOpen() const { return master >= 0; }
    QString errorString() const { return error; }
    int masterFd() const { return master; }
    // The link's path under the root.
    QString linkPath() const { return link; }
    QString slaveName() const { return slave; }

    // A device that disappears and comes back.
    void removeLink();
    bool restoreLink();
    bool isLinked() const;

    // Whatever the driver has written, up to maxLength bytes; empty when
    // nothing is waiting.
    QByteArray read(int maxLength = 4096);
    // The count taken by the line (may be short of the whole), -1 on error.
    qint64 write(const char* data, qint64 length);

private:
    int master = -1;
    int slaveFd = -1;
    QString slave;
    QString link;
    QString error;
};
