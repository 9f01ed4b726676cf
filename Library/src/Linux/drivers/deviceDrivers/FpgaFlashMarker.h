#pragma once

#include <QString>

// The file that marks a re-flash of one FPGA as under way or failed. It is
// kept in persistent storage and made durable before the flash is erased:
// its point is to survive the power loss or crash that leaves the FPGA half
// programmed, so that the next start programs it again.
class FpgaFlashMarker
{
public:
    // The FPGA's register interface: I2C bus and address.
    FpgaFlashMarker(quint8 bus, quint8 address);

    QString path() const { return filePath; }
    bool exists() const;
    // False when the file could not be made.
    bool create() const;
    void remove() const;

private:
    QString filePath;
};
