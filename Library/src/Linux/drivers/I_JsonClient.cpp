#include "I_JsonClient.h"

#include "Common/database/DbCatalogue.h"
#include "Common/drivers/HandshakeDigest.h"
#include "Common/drivers/MessageLogger.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SafeFileName.h"
#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/jsonable/JsonReadBudget.h"
#include "Common/structs/jsonable/PeerJsonParser.h"
#include "Linux/drivers/CompactJsonWriter.h"
#include "Linux/drivers/JsonDbTable.h"
#include "Linux/drivers/JsonEnvelope.h"
#include "Linux/drivers/JsonRequestKeys.h"
#include "Linux/drivers/LibraryMetaTypes.h"
#include "Linux/drivers/RepeatedValueText.h"
#include "Linux/drivers/WaveformFileFolder.h"
#include "Linux/drivers/deviceDrivers/AD7768_Adc.h"
#include "Linux/drivers/tcp/HalfOpenWriter.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/drivers/softwareUpdate/SoftwareUpdateInstaller.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

namespace {
const QString keyUuid = QStringLiteral("uuid");
const QString keyCommand = QStringLiteral("command");
const QString keyData = QStringLiteral("data");
const QString keyChunkNumber = QStringLiteral("chunkNumber");
const QString keyTotalChunks = QStringLiteral("totalChunks");
const QString keyErrorCode = QStringLiteral("errorCode");
const QString keyErrorString = QStringLiteral("errorString");
const QString keyType = QStringLiteral("type");
const QString keyResponse = QStringLiteral("response");
const QString keyTable = QStringLiteral("table");
const QString keyKeys = QStringLiteral("keys");
const QString keyRecords = QStringLiteral("records");
const QString transferDatabase = QStringLiteral("Database");

const QString unknownType = QStringLiteral("Unknown type");
const QString badData = QStringLiteral("Bad data: \"data\" is incorrect");

ErrorCodeString unknownTable()
{
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown table"));
}

ErrorCodeString recordNotFound(qint64 recordKey)
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Record with key: %1 is not found in the database")
                                               .arg(recordKey));
}

// Entries that are no decimal text become 0, which no stored record has.
QVector<qint64> requestedKeys(const QJsonObject& jsonObj)
{
    QVector<qint64> keys;
    fromQJsonVal(jsonObj.value(keyKeys), keys);
    return keys;
}

constexpr int challengeLength = 256;
const char challengeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString unitAddressForHandshake(const QTcpSocket* socket)
{
    return QHostAddress(socket->localAddress().toIPv4Address()).toString();
}
}

I_JsonClient::I_JsonClient(const QString& dbPath, QTcpSocket* tcpSocket, const JsonClientSettings& settings,
                           QObject* parent)
    : QObject(parent),
      dbPath(dbPath),
      socket(tcpSocket),
      clientIp(tcpSocket->peerAddress().toIPv4Address(), false),
      settings(settings),
      db(dbPath),
      handshakeHash(HandshakeDigest::handshake(unitAddressForHandshake(tcpSocket))),
      handshakeHash2(HandshakeDigest::handshake(QStringLiteral("::ffff:") + unitAddressForHandshake(tcpSocket))),
      timeoutTimer(new QTimer(this)),
      idleTimer(new QTimer(this)),
      turnTimer(new QTimer(this)),
      frames(settings.maxFrameSize),
      upload(settings.fileCacheTimeoutMs, this),
      download(settings.fileCacheTimeoutMs, settings.maxUploadSize, this),
      halfOpen(new HalfOpenWriter(this))
{
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(settings.partialFrameTimeoutMs);
    idleTimer->setSingleShot(true);
    idleTimer->setInterval(settings.idleTimeoutMs);
    turnTimer->setSingleShot(true);
    turnTimer->setInterval(0);

    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    socket->setReadBufferSize(settings.readChunkSize);

    LibraryMetaTypes::registerAll();

    connect(socket, &QTcpSocket::readyRead, this, &I_JsonClient::readBuffer);
    // A peer that has read its replies may be read again.
    connect(socket, &QTcpSocket::bytesWritten, this, &I_JsonClient::resume);
    connect(timeoutTimer, &QTimer::timeout, this, &I_JsonClient::dropPacket);
    connect(idleTimer, &QTimer::timeout, this, &I_JsonClient::closeIdle);
    connect(turnTimer, &QTimer::timeout, this, &I_JsonClient::resume);
    download.setEmptied([this] { updateHolding(); });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        frames.clear();
        waitingFrame = QByteArray();
        frameWaiting = false;
        updateHolding();
        if (owedReplies == 0)
            halfOpen->release();
        QTimer::singleShot(this->settings.disconnectDelayMs, this, &QObject::deleteLater);
    });
    idleTimer->start();

    qInfo().noquote() << Q_FUNC_INFO << "New JsonClient at" << clientIp.toString();
}

I_JsonClient::~I_JsonClient()
{
    qInfo().noquote() << Q_FUNC_INFO << "Json client at:" << clientIp.toString() << "disconnected";
}

void I_JsonClient::disconnectFromHost()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            halfOpen->discard();
            socket->close();
            socket->disconnectFromHost();
        },
        Qt::QueuedConnection);
}

quint32 I_JsonClient::localIpv4() const
{
    return socket->localAddress().toIPv4Address();
}

void I_JsonClient::shareBudget(std::shared_ptr<ByteBudget> budget)
{
    holding.attach(std::move(budget));
}

// ---- framing ----------------------------------------------------------------

bool I_JsonClient::servingAllowed() const
{
    return !digestPause && !droppingPeer && socket->bytesToWrite() <= settings.maxUnreadReplyBytes;
}

bool I_JsonClient::readingAllowed() const
{
    return servingAllowed() && !frameWaiting;
}

void I_JsonClient::readBuffer()
{
    if (droppingPeer) {
        // Drained, not kept: a close with unread bytes would reset the
        // connection and could take the error reply with it.
        socket->readAll();
        return;
    }
    // What is not read stays with the socket, whose own buffer is bounded.
    if (!readingAllowed())
        return;
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty() && !unserved)
        return;
    if (!updateHolding(bytes.size()))
        return dropPeer(busyHolding(), QString());
    frames.append(bytes);
    serveTurn();
}

void I_JsonClient::resume()
{
    // A turn that is running looks again at its end.
    if (inReadPass)
        return;
    if (frameWaiting || unserved)
        serveTurn();
    readBuffer();
}

void I_JsonClient::serveTurn()
{
    inReadPass = true;
    unserved = false;
    turnCredit += settings.readChunkSize;
    while (true) {
        if (!servingAllowed()) {
            unserved = true;
            break;
        }
        if (!frameWaiting) {
            const JsonFrameReader::Outcome outcome = frames.next(&waitingFrame);
            if (outcome == JsonFrameReader::TooLong) {
                dropPeer(frameTooLong(), QString());
                break;
            }
            if (outcome == JsonFrameReader::Incomplete) {
                // Credit is for frames that wait, not for reading slowly.
                turnCredit = 0;
                break;
            }
            frameWaiting = true;
        }
        if (waitingFrame.size() > turnCredit) {
            turnTimer->start();
            break;
        }
        turnCredit -= waitingFrame.size();
        const QByteArray frame = waitingFrame;
        waitingFrame = QByteArray();
        frameWaiting = false;
        idleTimer->start();
        handleFrame(frame);
    }
    if (droppingPeer) {
        inReadPass = false;
        return;
    }
    // Frames that wait are read on resuming; only the unfinished rest of a
    // frame is dropped when no more of it comes.
    if (frames.held() == 0 || frameWaiting || !servingAllowed())
        timeoutTimer->stop();
    else
        timeoutTimer->start();
    updateHolding();
    socket->flush();
    keepWriteSide();
    inReadPass = false;
    // The flush may have made room, and announced it while this turn ran.
    if (unserved && servingAllowed())
        turnTimer->start();
}

