#pragma once

#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "drivers/MBoardFpga.h"

#include <QFile>
#include <QString>

// What the field tester's core does first on its simulated unit (whose path
// root is `root`): load the companion core and check the main-board FPGA.
inline void startSimulatedUnit(const QString& root)
{
    QFile image(root + QStringLiteral("/m4.bin"));
    image.open(QIODevice::WriteOnly);
    image.write(QByteArray("\x00\x80\x00\x20\x01\x81\x7f\x00", 8));
    image.close();
    M4Flasher().flashM4(image.fileName());
    MBoardFpga().verifyAndResetFpga();
}
