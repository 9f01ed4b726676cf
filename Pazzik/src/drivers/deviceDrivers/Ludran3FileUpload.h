#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "drivers/deviceDrivers/PazzikSerialClient.h"

#include <QByteArray>
#include <QString>

// A file sent to a generator unit: a start command with its name, the data in
// 1024-byte chunks, and an end command with the CRC16 of the whole data, low
// byte first. The current and the older software differ only in the command
// numbers and time-outs. The first failed step ends the upload.
class Ludran3FileUpload
{
public:
    static constexpr int chunkSize = 1024;

    struct Commands
    {
        quint8 start;
        quint8 data;
        quint8 end;
        qint32 startTimeout;
        qint32 dataTimeout;
        qint32 endTimeout;
    };

    static ErrorCodeString run(PazzikSerialClient& link, const Commands& commands, const QString& fileName,
                               const QByteArray& data);
    // The end command's body.
    static QByteArray crcBody(const QByteArray& data);
};
