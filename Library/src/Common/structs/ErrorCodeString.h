#pragma once

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QMetaType>
#include <QString>

// The result of every operation that can fail: a code from ERROR_CODES
// (0 = success) and the message written where the error arose. Its text and
// JSON form is "<code>: <message>".
class ErrorCodeString : public I_Jsonable
{
public:
    ErrorCodeString() = default;
    ErrorCodeString(qint32 code, const QString& message);
    explicit ErrorCodeString(const QJsonValue& json);

    QString toString() const;
    QJsonValue toJsonVal() const override;

    bool operator==(const ErrorCodeString& other) const;
    bool operator!=(const ErrorCodeString& other) const { return !(*this == other); }

    qint32 errorCode = 0;
    QString errorString;
};

Q_DECLARE_METATYPE(ErrorCodeString)

// Allocation-free error triple of the microcontroller structure set: the text
// is owned elsewhere and never freed here.
struct ErrorCodeStringPtr
{
    ErrorCodeStringPtr() = default;
    explicit ErrorCodeStringPtr(qint32 code) : errorCode(code) {}
    ErrorCodeStringPtr(qint32 code, const char* text, quint16 length)
        : errorCode(code), errorStringPtr(text), strLen(length) {}

    qint32 errorCode = 0;
    const char* errorStringPtr = nullptr;
    quint16 strLen = 0;
};
