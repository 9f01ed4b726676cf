#include "JsonUnit.h"

#include "Common/drivers/HandshakeDigest.h"
#include "Common/structs/db/I_DbRecord.h"

#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>

#include <cmath>
#include <limits>

namespace {
const QString keyUuid = QStringLiteral("uuid");
const QString keyCommand = QStringLiteral("command");
const QString keyType = QStringLiteral("type");
const QString keyData = QStringLiteral("data");
const QString keyErrorCode = QStringLiteral("errorCode");
const QString keyErrorString = QStringLiteral("errorString");
const QString keyChunkNumber = QStringLiteral("chunkNumber");
const QString keyTotalChunks = QStringLiteral("totalChunks");

const QString mappedPrefix = QStringLiteral("::ffff:");

constexpr int pollStepMs = 10;
constexpr int partialPacketMs = 100;
constexpr int downloadChunkTimeoutMs = 10000;
constexpr int lastUploadChunkTimeoutMs = 60000;

ErrorCodeString notConnected()
{
    return ErrorCodeString(ERR_TCP_SOCKET_SEND, QStringLiteral("Not connected to a host"));
}

ErrorCodeString timedOut()
{
    return ErrorCodeString(ERR_JSON_TIMEOUT, QStringLiteral("Request timed out"));
}

ErrorCodeString missingResponseField(const QString& key)
{
    return ErrorCodeString(ERR_JSON_MISSING_FIELD, QStringLiteral("Missing response field: \"%1\"").arg(key));
}

QJsonObject request(const QString& command, const QString& selectorKey, const QString& selector)
{
    return QJsonObject{{keyCommand, command}, {selectorKey, selector}};
}

QJsonObject run(const QString& mode)
{
    return request(QStringLiteral("run"), QStringLiteral("mode"), mode);
}

QJsonObject get(const QString& type)
{
    return request(QStringLiteral("get"), keyType, type);
}

QJsonObject elevated(const QString& type)
{
    return request(QStringLiteral("elevated"), keyType, type);
}

QJsonObject waitState(const QString& type)
{
    return request(QStringLiteral("waitState"), keyType, type);
}

QJsonObject database(const QString& type, const QString& table)
{
    QJsonObject message = request(QStringLiteral("database"), keyType, type);
    message.insert(QStringLiteral("table"), table);
    return message;
}

QJsonObject withValue(QJsonObject message, const QString& key, const QJsonValue& value)
{
    message.insert(key, value);
    return message;
}

QJsonObject redoTestRequest(qint32 index, qint32 iteration)
{
    QJsonObject message = run(QStringLiteral("redoTest"));
    message.insert(QStringLiteral("index"), index);
    message.insert(QStringLiteral("iteration"), iteration);
    return message;
}

QJsonObject dateTimeRequest(const QDateTime& dateTime, const QString& timeZone)
{
    QJsonObject message = request(QStringLiteral("set"), keyType, QStringLiteral("dateTime"));
    // The unit reads the protocol's one date-time form, UTC; a local wall-clock
    // text would name another instant wherever the zones differ.
    message.insert(QStringLiteral("dateTime"), toQJsonValue(dateTime));
    message.insert(QStringLiteral("timeZone"), timeZone);
    return message;
}

QJsonObject linuxCommandRequest(const QString& cmd)
{
    return withValue(elevated(QStringLiteral("linuxCommand")), QStringLiteral("linuxCommand"), cmd);
}

// A whole number that fits 32 bits, else 0.
qint32 wholeInt32(const QJsonValue& value)
{
    return JsonConvert::isInt32(value) ? static_cast<qint32>(value.toDouble()) : 0;
}

// Reply values: text, integer and object read as empty or 0 when the value
// has another type; records are rebuilt from whatever is there; vectors change
// only when the value is an array.
void readReplyValue(const QJsonValue& value, QString& out) { out = value.toString(); }
void readReplyValue(const QJsonValue& value, qint32& out) { out = wholeInt32(value); }
void readReplyValue(const QJsonValue& value, QJsonObject& out) { out = value.toObject(); }
template<typename T>
void readReplyValue(const QJsonValue& value, T& out)
{
    fromQJsonVal(value, out);
}

// The unit sends its revision as text; older units sent its fields.
Version readVersion(const QJsonValue& value)
{
    if (!value.isObject())
        return Version(value);
    const QJsonObject fields = value.toObject();
    return Version(static_cast<quint8>(wholeInt32(fields.value(QStringLiteral("major")))),
                   static_cast<quint8>(wholeInt32(fields.value(QStringLiteral("minor")))),
                   static_cast<quint8>(wholeInt32(fields.value(QStringLiteral("revision")))),
                   static_cast<char>(wholeInt32(fields.value(QStringLiteral("revChar")))));
}
}

