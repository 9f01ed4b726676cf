/*
 * Runs I2C transactions on one bus device file. The path is fixed at construction and reopen()
 * closes and opens it again, so a bus that failed to open can be tried later with the same object.
 * transfer() turns the caller's messages into kernel ones and submits them in a single ioctl.
 */
#include "LinuxI2cBus.h"

#include "Common/drivers/RootPath.h"

#include <QFile>
#include <QVarLengthArray>

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>
#include <unistd.h>

LinuxI2cBus::LinuxI2cBus(quint8 bus)
    : devicePath(RootPath::resolve(QStringLiteral("/dev/i2c-%1").arg(bus)))
{
    reopen();
}

LinuxI2cBus::~LinuxI2cBus()
{
    close();
}

bool LinuxI2cBus::reopen()
{
    close();
    fd = ::open(QFile::encodeName(devicePath).constData(), O_RDWR | O_CLOEXEC);
    return isOpen();
}

void LinuxI2cBus::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool LinuxI2cBus::transfer(I2cMessage* messages, int count)
{
    if (!isOpen() || count <= 0)
        return false;
    // Up to four messages stay on the stack; a longer list is allocated.
    QVarLengthArray<i2c_msg, 4> kernelMessages(count);
    for (int i = 0; i < count; ++i) {
        const I2cMessage& message = messages[i];
        i2c_msg& out = kernelMessages[i];
        out.addr = message.address;
        out.flags = message.read ? I2C_M_RD : 0;
        out.len = message.length;
        // The kernel only reads from the buffer of a write message.
        out.buf = message.read ? message.readData : const_cast<quint8*>(message.writeData);
    }
    i2c_rdwr_ioctl_data request{kernelMessages.data(), static_cast<__u32>(count)};
    // The ioctl returns how many messages were done: a register write followed by a read succeeds
    // only if it returns 2.
    return ::ioctl(fd, I2C_RDWR, &request) == count;
}
