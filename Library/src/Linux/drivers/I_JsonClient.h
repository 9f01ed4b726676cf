#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdPower.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdPower.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/StdPulseParams.h"
#include "Common/structs/Version.h"
#include "Common/structs/db/Sequence.h"
#include "Linux/drivers/ChunkedDownload.h"
#include "Linux/drivers/ChunkedUpload.h"
#include "Linux/drivers/JsonClientSettings.h"
#include "Linux/drivers/JsonFrameReader.h"
#include "Linux/drivers/tcp/ByteBudget.h"

#include <QByteArray>
#include <QDateTime>
#include <QEvent>
#include <QHash>
#include <QJsonObject>
#include <QMetaMethod>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class HalfOpenWriter;
class JsonDbTable;
class QTcpSocket;
class QTimer;

// Carried by the remote mouse request across threads; Qt does not declare it.
Q_DECLARE_METATYPE(Qt::MouseButton)

// The unit's end of one connection of the JSON command protocol. It cuts the
// byte stream into zero-terminated JSON frames, checks each request's
// envelope, hands it to the command family it names and sends exactly one
// reply per request. Commands that the program's core answers leave as
// request signals carrying a completion callback; the callback comes back on
// this object's thread and becomes the reply.
//
// Each program derives its JsonClient from it: it answers the four queries,
// its core wires the request signals, and the hooks let it add or take over
// commands (a hook that returns true has replied).
//
// A peer cannot make a connection hold more than one frame of the configured
// bound plus one read, nor a received file past its own bound: past either it
// gets an error and is disconnected. A frame is parsed only when it repeats
// no key and fits the request's memory budget, and the records read from it
// are bounded by that budget too. A connection with no complete request for
// the idle time is closed, one whose peer does not read its replies is not
// read either, and the connections on the shared thread are served in turns
// by the bytes of their frames. Replies owed to a peer that half-closed its
// connection still reach it.
class I_JsonClient : public QObject
{
    Q_OBJECT

public:
    // Takes the accepted socket as its child. The program's core moves the
    // object to the shared "Json Clients" thread right after construction.
    I_JsonClient(const QString& dbPath, QTcpSocket* tcpSocket,
                 const JsonClientSettings& settings = JsonClientSettings(), QObject* parent = nullptr);
    ~I_JsonClient() override;

    // Callable from any thread: closes the connection from the object's own
    // thread, soon after.
    void disconnectFromHost();

    // Counts what this connection holds (unfinished frames, files being
    // received) in a budget shared with the other connections of its server;
    // a peer that would take it past its limit is refused. Called before the
    // object is moved to its thread.
    void shareBudget(std::shared_ptr<ByteBudget> budget);