// Text that is not JSON, a document that is not an object and {} all come
// out empty, and are dropped without a reply. A frame that repeats a key or
// would take too much memory is refused.
void I_JsonClient::handleFrame(const QByteArray& frame)
{
    const PeerJsonParser::Result parsed = PeerJsonParser(settings.maxRequestBytes).parse(frame);
    if (parsed.verdict == PeerJsonParser::Refused)
        return respond(parsed.error, JsonEnvelope::isUuid(parsed.uuid) ? parsed.uuid : QString());
    if (parsed.verdict != PeerJsonParser::Parsed || parsed.object.isEmpty())
        return;
    const JsonReadBudget budget(settings.maxRequestBytes);
    parsePacket(parsed.object);
}

bool I_JsonClient::updateHolding(qint64 incoming)
{
    return holdFile(download.file().size() + incoming);
}

bool I_JsonClient::holdFile(qint64 fileBytes)
{
    return holding.set(frames.held() + waitingFrame.size() + fileBytes);
}

ErrorCodeString I_JsonClient::busyHolding()
{
    return ErrorCodeString(ERR_BUSY, QStringLiteral("Busy: the unit holds too much for its peers"));
}

ErrorCodeString I_JsonClient::frameTooLong() const
{
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Bad data: frame longer than %1 bytes").arg(settings.maxFrameSize));
}

void I_JsonClient::dropPacket()
{
    qInfo().noquote() << Q_FUNC_INFO << "JSON packet dropped" << clientIp.toString();
    frames.clear();
    updateHolding();
}

void I_JsonClient::closeIdle()
{
    qInfo().noquote() << Q_FUNC_INFO << clientIp.toString() << "sent no request for" << settings.idleTimeoutMs
                      << "ms; closing";
    halfOpen->discard();
    socket->disconnectFromHost();
}

void I_JsonClient::dropPeer(const ErrorCodeString& err, const QString& uuid)
{
    qWarning().noquote() << Q_FUNC_INFO << clientIp.toString() << err.toString();
    respond(err, uuid);
    droppingPeer = true;
    frames.clear();
    waitingFrame = QByteArray();
    frameWaiting = false;
    updateHolding();
    timeoutTimer->stop();
    halfOpen->discard();
    socket->flush();
    socket->disconnectFromHost();
    // A peer that reads nothing would keep the closing socket waiting for
    // its last reply forever.
    QTimer::singleShot(settings.disconnectDelayMs, socket, &QTcpSocket::abort);
}

// ---- replies ----------------------------------------------------------------

void I_JsonClient::respond(const QJsonObject& returnObj)
{
    writeFrame(CompactJsonWriter::write(returnObj));
}

void I_JsonClient::respondJsonText(const QString& key, const QByteArray& jsonText, const QString& uuid)
{
    writeFrame(textFrame(key, jsonText, uuid));
}

QByteArray I_JsonClient::textFrame(const QString& key, const QByteArray& jsonText, const QString& uuid)
{
    // The small frame is written by the same serialiser with a null in the
    // value's place, which the text then takes: the bytes are those that
    // respond(key, value, uuid) writes. Inside the uuid's string a quote
    // would be escaped, so only the key's own slot matches.
    const QJsonValue null(QJsonValue::Null);
    const QByteArray frame = CompactJsonWriter::write(valueFrame(key, null, uuid));
    const QByteArray slot = CompactJsonWriter::write(QJsonObject{{key, null}});
    const QByteArray keyAndNull = slot.mid(1, slot.size() - 2);
    const int nullAt = frame.indexOf(keyAndNull) + keyAndNull.size() - 4;
    QByteArray whole;
    whole.reserve(frame.size() - 4 + jsonText.size() + 1);
    whole.append(frame.constData(), nullAt).append(jsonText).append(frame.constData() + nullAt + 4,
                                                                     frame.size() - nullAt - 4);
    return whole;
}

void I_JsonClient::writeFrame(QByteArray frame)
{
    ++repliesSent;
    frame.append('\0');
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->write(frame);
        // Written at once: a peer's half-close makes Qt close the socket, and
        // with it whatever it has not sent yet.
        if (!inReadPass)
            socket->flush();
    } else {
        halfOpen->write(frame);
    }
}

void I_JsonClient::respondOwed(QByteArray frame)
{
    --owedReplies;
    writeFrame(std::move(frame));
    keepWriteSide();
}

void I_JsonClient::keepWriteSide()
{
    const bool connected = socket->state() == QAbstractSocket::ConnectedState;
    if (owedReplies > 0 && connected)
        halfOpen->hold(socket->socketDescriptor());
    else if (owedReplies <= 0)
        halfOpen->release();
}

void I_JsonClient::respond(const ErrorCodeString& err, const QString& uuid)
{
    respond(statusFrame(err, uuid));
}

void I_JsonClient::respond(const QString& key, const QJsonValue& jsonVal, const QString& uuid)
{
    respond(valueFrame(key, jsonVal, uuid));
}

QJsonObject I_JsonClient::statusFrame(const ErrorCodeString& err, const QString& uuid)
{
    return QJsonObject{{keyUuid, uuid}, {keyErrorCode, err.errorCode}, {keyErrorString, err.errorString}};
}

QJsonObject I_JsonClient::valueFrame(const QString& key, const QJsonValue& jsonVal, const QString& uuid)
{
    return QJsonObject{{key, jsonVal}, {keyUuid, uuid}, {keyErrorCode, 0}, {keyErrorString, QString()}};
}

template <typename T>
std::function<void(T)> I_JsonClient::replyOnce(std::function<QByteArray(const T&)> frameOf)
{
    const QPointer<I_JsonClient> self(this);
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    ++owedReplies;
    return [self, answered, frameOf](T value) {
        if (answered->exchange(true)) {
            qWarning() << Q_FUNC_INFO << "A request was answered twice; the second answer is dropped";
            return;
        }
        if (!self)
            return;
        // Receivers answer on this thread; one that does not is brought
        // here, and the reply is written here too.
        if (QThread::currentThread() == self->thread())
            return self->respondOwed(frameOf(value));
        QMetaObject::invokeMethod(
            self.data(),
            [self, frameOf, value] {
                if (self)
                    self->respondOwed(frameOf(value));
            },
            Qt::QueuedConnection);
    };
}

eLambda I_JsonClient::statusReply(const QString& uuid)
{
    return replyOnce<ErrorCodeString>(
        [uuid](const ErrorCodeString& err) { return CompactJsonWriter::write(statusFrame(err, uuid)); });
}

template <typename T>
std::function<void(T)> I_JsonClient::valueReply(const QString& key, const QString& uuid)
{
    return replyOnce<T>(
        [key, uuid](const T& value) { return CompactJsonWriter::write(valueFrame(key, toQJsonValue(value), uuid)); });
}

template <typename T>
std::function<void(T)> I_JsonClient::sharedValueReply(const QString& key, const QString& uuid)
{
    return replyOnce<T>([key, uuid](const T& value) { return textFrame(key, RepeatedValueText<T>::of(value), uuid); });
}

// ---- field checks -----------------------------------------------------------

ErrorCodeString I_JsonClient::isBool(const QJsonObject& jsonObj, const QString& key)
{
    return JsonRequestKeys::check(jsonObj, key, JsonRequestKeys::Boolean);
}

ErrorCodeString I_JsonClient::isInteger(const QJsonObject& jsonObj, const QString& key)
{
    return JsonRequestKeys::check(jsonObj, key, JsonRequestKeys::Integer);
}

