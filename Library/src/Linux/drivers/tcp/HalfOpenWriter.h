#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// Qt closes a TCP socket entirely as soon as its peer half-closes it (shuts
// down its own sending side), so every reply still owed to that peer would
// be lost. While replies are owed, a HalfOpenWriter holds a second
// descriptor of the connection; once Qt has let go of its own, the replies go
// out through this one, and the connection closes after the last of them.
class HalfOpenWriter : public QObject
{
    Q_OBJECT

public:
    explicit HalfOpenWriter(QObject* parent = nullptr);
    ~HalfOpenWriter() override;

    // Takes a second descriptor of the socket, unless one is held already.
    void hold(qintptr socketDescriptor);
    bool isHeld() const { return descriptor >= 0; }

    // Sends what the kernel takes now and the rest as it drains.
    void write(const QByteArray& bytes);
    // Closes the descriptor once everything written has left.
    void release();
    // Closes it now, whatever is still unsent.
    void discard();

private:
    void flush();

    int descriptor = -1;
    QByteArray pending;
    QSocketNotifier* notifier = nullptr;
    bool releasing = false;
};
