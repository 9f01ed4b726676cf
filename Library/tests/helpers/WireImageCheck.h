#pragma once

#include "Common/structs/ErrorCodes.h"

#include <QByteArray>
#include <QString>

// A peripheral record against byte images built independently (Python
// struct): the record encodes to the image with its pads zero, the image
// with its pads filled decodes to a record that equals it and encodes back
// to the same bytes, and a body one byte short is refused and changes
// nothing. Empty when all hold, else what failed.
template<typename R>
QString wireImageMismatch(const R& record, const QByteArray& zeroPadded, const QByteArray& padFilled)
{
    const QByteArray encoded = record.toWire();
    if (encoded != zeroPadded)
        return QStringLiteral("encoded %1\nexpected %2")
            .arg(QString::fromLatin1(encoded.toHex()), QString::fromLatin1(zeroPadded.toHex()));
    R decoded;
    if (decoded.fromWire(padFilled).errorCode != 0)
        return QStringLiteral("the image was refused");
    if (!(decoded == record) || decoded.toWire() != zeroPadded)
        return QStringLiteral("decoded %1").arg(QString::fromLatin1(decoded.toWire().toHex()));
    R untouched = record;
    if (untouched.fromWire(padFilled.left(padFilled.size() - 1)).errorCode != ERR_BPP_EXPECTED_LENGTH)
        return QStringLiteral("a short body was not refused");
    if (untouched.toWire() != zeroPadded)
        return QStringLiteral("a short body changed the record");
    return QString();
}
