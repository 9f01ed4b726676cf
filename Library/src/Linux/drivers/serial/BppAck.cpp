#include "BppAck.h"

#include <QtEndian>

BppAck BppAck::fromBody(const QByteArray& body)
{
    uchar code[4] = {};
    for (int i = 0; i < 4 && i < body.size(); ++i)
        code[i] = uchar(body[i]);
    BppAck ack;
    ack.code = qFromLittleEndian<qint32>(code);
    if (body.size() > 4) {
        const QByteArray text = body.mid(4);
        const int zero = text.indexOf('\0');
        ack.message = QString::fromLatin1(zero < 0 ? text : text.left(zero));
    }
    return ack;
}

QByteArray BppAck::toBody() const
{
    QByteArray body(4, '\0');
    qToLittleEndian<qint32>(code, body.data());
    if (!message.isEmpty()) {
        body.append(message.toLatin1());
        body.append('\0');
    }
    return body;
}

ErrorCodeString BppAck::toError(quint8 fromAddress) const
{
    if (message.isEmpty())
        return ErrorCodeString(code, QString());
    return ErrorCodeString(code, QStringLiteral("From %1: %2").arg(fromAddress).arg(message));
}
