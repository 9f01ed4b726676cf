#include "ErrorCodeString.h"

#include <limits>

ErrorCodeString::ErrorCodeString(qint32 code, const QString& message)
    : errorCode(code), errorString(message)
{
}

// "<digits>: <message>". The message may span lines: real messages end in
// "\r\n\r\n", and such an error must not read back as success. Digits beyond
// the 64-bit range read as code 0; in range they are truncated to 32 bits.
ErrorCodeString::ErrorCodeString(const QJsonValue& json)
{
    if (!json.isString())
        return;
    const QString text = json.toString();
    int pos = 0;
    quint64 code = 0;
    bool overflow = false;
    while (pos < text.size() && text.at(pos) >= QLatin1Char('0') && text.at(pos) <= QLatin1Char('9')) {
        const auto digit = static_cast<quint64>(text.at(pos).unicode() - '0');
        if (code > (static_cast<quint64>(std::numeric_limits<qint64>::max()) - digit) / 10)
            overflow = true;
        else
            code = code * 10 + digit;
        ++pos;
    }
    if (pos == 0 || text.midRef(pos, 2) != QLatin1String(": "))
        return;
    errorCode = overflow ? 0 : static_cast<qint32>(static_cast<quint32>(code));
    errorString = text.mid(pos + 2);
}

QString ErrorCodeString::toString() const
{
    return QString::number(errorCode) + QStringLiteral(": ") + errorString;
}

QJsonValue ErrorCodeString::toJsonVal() const
{
    return QJsonValue(toString());
}

bool ErrorCodeString::operator==(const ErrorCodeString& other) const
{
    return errorCode == other.errorCode && errorString == other.errorString;
}
