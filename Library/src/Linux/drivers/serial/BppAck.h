#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

// The body of an acknowledgement (and of a board's last-error reply): a
// 32-bit little-endian code from ERROR_CODES, then an optional ASCII message
// that ends at the first zero byte or at the end of the body.
struct BppAck
{
    // A body shorter than four bytes reads as if padded with zeros.
    static BppAck fromBody(const QByteArray& body);
    // The code, then the message with its terminating zero when there is one.
    QByteArray toBody() const;

    // The board's result as the host reports it: a message is prefixed with
    // "From <address>: " so that the log tells which board said it.
    ErrorCodeString toError(quint8 fromAddress) const;

    qint32 code = 0;
    QString message;
};
