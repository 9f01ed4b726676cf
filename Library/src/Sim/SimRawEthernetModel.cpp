/*
 * Keeps both directions of a link: transmit records outgoing frames and passes them to the
 * listener, while inject queues incoming ones for take. The listener runs inside transmit on the
 * sender's thread, so a reply it injects there is queued before transmit returns.
 */
#include "SimRawEthernetModel.h"

#include "Common/drivers/SteadyClock.h"

#include <QMutexLocker>

#include <utility>

SimRawEthernetModel::SimRawEthernetModel()
    : address(QByteArray::fromHex("0a1b2c3d4e5f")), waitClock(SteadyClock::shared())
{
}

void SimRawEthernetModel::setHardwareAddress(const QByteArray& hardwareAddress)
{
    QMutexLocker locker(&mutex);
    address = hardwareAddress;
}

QByteArray SimRawEthernetModel::hardwareAddress() const
{
    QMutexLocker locker(&mutex);
    return address;
}

void SimRawEthernetModel::setFault(SimRawEthernetFault fault)
{
    QMutexLocker locker(&mutex);
    currentFault = fault;
}

SimRawEthernetFault SimRawEthernetModel::fault() const
{
    QMutexLocker locker(&mutex);
    return currentFault;
}

void SimRawEthernetModel::setClock(std::shared_ptr<I_Clock> clock)
{
    QMutexLocker locker(&mutex);
    // A null clock puts the shared steady clock back.
    waitClock = clock ? std::move(clock) : SteadyClock::shared();
}

std::shared_ptr<I_Clock> SimRawEthernetModel::clock() const
{
    QMutexLocker locker(&mutex);
    return waitClock;
}

void SimRawEthernetModel::setListener(Listener newListener)
{
    QMutexLocker locker(&mutex);
    listener = std::move(newListener);
}

void SimRawEthernetModel::inject(const QByteArray& frame)
{
    QMutexLocker locker(&mutex);
    toInstrument.enqueue(frame);
}

QVector<QByteArray> SimRawEthernetModel::sentFrames() const
{
    QMutexLocker locker(&mutex);
    return sent;
}

bool SimRawEthernetModel::transmit(const QByteArray& frame)
{
    Listener hearing;
    {
        QMutexLocker locker(&mutex);
        // A refused frame is neither recorded nor heard by the listener.
        if (currentFault == SimRawEthernetFault::SendFails)
            return false;
        sent.append(frame);
        // Copied so that it can be called after the lock is released. Called under it, a listener
        // that injects would deadlock on the same mutex.
        hearing = listener;
    }
    if (hearing)
        hearing(frame);
    return true;
}

bool SimRawEthernetModel::take(QByteArray& frame)
{
    QMutexLocker locker(&mutex);
    if (toInstrument.isEmpty())
        return false;
    // Oldest first, and each queued frame goes to one taker; on an empty queue the caller's frame
    // is left unchanged.
    frame = toInstrument.dequeue();
    return true;
}