ErrorCodeString I_JsonClient::isDouble(const QJsonObject& jsonObj, const QString& key)
{
    return JsonRequestKeys::check(jsonObj, key, JsonRequestKeys::Number);
}

ErrorCodeString I_JsonClient::isString(const QJsonObject& jsonObj, const QString& key)
{
    return JsonRequestKeys::check(jsonObj, key, JsonRequestKeys::Text);
}

ErrorCodeString I_JsonClient::isObject(const QJsonObject& jsonObj, const QString& key)
{
    return JsonRequestKeys::check(jsonObj, key, JsonRequestKeys::Object);
}

ErrorCodeString I_JsonClient::isArray(const QJsonObject& jsonObj, const QString& key)
{
    return JsonRequestKeys::check(jsonObj, key, JsonRequestKeys::Array);
}

ErrorCodeString I_JsonClient::checkAll(FieldCheck check, const QJsonObject& jsonObj,
                                       std::initializer_list<QString> keys)
{
    for (const QString& key : keys) {
        const ErrorCodeString err = check(jsonObj, key);
        if (err.errorCode != 0)
            return err;
    }
    return ErrorCodeString();
}

ErrorCodeString I_JsonClient::checkKeys(const QJsonObject& jsonObj, std::initializer_list<KeyCheck> keys)
{
    for (const KeyCheck& key : keys) {
        const ErrorCodeString err = key.second(jsonObj, QLatin1String(key.first));
        if (err.errorCode != 0)
            return err;
    }
    return ErrorCodeString();
}

qint32 I_JsonClient::readInteger(const QJsonObject& jsonObj, const QString& key)
{
    const QJsonValue value = jsonObj.value(key);
    return JsonConvert::isInt32(value) ? static_cast<qint32>(value.toDouble()) : 0;
}

// ---- dispatch ---------------------------------------------------------------

bool I_JsonClient::uniqueParsePacket(const QJsonObject&, const QString&) { return false; }
bool I_JsonClient::uniqueParseRunCommand(const QJsonObject&, const QString&) { return false; }
bool I_JsonClient::uniqueParseWaitStateCommand(const QJsonObject&, const QString&) { return false; }
bool I_JsonClient::uniqueParseGetCommand(const QJsonObject&, const QString&) { return false; }
bool I_JsonClient::uniqueParseSetCommand(const QJsonObject&, const QString&) { return false; }
bool I_JsonClient::uniqueParseDBCommand(const QJsonObject&, const QString&) { return false; }
bool I_JsonClient::uniqueParseMiscCommand(const QJsonObject&, const QString&) { return false; }
bool I_JsonClient::uniqueParseElevatedCommand(const QJsonObject&, const QString&) { return false; }

// ---- forwarding operations --------------------------------------------------

void I_JsonClient::refuseAsUnknownType(const QString& uuid)
{
    respond(ErrorCodeString(ERR_JSON_UNKNWON_TYPE, unknownType), uuid);
}

I_JsonClient::Operation I_JsonClient::forwardStatus(void (I_JsonClient::*signal)(eLambda))
{
    return [signal](I_JsonClient* client, const QJsonObject&, const QString& uuid) {
        if (client->refusedWithoutReceiver(signal, uuid))
            return;
        (client->*signal)(client->statusReply(uuid));
    };
}

template <typename T>
I_JsonClient::Operation I_JsonClient::forwardResponse(FieldCheck check, void (I_JsonClient::*signal)(T, eLambda))
{
    return [check, signal](I_JsonClient* client, const QJsonObject& jsonObj, const QString& uuid) {
        const ErrorCodeString err = check(jsonObj, keyResponse);
        if (err.errorCode != 0)
            return client->respond(err, uuid);
        if (client->refusedWithoutReceiver(signal, uuid))
            return;
        T value{};
        fromQJsonVal(jsonObj.value(keyResponse), value);
        (client->*signal)(value, client->statusReply(uuid));
    };
}

template <typename R>
I_JsonClient::Operation I_JsonClient::forwardRecord(const QString& key, void (I_JsonClient::*signal)(R, eLambda))
{
    return [key, signal](I_JsonClient* client, const QJsonObject& jsonObj, const QString& uuid) {
        const ErrorCodeString err = isObject(jsonObj, key);
        if (err.errorCode != 0)
            return client->respond(err, uuid);
        const R record(jsonObj.value(key));
        const ErrorCodeString refused = JsonReadBudget::refusal();
        if (refused.errorCode != 0)
            return client->respond(refused, uuid);
        if (client->refusedWithoutReceiver(signal, uuid))
            return;
        (client->*signal)(record, client->statusReply(uuid));
    };
}

template <typename T>
I_JsonClient::Operation I_JsonClient::forwardQuery(const QString& replyKey,
                                                   void (I_JsonClient::*signal)(std::function<void(T)>))
{
    return [replyKey, signal](I_JsonClient* client, const QJsonObject&, const QString& uuid) {
        if (client->refusedWithoutReceiver(signal, uuid))
            return;
        (client->*signal)(client->valueReply<T>(replyKey, uuid));
    };
}

template <typename T>
I_JsonClient::Operation I_JsonClient::forwardSharedQuery(const QString& replyKey,
                                                         void (I_JsonClient::*signal)(std::function<void(T)>))
{
    return [replyKey, signal](I_JsonClient* client, const QJsonObject&, const QString& uuid) {
        if (client->refusedWithoutReceiver(signal, uuid))
            return;
        (client->*signal)(client->sharedValueReply<T>(replyKey, uuid));
    };
}

template <typename T>
I_JsonClient::Operation I_JsonClient::forwardChannelQuery(const QString& channelKey, const QString& replyKey,
                                                          void (I_JsonClient::*signal)(uint8_t,
                                                                                       std::function<void(T)>))
{
    return [channelKey, replyKey, signal](I_JsonClient* client, const QJsonObject& jsonObj, const QString& uuid) {
        if (client->refusedWithoutReceiver(signal, uuid))
            return;
        const auto channel = static_cast<uint8_t>(readInteger(jsonObj, channelKey));
        (client->*signal)(channel, client->valueReply<T>(replyKey, uuid));
    };
}

template <typename R>
I_JsonClient::Operation I_JsonClient::forwardRecord(const QString& key,
                                                    void (I_JsonClient::*signal)(R, bool, eLambda))
{
    return [key, signal](I_JsonClient* client, const QJsonObject& jsonObj, const QString& uuid) {
        const ErrorCodeString err = isObject(jsonObj, key);
        if (err.errorCode != 0)
            return client->respond(err, uuid);
        const R record(jsonObj.value(key));
        const ErrorCodeString refused = JsonReadBudget::refusal();
        if (refused.errorCode != 0)
            return client->respond(refused, uuid);
        if (client->refusedWithoutReceiver(signal, uuid))
            return;
        (client->*signal)(record, true, client->statusReply(uuid));
    };
}

template <typename T>
I_JsonClient::Operation I_JsonClient::notifyWith(FieldCheck check, const QString& key,
                                                 void (I_JsonClient::*signal)(T))
{
    return [check, key, signal](I_JsonClient* client, const QJsonObject& jsonObj, const QString& uuid) {
        const ErrorCodeString err = check(jsonObj, key);
        if (err.errorCode != 0)
            return client->respond(err, uuid);
        T value{};
        fromQJsonVal(jsonObj.value(key), value);
        (client->*signal)(value);
        client->respond(ErrorCodeString(), uuid);
    };
}

I_JsonClient::Operation I_JsonClient::notify(void (I_JsonClient::*signal)())
{
    return [signal](I_JsonClient* client, const QJsonObject&, const QString& uuid) {
        (client->*signal)();
        client->respond(ErrorCodeString(), uuid);
    };
}

