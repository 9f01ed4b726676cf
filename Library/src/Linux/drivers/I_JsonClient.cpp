#include "I_JsonClient.h"

#include "Common/drivers/HandshakeDigest.h"
#include "Common/drivers/MessageLogger.h"
#include "Common/drivers/SafeFileName.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {
const QString keyUuid = QStringLiteral("uuid");
const QString keyCommand = QStringLiteral("command");
const QString keyData = QStringLiteral("data");
const QString keyChunkNumber = QStringLiteral("chunkNumber");
const QString keyTotalChunks = QStringLiteral("totalChunks");
const QString keyErrorCode = QStringLiteral("errorCode");
const QString keyErrorString = QStringLiteral("errorString");

const QString unknownType = QStringLiteral("Unknown type");
const QString badData = QStringLiteral("Bad data: \"data\" is incorrect");

constexpr int challengeLength = 256;
const char challengeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString unitAddressForHandshake(const QTcpSocket* socket)
{
    return QHostAddress(socket->localAddress().toIPv4Address()).toString();
}

// Text that is not JSON, a document that is not an object and {} all come
// out empty, and are dropped without a reply.
QJsonObject frameObject(const QByteArray& frame)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(frame, &error);
    return document.isObject() ? document.object() : QJsonObject();
}

bool fitsInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::floor(number) == number && number >= std::numeric_limits<qint32>::min()
           && number <= std::numeric_limits<qint32>::max();
}

ErrorCodeString checkField(const QJsonObject& jsonObj, const QString& key, bool hasType, const char* expected)
{
    if (!jsonObj.contains(key))
        return ErrorCodeString(ERR_JSON_MISSING_FIELD, QStringLiteral("Missing field: \"%1\"").arg(key));
    if (!hasType)
        return ErrorCodeString(ERR_JSON_WRONG_FIELD_TYPE,
                               QStringLiteral("Wrong field type: \"%1\" must be %2").arg(key, QLatin1String(expected)));
    return ErrorCodeString();
}

void registerMetaTypes()
{
    qRegisterMetaType<ErrorCodeString>();
    qRegisterMetaType<eLambda>();
    qRegisterMetaType<ByteArrayLambda>();
    qRegisterMetaType<IntLambda>();
    qRegisterMetaType<IntArrayLambda>();
    qRegisterMetaType<DoubleArrayLambda>();
    qRegisterMetaType<StdPulseParams>();
    qRegisterMetaType<QDateTime>();
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<QEvent::Type>();
    // Signals name these typedefs; queued connections look the names up.
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<uint8_t>("uint8_t");
}
}

I_JsonClient::I_JsonClient(const QString& dbPath, QTcpSocket* tcpSocket, const JsonClientSettings& settings,
                           QObject* parent)
    : QObject(parent),
      dbPath(dbPath),
      socket(tcpSocket),
      clientIp(tcpSocket->peerAddress().toIPv4Address(), false),
      settings(settings),
      handshakeHash(HandshakeDigest::handshake(unitAddressForHandshake(tcpSocket))),
      handshakeHash2(HandshakeDigest::handshake(QStringLiteral("::ffff:") + unitAddressForHandshake(tcpSocket))),
      timeoutTimer(new QTimer(this)),
      upload(settings.fileCacheTimeoutMs, this),
      download(settings.fileCacheTimeoutMs, settings.maxUploadSize, this)
{
    timeoutTimer->setSingleShot(true);
    timeoutTimer->setInterval(settings.partialFrameTimeoutMs);

    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    socket->setReadBufferSize(settings.readChunkSize);

    registerMetaTypes();

    connect(socket, &QTcpSocket::readyRead, this, &I_JsonClient::readBuffer);
    connect(timeoutTimer, &QTimer::timeout, this, &I_JsonClient::dropPacket);
    connect(socket, &QTcpSocket::disconnected, this,
            [this] { QTimer::singleShot(this->settings.disconnectDelayMs, this, &QObject::deleteLater); });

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
            socket->close();
            socket->disconnectFromHost();
        },
        Qt::QueuedConnection);
}

// ---- framing ----------------------------------------------------------------

void I_JsonClient::readBuffer()
{
    if (droppingPeer) {
        // Drained, not kept: a close with unread bytes would reset the
        // connection and could take the error reply with it.
        socket->readAll();
        return;
    }
    if (readingPaused)
        return;
    buffer.append(socket->readAll());
    processFrames();
}