    // The unit's own IPv4 address on this connection.
    quint32 localIpv4() const;

signals:
    void gotoIdleModeReq(eLambda retLambda);
    void gotoSequenceModeReq(Sequence sequence, eLambda retLambda);
    void cancelSequenceReq(ErrorCodeString testError, eLambda retLambda);
    void redoTestReq(int32_t index, int32_t iteration, int32_t redoMode, uint8_t phase, eLambda retLambda);
    void skipCurrentTestReq(eLambda retLambda);
    void setDateTimeReq(QDateTime dateTime, QString timezone, eLambda retLambda);
    void saveTestResultsReq(eLambda retLambda);
    void continuePressed(eLambda retLambda);
    void infoReply(eLambda retLambda);
    void errorReply(eLambda retLambda);
    void boolResponse(bool userInput, eLambda retLambda);
    void intResponse(int32_t userInput, eLambda retLambda);
    void doubleResponse(double userInput, eLambda retLambda);
    void stringResponse(QString userInput, eLambda retLambda);
    void captureScreenShotReq(ByteArrayLambda arrayLambda);
    void remoteKeyPressReq(int key, int modifiers, QString text);
    void gotoExternalCalModeReq(eLambda retLambda);
    void remoteMouseReq(int locX, int locY, Qt::MouseButton mouseButton, QEvent::Type event);
    void showRemotePopupReq(QString msg);
    void setAdcEnabled(bool enabled);
    void setAndStartAcquire(MetAcquire acquire, bool start, eLambda retLambda);
    void stopAcquire();
    void setCalibration(MetCalibration cal, bool saveToFile, eLambda retLambda);
    void getStatus(IntLambda retLambda);
    void getCalibration(MetCalLambda retLambda);
    void getAcquire(MetAcquireLambda retLambda);
    void getTdResults(MetTdResultLambda retLambda);
    void getFdResults(MetFdResultLambda retLambda);
    void getTdInstPower(uint8_t powPair, MetTdPowerLambda retLambda);
    void getFdInstPower(uint8_t powPair, MetFdPowerLambda retLambda);
    void getRawData(uint8_t chan, IntArrayLambda retLambda);
    void getChannelData(uint8_t chan, DoubleArrayLambda retLambda);
    void getVectorData(uint8_t powPair, uint8_t vOrI, DoubleArrayLambda retLambda);
    void setStdOutPulse(StdPulseParams nParam, eLambda retLambda);
    void beepReq();
    void databaseUpdated();
    void identifyUnitReq();
    // Requests that several programs answer: left unconnected, each is
    // refused as an unknown type before its fields are looked at.
    void saveWaveformFileReq(QString fileName, QByteArray content, eLambda retLambda);
    void setManaulPulse(bool enabled, eLambda retLambda);
    // Raised only with every key given and each a code the converters have.
    void manuallyConfigureAdcs(uint8_t fclkDiv, uint8_t powMode, uint8_t mclkDiv, uint8_t decRate, eLambda retLambda);
    void setMcDeviceSerialPartNumberReq(uint8_t addr, PartNumber pn, SerialNumber sn, eLambda retLambda);
    // A raw packet to a board; its reply carries the body in Base64.
    void customSerialBppPacketReq(uint8_t addr, uint8_t cmd0, uint8_t cmd1, QByteArray payload,
                                  int32_t expectedLenReturnBody, int32_t timeout, ErrorByteArrayLambda retLambda);

public:
    // What a peer may ask of a board through "customSerialBpp".
    static constexpr int maxCustomBodyBytes = 4096;
    static constexpr int maxCustomTimeoutMs = 10000;

protected:
    // Hooks: true when the derived class has handled the request and replied.
    virtual bool uniqueParsePacket(const QJsonObject& jsonObj, const QString& uuid);
    virtual bool uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid);
    virtual bool uniqueParseWaitStateCommand(const QJsonObject& jsonObj, const QString& uuid);
    virtual bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid);
    virtual bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid);
    virtual bool uniqueParseDBCommand(const QJsonObject& jsonObj, const QString& uuid);
    virtual bool uniqueParseMiscCommand(const QJsonObject& jsonObj, const QString& uuid);
    virtual bool uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid);

    // Whether the database may be replaced now.
    virtual bool canDbSync() = 0;
    // Whether the instrument is idle (a software update may start).
    virtual bool isIdleMode() = 0;
    virtual QString getSoftwareName() = 0;
    virtual Version getSoftwareRev() = 0;

    // Writes the object as compact JSON and a zero byte. A socket that is no
    // longer connected loses the reply without a word.
    void respond(const QJsonObject& returnObj);
    void respond(const ErrorCodeString& err, const QString& uuid);
    void respond(const QString& key, const QJsonValue& jsonVal, const QString& uuid);
    // The same reply with the value given as its compact JSON text, so that
    // one serialisation of a large record serves many replies.
    void respondJsonText(const QString& key, const QByteArray& jsonText, const QString& uuid);

    // Field checks: 305 when the key is absent, 306 when its value has another
    // JSON type (nothing is converted), success otherwise. A handler whose
    // keys are all required reads them through JsonRequestKeys, which checks
    // each as it reads it.
    static ErrorCodeString isBool(const QJsonObject& jsonObj, const QString& key);
    // A number without fraction that fits 32 bits signed.
    static ErrorCodeString isInteger(const QJsonObject& jsonObj, const QString& key);
    static ErrorCodeString isDouble(const QJsonObject& jsonObj, const QString& key);
    static ErrorCodeString isString(const QJsonObject& jsonObj, const QString& key);
    static ErrorCodeString isObject(const QJsonObject& jsonObj, const QString& key);
    static ErrorCodeString isArray(const QJsonObject& jsonObj, const QString& key);

    // The first failing check of the keys, in their order; success when all
    // pass. A key names its own check: {{"phase", &isInteger}, {"on", &isBool}}.
    using KeyCheck = std::pair<const char*, ErrorCodeString (*)(const QJsonObject& jsonObj, const QString& key)>;
    static ErrorCodeString checkKeys(const QJsonObject& jsonObj, std::initializer_list<KeyCheck> keys);
    // Keys that name a bus byte: 4 "Invalid <key>" outside 0 to 255, as a
    // byte cut to 8 bits would reach another board or command.
    static ErrorCodeString checkBytes(const QJsonObject& jsonObj, std::initializer_list<QString> keys);

    // A key read without a check: 0 when absent, not a number, fractional or
    // outside 32 bits.
    static qint32 readInteger(const QJsonObject& jsonObj, const QString& key);

    // Answers one chunk request of a file sent to the peer. On the first
    // chunk uploadFileCallback fills the whole file; when it replies itself
    // (the file cannot be had), no chunk reply follows.
    void uploadFileOperation(const QJsonObject& jsonObj, const QString& uuid, const QString& fileName,
                             const ByteArrayRefLambda& uploadFileCallback);
    // Takes one chunk of a file sent by the peer. When the last one is in,
    // downloadFileCallback gets the whole file and sends that chunk's reply.
    void downloadFileOperation(const QJsonObject& jsonObj, const QString& uuid, const QString& fileName,
                               const ByteArrayLambda& downloadFileCallback);

    // The completion callback of a request signal: its first call sends the
    // status reply for uuid, on this object's thread; later calls are dropped,
    // and so is the reply of a connection that is gone.
    eLambda statusReply(const QString& uuid);

    // A request goes to the program through a signal, whose receiver replies.
    // A program that connects nothing to it would leave the peer waiting:
    // answers 304 "Unknown type" instead and returns true.
    template <typename Signal>
    bool refusedWithoutReceiver(Signal signal, const QString& uuid)
    {
        if (isSignalConnected(QMetaMethod::fromSignal(signal)))
            return false;
        refuseAsUnknownType(uuid);
        return true;
    }

    // The program's database file; each connection opens its own handle on it.
    const QString& databasePath() const { return dbPath; }

    // The folder (system form) of special waveform files that the
    // "waveforms" command serves; a program that sets none does not know
    // the command.
    void serveWaveformFolder(const QString& folder) { waveformFolder = folder; }
    // The boards' identities and raw packets ("setMcDeviceSerialPartNum",
    // "customSerialBpp") for a program with boards on a serial bus; a
    // program that calls neither does not know those types.
    void serveBoardBus() { boardBus = true; }
    // A raw packet's expected reply length of -1 asks for a reply of any
    // length, on a bus whose boards take it so.
    void acceptAnyReplyLength() { leastExpectedBodyBytes = -1; }

    const QString dbPath;
    QTcpSocket* const socket;
    const Network clientIp;