const QHash<QString, I_JsonClient::CommandFamily>& I_JsonClient::commandFamilies()
{
    static const QHash<QString, CommandFamily> families = [] {
        const CommandFamily elevated{keyType, unknownType, false, true, &I_JsonClient::uniqueParseElevatedCommand,
                                     elevatedOperations()};
        return QHash<QString, CommandFamily>{
            {QStringLiteral("run"),
             {QStringLiteral("mode"), QStringLiteral("Unknown mode"), false, false,
              &I_JsonClient::uniqueParseRunCommand, runOperations()}},
            {QStringLiteral("waitState"),
             {keyType, unknownType, false, false, &I_JsonClient::uniqueParseWaitStateCommand,
              waitStateOperations()}},
            {QStringLiteral("get"),
             {keyType, unknownType, false, false, &I_JsonClient::uniqueParseGetCommand, getOperations()}},
            {QStringLiteral("set"),
             {keyType, unknownType, false, false, &I_JsonClient::uniqueParseSetCommand, setOperations()}},
            {QStringLiteral("misc"),
             {keyType, unknownType, false, false, &I_JsonClient::uniqueParseMiscCommand, miscOperations()}},
            {QStringLiteral("database"),
             {keyType, unknownType, true, false, &I_JsonClient::uniqueParseDBCommand, databaseOperations()}},
            {QStringLiteral("elevated"), elevated},
            {QStringLiteral("elevatedCommand"), elevated},
        };
    }();
    return families;
}

QHash<QString, I_JsonClient::Operation> I_JsonClient::runOperations()
{
    const Operation idle = forwardStatus(&I_JsonClient::gotoIdleModeReq);
    const Operation sequence = forwardRecord(QStringLiteral("sequence"), &I_JsonClient::gotoSequenceModeReq);
    return {
        {QStringLiteral("idleMode"), idle},
        {QStringLiteral("idle"), idle},
        {QStringLiteral("sequenceMode"), sequence},
        {QStringLiteral("sequence"), sequence},
        {QStringLiteral("cancelSequence"), &I_JsonClient::cancelSequenceCommand},
        {QStringLiteral("skipTest"), forwardStatus(&I_JsonClient::skipCurrentTestReq)},
        {QStringLiteral("redoTest"), &I_JsonClient::redoTestCommand},
    };
}

QHash<QString, I_JsonClient::Operation> I_JsonClient::waitStateOperations()
{
    QHash<QString, Operation> operations{{QStringLiteral("continue"), forwardStatus(&I_JsonClient::continuePressed)}};
    // Each prompt answer is accepted under two names: "bool" and "boolReply".
    const QHash<QString, Operation> answers{
        {QStringLiteral("info"), forwardStatus(&I_JsonClient::infoReply)},
        {QStringLiteral("error"), forwardStatus(&I_JsonClient::errorReply)},
        {QStringLiteral("bool"), forwardResponse(&I_JsonClient::isBool, &I_JsonClient::boolResponse)},
        {QStringLiteral("int"), forwardResponse(&I_JsonClient::isInteger, &I_JsonClient::intResponse)},
        {QStringLiteral("double"), forwardResponse(&I_JsonClient::isDouble, &I_JsonClient::doubleResponse)},
        {QStringLiteral("string"), forwardResponse(&I_JsonClient::isString, &I_JsonClient::stringResponse)},
    };
    for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer) {
        operations.insert(answer.key(), answer.value());
        operations.insert(answer.key() + QStringLiteral("Reply"), answer.value());
    }
    return operations;
}

QHash<QString, I_JsonClient::Operation> I_JsonClient::getOperations()
{
    return {
        {QStringLiteral("softwareRev"), &I_JsonClient::getSoftwareRevCommand},
        {QStringLiteral("softwareName"), &I_JsonClient::getSoftwareNameCommand},
        {QStringLiteral("database"), &I_JsonClient::getDatabaseCommand},
        {QStringLiteral("logFile"), &I_JsonClient::getLogFileCommand},
        {QStringLiteral("logFileNames"), &I_JsonClient::getLogFileNamesCommand},
    };
}

QHash<QString, I_JsonClient::Operation> I_JsonClient::setOperations()
{
    return {
        {QStringLiteral("dateTime"), &I_JsonClient::setDateTimeCommand},
        {QStringLiteral("saveTestResults"), forwardStatus(&I_JsonClient::saveTestResultsReq)},
        {QStringLiteral("database"), &I_JsonClient::setDatabaseCommand},
    };
}

QHash<QString, I_JsonClient::Operation> I_JsonClient::miscOperations()
{
    return {
        {QStringLiteral("beep"), notify(&I_JsonClient::beepReq)},
        {QStringLiteral("identify"), notify(&I_JsonClient::identifyUnitReq)},
    };
}

QHash<QString, I_JsonClient::Operation> I_JsonClient::databaseOperations()
{
    return {
        {QStringLiteral("getKeys"), &I_JsonClient::getKeysCommand},
        {QStringLiteral("getRecords"), &I_JsonClient::getRecordsCommand},
        {QStringLiteral("saveRecords"), &I_JsonClient::saveRecordsCommand},
        {QStringLiteral("deleteRecords"), &I_JsonClient::deleteRecordsCommand},
    };
}

QHash<QString, I_JsonClient::Operation> I_JsonClient::elevatedOperations()
{
    const QString powPair = QStringLiteral("powPair");
    const QString chan = QStringLiteral("chan");
    return {
        {QStringLiteral("gotoExternalCalMode"), forwardStatus(&I_JsonClient::gotoExternalCalModeReq)},
        {QStringLiteral("takeScreenShot"), forwardQuery(QStringLiteral("pixmap"), &I_JsonClient::captureScreenShotReq)},
        {QStringLiteral("showInfoMsg"),
         notifyWith(&I_JsonClient::isString, QStringLiteral("message"), &I_JsonClient::showRemotePopupReq)},
        {QStringLiteral("remoteKeyPress"), &I_JsonClient::remoteKeyPressCommand},
        {QStringLiteral("remoteMouseReq"), &I_JsonClient::remoteMouseCommand},
        {QStringLiteral("linuxCommand"), &I_JsonClient::linuxCommand},
        {QStringLiteral("setAdcEnabled"),
         notifyWith(&I_JsonClient::isBool, QStringLiteral("enabled"), &I_JsonClient::setAdcEnabled)},
        // Started at once, and saved to its file: the flag of each signal is true.
        {QStringLiteral("setAndStartAcquire"),
         forwardRecord(QStringLiteral("acquire"), &I_JsonClient::setAndStartAcquire)},
        {QStringLiteral("setStdOutPulse"),
         forwardRecord(QStringLiteral("stdOutPulseParam"), &I_JsonClient::setStdOutPulse)},
        {QStringLiteral("stopAcquire"), notify(&I_JsonClient::stopAcquire)},
        {QStringLiteral("getStatus"), forwardQuery(QStringLiteral("status"), &I_JsonClient::getStatus)},
        {QStringLiteral("setCalibration"),
         forwardRecord(QStringLiteral("calibration"), &I_JsonClient::setCalibration)},
        {QStringLiteral("getCalibration"), forwardQuery(QStringLiteral("calibration"), &I_JsonClient::getCalibration)},
        {QStringLiteral("getTdInstPower"),
         forwardChannelQuery(powPair, QStringLiteral("tdPower"), &I_JsonClient::getTdInstPower)},
        {QStringLiteral("getFdInstPower"),
         forwardChannelQuery(powPair, QStringLiteral("fdPower"), &I_JsonClient::getFdInstPower)},
        // Polled by every client as the engine makes them: one text per result.
        {QStringLiteral("getTdResults"),
         forwardSharedQuery(QStringLiteral("tdResults"), &I_JsonClient::getTdResults)},
        {QStringLiteral("getFdResults"),
         forwardSharedQuery(QStringLiteral("fdResults"), &I_JsonClient::getFdResults)},
        {QStringLiteral("getRawData"), forwardChannelQuery(chan, QStringLiteral("rawData"), &I_JsonClient::getRawData)},
        {QStringLiteral("getEngData"),
         forwardChannelQuery(chan, QStringLiteral("engData"), &I_JsonClient::getChannelData)},
        {QStringLiteral("getVectorData"), &I_JsonClient::getVectorDataCommand},
        {QStringLiteral("setManualPulse"), &I_JsonClient::setManualPulseCommand},
        {QStringLiteral("setAdcConfigurationManually"), &I_JsonClient::setAdcConfigurationCommand},
        {QStringLiteral("setMcDeviceSerialPartNum"), &I_JsonClient::setDeviceNumbersCommand},
        {QStringLiteral("customSerialBpp"), &I_JsonClient::customSerialBppCommand},
        {QStringLiteral("softwareUpdate"), &I_JsonClient::softwareUpdateCommand},
    };
}

