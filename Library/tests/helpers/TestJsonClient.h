/*
 * Serves test commands on an accepted socket through the hooks of I_JsonClient, with public
 * members that set the hooks' answers and hold the transferred files. A parse hook returns false
 * for a command or type that is not its own, and true once it has taken the request. Apart from
 * the atomic object count the members are plain data, so a test should use them on the thread that
 * runs the client.
 */
#pragma once

#include "Linux/drivers/I_JsonClient.h"

#include <QAtomicInt>
#include <QJsonArray>
#include <QTcpSocket>
#include <QThread>

// A unit end with what a program would add, plus test commands that reach
// the protected field checks and the chunked transfers:
//  {"command": "fieldCheck", "check": "isInteger", "field": key, ...}
//  {"command": "get", "type": "testFile", "chunkNumber": n}            serves `served`
//  {"command": "set", "type": "testFile", "name": ..., chunk keys}     fills `received`
class TestJsonClient : public I_JsonClient
{
public:
    TestJsonClient(QTcpSocket* socket, const JsonClientSettings& settings = JsonClientSettings(),
                   const QString& dbPath = QString())
        : I_JsonClient(dbPath, socket, settings)
    {
        live.ref();
    }
    ~TestJsonClient() override { live.deref(); }

    // Objects constructed and not yet destroyed, in all threads together, so a test can see that a
    // closed connection's object has gone.
    static QAtomicInt live;

    // Counts what Qt still holds for the socket; bytes already passed to the system are not
    // included.
    qint64 unsentReplyBytes() const { return socket->bytesToWrite(); }
    QAbstractSocket::SocketState socketState() const { return socket->state(); }
    // A small system buffer leaves more of a large reply queued in the socket, where
    // unsentReplyBytes() can see it.
    void setSendBuffer(int bytes) { socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, bytes); }

    QByteArray served;
    QByteArray received;
    // Goes up with each file handed over, so a second file equal to the first is still noticed.
    int filesReceived = 0;
    bool dbSyncAllowed = true;
    bool idle = true;

protected:
    bool canDbSync() override { return dbSyncAllowed; }
    bool isIdleMode() override { return idle; }
    // Tells which thread answered.
    QString getSoftwareName() override
    {
        // A thread without an object name is reported as "TestUnit".
        return QThread::currentThread()->objectName().isEmpty() ? QStringLiteral("TestUnit")
                                                                  : QThread::currentThread()->objectName();
    }
    Version getSoftwareRev() override { return Version(2, 0, 1, 'r'); }

    bool uniqueParsePacket(const QJsonObject& jsonObj, const QString& uuid) override
    {
        if (jsonObj.value(QStringLiteral("command")).toString() != QLatin1String("fieldCheck"))
            return false;
        const QString check = jsonObj.value(QStringLiteral("check")).toString();
        const QString field = jsonObj.value(QStringLiteral("field")).toString();
        using Check = ErrorCodeString (*)(const QJsonObject&, const QString&);
        // The checks are protected in the base class, so their addresses can be taken here but not
        // in a test. The field "check" of the request selects one by name.
        const QHash<QString, Check> checks{{QStringLiteral("isBool"), &I_JsonClient::isBool},
                                           {QStringLiteral("isInteger"), &I_JsonClient::isInteger},
                                           {QStringLiteral("isDouble"), &I_JsonClient::isDouble},
                                           {QStringLiteral("isString"), &I_JsonClient::isString},
                                           {QStringLiteral("isObject"), &I_JsonClient::isObject},
                                           {QStringLiteral("isArray"), &I_JsonClient::isArray}};
        respond(checks.value(check)(jsonObj, field), uuid);
        return true;
    }

    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        if (jsonObj.value(QStringLiteral("type")).toString() != QLatin1String("testFile"))
            return false;
        // QByteArray copies on write, so giving served a new value later does not change a copy
        // already taken.
        uploadFileOperation(jsonObj, uuid, QStringLiteral("Test"), [this](QByteArray& file) { file = served; });
        return true;
    }

    bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        if (jsonObj.value(QStringLiteral("type")).toString() != QLatin1String("testFile"))
            return false;
        // A name that is missing or not a string becomes "Test", the name the get command uses.
        const QString name = jsonObj.value(QStringLiteral("name")).toString(QStringLiteral("Test"));
        // uuid is a reference parameter; the lambda holds its own copy and so does not depend on
        // this call still running.
        downloadFileOperation(jsonObj, uuid, name, [this, uuid](const QByteArray& file) {
            received = file;
            ++filesReceived;
            // Answered last, so that received and filesReceived are already up to date when the
            // client gets the reply.
            respond(ErrorCodeString(), uuid);
        });
        return true;
    }
};

// Being inline, this definition may sit in a header that several source files include.
inline QAtomicInt TestJsonClient::live;
