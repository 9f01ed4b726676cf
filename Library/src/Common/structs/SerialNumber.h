#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>

// A board's serial number, ddddd-dd-dddd, as the 40-byte image boards keep in
// their device record: three zero-terminated digit groups and zero padding.
// Equality is by text form, so an image with garbage equals the zero image.
struct SerialNumber
{
    SerialNumber() = default;
    explicit SerialNumber(const QString& text);
    explicit SerialNumber(const char* text) : SerialNumber(QString::fromLatin1(text)) {}
    explicit SerialNumber(const QJsonValue& json);

    bool isValid() const;
    QString toString() const;
    QJsonValue toJsonVal() const { return QJsonValue(toString()); }
    operator QJsonValue() const { return toJsonVal(); }

    bool operator==(const SerialNumber& other) const { return toString() == other.toString(); }
    bool operator!=(const SerialNumber& other) const { return !(*this == other); }

    char serPO[6] = {};
    char serLI[3] = {};
    char serUniqueID[5] = {};
    char padding[26] = {};
};

static_assert(sizeof(SerialNumber) == 40, "SerialNumber is a stored 40-byte image");

Q_DECLARE_METATYPE(SerialNumber)