void I_JsonClient::parsePacket(const QJsonObject& jsonObj)
{
    QString uuid;
    const ErrorCodeString uuidCheck = JsonEnvelope::checkUuid(jsonObj, &uuid);
    if (uuidCheck.errorCode != 0)
        return respond(uuidCheck, QString());

    const ErrorCodeString commandCheck = isString(jsonObj, keyCommand);
    if (commandCheck.errorCode != 0)
        return respond(commandCheck, uuid);
    if (uniqueParsePacket(jsonObj, uuid))
        return;

    const QString command = jsonObj.value(keyCommand).toString();
    if (command == QLatin1String("handshake"))
        return parseHandShakeCommand(jsonObj, uuid);
    if (command == QLatin1String("elevateAccess"))
        return parseElevateAccessCommand(jsonObj, uuid);
    if (command == QLatin1String("waveforms") && !waveformFolder.isEmpty())
        return waveformsCommand(jsonObj, uuid);
    const auto family = commandFamilies().constFind(command);
    // Without elevated access the elevated family looks like no family at all.
    if (family == commandFamilies().cend() || (family->needsElevatedAccess && !hasElevatedAccess))
        return respond(ErrorCodeString(ERR_JSON_UNKNOWN_COMMAND, QStringLiteral("Unsupported JSON command")), uuid);
    parseFamilyCommand(*family, jsonObj, uuid);
}

void I_JsonClient::parseFamilyCommand(const CommandFamily& family, const QJsonObject& jsonObj, const QString& uuid)
{
    ErrorCodeString check = isString(jsonObj, family.selectorKey);
    if (check.errorCode == 0 && family.checksTable)
        check = isString(jsonObj, QStringLiteral("table"));
    if (check.errorCode != 0)
        return respond(check, uuid);
    if ((this->*family.hook)(jsonObj, uuid))
        return;
    const auto operation = family.operations.constFind(jsonObj.value(family.selectorKey).toString());
    if (operation == family.operations.cend())
        return respond(ErrorCodeString(ERR_JSON_UNKNWON_TYPE, family.unknownSelector), uuid);
    operation.value()(this, jsonObj, uuid);
}

// ---- handshake and elevated access -----------------------------------------

void I_JsonClient::parseHandShakeCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString check = isString(jsonObj, keyData);
    if (check.errorCode != 0)
        return respond(check, uuid);
    const QString data = jsonObj.value(keyData).toString();
    // Both compared every time, so the time taken tells nothing either.
    const bool first = HandshakeDigest::equals(data, handshakeHash);
    const bool second = HandshakeDigest::equals(data, handshakeHash2);
    if (first || second)
        return respond(ErrorCodeString(), uuid);
    refuseDigest(uuid);
}

void I_JsonClient::parseElevateAccessCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString check = isString(jsonObj, keyType);
    if (check.errorCode != 0)
        return respond(check, uuid);
    const QString selector = jsonObj.value(keyType).toString();
    if (selector == QLatin1String("start"))
        return startElevatedAccess(uuid);
    if (selector == QLatin1String("response") && !elevatedHash.isEmpty())
        return answerElevatedAccess(jsonObj, uuid);
    respond(ErrorCodeString(ERR_JSON_UNKNWON_TYPE, unknownType), uuid);
}

void I_JsonClient::startElevatedAccess(const QString& uuid)
{
    QRandomGenerator* random = QRandomGenerator::system();
    QString challenge;
    challenge.reserve(challengeLength);
    for (int i = 0; i < challengeLength; ++i)
        challenge.append(QLatin1Char(challengeAlphabet[random->bounded(int(sizeof(challengeAlphabet) - 1))]));

    elevatedHash = HandshakeDigest::elevatedAccess(uuid, socket->peerAddress().toString(), challenge,
                                                   socket->localAddress().toString());
    challengeAnswered = false;
    respond(keyData, challenge, uuid);
}

void I_JsonClient::answerElevatedAccess(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString check = isString(jsonObj, keyData);
    if (check.errorCode != 0)
        return respond(check, uuid);
    // One response per challenge: a replayed or second guess finds it spent.
    const bool fresh = !challengeAnswered;
    challengeAnswered = true;
    if (HandshakeDigest::equals(jsonObj.value(keyData).toString(), elevatedHash) && fresh) {
        hasElevatedAccess = true;
        return respond(ErrorCodeString(), uuid);
    }
    refuseDigest(uuid);
}

void I_JsonClient::refuseDigest(const QString& uuid)
{
    digestPause = true;
    QTimer::singleShot(settings.failedResponseDelayMs, this, [this, uuid] {
        digestPause = false;
        respond(ErrorCodeString(ERR_BAD_DATA, badData), uuid);
        resume();
    });
}

// ---- chunked transfers ------------------------------------------------------

void I_JsonClient::uploadFileOperation(const QJsonObject& jsonObj, const QString& uuid, const QString& fileName,
                                       const ByteArrayRefLambda& uploadFileCallback)
{
    const ErrorCodeString check = isInteger(jsonObj, keyChunkNumber);
    if (check.errorCode != 0)
        return respond(check, uuid);
    const qint32 chunkNumber = readInteger(jsonObj, keyChunkNumber);
    upload.restartTimer();
    if (chunkNumber == 1) {
        const quint64 repliesBefore = repliesSent;
        QByteArray& cache = upload.begin(fileName);
        if (uploadFileCallback)
            uploadFileCallback(cache);
        if (repliesSent != repliesBefore)
            return;
    }
    QByteArray data;
    const ErrorCodeString err = upload.chunk(chunkNumber, fileName, &data);
    if (err.errorCode != 0)
        return respond(err, uuid);
    respond(QJsonObject{{keyUuid, uuid},
                        {keyChunkNumber, chunkNumber},
                        {keyTotalChunks, upload.totalChunks()},
                        {keyData, QString::fromLatin1(data.toBase64())},
                        {keyErrorCode, 0},
                        {keyErrorString, QString()}});
}

void I_JsonClient::downloadFileOperation(const QJsonObject& jsonObj, const QString& uuid, const QString& fileName,
                                         const ByteArrayLambda& downloadFileCallback)
{
    for (const ErrorCodeString& check : {isString(jsonObj, keyData), isInteger(jsonObj, keyChunkNumber),
                                         isInteger(jsonObj, keyTotalChunks)}) {
        if (check.errorCode != 0)
            return respond(check, uuid);
    }
    const QByteArray bytes = QByteArray::fromBase64(jsonObj.value(keyData).toString().toLatin1());
    // A first chunk starts the file afresh.
    const qint32 chunkNumber = readInteger(jsonObj, keyChunkNumber);
    if (!holdFile((chunkNumber == 1 ? 0 : download.file().size()) + bytes.size()))
        return respond(busyHolding(), uuid);
    ErrorCodeString err;
    switch (download.take(fileName, chunkNumber, readInteger(jsonObj, keyTotalChunks), bytes, &err)) {
    case ChunkedDownload::Refused:
        return respond(err, uuid);
    case ChunkedDownload::TooLarge:
        return dropPeer(err, uuid);
    case ChunkedDownload::Stored:
        return respond(ErrorCodeString(), uuid);
    case ChunkedDownload::Complete:
        if (downloadFileCallback)
            downloadFileCallback(download.file());
        return;
    }
}