void I_JsonClient::processFrames()
{
    int start = 0;
    while (!readingPaused && !droppingPeer) {
        const int zero = buffer.indexOf('\0', start + scannedBytes);
        if (zero < 0)
            break;
        scannedBytes = 0;
        const int length = zero - start;
        if (length > settings.maxFrameSize)
            return dropPeer(frameTooLong(), QString());
        const QJsonObject jsonObj = frameObject(QByteArray::fromRawData(buffer.constData() + start, length));
        start = zero + 1;
        if (!jsonObj.isEmpty())
            parsePacket(jsonObj);
    }
    if (droppingPeer)
        return;
    buffer.remove(0, start);
    if (readingPaused) {
        // Frames may still wait in the buffer; they are read on resuming.
        scannedBytes = 0;
        timeoutTimer->stop();
        return;
    }
    scannedBytes = buffer.size();
    if (buffer.size() > settings.maxFrameSize)
        return dropPeer(frameTooLong(), QString());
    if (buffer.isEmpty())
        timeoutTimer->stop();
    else
        timeoutTimer->start();
}

ErrorCodeString I_JsonClient::frameTooLong() const
{
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Bad data: frame longer than %1 bytes").arg(settings.maxFrameSize));
}

void I_JsonClient::dropPacket()
{
    qInfo().noquote() << Q_FUNC_INFO << "JSON packet dropped" << clientIp.toString();
    buffer.clear();
    scannedBytes = 0;
}

void I_JsonClient::dropPeer(const ErrorCodeString& err, const QString& uuid)
{
    qWarning().noquote() << Q_FUNC_INFO << clientIp.toString() << err.toString();
    respond(err, uuid);
    droppingPeer = true;
    buffer = QByteArray();
    scannedBytes = 0;
    timeoutTimer->stop();
    socket->flush();
    socket->disconnectFromHost();
    // A peer that reads nothing would keep the closing socket waiting for
    // its last reply forever.
    QTimer::singleShot(settings.disconnectDelayMs, socket, &QTcpSocket::abort);
}

// ---- replies ----------------------------------------------------------------

void I_JsonClient::respond(const QJsonObject& returnObj)
{
    ++repliesSent;
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray frame = QJsonDocument(returnObj).toJson(QJsonDocument::Compact);
    frame.append('\0');
    socket->write(frame);
}

void I_JsonClient::respond(const ErrorCodeString& err, const QString& uuid)
{
    respond(QJsonObject{{keyUuid, uuid}, {keyErrorCode, err.errorCode}, {keyErrorString, err.errorString}});
}

void I_JsonClient::respond(const QString& key, const QJsonValue& jsonVal, const QString& uuid)
{
    respond(QJsonObject{{key, jsonVal}, {keyUuid, uuid}, {keyErrorCode, 0}, {keyErrorString, QString()}});
}

// ---- field checks -----------------------------------------------------------

ErrorCodeString I_JsonClient::isBool(const QJsonObject& jsonObj, const QString& key)
{
    return checkField(jsonObj, key, jsonObj.value(key).isBool(), "a boolean");
}

ErrorCodeString I_JsonClient::isInteger(const QJsonObject& jsonObj, const QString& key)
{
    return checkField(jsonObj, key, fitsInteger(jsonObj.value(key)), "an integer");
}

ErrorCodeString I_JsonClient::isDouble(const QJsonObject& jsonObj, const QString& key)
{
    return checkField(jsonObj, key, jsonObj.value(key).isDouble(), "a number");
}

ErrorCodeString I_JsonClient::isString(const QJsonObject& jsonObj, const QString& key)
{
    return checkField(jsonObj, key, jsonObj.value(key).isString(), "a String");
}

ErrorCodeString I_JsonClient::isObject(const QJsonObject& jsonObj, const QString& key)
{
    return checkField(jsonObj, key, jsonObj.value(key).isObject(), "an object");
}

ErrorCodeString I_JsonClient::isArray(const QJsonObject& jsonObj, const QString& key)
{
    return checkField(jsonObj, key, jsonObj.value(key).isArray(), "an array");
}