private slots:
    void readBuffer();
    // Goes on where a pause stopped: the frame waiting for its turn, or the
    // frames and bytes held meanwhile.
    void resume();
    void dropPacket();
    void closeIdle();

private:
    void refuseAsUnknownType(const QString& uuid);

    using Operation = std::function<void(I_JsonClient* client, const QJsonObject& jsonObj, const QString& uuid)>;
    using Hook = bool (I_JsonClient::*)(const QJsonObject& jsonObj, const QString& uuid);
    using FieldCheck = ErrorCodeString (*)(const QJsonObject& jsonObj, const QString& key);

    // A command family: its selector key, the hook offered each request first,
    // and its operations by selector.
    struct CommandFamily
    {
        QString selectorKey;
        QString unknownSelector;
        bool checksTable;
        bool needsElevatedAccess;
        Hook hook;
        QHash<QString, Operation> operations;
    };
    static const QHash<QString, CommandFamily>& commandFamilies();
    static QHash<QString, Operation> runOperations();
    static QHash<QString, Operation> waitStateOperations();
    static QHash<QString, Operation> getOperations();
    static QHash<QString, Operation> setOperations();
    static QHash<QString, Operation> miscOperations();
    static QHash<QString, Operation> databaseOperations();
    static QHash<QString, Operation> elevatedOperations();

    // The first failure of the check over the keys, in their order.
    static ErrorCodeString checkAll(FieldCheck check, const QJsonObject& jsonObj, std::initializer_list<QString> keys);

    // Operations that only pass the request on: the signal gets a callback
    // whose first call becomes the reply.
    static Operation forwardStatus(void (I_JsonClient::*signal)(eLambda));
    template <typename T>
    static Operation forwardResponse(FieldCheck check, void (I_JsonClient::*signal)(T, eLambda));
    template <typename R>
    static Operation forwardRecord(const QString& key, void (I_JsonClient::*signal)(R, eLambda));
    template <typename T>
    static Operation forwardQuery(const QString& replyKey, void (I_JsonClient::*signal)(std::function<void(T)>));
    // The same for a query whose answer many clients poll: the replies of
    // one value share one text of it.
    template <typename T>
    static Operation forwardSharedQuery(const QString& replyKey, void (I_JsonClient::*signal)(std::function<void(T)>));
    template <typename T>
    static Operation forwardChannelQuery(const QString& channelKey, const QString& replyKey,
                                         void (I_JsonClient::*signal)(uint8_t, std::function<void(T)>));
    template <typename R>
    static Operation forwardRecord(const QString& key, void (I_JsonClient::*signal)(R, bool, eLambda));
    // Operations answered at once, after the signal.
    static Operation notify(void (I_JsonClient::*signal)());
    template <typename T>
    static Operation notifyWith(FieldCheck check, const QString& key, void (I_JsonClient::*signal)(T));

    // The callback that a request signal carries: its first call sends the
    // reply made from the value, both on this object's thread; a second call
    // is a fault of the receiver and is dropped.
    template <typename T>
    std::function<void(T)> replyOnce(std::function<QByteArray(const T&)> frameOf);
    template <typename T>
    std::function<void(T)> valueReply(const QString& key, const QString& uuid);
    template <typename T>
    std::function<void(T)> sharedValueReply(const QString& key, const QString& uuid);

    // Writes the compact JSON text and its zero byte.
    void writeFrame(QByteArray frame);
    // The value reply with the value given as its compact JSON text.
    static QByteArray textFrame(const QString& key, const QByteArray& jsonText, const QString& uuid);
    static QJsonObject statusFrame(const ErrorCodeString& err, const QString& uuid);
    static QJsonObject valueFrame(const QString& key, const QJsonValue& jsonVal, const QString& uuid);

    // Reading stops while a wrong digest is being answered, while the peer
    // leaves too many replies unread and while a frame waits for its turn.
    bool readingAllowed() const;
    bool servingAllowed() const;
    // One turn of the shared thread: frames up to this connection's share.
    void serveTurn();
    void handleFrame(const QByteArray& frame);
    // Keeps the budget's count in step with what the connection holds; false
    // when the budget cannot take it.
    bool updateHolding(qint64 incoming = 0);
    // The same with the received file at fileBytes.
    bool holdFile(qint64 fileBytes);
    static ErrorCodeString busyHolding();
    void parsePacket(const QJsonObject& jsonObj);
    void parseFamilyCommand(const CommandFamily& family, const QJsonObject& jsonObj, const QString& uuid);
    void parseHandShakeCommand(const QJsonObject& jsonObj, const QString& uuid);
    void parseElevateAccessCommand(const QJsonObject& jsonObj, const QString& uuid);
    void startElevatedAccess(const QString& uuid);
    void answerElevatedAccess(const QJsonObject& jsonObj, const QString& uuid);

    void cancelSequenceCommand(const QJsonObject& jsonObj, const QString& uuid);
    void redoTestCommand(const QJsonObject& jsonObj, const QString& uuid);
    void getSoftwareRevCommand(const QJsonObject& jsonObj, const QString& uuid);
    void getSoftwareNameCommand(const QJsonObject& jsonObj, const QString& uuid);
    void getDatabaseCommand(const QJsonObject& jsonObj, const QString& uuid);
    void getLogFileCommand(const QJsonObject& jsonObj, const QString& uuid);
    void getLogFileNamesCommand(const QJsonObject& jsonObj, const QString& uuid);
    void setDateTimeCommand(const QJsonObject& jsonObj, const QString& uuid);
    void setDatabaseCommand(const QJsonObject& jsonObj, const QString& uuid);
    void getKeysCommand(const QJsonObject& jsonObj, const QString& uuid);
    void getRecordsCommand(const QJsonObject& jsonObj, const QString& uuid);
    void saveRecordsCommand(const QJsonObject& jsonObj, const QString& uuid);
    void deleteRecordsCommand(const QJsonObject& jsonObj, const QString& uuid);
    // The served table that the request names, once its array of keys or
    // records passed its checks and the database is open; nullptr when the
    // request has been answered with the error.
    const JsonDbTable* requestedTable(const QJsonObject& jsonObj, const QString& arrayKey, const QString& uuid);
    void remoteKeyPressCommand(const QJsonObject& jsonObj, const QString& uuid);
    void remoteMouseCommand(const QJsonObject& jsonObj, const QString& uuid);
    void linuxCommand(const QJsonObject& jsonObj, const QString& uuid);
    void getVectorDataCommand(const QJsonObject& jsonObj, const QString& uuid);
    void waveformsCommand(const QJsonObject& jsonObj, const QString& uuid);
    void setManualPulseCommand(const QJsonObject& jsonObj, const QString& uuid);
    void setAdcConfigurationCommand(const QJsonObject& jsonObj, const QString& uuid);
    void setDeviceNumbersCommand(const QJsonObject& jsonObj, const QString& uuid);
    void customSerialBppCommand(const QJsonObject& jsonObj, const QString& uuid);
    // The raw packet's reply: the result and the returned body in Base64.
    static QJsonObject packetFrame(const ErrorCodeString& err, const QByteArray& body, const QString& uuid);
    void softwareUpdateCommand(const QJsonObject& jsonObj, const QString& uuid);
    void installSoftwareUpdate(const QString& packageName, const QString& softwareName, const QByteArray& archive,
                               const QByteArray& signature, const QString& uuid);

    // Answers a wrong digest late and reads nothing meanwhile, so that
    // guesses cannot be pipelined.
    void refuseDigest(const QString& uuid);
    // Sends the error and drops the peer; nothing it sends later is kept.
    void dropPeer(const ErrorCodeString& err, const QString& uuid);
    ErrorCodeString frameTooLong() const;
    // A reply that a request signal's callback brings, on this thread.
    void respondOwed(QByteArray frame);
    // The second descriptor is kept only while replies are owed.
    void keepWriteSide();

    const JsonClientSettings settings;
    QString waveformFolder;
    qint32 leastExpectedBodyBytes = 0;
    bool boardBus = false;
    // This connection's own handle on the program's database; opened on the
    // connection's thread by its first use.
    DatabaseHandle db;
    const QString handshakeHash;
    const QString handshakeHash2;
    QTimer* timeoutTimer;
    QTimer* idleTimer;
    QTimer* turnTimer;
    JsonFrameReader frames;
    ByteBudget::Holding holding;
    ChunkedUpload upload;
    ChunkedDownload download;
    HalfOpenWriter* halfOpen;
    bool hasElevatedAccess = false;
    QString elevatedHash;
    bool challengeAnswered = false; // the latest challenge has had its one response
    bool digestPause = false;
    bool droppingPeer = false;
    bool inReadPass = false; // replies are flushed once at its end
    bool unserved = false;   // a pause stopped the last turn
    QByteArray waitingFrame;
    bool frameWaiting = false;
    qint64 turnCredit = 0;
    int owedReplies = 0;
    quint64 repliesSent = 0;
};
