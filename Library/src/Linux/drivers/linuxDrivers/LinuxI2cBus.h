/*
 * Declares the owner of one I2C bus descriptor, which can be replaced during the object's life
 * through reopen().
 */
#pragma once

#include "Linux/drivers/linuxDrivers/I_I2cBus.h"

#include <QString>

// "/dev/i2c-N" with combined transactions through the I2C_RDWR ioctl.
class LinuxI2cBus : public I_I2cBus
{
public:
    explicit LinuxI2cBus(quint8 bus);
    ~LinuxI2cBus() override;
    LinuxI2cBus(const LinuxI2cBus&) = delete;
    LinuxI2cBus& operator=(const LinuxI2cBus&) = delete;

    bool isOpen() const override { return fd >= 0; }
    bool reopen() override;
    bool transfer(I2cMessage* messages, int count) override;

private:
    void close();

    // Kept so that reopen() finds the same device again.
    QString devicePath;
    int fd = -1;
};
