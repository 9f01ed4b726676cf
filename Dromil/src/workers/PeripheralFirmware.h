#pragma once

#include "Common/structs/PartNumber.h"
#include "Common/structs/Version.h"
#include "Common/structs/mcStructs/McDeviceData.h"
#include "structs/SerialComPerifStatus.h"

#include <QString>

// The firmware this program requires of its serial peripherals, the choice
// of the GFCI board's image pair, and when an early unit's board is given
// the part number it left the factory without.
class PeripheralFirmware
{
public:
    struct Images
    {
        Version bootLoaderRev;
        QString bootLoaderName;
        QString bootLoaderImage;
        Version mainAppRev;
        QString mainAppName;
        QString mainAppImage;
        bool xl = false; // GFCI only: the image pair of the XL boards
    };

    PeripheralFirmware() = delete;

    static Images gfciImages(const PartNumber& gfciPartNumber);
    // The required firmware of a connected peripheral; empty for none.
    static Images perifImages(SerialComPerifStatus::SCM_PERIF_DEVICE device);

    // The unit's number within its serial: letters and dashes dropped, the
    // rest read as a decimal integer, 0 when it is not one.
    static qint32 unitNumber(const QString& deviceSerial);

    static const char* gfciRepairPartNumber() { return "846-0541-0001-0B00"; }
    static const char* dornel7RepairPartNumber() { return "846-0542-0001-0A00"; }
    // Early units (numbers 1 to 8 on an early main board) whose board reports
    // an early application and no part number.
    static bool gfciNeedsPartNumber(const PartNumber& mainBoardPN, const QString& deviceSerial,
                                    const McDeviceData& gfciDevData);
    static bool dornel7NeedsPartNumber(const PartNumber& mainBoardPN, const QString& deviceSerial,
                                       const McDeviceData& dornel7DevData);
};
