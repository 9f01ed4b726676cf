#include "Ludran3Controller.h"

#include "drivers/deviceDrivers/Ludran3FileUpload.h"
#include "drivers/deviceDrivers/Ludran3Feedback.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OLD_PZ_Version.h"

#include <QJsonDocument>

#include <cstring>

namespace {
constexpr qint32 kLudranShortTimeout = 30;
constexpr qint32 kLudranTimeout = 100;
constexpr qint32 kJsonLastChunkTimeout = 1000;
constexpr qint32 kFixedConfigTimeout = 500;
constexpr int kDigestSize = 32;
const QByteArray kSoftwareName = QByteArrayLiteral("Pazzik");
const Ludran3FileUpload::Commands kUpload{LUDRAN3_FILE_UPLOAD_START, LUDRAN3_FILE_UPLOAD_DATA, LUDRAN3_FILE_UPLOAD_END,
                                      30, 30, 3000};

ErrorCodeString invalidResponse(const char* text)
{
    return ErrorCodeString(ERR_BPP_INVALID_RESPONSE, QString::fromLatin1(text));
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString latin1UpToNul(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? bytes : bytes.left(nul));
}
}

Ludran3Controller::Ludran3Controller(QObject* parent)
    : PazzikSerialClient(QStringLiteral("/dev/ttymxc0"), 115200, 92, LUDRAN3_ADDRESS, parent)
{
    setMSleepAfterSendRecieve(5);
}

qint32 Ludran3Controller::echoTimeout(int bytes) const
{
    const qint32 baud = getSerialPortPtr() ? qMax(1, getSerialPortPtr()->baudRate()) : 115200;
    const qint32 lineMs = qint32(qint64(bytes) * 10 * 1000 / baud);
    return 3 * lineMs + turnaroundMs;
}

ErrorCodeString Ludran3Controller::echo(const QByteArray& data)
{
    QByteArray reply;
    const ErrorCodeString result =
        request(LUDRAN3_ECHO, 0, data, reply, data.size(), echoTimeout(data.size()));
    if (result.errorCode != 0)
        return result;
    return reply == data ? result : invalidResponse("Echoo failed");
}

ErrorCodeString Ludran3Controller::comCheck()
{
    return send(LUDRAN3_COM_CHECK, 0, QByteArray(), kLudranShortTimeout);
}

ErrorCodeString Ludran3Controller::getSwName(QString& swName)
{
    QByteArray reply;
    const ErrorCodeString result = request(LUDRAN3_GET_SW_NAME, 0, QByteArray(), reply,
                                                           kSoftwareName.size(), kLudranShortTimeout);
    if (result.errorCode == 0)
        swName = latin1UpToNul(reply);
    return result;
}

ErrorCodeString Ludran3Controller::getSwVersion(Version& swRev)
{
    QByteArray reply;
    const ErrorCodeString result =
        request(LUDRAN3_GET_SW_REV, 0, QByteArray(), reply, 4, kLudranShortTimeout);
    if (result.errorCode == 0)
        swRev = Version(quint8(reply[0]), quint8(reply[1]), quint8(reply[2]), reply[3]);
    return result;
}

ErrorCodeString Ludran3Controller::processJsonMsg(const QJsonObject& jsonMsg, QJsonObject& jsonResponse)
{
    const QByteArray text = compact(jsonMsg) + '\0';
    const int lastAt = (text.size() - 1) / chunkSize * chunkSize;
    for (int at = 0; at < lastAt; at += chunkSize) {
        const ErrorCodeString sent =
            send(LUDRAN3_PROCESS_JSON_MSG, 0, text.mid(at, chunkSize), kLudranTimeout);
        if (sent.errorCode != 0)
            return sent;
    }
    QByteArray reply;
    const ErrorCodeString result = request(LUDRAN3_PROCESS_JSON_MSG, 0, text.mid(lastAt),
                                                           reply, -1, kJsonLastChunkTimeout);
    if (result.errorCode != 0)
        return result;
    if (reply.isEmpty())
        return invalidResponse("Json response is empty");
    if (reply.at(reply.size() - 1) != '\0')
        return invalidResponse("Json response is not null terminating");
    jsonResponse = QJsonDocument::fromJson(reply.left(reply.size() - 1)).object();
    return result;
}