qint32 I_JsonClient::readInteger(const QJsonObject& jsonObj, const QString& key)
{
    const QJsonValue value = jsonObj.value(key);
    return fitsInteger(value) ? static_cast<qint32>(value.toDouble()) : 0;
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

const QHash<QString, I_JsonClient::CommandFamily>& I_JsonClient::commandFamilies()
{
    static const QHash<QString, CommandFamily> families = [] {
        const QString type = QStringLiteral("type");
        const CommandFamily elevated{type, unknownType, false, true, &I_JsonClient::uniqueParseElevatedCommand, {}};
        return QHash<QString, CommandFamily>{
            {QStringLiteral("run"),
             {QStringLiteral("mode"), QStringLiteral("Unknown mode"), false, false,
              &I_JsonClient::uniqueParseRunCommand, {}}},
            {QStringLiteral("waitState"),
             {type, unknownType, false, false, &I_JsonClient::uniqueParseWaitStateCommand, {}}},
            {QStringLiteral("get"),
             {type,
              unknownType,
              false,
              false,
              &I_JsonClient::uniqueParseGetCommand,
              {{QStringLiteral("softwareRev"), &I_JsonClient::getSoftwareRevCommand},
               {QStringLiteral("softwareName"), &I_JsonClient::getSoftwareNameCommand},
               {QStringLiteral("logFile"), &I_JsonClient::getLogFileCommand}}}},
            {QStringLiteral("set"), {type, unknownType, false, false, &I_JsonClient::uniqueParseSetCommand, {}}},
            {QStringLiteral("misc"), {type, unknownType, false, false, &I_JsonClient::uniqueParseMiscCommand, {}}},
            {QStringLiteral("database"),
             {type, unknownType, true, false, &I_JsonClient::uniqueParseDBCommand, {}}},
            {QStringLiteral("elevated"), elevated},
            {QStringLiteral("elevatedCommand"), elevated},
        };
    }();
    return families;
}

void I_JsonClient::parsePacket(const QJsonObject& jsonObj)
{
    static const QRegularExpression uuidPattern(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));

    if (!jsonObj.contains(keyUuid))
        return respond(ErrorCodeString(ERR_JSON_MISSING_UUID, QStringLiteral("Missing field: \"uuid\"")), QString());
    if (!jsonObj.value(keyUuid).isString())
        return respond(ErrorCodeString(ERR_JSON_UUID_FIELD_TYPE,
                                       QStringLiteral("Wrong field type: \"uuid\" must be a string")),
                       QString());
    const QString uuid = jsonObj.value(keyUuid).toString();
    if (!uuidPattern.match(uuid).hasMatch())
        return respond(ErrorCodeString(ERR_JSON_UUID_FORMAT,
                                       QStringLiteral("Bad data: \"uuid\" must be in the form "
                                                      "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx (hexadecimal digits)")),
                       QString());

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
    const Operation operation = family.operations.value(jsonObj.value(family.selectorKey).toString());
    if (!operation)
        return respond(ErrorCodeString(ERR_JSON_UNKNWON_TYPE, family.unknownSelector), uuid);
    (this->*operation)(jsonObj, uuid);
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
    const QString type = QStringLiteral("type");
    const ErrorCodeString check = isString(jsonObj, type);
    if (check.errorCode != 0)
        return respond(check, uuid);
    const QString selector = jsonObj.value(type).toString();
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
    readingPaused = true;
    QTimer::singleShot(settings.failedResponseDelayMs, this, [this, uuid] {
        readingPaused = false;
        respond(ErrorCodeString(ERR_BAD_DATA, badData), uuid);
        readBuffer();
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
    ErrorCodeString err;
    switch (download.take(fileName, readInteger(jsonObj, keyChunkNumber), readInteger(jsonObj, keyTotalChunks), bytes,
                          &err)) {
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

// ---- get operations answered here ------------------------------------------

void I_JsonClient::getSoftwareRevCommand(const QJsonObject&, const QString& uuid)
{
    respond(QStringLiteral("softwareRev"), getSoftwareRev().toString(), uuid);
}

void I_JsonClient::getSoftwareNameCommand(const QJsonObject&, const QString& uuid)
{
    respond(QStringLiteral("softwareName"), getSoftwareName(), uuid);
}

void I_JsonClient::getLogFileCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString keyFilename = QStringLiteral("filename");
    const ErrorCodeString check = isString(jsonObj, keyFilename);
    if (check.errorCode != 0)
        return respond(check, uuid);
    const QString folder = MessageLogger::getDir().absolutePath();
    const QString name = jsonObj.value(keyFilename).toString();
    // A name that is no plain entry of the folder names no log file.
    const QString path = SafeFileName::resolveUnder(folder, name);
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
