#pragma once

#include <QString>

// MachXO2 devices that the boards carry, in the numbering of the programming
// records.
enum XO2Devices_t {
    MachXO2_256 = 0,
    MachXO2_640 = 1,
    MachXO2_640U = 2,
    MachXO2_1200 = 3,
    MachXO2_1200U = 4,
    MachXO2_2000 = 5,
    MachXO2_2000U = 6,
    MachXO2_4000 = 7,
    MachXO2_7000 = 8,
};

enum XO2SectorMode_t { CFG_SECTOR = 0, UFM_SECTOR = 1 };

struct XO2DeviceInfo
{
    XO2Devices_t devId;
    const char* name;
    int cfgPages; // 16-byte pages of configuration flash
};

// The device table: names and configuration-flash sizes from the MachXO2
// data sheet.
class XO2DevList
{
public:
    static const XO2DeviceInfo& info(XO2Devices_t device);
    // The device of an ordering part name as a JEDEC file gives it
    // ("LCMXO2-640UHC-4TG144C" is the 640U). False for any part the table
    // does not list: a wrong size would misplace every fuse row.
    static bool fromPartName(const QString& partName, XO2Devices_t& device);
};
