#pragma once

#include "Linux/drivers/deviceDrivers/XO2DevList.h"

#include <QByteArray>

#include <array>

// A MachXO2 JEDEC fuse file as the programmer needs it: the page images of
// the configuration flash and of the user flash (UFM), 16 bytes a page in
// file order. Security fuses, user code and feature row are kept but never
// programmed.
struct XO2_JEDEC_Orvane
{
    XO2Devices_t devId = MachXO2_256;
    quint8 userCode = 0;
    quint8 securityFuses = 0;
    QByteArray cfgData;
    QByteArray ufmData;
    std::array<quint8, 8> featureRow{};
    std::array<quint8, 2> featureBits{};
};
