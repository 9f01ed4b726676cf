#include "Ludran3FileUpload.h"


#include "Common/drivers/CRC16.h"

QByteArray Ludran3FileUpload::crcBody(const QByteArray& data)
{
    const quint16 crc = CRC16(data.constData(), quint32(data.size()));
    QByteArray body;
    body.append(char(crc & 0xFF));
    body.append(char(crc >> 8));
    return body;
}

ErrorCodeString Ludran3FileUpload::run(PazzikSerialClient& link, const Commands& commands, const QString& fileName,
                                   const QByteArray& data)
{
    const QByteArray end = crcBody(data);
    ErrorCodeString result = link.send(commands.start, 0, fileName.toUtf8(), commands.startTimeout);
    for (int at = 0; result.errorCode == 0 && at < data.size(); at += chunkSize)
        result = link.send(commands.data, 0, data.mid(at, chunkSize), commands.dataTimeout);
    if (result.errorCode != 0)
        return result;
    return link.send(commands.end, 0, end, commands.endTimeout);
}
