/*
 * Holds the table of firmware versions and image paths for each peripheral, and decides whether an
 * early unit's board lacks its part number. Image choice depends on the GFCI part number or on the
 * connected device. The part number checks combine the main board's number, the unit number taken
 * from the serial and what the board reports about itself, and they change nothing themselves.
 */
#include "workers/PeripheralFirmware.h"

#include <QRegularExpression>

namespace {
// Finds the pattern anywhere in the text, so callers anchor it themselves. A pattern with "^" but
// no "$" also accepts text that continues after the match.
bool matches(const QString& pattern, const QString& text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

// An unreadable serial gives unit number 0, which falls outside 1 to 8, so such a unit is never
// taken as early.
bool isEarlyUnit(const QString& deviceSerial)
{
    const qint32 number = PeripheralFirmware::unitNumber(deviceSerial);
    return number >= 1 && number <= 8;
}

QString mainAppVersion(const McDeviceData& devData)
{
    return devData.mainAppInfo.appRevName.rev.toString();
}
}

// Part numbers of the form "846-0541-0001-0Bnn" get the XL images; any other number, an empty one
// included, gets the HD images. Both pairs carry the same names and versions, so only the image
// paths and the xl flag tell them apart.
PeripheralFirmware::Images PeripheralFirmware::gfciImages(const PartNumber& gfciPartNumber)
{
    if (matches(QStringLiteral("^846-0541-0001-0B\\d\\d"), gfciPartNumber.toString())) {
        return {Version(1, 1, 0, 'r'), QStringLiteral("GFCI-BL"),
                QStringLiteral(":/GFCI_BootLoader/Objects/GFCI_BootLoader_XL.hex"),
                Version(1, 1, 13, 'r'), QStringLiteral("GFCI-MA"),
                QStringLiteral(":/GFCI_MainApp/Objects//GFCI_MainApp_XL.hex"), true};
    }
    return {Version(1, 1, 0, 'r'), QStringLiteral("GFCI-BL"),
            QStringLiteral(":/GFCI_BootLoader/Objects/GFCI_BootLoader_HD.hex"),
            Version(1, 1, 13, 'r'), QStringLiteral("GFCI-MA"),
            QStringLiteral(":/GFCI_MainApp/Objects/GFCI_MainApp_HD.hex"), false};
}

PeripheralFirmware::Images PeripheralFirmware::perifImages(SerialComPerifStatus::SCM_PERIF_DEVICE device)
{
    switch (device) {
    case SerialComPerifStatus::PERIF_DORNEL7_CONNECTED:
        // The xl flag is left out in these lists and keeps its default of false.
        return {Version(1, 0, 0, 'r'), QStringLiteral("Dornel7-BL"),
                QStringLiteral(":/Dornel7_BootLoader/Objects/Dornel7_BootLoader.hex"),
                Version(1, 2, 1, 'r'), QStringLiteral("Dornel7-MA"),
                QStringLiteral(":/Dornel7_MainApp/Objects/Dornel7_MainApp.hex")};
    case SerialComPerifStatus::PERIF_DORNEL5_CONNECTED:
        return {Version(1, 0, 0, 'r'), QStringLiteral("Dornel5-BL"),
                QStringLiteral(":/Dornel5_BootLoader/Objects/Dornel5_BootLoader.hex"),
                Version(1, 0, 4, 'r'), QStringLiteral("Dornel5-MA"),
                QStringLiteral(":/Dornel5_MainApp/Objects/Dornel5_MainApp.hex")};
    case SerialComPerifStatus::PERIF_MITM_CONNECTED:
        return {Version(1, 0, 0, 'r'), QStringLiteral("MITM-BL"),
                QStringLiteral(":/MITM_BootLoader/Objects/MITM_BootLoader.hex"),
                Version(1, 0, 3, 'r'), QStringLiteral("MITM-MA"),
                QStringLiteral(":/MITM_MainApp/Objects/MITM_MainApp.hex")};
    default:
        return {};
    }
}

// "AB-0007" is reduced to "0007" and gives 7. Letters and dashes go wherever they stand, so
// "A1-B2" gives 12.
qint32 PeripheralFirmware::unitNumber(const QString& deviceSerial)
{
    QString digits = deviceSerial;
    digits.remove(QRegularExpression(QStringLiteral("[a-zA-Z-]")));
    // Only digits make a number: toInt would also take surrounding blanks.
    if (!matches(QStringLiteral("^\\d+$"), digits))
        return 0;
    bool ok = false;
    // Digits alone can still exceed a qint32, as 2147483648 does; toInt then clears ok and the
    // answer is 0.
    const qint32 number = digits.toInt(&ok, 10);
    return ok ? number : 0;
}

// All four conditions must hold. The test for an empty part number keeps a board that already has
// one from being given another.
bool PeripheralFirmware::gfciNeedsPartNumber(const PartNumber& mainBoardPN, const QString& deviceSerial,
                                             const McDeviceData& gfciDevData)
{
    const QString mainBoard = mainBoardPN.toString();
    // Both numberings count here, so "846-0540-0001-00B3" and its renamed form
    // "846-0540-0001-0B03" give the same answer.
    const bool earlyMainBoard = matches(QStringLiteral("^846-0540-0001-0B\\d\\d"), mainBoard)
                                || matches(QStringLiteral("^846-0540-0001-00B\\d"), mainBoard);
    const QString app = mainAppVersion(gfciDevData);
    // The versions are compared as whole text, including the final "r"; "1.0.3r" is no longer
    // early.
    const bool earlyApp = app == QLatin1String("1.0.0r") || app == QLatin1String("1.0.1r")
                          || app == QLatin1String("1.0.2r");
    return earlyMainBoard && isEarlyUnit(deviceSerial) && earlyApp && gfciDevData.partNumber.toString().isEmpty();
}

// Narrower than the GFCI check: the main board number must already be in the current "0Bnn" form,
// and only application 1.0.0r counts.
bool PeripheralFirmware::dornel7NeedsPartNumber(const PartNumber& mainBoardPN, const QString& deviceSerial,
                                                const McDeviceData& dornel7DevData)
{
    return matches(QStringLiteral("^846-0540-0001-0B\\d\\d"), mainBoardPN.toString()) && isEarlyUnit(deviceSerial)
           && mainAppVersion(dornel7DevData) == QLatin1String("1.0.0r")
           && dornel7DevData.partNumber.toString().isEmpty();
}
