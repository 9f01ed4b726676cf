#pragma once

#include <QString>

// A firmware version of the older board protocol: three little-endian int32
// on the wire. Boards compare versions by the low byte of each part.
struct OLD_PZ_Version
{
    OLD_PZ_Version() = default;
    OLD_PZ_Version(qint32 major, qint32 minor, qint32 revision) : nMajor(major), nMinor(minor), nRevision(revision) {}

    QString toString() const { return QStringLiteral("%1.%2.%3").arg(nMajor).arg(nMinor).arg(nRevision); }
    quint32 toInt() const
    {
        return (quint32(nMajor) & 255) << 16 | (quint32(nMinor) & 255) << 8 | (quint32(nRevision) & 255);
    }

    qint32 nMajor = 0;
    qint32 nMinor = 0;
    qint32 nRevision = 0;
};

static_assert(sizeof(OLD_PZ_Version) == 12, "OLD_PZ_Version is a 12-byte wire image");