JsonUnit::JsonUnit(const QString& ip, QObject* parent)
    : QObject(parent), socket(new QTcpSocket(this)), serverIp(ip), timeoutTimer(new QTimer(this))
{
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(partialPacketMs);
    connect(timeoutTimer, &QTimer::timeout, this, &JsonUnit::dropPacket);
    wireSocket();
}

// The request timers go with the object; pending callbacks are never called.
JsonUnit::~JsonUnit() = default;

void JsonUnit::wireSocket()
{
    connect(socket, &QTcpSocket::readyRead, this, &JsonUnit::readBuffer);
    connect(socket, &QTcpSocket::connected, this, &JsonUnit::emitConnectedSignal);
    connect(socket, &QTcpSocket::disconnected, this, &JsonUnit::emitDisconnectedSignal);
}

void JsonUnit::unwireSocket()
{
    disconnect(socket, &QTcpSocket::readyRead, this, &JsonUnit::readBuffer);
    disconnect(socket, &QTcpSocket::connected, this, &JsonUnit::emitConnectedSignal);
    disconnect(socket, &QTcpSocket::disconnected, this, &JsonUnit::emitDisconnectedSignal);
}

JsonUnit& JsonUnit::operator=(JsonUnit& other)
{
    if (&other == this)
        return *this;
    unwireSocket();
    other.unwireSocket();
    std::swap(socket, other.socket);
    socket->setParent(this);
    other.socket->setParent(&other);
    wireSocket();
    other.wireSocket();

    std::swap(serverIp, other.serverIp);
    std::swap(serverPort, other.serverPort);
    std::swap(buffer, other.buffer);
    std::swap(lambdasMap, other.lambdasMap);
    std::swap(timersMap, other.timersMap);
    // A request timer reports to its parent, so the requests move whole.
    for (QTimer* timer : qAsConst(timersMap))
        timer->setParent(this);
    for (QTimer* timer : qAsConst(other.timersMap))
        timer->setParent(&other);
    return *this;
}

void JsonUnit::emitConnectedSignal() { emit connected(); }
void JsonUnit::emitDisconnectedSignal() { emit disconnected(); }

// ---- connection -----------------------------------------------------------

void JsonUnit::setServerIp(const QString& nIp)
{
    serverIp = nIp;
    socket->disconnectFromHost();
}

bool JsonUnit::isConnected() const
{
    return socket->state() == QAbstractSocket::ConnectedState;
}

