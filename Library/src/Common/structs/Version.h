#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>

// Four-byte revision of software, firmware, FPGA images, schemas and stored
// layouts ("3.0.0r"). Stored and compared as its bytes; ordered as one packed
// signed number, so the build number outweighs the patch letter.
struct Version
{
    Version() = default;
    Version(quint8 major, quint8 minor, quint8 build, char patch);
    explicit Version(const QString& text);
    explicit Version(const char* text) : Version(QString::fromLatin1(text)) {}
    explicit Version(const QJsonValue& json);

    qint32 toInt() const;
    QString toString() const;
    QString toStringNoChar() const;
    QJsonValue toJsonVal() const { return QJsonValue(toString()); }
    operator QJsonValue() const { return toJsonVal(); }

    bool operator==(const Version& other) const;
    bool operator!=(const Version& other) const { return !(*this == other); }
    bool operator<(const Version& other) const { return toInt() < other.toInt(); }
    bool operator<=(const Version& other) const { return toInt() <= other.toInt(); }
    bool operator>(const Version& other) const { return toInt() > other.toInt(); }
    bool operator>=(const Version& other) const { return toInt() >= other.toInt(); }

    quint8 revMajor = 0;
    quint8 revMinor = 0;
    quint8 revBuild = 0;
    char revPatch = 'A';
};

static_assert(sizeof(Version) == 4, "Version is a stored four-byte image");

Q_DECLARE_METATYPE(Version)
