#pragma once

#include "Common/structs/Version.h"
#include "Sim/I_SimI2cDevice.h"

#include <QByteArray>
#include <QMutex>

// The register interface of a board FPGA's design: a file of readable
// registers (identity, status) and one of writable registers (controls),
// reached with {0x05, register} and a one-byte read, and {0x01, register,
// value}. A register beyond either file is not acknowledged. Thread-safe.
class SimFpgaRegisterFile : public I_SimI2cDevice
{
public:
    SimFpgaRegisterFile(int readableCount, int writableCount);

    bool write(const QByteArray& data) override;
    QByteArray read(int length) override;
    void stop() override;

    // The identity as the designs lay it out: registers 0-3 hold the
    // revision (major, minor, build, patch letter), the name follows from
    // register 4 on.
    void setIdentity(const Version& revision, const QByteArray& name);
    void setReadable(quint8 reg, quint8 value);
    QByteArray readableRegisters() const;
    QByteArray writableRegisters() const;

private:
    mutable QMutex mutex;
    QByteArray readable;
    QByteArray writable;
    QByteArray reply;
};
