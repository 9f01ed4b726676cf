#pragma once

#include "drivers/deviceDrivers/OLD_PZ_Version.h"

#include <QString>

// A board's answer to the software-revision command: which program runs
// ("VRM-MA", "XFRM-BL") and its version.
struct OLD_PZ_McSwRevInfo
{
    // Up to the first NUL, at most the eight characters of the field.
    QString devTypeText() const { return QString::fromLatin1(devType, int(qstrnlen(devType, sizeof devType))); }
    QString toString() const { return QStringLiteral("%1, %2").arg(devTypeText(), version.toString()); }

    char devType[8] = {};
    quint8 address = 0;
    quint8 padding[3] = {};
    OLD_PZ_Version version;
};

static_assert(sizeof(OLD_PZ_McSwRevInfo) == 24, "OLD_PZ_McSwRevInfo is a 24-byte wire image");
