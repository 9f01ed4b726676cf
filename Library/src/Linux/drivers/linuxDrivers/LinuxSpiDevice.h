/*
 * Declares the owner of one SPI device descriptor, opened at construction and kept until
 * destruction.
 */
#pragma once

#include "Linux/drivers/linuxDrivers/I_SpiDevice.h"

// "/dev/spidevB.C" with full-duplex transfers through SPI_IOC_MESSAGE.
class LinuxSpiDevice : public I_SpiDevice
{
public:
    LinuxSpiDevice(quint8 bus, quint8 chipSelect);
    ~LinuxSpiDevice() override;
    LinuxSpiDevice(const LinuxSpiDevice&) = delete;
    LinuxSpiDevice& operator=(const LinuxSpiDevice&) = delete;

    bool isOpen() const override { return fd >= 0; }
    bool transfer(const quint8* tx, quint8* rx, quint32 length, quint32 speedHz, quint8 bitsPerWord) override;

private:
    // Stays -1 when the open failed, and transfer() then returns false without touching the
    // caller's buffers.
    int fd = -1;
};
