#include "LinuxSpiDevice.h"

#include "Common/drivers/RootPath.h"

#include <QFile>

#include <fcntl.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>

LinuxSpiDevice::LinuxSpiDevice(quint8 bus, quint8 chipSelect)
{
    const QString path = RootPath::resolve(QStringLiteral("/dev/spidev%1.%2").arg(bus).arg(chipSelect));
    fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
}

LinuxSpiDevice::~LinuxSpiDevice()
{
    if (fd >= 0)
        ::close(fd);
}

bool LinuxSpiDevice::transfer(const quint8* tx, quint8* rx, quint32 length, quint32 speedHz, quint8 bitsPerWord)
{
    if (!isOpen())
        return false;
    // The mode is left as the device has it; speed and word size travel with
    // every transfer. tx_nbits/rx_nbits stay 0 (single data line): the SPI
    // core rejects any value other than 1, 2 or 4 lines there.
    spi_ioc_transfer request{};
    request.tx_buf = static_cast<__u64>(reinterpret_cast<std::uintptr_t>(tx));
    request.rx_buf = static_cast<__u64>(reinterpret_cast<std::uintptr_t>(rx));
    request.len = length;
    request.speed_hz = speedHz;
    request.bits_per_word = bitsPerWord;
    return ::ioctl(fd, SPI_IOC_MESSAGE(1), &request) >= 0;
}