ErrorCodeString Ludran3Controller::runLinuxCommand(const QByteArray& command, qint32& retVal, QString* retString,
                                                   qint32 timeoutMs)
{
    QByteArray reply;
    const ErrorCodeString result = request(LUDRAN3_RUN_LINUX_COMMAND, retString ? 1 : 0,
                                                           command, reply, retString ? -1 : 4, timeoutMs);
    if (result.errorCode != 0)
        return result;
    if (reply.size() < 4)
        return ErrorCodeString(ERR_BPP_EXPECTED_LENGTH,
                               QStringLiteral("Unexpected packet length. Expected 4 got %1").arg(reply.size()));
    std::memcpy(&retVal, reply.constData(), sizeof retVal);
    if (retString)
        *retString = latin1UpToNul(reply.mid(4));
    return result;
}

ErrorCodeString Ludran3Controller::setNetwork(const Network& net)
{
    const QByteArray body(reinterpret_cast<const char*>(&net), int(sizeof net));
    return send(LUDRAN3_SET_NETWORK, 0, body, kLudranTimeout);
}

ErrorCodeString Ludran3Controller::getNetwork(Network& net)
{
    QByteArray reply;
    const ErrorCodeString result =
        request(LUDRAN3_GET_NETWORK, 0, QByteArray(), reply, int(sizeof net), kLudranTimeout);
    if (result.errorCode == 0)
        std::memcpy(&net, reply.constData(), sizeof net);
    return result;
}

ErrorCodeString Ludran3Controller::getFixedConfig(PazzikFixedConfig& fixedConfig)
{
    return getJsonRecord(LUDRAN3_GET_FIXED_CONFIG, kFixedConfigTimeout, fixedConfig);
}

ErrorCodeString Ludran3Controller::getSystemStatus(PazzikStatus& sysStatus)
{
    return getJsonRecord(LUDRAN3_GET_SYSTEM_STATUS, kLudranTimeout, sysStatus);
}

ErrorCodeString Ludran3Controller::clearSystemStatusErrors()
{
    return send(LUDRAN3_CLEAR_SYTEM_ERRORS, 0, QByteArray(), kLudranShortTimeout);
}

ErrorCodeString Ludran3Controller::uploadFile(const QString& fileName, const QByteArray& data)
{
    return Ludran3FileUpload::run(*this, kUpload, fileName, data);
}

ErrorCodeString Ludran3Controller::sendJson(quint8 cmd0, const QJsonObject& body)
{
    return send(cmd0, 0, compact(body), kLudranTimeout);
}

ErrorCodeString Ludran3Controller::WfgPowerOn(const WfgSetup& nCdefs, const AmpXfrmState& ampXfrmState,
                                              bool errDetect, bool applyRmsCorrections, bool applyPhaseCorrections,
                                              bool enableLineLock)
{
    QJsonObject body;
    body.insert(QStringLiteral("nCdefs"), nCdefs.toJsonVal());
    body.insert(QStringLiteral("ampXfrmState"), ampXfrmState.toJsonObj());
    body.insert(QStringLiteral("errDetect"), errDetect);
    body.insert(QStringLiteral("applyRmsCorrections"), applyRmsCorrections);
    body.insert(QStringLiteral("applyPhaseCorrections"), applyPhaseCorrections);
    body.insert(QStringLiteral("enableLineLock"), enableLineLock);
    return sendJson(LUDRAN3_WFG_POWER_ON, body);
}