bool JsonUnit::connectToHostWithSyncTimeout(int timeoutMs)
{
    // A socket still busy with an earlier attempt would ignore a new one.
    if (socket->state() != QAbstractSocket::ConnectedState)
        socket->abort();
    socket->connectToHost(serverIp, serverPort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    return socket->waitForConnected(timeoutMs);
}

void JsonUnit::connectToHostWithAsyncTimeout(int timeoutMs, const eLambda& resLambda)
{
    disconnectFromHost();
    // A socket still busy with an earlier attempt would ignore a new one.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();

    auto* connectTimer = new QTimer(this);
    connectTimer->setSingleShot(true);
    connectTimer->setTimerType(Qt::PreciseTimer);
    // Either way the answer leaves through the event loop, never from inside
    // the signal that decided it, and only the first of the two is given.
    const auto answer = [this, connectTimer, resLambda](const ErrorCodeString& result) {
        disconnect(socket, nullptr, connectTimer, nullptr);
        connectTimer->stop();
        connectTimer->deleteLater();
        if (resLambda)
            QTimer::singleShot(0, this, [resLambda, result] { resLambda(result); });
    };
    connect(connectTimer, &QTimer::timeout, this,
            [answer] { answer(ErrorCodeString(ERR_TCP_CONNECT_FAILED, QStringLiteral("Failed to connect"))); });
    connect(socket, &QTcpSocket::connected, connectTimer, [answer] { answer(ErrorCodeString()); });

    socket->connectToHost(serverIp, serverPort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    connectTimer->start(timeoutMs);
}

void JsonUnit::disconnectFromHost()
{
    if (!isConnected())
        return;
    socket->disconnectFromHost();
    socket->abort();
}

// ---- requests -------------------------------------------------------------

QString JsonUnit::asyncSendRecievePacket(QJsonObject jsonMsg, int timeoutMs, const ErrorJsonLambda& resLambda)
{
    if (!isConnected()) {
        const ErrorCodeString err = notConnected();
        if (resLambda)
            resLambda(err, QJsonObject{{keyErrorCode, err.errorCode}, {keyErrorString, err.errorString}});
        return QString();
    }

    QString uuid = jsonMsg.value(keyUuid).toString();
    if (!jsonMsg.value(keyUuid).isString()) {
        uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        jsonMsg.insert(keyUuid, uuid);
    }
    QByteArray packet = QJsonDocument(jsonMsg).toJson(QJsonDocument::Compact);
    packet.append('\0');

    if (resLambda) {
        // A uuid given again leaves its earlier request without an answer
        // rather than let the earlier timer cut the new request short.
        takePending(uuid);
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        // The parent, not this, handles the expiry: the request may have moved
        // to another client by then.
        connect(timer, &QTimer::timeout, timer, [timer, uuid] {
            if (auto* holder = qobject_cast<JsonUnit*>(timer->parent()))
                holder->requestTimedOut(uuid);
        });
        lambdasMap.insert(uuid, resLambda);
        timersMap.insert(uuid, timer);
        timer->start(timeoutMs);
    }

    if (socket->write(packet) < packet.size()) {
        const ErrorJsonLambda callback = takePending(uuid);
        if (callback)
            callback(ErrorCodeString(ERR_TCP_SOCKET_SEND, QStringLiteral("Request failed to send")), QJsonObject());
    }
    return uuid;
}

QString JsonUnit::asyncSendRecieveErrorOnly(const QJsonObject& jsonMsg, int timeoutMs, const eLambda& resLambda)
{
    ErrorJsonLambda onReply;
    if (resLambda)
        onReply = [resLambda](const ErrorCodeString& err, const QJsonObject&) { resLambda(err); };
    return asyncSendRecievePacket(jsonMsg, timeoutMs, onReply);
}

ErrorCodeString JsonUnit::blockingSendRecievePacket(const QJsonObject& jsonMsg, QJsonObject* blockingResp,
                                                    int timeoutMs)
{
    if (!isConnected())
        return notConnected();

    // Shared with the callback, which may outlive this frame when the request
    // is still pending as the client is exchanged or destroyed.
    struct Outcome
    {
        bool waiting = true;
        ErrorCodeString result;
        QJsonObject reply;
    };
    const auto outcome = std::make_shared<Outcome>();
    const std::shared_ptr<I_Clock> waitClock = clock; // a callback may destroy this client
    // A negative time-out waits for ever, as a deadline timer does.
    const qint64 deadline =
        timeoutMs < 0 ? std::numeric_limits<qint64>::max() : waitClock->nowMs() + timeoutMs;
    const QString uuid =
        asyncSendRecievePacket(jsonMsg, timeoutMs, [outcome](const ErrorCodeString& err, const QJsonObject& reply) {
            outcome->result = err;
            outcome->reply = reply;
            outcome->waiting = false;
        });

    QPointer<JsonUnit> alive(this);
    while (outcome->waiting && alive) {
        const int step = static_cast<int>(qBound<qint64>(0, deadline - waitClock->nowMs(), pollStepMs));
        // Replies are matched inside the wait, by the socket's ready-read.
        if (!socket->waitForReadyRead(step) && !isConnected())
            waitClock->sleepMs(step); // dropped: nothing can come, only the deadline
        if (alive && socket->bytesAvailable() > 0)
            readBuffer(); // ready-read is not raised again while a reply callback runs
        if (outcome->waiting && alive && waitClock->nowMs() >= deadline)
            requestTimedOut(uuid);
    }
    if (outcome->waiting)
        return timedOut();
    if (blockingResp)
        *blockingResp = outcome->reply;
    return outcome->result;
}

ErrorCodeString JsonUnit::getErrorCodeString(const QJsonObject& jsonObj)
{
    if (!jsonObj.contains(keyErrorCode))
        return ErrorCodeString(ERR_JSON_MISSING_FIELD, QStringLiteral("Missing errorCode field"));
    const QJsonValue code = jsonObj.value(keyErrorCode);
    if (!code.isDouble())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("ErrorCode was not an integer"));
    return ErrorCodeString(wholeInt32(code), jsonObj.value(keyErrorString).toString());
}

JsonUnit::ErrorJsonLambda JsonUnit::takePending(const QString& uuid)
{
    if (QTimer* timer = timersMap.take(uuid)) {
        timer->stop();
        timer->deleteLater();
    }
    return lambdasMap.take(uuid);
}

void JsonUnit::requestTimedOut(const QString& uuid)
{
    if (!lambdasMap.contains(uuid))
        return;
    const ErrorJsonLambda callback = takePending(uuid);
    if (callback)
        callback(timedOut(), QJsonObject());
}

void JsonUnit::readBuffer()
{
    buffer.append(socket->readAll());
    // A callback may make a blocking call that reads this buffer again, or
    // destroy the client: each packet leaves the buffer before it is handled.
    QPointer<JsonUnit> alive(this);
    while (alive) {
        const int zero = buffer.indexOf('\0');
        if (zero < 0)
            break;
        const QByteArray packet = buffer.left(zero);
        buffer.remove(0, zero + 1);
        const QJsonObject jsonObj = QJsonDocument::fromJson(packet).object();
        if (!jsonObj.isEmpty())
            parsePacket(jsonObj);
    }
    if (!alive)
        return;
    if (buffer.isEmpty())
        timeoutTimer->stop();
    else
        timeoutTimer->start();
}

void JsonUnit::dropPacket()
{
    qInfo().noquote() << Q_FUNC_INFO << "JSON packet dropped" << serverIp;
    buffer.clear();
}

void JsonUnit::parsePacket(const QJsonObject& jsonObj)
{
    // Late, unknown and untracked replies find nothing and are ignored.
    const ErrorJsonLambda callback = takePending(jsonObj.value(keyUuid).toString());
    if (callback)
        callback(getErrorCodeString(jsonObj), jsonObj);
}

// ---- handshake and elevated access ------------------------------------------

namespace {
QJsonObject handshakeRequest(const QString& serverIp, bool useOld)
{
    const QString address = useOld ? mappedPrefix + serverIp : serverIp;
    return QJsonObject{{keyCommand, QStringLiteral("handshake")}, {keyData, HandshakeDigest::handshake(address)}};
}

QJsonObject elevateAccessRequest(const QString& type)
{
    return request(QStringLiteral("elevateAccess"), keyType, type);
}
}

ErrorCodeString JsonUnit::handshake(bool useOld)
{
    return blockingSendRecievePacket(handshakeRequest(serverIp, useOld));
}

void JsonUnit::asyncHandshake(bool useOld, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(handshakeRequest(serverIp, useOld), timeoutMs, resLambda);
}

QString JsonUnit::elevatedAccessDigest(const QJsonObject& startReply) const
{
    // The unit listens on all addresses and so sees both ends IPv4-mapped.
    return HandshakeDigest::elevatedAccess(startReply.value(keyUuid).toString(),
                                           mappedPrefix + socket->localAddress().toString(),
                                           startReply.value(keyData).toString(), mappedPrefix + serverIp);
}

ErrorCodeString JsonUnit::requestElevatedAccess()
{
    QJsonObject reply;
    const ErrorCodeString err = blockingSendRecievePacket(elevateAccessRequest(QStringLiteral("start")), &reply);
    if (err.errorCode != 0)
        return err;
    return blockingSendRecievePacket(
        withValue(elevateAccessRequest(QStringLiteral("response")), keyData, elevatedAccessDigest(reply)));
}

void JsonUnit::asyncRequestElevatedAccess(int timeoutMs, const eLambda& resLambda)
{
    QPointer<JsonUnit> self(this);
    asyncSendRecievePacket(elevateAccessRequest(QStringLiteral("start")), timeoutMs,
                           [self, resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
                               if (err.errorCode != 0 || !self) {
                                   if (resLambda)
                                       resLambda(err);
                                   return;
                               }
                               self->asyncSendRecieveErrorOnly(
                                   withValue(elevateAccessRequest(QStringLiteral("response")), keyData,
                                             self->elevatedAccessDigest(reply)),
                                   defaultTimeoutMs, resLambda);
                           });
}

// ---- blocking commands ------------------------------------------------------

template<typename T>
ErrorCodeString JsonUnit::blockingGet(const QJsonObject& request, const QString& key, T& out, int timeoutMs)
{
    QJsonObject reply;
    const ErrorCodeString err = blockingSendRecievePacket(request, &reply, timeoutMs);
    if (err.errorCode == 0)
        readReplyValue(reply.value(key), out);
    return err;
}

ErrorCodeString JsonUnit::goToIdleMode()
{
    return blockingSendRecievePacket(run(QStringLiteral("idleMode")));
}

ErrorCodeString JsonUnit::goToExternalCalMode()
{
    return blockingSendRecievePacket(elevated(QStringLiteral("gotoExternalCalMode")));
}

ErrorCodeString JsonUnit::goToExternalCal1AMode()
{
    return blockingSendRecievePacket(elevated(QStringLiteral("externalCal1AMode")));
}

ErrorCodeString JsonUnit::runSequence(const Sequence& seq)
{
    return blockingSendRecievePacket(withValue(run(QStringLiteral("sequenceMode")), QStringLiteral("sequence"),
                                               seq.toJsonVal()));
}

ErrorCodeString JsonUnit::cancelSequence()
{
    return blockingSendRecievePacket(run(QStringLiteral("cancelSequence")));
}

ErrorCodeString JsonUnit::skipTest()
{
    return blockingSendRecievePacket(run(QStringLiteral("skipTest")));
}

ErrorCodeString JsonUnit::redoTest(qint32 index, qint32 iteration)
{
    return blockingSendRecievePacket(redoTestRequest(index, iteration));
}

ErrorCodeString JsonUnit::getSoftwareRev(Version& rev)
{
    QJsonObject reply;
    const ErrorCodeString err = blockingSendRecievePacket(get(QStringLiteral("softwareRev")), &reply);
    if (err.errorCode == 0)
        rev = readVersion(reply.value(QStringLiteral("softwareRev")));
    return err;
}

ErrorCodeString JsonUnit::getSoftwareName(QString& swName)
{
    return blockingGet(get(QStringLiteral("softwareName")), QStringLiteral("softwareName"), swName);
}

ErrorCodeString JsonUnit::getSystemStatus(QJsonObject& jStatus)
{
    return blockingGet(get(QStringLiteral("systemStatus")), QStringLiteral("systemStatus"), jStatus);
}

ErrorCodeString JsonUnit::setUnitDateTime(const QDateTime& dateTime, const QString& timeZone)
{
    return blockingSendRecievePacket(dateTimeRequest(dateTime, timeZone));
}

ErrorCodeString JsonUnit::beepReq()
{
    return blockingSendRecievePacket(request(QStringLiteral("misc"), keyType, QStringLiteral("beep")));
}

ErrorCodeString JsonUnit::sendLinuxCommand(const QString& cmd, QString& response, int timeoutMs)
{
    return blockingGet(linuxCommandRequest(cmd), QStringLiteral("response"), response, timeoutMs);
}

ErrorCodeString JsonUnit::metrologySetAdcEnabled(bool enabled)
{
    return blockingSendRecievePacket(
        withValue(elevated(QStringLiteral("setAdcEnabled")), QStringLiteral("enabled"), enabled));
}

ErrorCodeString JsonUnit::metrologyGetStatus(qint32& status)
{
    return blockingGet(elevated(QStringLiteral("getStatus")), QStringLiteral("status"), status);
}

ErrorCodeString JsonUnit::metrologySetAndStartAcquire(const MetAcquire& acquire)
{
    return blockingSendRecievePacket(
        withValue(elevated(QStringLiteral("setAndStartAcquire")), QStringLiteral("acquire"), acquire.toJsonVal()));
}

ErrorCodeString JsonUnit::metrologyStopAcquire()
{
    return blockingSendRecievePacket(elevated(QStringLiteral("stopAcquire")));
}

ErrorCodeString JsonUnit::metrologySetCalibration(const MetCalibration& nCal)
{
    return blockingSendRecievePacket(
        withValue(elevated(QStringLiteral("setCalibration")), QStringLiteral("calibration"), nCal.toJsonVal()));
}

ErrorCodeString JsonUnit::metrologyGetCalibration(MetCalibration& nCal)
{
    return blockingGet(elevated(QStringLiteral("getCalibration")), QStringLiteral("calibration"), nCal);
}

ErrorCodeString JsonUnit::metrologySetManualPulse(bool enabled)
{
    return blockingSendRecievePacket(
        withValue(elevated(QStringLiteral("setManualPulse")), QStringLiteral("enabled"), enabled));
}

ErrorCodeString JsonUnit::stdOutSetStdOutPulseParam(const StdPulseParams& param)
{
    return blockingSendRecievePacket(withValue(elevated(QStringLiteral("setStdOutPulse")),
                                               QStringLiteral("stdOutPulseParam"), param.toJsonVal()));
}

ErrorCodeString JsonUnit::metrologyGetTDInstPower(quint8 PPairIndex, QVector<MetTdPower>& TdInstPwr)
{
    return blockingGet(withValue(elevated(QStringLiteral("getTdInstPower")), QStringLiteral("powPair"), PPairIndex),
                       QStringLiteral("tdPower"), TdInstPwr);
}

ErrorCodeString JsonUnit::metrologyGetFDInstPower(quint8 PPairIndex, QVector<MetFdPower>& FdInstPwr)
{
    return blockingGet(withValue(elevated(QStringLiteral("getFdInstPower")), QStringLiteral("powPair"), PPairIndex),
                       QStringLiteral("fdPower"), FdInstPwr, 5000);
}

ErrorCodeString JsonUnit::metrologyGetTdResults(MetTdResults& TDResults)
{
    return blockingGet(elevated(QStringLiteral("getTdResults")), QStringLiteral("tdResults"), TDResults, 5000);
}

ErrorCodeString JsonUnit::metrologyGetFdResults(MetFdResults& FDResults)
{
    return blockingGet(elevated(QStringLiteral("getFdResults")), QStringLiteral("fdResults"), FDResults);
}

ErrorCodeString JsonUnit::metrologyGetRawData(quint8 chan, QVector<qint32>& vector)
{
    return blockingGet(withValue(elevated(QStringLiteral("getRawData")), QStringLiteral("chan"), chan),
                       QStringLiteral("rawData"), vector);
}

ErrorCodeString JsonUnit::metrologyGetVecData(quint8 powPair, quint8 vOrI, QVector<double>& vector)
{
    const QJsonObject message =
        withValue(withValue(elevated(QStringLiteral("getVectorData")), QStringLiteral("powPair"), powPair),
                  QStringLiteral("vOrI"), vOrI);
    return blockingGet(message, QStringLiteral("vecData"), vector);
}

ErrorCodeString JsonUnit::metrologyGetEngData(quint8 chan, QVector<double>& vector)
{
    return blockingGet(withValue(elevated(QStringLiteral("getEngData")), QStringLiteral("chan"), chan),
                       QStringLiteral("engData"), vector);
}

ErrorCodeString JsonUnit::dbGetAllKeysFromTable(const I_DbRecord& recordType, QVector<qint64>& keys)
{
    return blockingGet(database(QStringLiteral("getKeys"), recordType.getTableName()), QStringLiteral("keys"), keys);
}

ErrorCodeString JsonUnit::dbRemoveKeysFromTable(const I_DbRecord& recordType, const QVector<qint64>& keys)
{
    return blockingSendRecievePacket(withValue(database(QStringLiteral("deleteRecords"), recordType.getTableName()),
                                               QStringLiteral("keys"), toQJsonValue(keys)));
}

ErrorCodeString JsonUnit::dbSaveSequences(const QVector<Sequence>& seqs)
{
    return blockingSendRecievePacket(withValue(database(QStringLiteral("saveRecords"), Sequence().getTableName()),
                                               QStringLiteral("records"), toQJsonValue(seqs)));
}

ErrorCodeString JsonUnit::dbGetSequences(const QVector<qint64>& keys, QVector<Sequence>& sequenceVector)
{
    return blockingGet(withValue(database(QStringLiteral("getRecords"), Sequence().getTableName()),
                                 QStringLiteral("keys"), toQJsonValue(keys)),
                       QStringLiteral("records"), sequenceVector);
}

// ---- whole-file transfers ---------------------------------------------------

ErrorCodeString JsonUnit::dbGetDatabase(QByteArray& data, const DoubleLambda& resLambda)
{
    QByteArray collected;
    qint32 total = 0;
    // The unit must answer each chunk asked for and keep its first total, so
    // the download ends after at most that many rounds.
    for (qint32 n = 1;; ++n) {
        QJsonObject reply;
        const ErrorCodeString err =
            blockingSendRecievePacket(withValue(get(QStringLiteral("database")), keyChunkNumber, n), &reply,
                                      downloadChunkTimeoutMs);
        if (err.errorCode != 0)
            return err;
        if (!reply.contains(keyData) || !reply.contains(keyChunkNumber) || !reply.contains(keyTotalChunks))
            return missingResponseField(keyData);
        const qint32 chunkNumber = wholeInt32(reply.value(keyChunkNumber));
        const qint32 replyTotal = wholeInt32(reply.value(keyTotalChunks));
        if (chunkNumber != n || (n > 1 && replyTotal != total))
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Bad data: the unit answered chunk %1 of %2 to a "
                                                                "request for chunk %3 of %4")
                                                     .arg(chunkNumber)
                                                     .arg(replyTotal)
                                                     .arg(n)
                                                     .arg(total));
        total = replyTotal;
        collected.append(QByteArray::fromBase64(reply.value(keyData).toString().toLatin1()));
        // An empty file has no chunks at all; its first answer is also its last.
        const bool last = n >= total;
        if (resLambda)
            resLambda(total > 0 ? n * 100.0 / total : 100.0);
        if (last)
            break;
    }
    data = collected;
    return ErrorCodeString();
}

