#pragma once

#include "drivers/deviceDrivers/OLD_PZ_Version.h"

// One program's entry in a board's device data.
struct OLD_PZ_McAppInfo
{
    OLD_PZ_Version appRev;
    quint32 appSize = 0;
    quint16 appCrc16 = 0;
    quint8 padding1[2] = {};
    qint32 padding[5] = {};
};

static_assert(sizeof(OLD_PZ_McAppInfo) == 40, "OLD_PZ_McAppInfo is a 40-byte wire image");