// ---- run ------------------------------------------------------------------

void I_JsonClient::cancelSequenceCommand(const QJsonObject&, const QString& uuid)
{
    if (refusedWithoutReceiver(&I_JsonClient::cancelSequenceReq, uuid))
        return;
    emit cancelSequenceReq(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), statusReply(uuid));
}

void I_JsonClient::redoTestCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyIndex = QStringLiteral("index");
    const QString keyIteration = QStringLiteral("iteration");
    const QString keyRedoMode = QStringLiteral("redoMode");
    const QString keyPhase = QStringLiteral("phase");
    const ErrorCodeString checked = checkAll(&I_JsonClient::isInteger, jsonObj, {keyIndex, keyIteration});
    if (checked.errorCode != 0)
        return respond(checked, uuid);
    qint32 redoMode = 1;
    uint8_t phase = 0;
    if (jsonObj.contains(keyRedoMode)) {
        ErrorCodeString check = isInteger(jsonObj, keyRedoMode);
        redoMode = readInteger(jsonObj, keyRedoMode);
        // Only redo mode 0 is given a phase.
        if (check.errorCode == 0 && redoMode == 0)
            check = isInteger(jsonObj, keyPhase);
        if (check.errorCode != 0)
            return respond(check, uuid);
        if (redoMode == 0)
            phase = static_cast<uint8_t>(readInteger(jsonObj, keyPhase));
    }
    if (refusedWithoutReceiver(&I_JsonClient::redoTestReq, uuid))
        return;
    emit redoTestReq(readInteger(jsonObj, keyIndex), readInteger(jsonObj, keyIteration), redoMode, phase,
                     statusReply(uuid));
}

// ---- get --------------------------------------------------------------------

void I_JsonClient::getSoftwareRevCommand(const QJsonObject&, const QString& uuid)
{
    respond(QStringLiteral("softwareRev"), getSoftwareRev().toString(), uuid);
}

void I_JsonClient::getSoftwareNameCommand(const QJsonObject&, const QString& uuid)
{
    respond(QStringLiteral("softwareName"), getSoftwareName(), uuid);
}

void I_JsonClient::getDatabaseCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    uploadFileOperation(jsonObj, uuid, transferDatabase, [this, uuid](QByteArray& content) {
        content = db.readDatabaseBinary();
        // No database has no bytes: an unreadable file is a failure, not an
        // empty transfer.
        if (content.isEmpty())
            respond(ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open database")), uuid);
    });
}

void I_JsonClient::getLogFileCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyFilename = QStringLiteral("filename");
    const ErrorCodeString check = isString(jsonObj, keyFilename);
    if (check.errorCode != 0)
        return respond(check, uuid);
    const QString folder = MessageLogger::getDir().absolutePath();
    const QString name = jsonObj.value(keyFilename).toString();
    // A name that is no plain entry of the folder names no log file, and
    // before the log folder is set up there is none to name.
    const QString path = MessageLogger::hasDir() ? SafeFileName::resolveUnder(folder, name) : QString();
    const QString transferName = folder + QLatin1Char('/') + name;
    uploadFileOperation(jsonObj, uuid, transferName, [this, path, uuid](QByteArray& content) {
        QFile file(path);
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return respond(ErrorCodeString(ERR_FILE_NOT_FOUND, QStringLiteral("Unknown log file")), uuid);
        if (!file.open(QIODevice::ReadOnly))
            return respond(ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open log file")), uuid);
        content = file.readAll();
    });
}

void I_JsonClient::getLogFileNamesCommand(const QJsonObject&, const QString& uuid)
{
    // Links are left out: getLogFile would not hand out what they lead to.
    // Before the log folder is set up, the working directory is no log folder.
    const QStringList names = MessageLogger::hasDir()
                                  ? MessageLogger::getDir().entryList(QDir::Files | QDir::NoSymLinks, QDir::Time)
                                  : QStringList();
    if (names.isEmpty())
        return respond(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Cannot find log files.")), uuid);
    respond(QStringLiteral("logFileNames"), QJsonArray::fromStringList(names), uuid);
}

// ---- set --------------------------------------------------------------------

void I_JsonClient::setDateTimeCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyDateTime = QStringLiteral("dateTime");
    const QString keyTimeZone = QStringLiteral("timeZone");
    const ErrorCodeString check = checkAll(&I_JsonClient::isString, jsonObj, {keyDateTime, keyTimeZone});
    if (check.errorCode != 0)
        return respond(check, uuid);
    // UTC text, as every date-time of the protocol, so the unit sets the
    // instant the client meant whatever zone either side is in. Text that
    // does not fit gives an invalid date-time, which the core refuses.
    QDateTime dateTime;
    fromQJsonVal(jsonObj.value(keyDateTime), dateTime);
    if (refusedWithoutReceiver(&I_JsonClient::setDateTimeReq, uuid))
        return;
    emit setDateTimeReq(dateTime, jsonObj.value(keyTimeZone).toString(), statusReply(uuid));
}

void I_JsonClient::setDatabaseCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    if (!canDbSync())
        return respond(
            ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("Cannot upload a new database while unit is busy")), uuid);
    downloadFileOperation(jsonObj, uuid, transferDatabase, [this, uuid](const QByteArray& file) {
        const ErrorCodeString replaced = db.setDatabaseBinary(file);
        respond(replaced, uuid);
        // A refused file left the live one as it was: nothing to flush or announce.
        if (replaced.errorCode != 0)
            return;
        qInfo().noquote() << Q_FUNC_INFO << "Saving new DB and running \"sync\" command asynchronously";
        ComplexSystemCommand::runAppAsync(QStringLiteral("sync"), {});
        emit databaseUpdated();
    });
}

// ---- database ---------------------------------------------------------------

void I_JsonClient::getKeysCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString table = jsonObj.value(keyTable).toString();
    ErrorCodeString err = db.openDB();
    // Only a keyed table of the program's own catalogue, spelt as there, that
    // the file holds; the name is never put into SQL text from the request.
    if (err.errorCode == 0
        && (DbCatalogue::tableName(table) != table || !DbCatalogue::isKeyed(table)
            || !db.getAllTableNames().contains(table)))
        err = unknownTable();
    if (err.errorCode != 0)
        return respond(err, uuid);
    respond(keyKeys, toQJsonValue(db.getAllKeys(table)), uuid);
}

const JsonDbTable* I_JsonClient::requestedTable(const QJsonObject& jsonObj, const QString& arrayKey,
                                                const QString& uuid)
{
    ErrorCodeString err = isArray(jsonObj, arrayKey);
    if (err.errorCode == 0 && jsonObj.value(arrayKey).toArray().size() > settings.maxDbRecords)
        err = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Bad data: \"%1\" holds more than %2 entries")
                                                .arg(arrayKey)
                                                .arg(settings.maxDbRecords));
    const JsonDbTable* table = err.errorCode == 0 ? JsonDbTable::find(jsonObj.value(keyTable).toString()) : nullptr;
    if (err.errorCode == 0 && !table)
        err = unknownTable();
    if (err.errorCode == 0)
        err = db.openDB();
    if (err.errorCode == 0)
        return table;
    respond(err, uuid);
    return nullptr;
}

