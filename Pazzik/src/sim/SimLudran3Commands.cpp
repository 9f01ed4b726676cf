/*
 * Plays the serial side of a Ludran3 unit for the simulated bench. execute takes the mutex and
 * answers each frame from a scripted answer if there is one, otherwise from the built-in switch,
 * where uploads and JSON messages gather over several frames. The setters and getters below take
 * the same mutex, so a test can prepare answers and read results from another thread. The private
 * helpers rely on execute holding it.
 */
#include "SimLudran3Commands.h"

#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OLD_PZ_Version.h"
#include "drivers/deviceDrivers/OldPzCommands.h"
#include "workers/FixedConfigBuilder.h"
#include "workers/PazzikVersion.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/ErrorCodes.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/WireBody.h"

#include <QJsonDocument>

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
    // A scripted answer replaces the built-in handling altogether, so a scripted upload or JSON
    // command leaves the gathered data unchanged. It stays in force until clearScript.
    if (scripted.contains(request.cmd0))
        return scripted.value(request.cmd0);
    switch (request.cmd0) {
    case LUDRAN3_ECHO: return SimMcAnswer::withReply(request.body);
    case LUDRAN3_GET_SW_NAME: return SimMcAnswer::withReply(QByteArrayLiteral("Pazzik"));
    case LUDRAN3_GET_SW_REV: return SimMcAnswer::withReply(WireBody::bytes(PazzikVersion::software()));
    case LUDRAN3_GET_SW_VERSION_OLD: {
        const Version rev = PazzikVersion::software();
        // The old format takes three numbers, so the revision letter is dropped.
        return SimMcAnswer::withReply(WireBody::bytes(OLD_PZ_Version(rev.revMajor, rev.revMinor, rev.revBuild)));
    }
    case LUDRAN3_GET_FIXED_CONFIG: return SimMcAnswer::withReply(compactJson(identity().toJsonObj()));
    case LUDRAN3_GET_SYSTEM_STATUS: return SimMcAnswer::withReply(compactJson(PazzikStatus().toJsonObj()));
    case LUDRAN3_PROCESS_JSON_MSG: return tunnel(request);
    case LUDRAN3_FILE_UPLOAD_START:
    case LUDRAN3_FILE_UPLOAD_DATA:
    case LUDRAN3_FILE_UPLOAD_END:
    case OLD_PZ_UPLOAD_FILE_START:
    case OLD_PZ_UPLOAD_FILE_DATA:
    case OLD_PZ_UPLOAD_FILE_END: return upload(request);
    // Commands without a case of their own are simply acknowledged.
    default: return SimMcAnswer::ok();
    }
}

// What a generator unit's own core reports of itself: its model and revision,
// no modules and no transformer board.
PazzikFixedConfig SimLudran3Commands::identity()
{
    FixedConfigBuilder::Inputs inputs;
    inputs.linuxRev = QStringLiteral("5.10.72-simulated");
    inputs.fpgaRev = Version(2, 0, 0, 'P');
    inputs.fpgaName = QStringLiteral("Ludran3");
    inputs.fpgaNameRev = QStringLiteral("A");
    return FixedConfigBuilder::build(inputs);
}

QByteArray SimLudran3Commands::compactJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

SimMcAnswer SimLudran3Commands::upload(const BppFrame& request)
{
    if (request.cmd0 == LUDRAN3_FILE_UPLOAD_START || request.cmd0 == OLD_PZ_UPLOAD_FILE_START) {
        // A new start discards whatever an unfinished upload had gathered. Both command families
        // share this state.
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
    // The end command closes the upload even when the checksum fails, so repeating it gives
    // ERR_WRONG_STATE; the sender has to start again.
    receiving = false;
    const quint16 crc = CRC16(data.constData(), quint32(data.size()));
    // The checksum arrives low byte first: 0x1234 comes as 0x34, 0x12.
    if (request.body.size() != 2 || quint8(request.body[0]) != (crc & 0xFF) || quint8(request.body[1]) != crc >> 8)
        return SimMcAnswer::error(ERR_BPP_CRC, QStringLiteral("Upload CRC mismatch"));
    // Published only after the checksum matched, so uploadedName and uploadedData keep the last
    // complete file during a new or failed upload.
    doneName = name;
    doneData = data;
    return SimMcAnswer::ok();
}

SimMcAnswer SimLudran3Commands::tunnel(const BppFrame& request)
{
    jsonGathering += request.body;
    // A zero byte at the end of a frame marks the last part. Earlier parts are only acknowledged,
    // and an empty body does not end the message.
    if (!request.body.endsWith('\0'))
        return SimMcAnswer::ok();
    // The finished message keeps its closing zero byte, so jsonMessage returns it too.
    jsonDone = jsonGathering;
    jsonGathering.clear();
    return SimMcAnswer::withReply(jsonReply);
}

void SimLudran3Commands::setJsonReply(const QByteArray& reply)
{
    QMutexLocker locker(&mutex);
    // Has to be set before the last part of a message arrives, because tunnel answers at once with
    // what is stored here.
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