ErrorCodeString JsonUnit::dbSetDatabase(const QString& dbPath, const DoubleLambda& resLambda)
{
    QFile file(dbPath);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Could not open local temp db for reading"));
    const QByteArray content = file.readAll();
    file.close();

    const qint32 total = static_cast<qint32>((content.size() + uploadChunkSize - 1) / uploadChunkSize);
    for (qint32 n = 1; n <= total; ++n) {
        const QByteArray chunk = content.mid((n - 1) * uploadChunkSize, uploadChunkSize);
        QJsonObject message = request(QStringLiteral("set"), keyType, QStringLiteral("database"));
        message.insert(keyData, QString::fromLatin1(chunk.toBase64()));
        message.insert(keyChunkNumber, n);
        message.insert(keyTotalChunks, total);
        // On the last chunk the unit checks and stores the whole database.
        const ErrorCodeString err =
            blockingSendRecievePacket(message, nullptr, n < total ? defaultTimeoutMs : lastUploadChunkTimeoutMs);
        if (err.errorCode != 0)
            return err;
        if (resLambda)
            resLambda(n * 100.0 / total);
    }
    return ErrorCodeString();
}

// ---- asynchronous commands --------------------------------------------------

void JsonUnit::asyncGoToIdleMode(int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(run(QStringLiteral("idleMode")), timeoutMs, resLambda);
}