void I_JsonClient::getRecordsCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const JsonDbTable* table = requestedTable(jsonObj, keyKeys, uuid);
    if (!table)
        return;
    QJsonArray records;
    for (const qint64 key : requestedKeys(jsonObj)) {
        const QJsonValue record = table->read(db, key);
        if (record.isUndefined())
            return respond(recordNotFound(key), uuid);
        records.append(record);
    }
    respond(keyRecords, records, uuid);
}

void I_JsonClient::saveRecordsCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const JsonDbTable* table = requestedTable(jsonObj, keyRecords, uuid);
    if (!table)
        return;
    const ErrorCodeString saved = table->save(db, jsonObj.value(keyRecords));
    if (saved.errorCode == 0)
        emit databaseUpdated();
    respond(saved, uuid);
}

void I_JsonClient::deleteRecordsCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const JsonDbTable* table = requestedTable(jsonObj, keyKeys, uuid);
    if (!table)
        return;
    const QVector<qint64> keys = requestedKeys(jsonObj);
    // Deleting what is not there is no success: every key must name a row
    // before any is deleted.
    for (const qint64 key : keys) {
        if (db.getAllKeys(table->name, QStringLiteral("recordKey"), QString::number(key)).isEmpty())
            return respond(recordNotFound(key), uuid);
    }
    ErrorCodeString err;
    int deleted = 0;
    for (const qint64 key : keys) {
        err = table->remove(db, key);
        if (err.errorCode != 0)
            break;
        ++deleted;
    }
    if (deleted > 0)
        emit databaseUpdated();
    respond(err, uuid);
}

// ---- elevated ---------------------------------------------------------------

void I_JsonClient::remoteKeyPressCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyKey = QStringLiteral("key");
    const ErrorCodeString check = isInteger(jsonObj, keyKey);
    if (check.errorCode != 0)
        return respond(check, uuid);
    emit remoteKeyPressReq(readInteger(jsonObj, keyKey), readInteger(jsonObj, QStringLiteral("modifiers")),
                           jsonObj.value(QStringLiteral("text")).toString());
    respond(ErrorCodeString(), uuid);
}

void I_JsonClient::remoteMouseCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    emit remoteMouseReq(readInteger(jsonObj, QStringLiteral("locX")), readInteger(jsonObj, QStringLiteral("locY")),
                        static_cast<Qt::MouseButton>(readInteger(jsonObj, QStringLiteral("button"))),
                        static_cast<QEvent::Type>(readInteger(jsonObj, QStringLiteral("event"))));
    respond(ErrorCodeString(), uuid);
}

void I_JsonClient::linuxCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyLinuxCommand = QStringLiteral("linuxCommand");
    const ErrorCodeString check = isString(jsonObj, keyLinuxCommand);
    if (check.errorCode != 0)
        return respond(check, uuid);
    // Running the peer's own command line is the purpose of this request,
    // which only a connection with elevated access reaches; it goes to
    // "sh -c" as one argument, and the reply carries the command's own exit
    // status. The connection's thread waits for it.
    int exitStatus = 0;
    QByteArray output = ComplexSystemCommand::executeShell(jsonObj.value(keyLinuxCommand).toString(), &exitStatus);
    const int zero = output.indexOf('\0');
    if (zero >= 0)
        output.truncate(zero);
    const ErrorCodeString err = exitStatus == -1
                                    ? ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to run the command"))
                                    : ErrorCodeString();
    QJsonObject reply = statusFrame(err, uuid);
    reply.insert(QStringLiteral("response"), QString::fromLatin1(output));
    reply.insert(QStringLiteral("retVal"), exitStatus);
    respond(reply);
}

void I_JsonClient::getVectorDataCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const auto powPair = static_cast<uint8_t>(readInteger(jsonObj, QStringLiteral("powPair")));
    const uint8_t vOrI = readInteger(jsonObj, QStringLiteral("vOrI")) != 0 ? 1 : 0;
    if (refusedWithoutReceiver(&I_JsonClient::getVectorData, uuid))
        return;
    emit getVectorData(powPair, vOrI, valueReply<QVector<double>>(QStringLiteral("vecData"), uuid));
}

// ---- special waveform files -------------------------------------------------

void I_JsonClient::waveformsCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyName = QStringLiteral("waveformName");
    const QString keyWaveform = QStringLiteral("waveform");
    ErrorCodeString check = isString(jsonObj, keyType);
    if (check.errorCode != 0)
        return respond(check, uuid);
    const QString type = jsonObj.value(keyType).toString();
    const WaveformFileFolder folder(waveformFolder);
    if (type == QLatin1String("getNames"))
        return respond(QStringLiteral("fileNames"), QJsonArray::fromStringList(folder.names()), uuid);
    if (type == QLatin1String("read")) {
        check = isString(jsonObj, keyName);
        QString text;
        if (check.errorCode == 0)
            check = folder.read(jsonObj.value(keyName).toString(), &text);
        if (check.errorCode != 0)
            return respond(check, uuid);
        return respond(keyWaveform, text, uuid);
    }
    if (type != QLatin1String("write"))
        return refuseAsUnknownType(uuid);
    check = checkAll(&I_JsonClient::isString, jsonObj, {keyName, keyWaveform});
    const QString name = jsonObj.value(keyName).toString();
    // Never a path out of the folder: such a name does not exist in it.
    if (check.errorCode == 0 && !WaveformFileFolder::isPlainFileName(name))
        check = WaveformFileFolder::absent(name);
    if (check.errorCode != 0)
        return respond(check, uuid);
    if (refusedWithoutReceiver(&I_JsonClient::saveWaveformFileReq, uuid))
        return;
    emit saveWaveformFileReq(name, jsonObj.value(keyWaveform).toString().toUtf8(), statusReply(uuid));
}

// ---- the engine's converters and the boards on the bus ----------------------

void I_JsonClient::setManualPulseCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refusedWithoutReceiver(&I_JsonClient::setManaulPulse, uuid))
        return;
    const QString keyEnabled = QStringLiteral("enabled");
    const ErrorCodeString check = isBool(jsonObj, keyEnabled);
    if (check.errorCode != 0)
        return respond(check, uuid);
    emit setManaulPulse(jsonObj.value(keyEnabled).toBool(), statusReply(uuid));
}

void I_JsonClient::setAdcConfigurationCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refusedWithoutReceiver(&I_JsonClient::manuallyConfigureAdcs, uuid))
        return;
    // The engine writes them as they come and stays in manual mode until the
    // program restarts: a key left out, or a code the converters do not
    // have, would stop the sampling for good.
    using Adc = AD7768_Adc;
    JsonRequestKeys keys(jsonObj);
    const qint32 fclkDiv = keys.integer(QStringLiteral("fclkDiv"), 0, 255);
    const qint32 powMode =
        keys.oneOf(QStringLiteral("powMode"), {Adc::LOW_POWER_MODE, Adc::MED_POWER_MODE, Adc::FST_POWER_MODE});
    const qint32 mclkDiv = keys.integer(QStringLiteral("mclkDiv"), Adc::DCLK_MCLK_DIV_8, Adc::DCLK_MCLK_DIV_1);
    const qint32 decRate = keys.integer(QStringLiteral("decRate"), Adc::DECIMATION_32, Adc::DECIMATION_1024);
    if (keys.refused())
        return respond(keys.refusal(), uuid);
    emit manuallyConfigureAdcs(uint8_t(fclkDiv), uint8_t(powMode), uint8_t(mclkDiv), uint8_t(decRate),
                               statusReply(uuid));
}

ErrorCodeString I_JsonClient::checkBytes(const QJsonObject& jsonObj, std::initializer_list<QString> keys)
{
    for (const QString& key : keys) {
        const qint32 value = readInteger(jsonObj, key);
        if (value < 0 || value > 255)
            return JsonRequestKeys::invalid(key);
    }
    return ErrorCodeString();
}

