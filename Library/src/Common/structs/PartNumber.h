#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>

// A board's part number, ddd-dddd-dddd-XXXX, as the 40-byte image boards keep
// in their device record: four zero-terminated groups and zero padding.
// Equality is by text form.
struct PartNumber
{
    PartNumber() = default;
    explicit PartNumber(const QString& text);
    explicit PartNumber(const char* text) : PartNumber(QString::fromLatin1(text)) {}
    explicit PartNumber(const QJsonValue& json);

    bool isValid() const;
    QString toString() const;
    QJsonValue toJsonVal() const { return QJsonValue(toString()); }
    operator QJsonValue() const { return toJsonVal(); }

    // True when the first len characters of the group equal text.
    bool classMatch(const char* text, quint8 len) const;
    bool idMatch(const char* text, quint8 len) const;
    bool variantMatch(const char* text, quint8 len) const;
    bool revMatch(const char* text, quint8 len) const;

    bool operator==(const PartNumber& other) const { return toString() == other.toString(); }
    bool operator!=(const PartNumber& other) const { return !(*this == other); }

    char pnClass[4] = {};
    char pnID[5] = {};
    char pnVariant[5] = {};
    char pnRev[5] = {};
    char padding[21] = {};
};

static_assert(sizeof(PartNumber) == 40, "PartNumber is a stored 40-byte image");

Q_DECLARE_METATYPE(PartNumber)
