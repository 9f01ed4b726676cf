#include "Projects/Pazzik/JsonPazzik.h"

#include "Common/structs/db/RowConvert.h"

#include <QJsonArray>

namespace {
const QString commandGet = QStringLiteral("get");
const QString commandSet = QStringLiteral("set");
const QString commandRun = QStringLiteral("run");
const QString commandWaveforms = QStringLiteral("waveforms");
const QString commandElevated = QStringLiteral("elevated");

QJsonObject request(const QString& command, const QString& type)
{
    return QJsonObject{{QStringLiteral("command"), command}, {QStringLiteral("type"), type}};
}

QJsonObject runMode(const QString& mode)
{
    return QJsonObject{{QStringLiteral("command"), commandRun}, {QStringLiteral("mode"), mode}};
}

QJsonObject modeWithSetup(PazzikStatus::PZ_OPERATING_MODE mode, const QString& wfgSetupName, const WfgSetup& wfgSetup,
                          const QString& service)
{
    QJsonObject message = runMode(toQJsonValue(mode).toString());
    message.insert(QStringLiteral("wfgSetupName"), wfgSetupName);
    message.insert(QStringLiteral("waveformSetup"), wfgSetup.toJsonObj());
    message.insert(QStringLiteral("service"), service);
    return message;
}

QJsonObject meterInfos(const QVector<Meter>& meters, const QString& service)
{
    QJsonObject message = request(commandSet, QStringLiteral("meterInfo"));
    QJsonArray array;
    for (const Meter& meter : meters)
        array.append(meter.toJsonObj());
    message.insert(QStringLiteral("meterInfo"), array);
    message.insert(QStringLiteral("service"), service);
    return message;
}

QJsonObject userPreferences(const PazzikPreferences& prefs)
{
    QJsonObject message = request(commandSet, QStringLiteral("userPreferences"));
    message.insert(QStringLiteral("userPreferences"), prefs.toJsonObj());
    return message;
}

QJsonObject waveformName(const QString& type, const QString& name)
{
    QJsonObject message = request(commandWaveforms, type);
    message.insert(QStringLiteral("waveformName"), name);
    return message;
}

QJsonObject waveformWrite(const QString& name, const QString& waveform)
{
    QJsonObject message = waveformName(QStringLiteral("write"), name);
    message.insert(QStringLiteral("waveform"), waveform);
    return message;
}

QJsonObject vrmRelay(const QString& type, quint8 addr, qint32 relay)
{
    QJsonObject message = request(commandElevated, type);
    message.insert(QStringLiteral("addr"), int(addr));
    message.insert(QStringLiteral("relay"), relay);
    return message;
}

QJsonObject setVrmRelayRequest(quint8 addr, qint32 relay, bool nState)
{
    QJsonObject message = vrmRelay(QStringLiteral("setVrmRelay"), addr, relay);
    message.insert(QStringLiteral("state"), nState);
    return message;
}

QJsonObject vrmForm(quint8 addr, quint8 form)
{
    QJsonObject message = request(commandElevated, QStringLiteral("setVrmForm"));
    message.insert(QStringLiteral("addr"), int(addr));
    message.insert(QStringLiteral("form"), int(form));
    return message;
}

QJsonObject allVrmRelays(quint8 addr)
{
    QJsonObject message = request(commandElevated, QStringLiteral("getAllVrmRelays"));
    message.insert(QStringLiteral("addr"), int(addr));
    return message;
}

bool boolOrFalse(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

QMap<QString, bool> relayMap(const QJsonValue& value)
{
    QMap<QString, bool> relays;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        relays.insert(it.key(), boolOrFalse(it.value()));
    return relays;
}

QVector<MeterSequenceResult> sequenceResults(const QJsonValue& value)
{
    QVector<MeterSequenceResult> results;
    fromQJsonVal(value, results);
    return results;
}
}

JsonPazzik::JsonPazzik(const QString& ip, QObject* parent) : JsonUnit(ip, parent) {}

JsonPazzik& JsonPazzik::operator=(JsonUnit& other)
{
    if (&other != this)
        JsonUnit::operator=(other);
    return *this;
}

template<typename R>
ErrorCodeString JsonPazzik::blockingGetRecord(const QString& type, R& record)
{
    QJsonObject reply;
    const ErrorCodeString err = blockingSendRecievePacket(request(commandGet, type), &reply);
    if (err.errorCode == 0)
        record = R(QJsonValue(reply.value(type).toObject()));
    return err;
}

void JsonPazzik::asyncSendThenRead(const QJsonObject& message, int timeoutMs,
                                   const std::function<void(const ErrorCodeString&, const QJsonObject&)>& read)
{
    asyncSendRecievePacket(message, timeoutMs, [read](const ErrorCodeString& err, const QJsonObject& reply) {
        read(err, err.errorCode == 0 ? reply : QJsonObject());
    });
}

ErrorCodeString JsonPazzik::getSystemStatus(PazzikStatus& status)
{
    return blockingGetRecord(QStringLiteral("systemStatus"), status);
}

ErrorCodeString JsonPazzik::getSequenceResultFromStatus(QVector<MeterSequenceResult>& testResults)
{
    const QString key = QStringLiteral("sequenceResults");
    QJsonObject reply;
    const ErrorCodeString err = blockingSendRecievePacket(request(commandGet, key), &reply, sequenceResultsTimeoutMs);
    if (err.errorCode == 0 && reply.value(key).isArray())
        testResults = sequenceResults(reply.value(key));
    return err;
}

ErrorCodeString JsonPazzik::getConfig(PazzikConfig& config)
{
    return blockingGetRecord(QStringLiteral("configuration"), config);
}

ErrorCodeString JsonPazzik::getFixedConfig(PazzikFixedConfig& config)
{
    return blockingGetRecord(QStringLiteral("fixedConfig"), config);
}

ErrorCodeString JsonPazzik::getUserPrefs(PazzikPreferences& prefs)
{
    return blockingGetRecord(QStringLiteral("userPreferences"), prefs);
}

ErrorCodeString JsonPazzik::setUserPreferences(const PazzikPreferences& prefs)
{
    return blockingSendRecievePacket(userPreferences(prefs));
}

ErrorCodeString JsonPazzik::setMeterInfos(const QVector<Meter>& meters, const QString& service)
{
    return blockingSendRecievePacket(meterInfos(meters, service));
}

ErrorCodeString JsonPazzik::goToPulseAlignMode(const QString& wfgSetupName, const WfgSetup& wfgSetup,
                                               const QString& service)
{
    return blockingSendRecievePacket(modeWithSetup(PazzikStatus::PZ_MODE_PULSE_ALIGN, wfgSetupName, wfgSetup, service));
}

ErrorCodeString JsonPazzik::goToDriveMode(const QString& wfgSetupName, const WfgSetup& wfgSetup,
                                          const QString& service)
{
    return blockingSendRecievePacket(modeWithSetup(PazzikStatus::PZ_MODE_DRIVE, wfgSetupName, wfgSetup, service));
}

ErrorCodeString JsonPazzik::goToDisconnectMode(double current, double enaBV)
{
    QJsonObject message = runMode(QStringLiteral("disconnectMode"));
    message.insert(QStringLiteral("current"), toQString(current));
    message.insert(QStringLiteral("enaBV"), toQString(enaBV));
    return blockingSendRecievePacket(message);
}

ErrorCodeString JsonPazzik::goToPlcMode(qint32 voltage, double current)
{
    QJsonObject message = runMode(QStringLiteral("plcMode"));
    message.insert(QStringLiteral("voltage"), QString::number(voltage));
    message.insert(QStringLiteral("current"), toQString(current));
    return blockingSendRecievePacket(message);
}

ErrorCodeString JsonPazzik::waveformsGetNames()
{
    return blockingSendRecievePacket(request(commandWaveforms, QStringLiteral("getNames")));
}

ErrorCodeString JsonPazzik::waveformsRead(const QString& name)
{
    return blockingSendRecievePacket(waveformName(QStringLiteral("read"), name));
}

ErrorCodeString JsonPazzik::waveformsWrite(const QString& name, const QString& waveform)
{
    return blockingSendRecievePacket(waveformWrite(name, waveform));
}

ErrorCodeString JsonPazzik::startWfgCalibration()
{
    return blockingSendRecievePacket(request(commandElevated, QStringLiteral("wfgCalMode")));
}

ErrorCodeString JsonPazzik::setConfiguration(const PazzikConfig& config)
{
    QJsonObject message = request(commandElevated, QStringLiteral("setConfig"));
    message.insert(QStringLiteral("config"), config.toJsonObj());
    return blockingSendRecievePacket(message);
}

ErrorCodeString JsonPazzik::setMcDeviceSerialPartNumber(quint8 addr, const PartNumber& partNum,
                                                        const SerialNumber& serialNum)
{
    QJsonObject message = request(commandElevated, QStringLiteral("setMcDeviceSerialPartNum"));
    message.insert(QStringLiteral("addr"), int(addr));
    message.insert(QStringLiteral("partNum"), partNum.toString());
    message.insert(QStringLiteral("serialNum"), serialNum.toString());
    return blockingSendRecievePacket(message);
}

ErrorCodeString JsonPazzik::customSerialBppPacket(quint8 addr, quint8 cmd0, quint8 cmd1, const QByteArray& payload,
                                                  QByteArray* response, qint32 expectedLenReturnBody, qint32 timeout)
{
    QJsonObject message = request(commandElevated, QStringLiteral("customSerialBpp"));
    message.insert(QStringLiteral("addr"), int(addr));
    message.insert(QStringLiteral("cmd0"), int(cmd0));
    message.insert(QStringLiteral("cmd1"), int(cmd1));
    message.insert(QStringLiteral("payload"), QString::fromLatin1(payload.toBase64()));
    message.insert(QStringLiteral("expectedLenReturnBody"), expectedLenReturnBody);
    message.insert(QStringLiteral("timeout"), timeout);
    QJsonObject reply;
    const ErrorCodeString err =
        blockingSendRecievePacket(message, &reply, int(qBound<qint64>(0, qint64(timeout) + defaultTimeoutMs, INT_MAX)));
    const QJsonValue answer = reply.value(QStringLiteral("response"));
    if (err.errorCode == 0 && response && answer.isString())
        *response = QByteArray::fromBase64(answer.toString().toLatin1());
    return err;
}

ErrorCodeString JsonPazzik::setVrmRelay(quint8 addr, qint32 relay, bool nState)
{
    return blockingSendRecievePacket(setVrmRelayRequest(addr, relay, nState));
}

ErrorCodeString JsonPazzik::getVrmRelay(quint8 addr, qint32 relay, bool& state)
{
    QJsonObject reply;
    const ErrorCodeString err = blockingSendRecievePacket(vrmRelay(QStringLiteral("getVrmRelay"), addr, relay), &reply);
    if (err.errorCode == 0)
        state = boolOrFalse(reply.value(QStringLiteral("state")));
    return err;
}

ErrorCodeString JsonPazzik::setVrmForm(quint8 addr, quint8 form)
{
    return blockingSendRecievePacket(vrmForm(addr, form));
}

ErrorCodeString JsonPazzik::getAllVrmRelays(quint8 addr, QMap<QString, bool>& relays)
{
    QJsonObject reply;
    const ErrorCodeString err = blockingSendRecievePacket(allVrmRelays(addr), &reply);
    if (err.errorCode == 0)
        relays = relayMap(reply.value(QStringLiteral("relays")));
    return err;
}

void JsonPazzik::asyncGetSystemStatus(int timeoutMs, const ErrorPazzikStatusLambda& resLambda)
{
    asyncSendRecieveGetData<PazzikStatus>(request(commandGet, QStringLiteral("systemStatus")),
                                          QStringLiteral("systemStatus"), timeoutMs, resLambda);
}

void JsonPazzik::asyncGetActiveSequence(int timeoutMs, const ErrorSequenceLambda& resLambda)
{
    asyncSendRecieveGetData<Sequence>(request(commandGet, QStringLiteral("activeSequence")),
                                      QStringLiteral("activeSequence"), timeoutMs, resLambda);
}

void JsonPazzik::asyncGetMeterSequenceResults(int timeoutMs, const ErrorMeterSequenceResultsLambda& resLambda)
{
    asyncSendRecieveGetData<QVector<MeterSequenceResult>>(request(commandGet, QStringLiteral("sequenceResults")),
                                                          QStringLiteral("sequenceResults"), timeoutMs, resLambda);
}

void JsonPazzik::asyncGetConfig(int timeoutMs, const ErrorPazzikConfigLambda& resLambda)
{
    asyncSendRecieveGetData<PazzikConfig>(request(commandGet, QStringLiteral("configuration")),
                                          QStringLiteral("configuration"), timeoutMs, resLambda);
}

void JsonPazzik::asyncGetFixedConfig(int timeoutMs, const ErrorPazzikFixedConfigLambda& resLambda)
{
    asyncSendRecieveGetData<PazzikFixedConfig>(request(commandGet, QStringLiteral("fixedConfig")),
                                               QStringLiteral("fixedConfig"), timeoutMs, resLambda);
}

void JsonPazzik::asyncGetPrefs(int timeoutMs, const ErrorPazzikPrefsLambda& resLambda)
{
    asyncSendRecieveGetData<PazzikPreferences>(request(commandGet, QStringLiteral("userPreferences")),
                                               QStringLiteral("userPreferences"), timeoutMs, resLambda);
}

void JsonPazzik::asyncSetPrefs(const PazzikPreferences& prefs, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(userPreferences(prefs), timeoutMs, resLambda);
}

void JsonPazzik::asyncSetMeterInfos(const QVector<Meter>& meters, const QString& service, int timeoutMs,
                                    const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(meterInfos(meters, service), timeoutMs, resLambda);
}

void JsonPazzik::asyncSaveSequenceResults(int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(request(commandSet, QStringLiteral("saveTestResults")), timeoutMs, resLambda);
}

void JsonPazzik::asyncGoToDriveMode(const QString& wfgSetupName, const WfgSetup& wfgSetup, const QString& service,
                                    int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(modeWithSetup(PazzikStatus::PZ_MODE_DRIVE, wfgSetupName, wfgSetup, service), timeoutMs,
                              resLambda);
}

void JsonPazzik::asyncGoToPulseAlignMode(const QString& wfgSetupName, const WfgSetup& wfgSetup,
                                         const QString& service, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(modeWithSetup(PazzikStatus::PZ_MODE_PULSE_ALIGN, wfgSetupName, wfgSetup, service),
                              timeoutMs, resLambda);
}

void JsonPazzik::asyncConfirmMeterReadings(double kWHrF, double kWhrR, double kW, double kVarHrF, double kVarHrR,
                                           double cKVar, int timeoutMs, const eLambda& resLambda)
{
    QJsonObject message = request(commandSet, QStringLiteral("meterReadings"));
    message.insert(QStringLiteral("kWHrF"), kWHrF);
    message.insert(QStringLiteral("kWhrR"), kWhrR);
    message.insert(QStringLiteral("kW"), kW);
    message.insert(QStringLiteral("kVarHrF"), kVarHrF);
    message.insert(QStringLiteral("kVarHrR"), kVarHrR);
    message.insert(QStringLiteral("cKVar"), cKVar);
    asyncSendRecieveErrorOnly(message, timeoutMs, resLambda);
}

void JsonPazzik::asyncRunLudran3LinuxCommand(const QString& linuxCommand, int timeoutMs,
                                             const ErrorIntStringLambda& resLambda)
{
    QJsonObject message = request(commandElevated, QStringLiteral("runLudran3LunuxCommand"));
    message.insert(QStringLiteral("linuxCommand"), linuxCommand);
    message.insert(QStringLiteral("timeout"), timeoutMs);
    // The board answers the output under "retString", as its other peers read it.
    asyncSendThenRead(message, timeoutMs, [resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
        if (resLambda)
            resLambda(err, reply.value(QStringLiteral("retVal")).toInt(0),
                      reply.value(QStringLiteral("retString")).toString());
    });
}

void JsonPazzik::asyncWaveformsGetNames(int timeoutMs, const ErrorStringListLambda& resLambda)
{
    asyncSendThenRead(request(commandWaveforms, QStringLiteral("getNames")), timeoutMs,
                      [resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
                          QStringList names;
                          for (const QJsonValue& name : reply.value(QStringLiteral("fileNames")).toArray())
                              names.append(name.toString());
                          if (resLambda)
                              resLambda(err, names);
                      });
}

void JsonPazzik::asyncWaveformsRead(const QString& name, int timeoutMs, const ErrorStringLambda& resLambda)
{
    asyncSendThenRead(waveformName(QStringLiteral("read"), name), timeoutMs,
                      [resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
                          if (resLambda)
                              resLambda(err, reply.value(QStringLiteral("waveform")).toString());
                      });
}

void JsonPazzik::asyncWaveformsWrite(const QString& name, const QString& waveform, int timeoutMs,
                                     const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(waveformWrite(name, waveform), timeoutMs, resLambda);
}

void JsonPazzik::asyncSetVrmRelay(quint8 addr, qint32 relay, bool nState, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(setVrmRelayRequest(addr, relay, nState), timeoutMs, resLambda);
}

void JsonPazzik::asyncGetVrmRelay(quint8 addr, qint32 relay, int timeoutMs, const ErrorBoolLambda& resLambda)
{
    asyncSendThenRead(vrmRelay(QStringLiteral("getVrmRelay"), addr, relay), timeoutMs,
                      [resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
                          if (resLambda)
                              resLambda(err, boolOrFalse(reply.value(QStringLiteral("state"))));
                      });
}

void JsonPazzik::asyncSetVrmForm(quint8 addr, quint8 form, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(vrmForm(addr, form), timeoutMs, resLambda);
}

// The relays are read whatever the outcome: a failed exchange has none.
void JsonPazzik::asyncGetAllVrmRelays(quint8 addr, int timeoutMs, const ErrorStringBoolMapLambda& resLambda)
{
    asyncSendRecievePacket(allVrmRelays(addr), timeoutMs,
                           [resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
                               if (resLambda)
                                   resLambda(err, relayMap(reply.value(QStringLiteral("relays"))));
                           });
}