ErrorCodeString Ludran3Controller::WfgBrownOut(qint32 cyclesPeriod, qint32 cyclesBrownout)
{
    QJsonObject body;
    body.insert(QStringLiteral("cyclesPeriod"), cyclesPeriod);
    body.insert(QStringLiteral("cyclesBrownout"), cyclesBrownout);
    return sendJson(LUDRAN3_WFG_BROWN_OUT, body);
}

ErrorCodeString Ludran3Controller::WfgPowerOff(bool force)
{
    return send(LUDRAN3_WFG_POWER_OFF, force ? 1 : 0, QByteArray(), kLudranTimeout, 3);
}

ErrorCodeString Ludran3Controller::WfgSetCalibration(const WfgCalibration_1_0_0& wfgCal, bool saveToFile)
{
    QJsonObject body;
    body.insert(QStringLiteral("wfgCal"), wfgCal.toJsonVal());
    body.insert(QStringLiteral("saveToFile"), saveToFile);
    return sendJson(LUDRAN3_WFG_SET_CALIBRATION, body);
}

ErrorCodeString Ludran3Controller::WfgGetCalibration(WfgCalibration_1_0_0& wfgCal)
{
    return getJsonRecord(LUDRAN3_WFG_GET_CALIBRATION, kLudranTimeout, wfgCal);
}

ErrorCodeString Ludran3Controller::WfgSaveWaveformFile(const QString& fileName, const QByteArray& data)
{
    QJsonObject body;
    body.insert(QStringLiteral("fileName"), fileName);
    body.insert(QStringLiteral("data"), QString::fromLatin1(data.toBase64()));
    return sendJson(LUDRAN3_WFG_SAVE_WAVEFORM_FILE, body);
}

ErrorCodeString Ludran3Controller::WfgGetWaveformFileHash(const QString& fileName, QByteArray& hashData)
{
    return request(LUDRAN3_WFG_GET_WAVEFORM_FILE_HASH, 0, fileName.toUtf8(), hashData,
                                   kDigestSize, kLudranTimeout);
}

ErrorCodeString Ludran3Controller::WfgMetTdData(const MetTdResults& data)
{
    QByteArray body;
    const ErrorCodeString built = Ludran3Feedback::body(data, body);
    if (built.errorCode != 0)
        return built;
    return send(LUDRAN3_WFG_MET_TD_DATA, 0, body, kLudranShortTimeout);
}

ErrorCodeString Ludran3Controller::WfgMetFdData(const MetFdResults& data)
{
    QByteArray body;
    const ErrorCodeString built = Ludran3Feedback::body(data, body);
    if (built.errorCode != 0)
        return built;
    return send(LUDRAN3_WFG_MET_FD_DATA, 0, body, kLudranShortTimeout);
}

ErrorCodeString Ludran3Controller::comCheckOld()
{
    return send(LUDRAN3_COM_CHECK_OLD, 0, QByteArray(), kLudranShortTimeout);
}

ErrorCodeString Ludran3Controller::getSwVersionOld(Version& swRev)
{
    QByteArray reply;
    OLD_PZ_Version old;
    const ErrorCodeString result = request(LUDRAN3_GET_SW_VERSION_OLD, 0, QByteArray(), reply,
                                                           int(sizeof old), kLudranShortTimeout);
    if (result.errorCode != 0)
        return result;
    std::memcpy(&old, reply.constData(), sizeof old);
    swRev = Version(quint8(old.nMajor), quint8(old.nMinor), quint8(old.nRevision), 'r');
    return result;
}

ErrorCodeString Ludran3Controller::getJsonObject(quint8 cmd0, qint32 timeout, QJsonObject& object)
{
    QByteArray reply;
    const ErrorCodeString result = request(cmd0, 0, QByteArray(), reply, -1, timeout);
    if (result.errorCode != 0)
        return result;
    // A garbled reply is not the unit's record: the caller's stays as it was.
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (!document.isObject())
        return invalidResponse("Json response is not an object");
    object = document.object();
    return result;
}
