#pragma once

#include "drivers/deviceDrivers/OLD_PZ_McAppInfo.h"
#include "drivers/deviceDrivers/OLD_PZ_Version.h"

#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"

#include <cstddef>

// The 1024-byte device data a board of the older protocol keeps and sends as
// is: its programs, part and serial numbers and the last mode it was in.
struct OLD_PZ_McDeviceData
{
    OLD_PZ_Version rev;
    OLD_PZ_McAppInfo bootLoaderInfo;
    OLD_PZ_McAppInfo mainAppInfo;
    PartNumber partNumber;
    SerialNumber serialNumber;
    quint8 lastMode = 0;
    quint8 padding1[3] = {};
    quint32 lastParam = 0;
    qint32 padding[211] = {};
};

static_assert(sizeof(OLD_PZ_McDeviceData) == 1024, "OLD_PZ_McDeviceData is a 1024-byte wire image");
static_assert(offsetof(OLD_PZ_McDeviceData, bootLoaderInfo) == 12 && offsetof(OLD_PZ_McDeviceData, mainAppInfo) == 52
                  && offsetof(OLD_PZ_McDeviceData, partNumber) == 92 && offsetof(OLD_PZ_McDeviceData, serialNumber) == 132
                  && offsetof(OLD_PZ_McDeviceData, lastMode) == 172 && offsetof(OLD_PZ_McDeviceData, lastParam) == 176
                  && offsetof(OLD_PZ_McDeviceData, padding) == 180,
              "OLD_PZ_McDeviceData keeps the board's offsets");