void JsonUnit::asyncGoToExternalCalMode(int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(elevated(QStringLiteral("gotoExternalCalMode")), timeoutMs, resLambda);
}

void JsonUnit::asyncRunSequence(const Sequence& seq, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(withValue(run(QStringLiteral("sequenceMode")), QStringLiteral("sequence"), seq.toJsonVal()),
                              timeoutMs, resLambda);
}

void JsonUnit::asyncCancelSequence(int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(run(QStringLiteral("cancelSequence")), timeoutMs, resLambda);
}

void JsonUnit::asyncSkipTest(int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(run(QStringLiteral("skipTest")), timeoutMs, resLambda);
}

void JsonUnit::asyncRedoTest(qint32 index, qint32 iteration, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(redoTestRequest(index, iteration), timeoutMs, resLambda);
}

void JsonUnit::asyncContinueRely(int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(waitState(QStringLiteral("continue")), timeoutMs, resLambda);
}

void JsonUnit::asyncInfoRely(int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(waitState(QStringLiteral("infoReply")), timeoutMs, resLambda);
}

void JsonUnit::asyncErrorRely(int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(waitState(QStringLiteral("errorReply")), timeoutMs, resLambda);
}

void JsonUnit::asyncBoolRely(bool userInput, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(withValue(waitState(QStringLiteral("boolReply")), QStringLiteral("response"), userInput),
                              timeoutMs, resLambda);
}

