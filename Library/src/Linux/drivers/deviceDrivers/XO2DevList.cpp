#include "XO2DevList.h"

#include <QRegularExpression>

#include <iterator>

namespace {
const XO2DeviceInfo kDevices[] = {
    {MachXO2_256, "MachXO2-256", 575},
    {MachXO2_640, "MachXO2-640", 1152},
    {MachXO2_640U, "MachXO2-640U", 2175},
    {MachXO2_1200, "MachXO2-1200", 2175},
    {MachXO2_1200U, "MachXO2-1200U", 3200},
    {MachXO2_2000, "MachXO2-2000", 3200},
    {MachXO2_2000U, "MachXO2-2000U", 5760},
    {MachXO2_4000, "MachXO2-4000", 5760},
    {MachXO2_7000, "MachXO2-7000", 9216},
};
}

const XO2DeviceInfo& XO2DevList::info(XO2Devices_t device)
{
    for (const XO2DeviceInfo& entry : kDevices) {
        if (entry.devId == device)
            return entry;
    }
    return kDevices[0];
}

bool XO2DevList::fromPartName(const QString& partName, XO2Devices_t& device)
{
    // Size in LUTs, then "U" for the larger-memory variant, then the family
    // letters (HC, HE, ZE) and the package.
    static const QRegularExpression part(QStringLiteral("^LCMXO2-(\\d+)(U?)(?![0-9])"));
    const QRegularExpressionMatch match = part.match(partName);
    if (!match.hasMatch())
        return false;
    const QString name = QStringLiteral("MachXO2-") + match.captured(1) + match.captured(2);
    for (const XO2DeviceInfo& entry : kDevices) {
        if (name == QLatin1String(entry.name)) {
            device = entry.devId;
            return true;
        }
    }
    return false;
}
