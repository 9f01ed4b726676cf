#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

#include <array>

// The MITM cable's 260-byte product block: the body of its set-product
// command, kept at the start of the reserved area of its device data. Four
// zero-terminated UTF-8 texts of 64 bytes each; bytes behind the
// terminator are kept as received and compared.
struct MitmProductInfo
{
    static constexpr int wireSize = 260;
    static constexpr int textSize = 64;
    static constexpr quint8 sMajor = 1;
    static constexpr quint8 sMinor = 0;
    static constexpr quint8 sBuild = 0;
    static constexpr char sPatch = 'r';

    using TextField = std::array<char, textSize>;

    static Version revision() { return Version(sMajor, sMinor, sBuild, sPatch); }

    MitmProductInfo() = default;
    // Reads "rev" from 0.0.0A, so a block without it is not this layout;
    // a text absent or not a string is stored empty.
    explicit MitmProductInfo(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole block; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    // Each getter gives the text up to the first zero byte; each setter
    // clears the field and keeps at most 63 bytes of the UTF-8 text, so the
    // field always ends in a zero byte (a multi-byte character may be cut).
    QString getOrvanePartNumber() const { return textOf(orvanePartNum); }
    QString getOrvaneSerialNumber() const { return textOf(orvaneSerialNum); }
    QString getCableManufacturer() const { return textOf(cableManufacturer); }
    QString getCableMfgPartNum() const { return textOf(cableMfgPartNum); }
    void setOrvanePartNumber(const QString& text) { setText(orvanePartNum, text); }
    void setOrvaneSerialNumber(const QString& text) { setText(orvaneSerialNum, text); }
    void setCableManufacturer(const QString& text) { setText(cableManufacturer, text); }
    void setCableMfgPartNum(const QString& text) { setText(cableMfgPartNum, text); }

    bool operator==(const MitmProductInfo& other) const;
    bool operator!=(const MitmProductInfo& other) const { return !(*this == other); }

    Version rev = revision();
    TextField orvanePartNum{};
    TextField orvaneSerialNum{};
    TextField cableManufacturer{};
    TextField cableMfgPartNum{};

private:
    static QString textOf(const TextField& field);
    static void setText(TextField& field, const QString& text);
};

Q_DECLARE_METATYPE(MitmProductInfo)
