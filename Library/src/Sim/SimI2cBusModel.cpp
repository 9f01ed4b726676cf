/*
 * Runs I2C transactions against simulated chips and logs each one, failed or not. transfer() takes
 * the lock, settles which faults act on the transaction, then passes its messages in order to the
 * chip at each address until one fails. The functions ending in Locked, and message(), expect the
 * mutex to be held already.
 */
#include "SimI2cBusModel.h"

#include <QMutexLocker>

#include <cstring>

void SimI2cBusModel::setVanished(bool gone)
{
    QMutexLocker locker(&mutex);
    vanished = gone;
}

bool SimI2cBusModel::isPresent() const
{
    QMutexLocker locker(&mutex);
    return !vanished;
}

bool SimI2cBusModel::transfer(I2cMessage* messages, int count)
{
    QMutexLocker locker(&mutex);
    SimI2cTransaction record;
    record.ok = transferLocked(messages, count, record);
    records.append(record);
    return record.ok;
}

bool SimI2cBusModel::transferLocked(I2cMessage* messages, int count, SimI2cTransaction& record)
{
    if (vanished || count <= 0)
        return false;
    // Settled once before the first message, so a write followed by a read at the same address
    // meets the same fault in both.
    const QHash<quint8, SimI2cFault> acting = actingFaultsLocked(messages, count);
    // Devices touched by this transaction, to give each its stop once.
    QVector<I_SimI2cDevice*> touched;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        const quint8 address = messages[i].address;
        const SimI2cFault fault = acting.value(address);
        const auto device = devices.value(address);
        // Logged before the outcome is known, so the failing message is in the record too;
        // message() fills in the data of this last entry.
        record.messages.append({address, messages[i].read, QByteArray()});
        if (!device || fault == SimI2cFault::NoAck) {
            ok = false;
        } else if (fault == SimI2cFault::IoErrorOnce) {
            clearFaultLocked(address);
            ok = false;
        } else {
            if (!touched.contains(device.get()))
                touched.append(device.get());
            ok = message(messages[i], fault, *device, record);
        }
    }
    // Chips that were reached get their stop even when a later message failed, so they can drop a
    // half-finished request.
    for (I_SimI2cDevice* device : touched)
        device->stop();
    return ok;
}

// A narrowed fault counts transactions, not their messages: one look per
// address, with the first byte the transaction writes to it as the command.
QHash<quint8, SimI2cFault> SimI2cBusModel::actingFaultsLocked(const I2cMessage* messages, int count)
{
    QHash<quint8, SimI2cFault> acting;
    for (int i = 0; i < count; ++i) {
        const quint8 address = messages[i].address;
        if (acting.contains(address) || !faults.contains(address))
            continue;
        // Stays -1 when the transaction writes nothing to the address. For a write of {0x05, 0x02}
        // and then a read, the command is 5.
        int command = -1;
        for (int j = i; j < count && command < 0; ++j) {
            const I2cMessage& m = messages[j];
            if (m.address == address && !m.read && m.length > 0 && m.writeData)
                command = m.writeData[0];
        }
        acting.insert(address, actingFaultLocked(address, command));
    }
    return acting;
}

bool SimI2cBusModel::message(I2cMessage& message, SimI2cFault fault, I_SimI2cDevice& device,
                             SimI2cTransaction& record)
{
    QByteArray& data = record.messages.last().data;
    if (!message.read) {
        data = QByteArray(reinterpret_cast<const char*>(message.writeData), message.length);
        // The refused bytes stay in the log, but the chip does not see them.
        if (fault == SimI2cFault::NakOnWrite)
            return false;
        return device.write(data);
    }
    // The caller gets exactly the length it asked for: a longer answer is cut, a shorter one
    // filled with 0xFF. Two bytes returned for a read of four give those two and then FF FF.
    data = device.read(message.length).left(message.length);
    data.append(QByteArray(message.length - data.size(), '\xFF'));
    std::memcpy(message.readData, data.constData(), message.length);
    return true;
}
