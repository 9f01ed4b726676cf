#include "SimLudran3Commands.h"

#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OldPzCommands.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/ErrorCodes.h"

#include <QMutexLocker>

bool SimLudran3Commands::handles(quint8) const
{
    return true;
}

SimMcAnswer SimLudran3Commands::execute(const BppFrame& request, SimMcBoardState&)
{
    QMutexLocker locker(&mutex);
    if (!answering)
        return SimMcAnswer::none();
    if (scripted.contains(request.cmd0))
        return scripted.value(request.cmd0);
    switch (request.cmd0) {
    case LUDRAN3_ECHO: return SimMcAnswer::withReply(request.body);
    case LUDRAN3_PROCESS_JSON_MSG: return tunnel(request);
    case LUDRAN3_FILE_UPLOAD_START:
    case LUDRAN3_FILE_UPLOAD_DATA:
    case LUDRAN3_FILE_UPLOAD_END:
    case OLD_PZ_UPLOAD_FILE_START:
    case OLD_PZ_UPLOAD_FILE_DATA:
    case OLD_PZ_UPLOAD_FILE_END: return upload(request);
    default: return SimMcAnswer::ok();
    }
}

SimMcAnswer SimLudran3Commands::upload(const BppFrame& request)
{
    if (request.cmd0 == LUDRAN3_FILE_UPLOAD_START || request.cmd0 == OLD_PZ_UPLOAD_FILE_START) {
        receiving = true;
        name = QString::fromUtf8(request.body);
        data.clear();
        return SimMcAnswer::ok();
    }
    if (!receiving)
        return SimMcAnswer::error(ERR_WRONG_STATE, QStringLiteral("No upload started"));
    if (request.cmd0 == LUDRAN3_FILE_UPLOAD_DATA || request.cmd0 == OLD_PZ_UPLOAD_FILE_DATA) {
        data += request.body;
        return SimMcAnswer::ok();
    }
    receiving = false;
    const quint16 crc = CRC16(data.constData(), quint32(data.size()));
    if (request.body.size() != 2 || quint8(request.body[0]) != (crc & 0xFF) || quint8(request.body[1]) != crc >> 8)
        return SimMcAnswer::error(ERR_BPP_CRC, QStringLiteral("Upload CRC mismatch"));
    doneName = name;
    doneData = data;
    return SimMcAnswer::ok();
}

SimMcAnswer SimLudran3Commands::tunnel(const BppFrame& request)
{
    jsonGathering += request.body;
    if (!request.body.endsWith('\0'))
        return SimMcAnswer::ok();
    jsonDone = jsonGathering;
    jsonGathering.clear();
    return SimMcAnswer::withReply(jsonReply);
}

void SimLudran3Commands::setJsonReply(const QByteArray& reply)
{
    QMutexLocker locker(&mutex);
    jsonReply = reply;
}

QByteArray SimLudran3Commands::jsonMessage() const
{
    QMutexLocker locker(&mutex);
    return jsonDone;
}

void SimLudran3Commands::script(quint8 cmd0, const SimMcAnswer& answer)
{
    QMutexLocker locker(&mutex);
    scripted.insert(cmd0, answer);
}

void SimLudran3Commands::clearScript()
{
    QMutexLocker locker(&mutex);
    scripted.clear();
}

QString SimLudran3Commands::uploadedName() const
{
    QMutexLocker locker(&mutex);
    return doneName;
}

QByteArray SimLudran3Commands::uploadedData() const
{
    QMutexLocker locker(&mutex);
    return doneData;
}