void JsonUnit::asyncIntRely(qint32 userInput, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(withValue(waitState(QStringLiteral("intReply")), QStringLiteral("response"), userInput),
                              timeoutMs, resLambda);
}

void JsonUnit::asyncDoubleRely(double userInput, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(
        withValue(waitState(QStringLiteral("doubleReply")), QStringLiteral("response"), userInput), timeoutMs,
        resLambda);
}

void JsonUnit::asyncStringRely(const QString& userInput, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(
        withValue(waitState(QStringLiteral("stringReply")), QStringLiteral("response"), userInput), timeoutMs,
        resLambda);
}

void JsonUnit::asyncSetUnitDateTime(const QDateTime& dateTime, const QString& timeZone, int timeoutMs,
                                    const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(dateTimeRequest(dateTime, timeZone), timeoutMs, resLambda);
}

void JsonUnit::asyncLinuxCommand(const QString& cmd, int timeoutMs, const ErrorIntStringLambda& resLambda)
{
    ErrorJsonLambda onReply;
    if (resLambda) {
        onReply = [resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
            if (err.errorCode != 0)
                return resLambda(err, 0, QString());
            resLambda(err, wholeInt32(reply.value(QStringLiteral("retVal"))),
                      reply.value(QStringLiteral("response")).toString());
        };
    }
    asyncSendRecievePacket(linuxCommandRequest(cmd), timeoutMs, onReply);
}

void JsonUnit::asyncGetSoftwareRev(int timeoutMs, const ErrorVersionLambda& resLambda)
{
    ErrorJsonLambda onReply;
    if (resLambda) {
        onReply = [resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
            resLambda(err, err.errorCode == 0 ? readVersion(reply.value(QStringLiteral("softwareRev"))) : Version());
        };
    }
    asyncSendRecievePacket(get(QStringLiteral("softwareRev")), timeoutMs, onReply);
}

void JsonUnit::asyncGetSoftwareName(int timeoutMs, const ErrorStringLambda& resLambda)
{
    asyncSendRecieveGetData<QString>(get(QStringLiteral("softwareName")), QStringLiteral("softwareName"), timeoutMs,
                                     resLambda);
}

void JsonUnit::asyncGetMetrologyCalibration(int timeoutMs, const ErrorMetCalibrationLambda& resLambda)
{
    asyncSendRecieveGetData<MetCalibration_3_0_0>(elevated(QStringLiteral("getCalibration")),
                                                  QStringLiteral("calibration"), timeoutMs, resLambda);
}