void I_JsonClient::setDeviceNumbersCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyAddr = QStringLiteral("addr");
    const QString keyPartNum = QStringLiteral("partNum");
    const QString keySerialNum = QStringLiteral("serialNum");
    if (!boardBus)
        return refuseAsUnknownType(uuid);
    ErrorCodeString check = isInteger(jsonObj, keyAddr);
    if (check.errorCode == 0)
        check = checkAll(&I_JsonClient::isString, jsonObj, {keyPartNum, keySerialNum});
    if (check.errorCode == 0)
        check = checkBytes(jsonObj, {keyAddr});
    if (check.errorCode != 0)
        return respond(check, uuid);
    if (refusedWithoutReceiver(&I_JsonClient::setMcDeviceSerialPartNumberReq, uuid))
        return;
    emit setMcDeviceSerialPartNumberReq(uint8_t(readInteger(jsonObj, keyAddr)),
                                        PartNumber(jsonObj.value(keyPartNum).toString()),
                                        SerialNumber(jsonObj.value(keySerialNum).toString()), statusReply(uuid));
}

QJsonObject I_JsonClient::packetFrame(const ErrorCodeString& err, const QByteArray& body, const QString& uuid)
{
    QJsonObject frame = statusFrame(err, uuid);
    frame.insert(keyResponse, QString::fromLatin1(body.toBase64()));
    return frame;
}

void I_JsonClient::customSerialBppCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyPayload = QStringLiteral("payload");
    const QString keyExpected = QStringLiteral("expectedLenReturnBody");
    const QString keyTimeout = QStringLiteral("timeout");
    const QString addr = QStringLiteral("addr"), cmd0 = QStringLiteral("cmd0"), cmd1 = QStringLiteral("cmd1");
    if (!boardBus)
        return refuseAsUnknownType(uuid);
    ErrorCodeString check = checkAll(&I_JsonClient::isInteger, jsonObj, {addr, cmd0, cmd1});
    if (check.errorCode == 0)
        check = isString(jsonObj, keyPayload);
    if (check.errorCode == 0)
        check = checkAll(&I_JsonClient::isInteger, jsonObj, {keyExpected, keyTimeout});
    if (check.errorCode != 0)
        return respond(check, uuid);
    // Every number comes from the peer: each is bounded before it is used.
    const qint32 expected = readInteger(jsonObj, keyExpected);
    const qint32 timeout = readInteger(jsonObj, keyTimeout);
    const QString encoded = jsonObj.value(keyPayload).toString();
    // Base64 is four characters for three bytes: a longer text cannot hold a body within the limit.
    const bool tooLong = encoded.size() > (maxCustomBodyBytes + 2) / 3 * 4;
    const QByteArray::FromBase64Result payload =
        tooLong ? QByteArray::FromBase64Result()
                : QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto outOfRange = [](const QString& key, int low, int high) {
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("\"%1\" must be %2 to %3").arg(key).arg(low).arg(high));
    };
    ErrorCodeString bounds = checkBytes(jsonObj, {addr, cmd0, cmd1});
    if (bounds.errorCode == 0 && (expected < leastExpectedBodyBytes || expected > maxCustomBodyBytes))
        bounds = outOfRange(keyExpected, leastExpectedBodyBytes, maxCustomBodyBytes);
    if (bounds.errorCode == 0 && (timeout < 1 || timeout > maxCustomTimeoutMs))
        bounds = outOfRange(keyTimeout, 1, maxCustomTimeoutMs);
    if (bounds.errorCode == 0 && (tooLong || !payload || payload.decoded.size() > maxCustomBodyBytes))
        bounds = ErrorCodeString(ERR_BAD_DATA,
                                 QStringLiteral("\"payload\" must be Base64 of at most %1 bytes").arg(maxCustomBodyBytes));
    if (bounds.errorCode != 0)
        return respond(packetFrame(bounds, QByteArray(), uuid));
    if (refusedWithoutReceiver(&I_JsonClient::customSerialBppPacketReq, uuid))
        return;
    using Answer = std::pair<ErrorCodeString, QByteArray>;
    const std::function<void(Answer)> reply = replyOnce<Answer>(
        [uuid](const Answer& answer) { return CompactJsonWriter::write(packetFrame(answer.first, answer.second, uuid)); });
    emit customSerialBppPacketReq(uint8_t(readInteger(jsonObj, addr)), uint8_t(readInteger(jsonObj, cmd0)),
                                  uint8_t(readInteger(jsonObj, cmd1)), payload.decoded, expected, timeout,
                                  [reply](const ErrorCodeString& err, const QByteArray& body) { reply({err, body}); });
}

// ---- software update --------------------------------------------------------

void I_JsonClient::softwareUpdateCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyPackageName = QStringLiteral("packageName");
    const QString keyCompression = QStringLiteral("compression");
    const QString keyNewName = QStringLiteral("newSoftwareName");
    const QString keyOldName = QStringLiteral("oldSoftwareName");
    const QString keySignature = QStringLiteral("signature");
    if (!isIdleMode())
        return respond(ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("Cannot software update while unit is busy")),
                       uuid);
    ErrorCodeString check = checkAll(&I_JsonClient::isString, jsonObj, {keyPackageName, keyCompression});
    if (check.errorCode != 0)
        return respond(check, uuid);
    const QString compression = jsonObj.value(keyCompression).toString();
    if (compression != QLatin1String("tar.gz"))
        return respond(
            ErrorCodeString(ERR_JSON_UNKNWON_TYPE, QStringLiteral("Unsupported compression type") + compression), uuid);
    check = isString(jsonObj, keyNewName);
    if (check.errorCode != 0)
        return respond(check, uuid);
    // A package either installs the running software under a new name or
    // replaces the software it names as the old one.
    const QString newName = jsonObj.value(keyNewName).toString();
    if (newName != getSoftwareName()) {
        check = isString(jsonObj, keyOldName);
        if (check.errorCode != 0)
            return respond(check, uuid);
        if (jsonObj.value(keyOldName).toString() != getSoftwareName())
            return respond(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("oldSoftwareName is invalid")), uuid);
    }
    // The detached signature of the whole package, in Base64, with every chunk.
    check = isString(jsonObj, keySignature);
    if (check.errorCode != 0)
        return respond(check, uuid);

    const QString packageName = jsonObj.value(keyPackageName).toString();
    const QByteArray signature = QByteArray::fromBase64(jsonObj.value(keySignature).toString().toLatin1());
    downloadFileOperation(jsonObj, uuid, QStringLiteral("SoftwareUpdate ") + packageName,
                          [this, packageName, newName, signature, uuid](const QByteArray& archive) {
                              installSoftwareUpdate(packageName, newName, archive, signature, uuid);
                          });
}

void I_JsonClient::installSoftwareUpdate(const QString& packageName, const QString& softwareName,
                                         const QByteArray& archive, const QByteArray& signature, const QString& uuid)
{
    // The program's own folder is the one that holds its database.
    const QString dataFolder = dbPath.isEmpty() ? QString() : QFileInfo(RootPath::resolve(dbPath)).absolutePath();
    const SoftwareUpdateInstaller installer(RootPath::resolve(settings.updateSigningKeyPath), dataFolder,
                                            settings.maxUnpackedUpdateSize);
    QString script;
    const ErrorCodeString err = installer.prepare(packageName, softwareName, archive, signature, &script);
    respond(err, uuid);
    if (err.errorCode != 0)
        return;
    // The reply leaves before the script may stop this program.
    socket->flush();
    qInfo().noquote() << Q_FUNC_INFO << "Starting software update" << script;
    ComplexSystemCommand::runAppAsync(QStringLiteral("bash"), {script});
}
