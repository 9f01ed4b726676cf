#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdPower.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdPower.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/StdPulseParams.h"
#include "Common/structs/Version.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/jsonable/JsonConvert.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class I_DbRecord;
class QTcpSocket;
class QTimer;

// The client end of the JSON command protocol: drives one remote unit over one
// TCP connection. Requests go out as zero-terminated compact JSON tagged with a
// "uuid"; each reply completes the pending request with the same uuid, or the
// request's own timer completes it with 307. Replies may come in any order.
//
// Asynchronous calls need the event loop of the client's thread. Blocking calls
// do not: they poll the socket, so they must not be made from a thread that
// also serves the unit. Every wait of either kind ends by its time-out.
//
// Each program's client of its own kind of unit derives from it and adds its
// commands in the manner of the typed commands here.
class JsonUnit : public QObject
{
    Q_OBJECT

public:
    using ErrorJsonLambda = std::function<void(ErrorCodeString, QJsonObject)>;
    using ErrorVersionLambda = std::function<void(ErrorCodeString, Version)>;
    using ErrorStringLambda = std::function<void(ErrorCodeString, QString)>;
    using ErrorIntStringLambda = std::function<void(ErrorCodeString, qint32, QString)>;
    using ErrorMetCalibrationLambda = std::function<void(ErrorCodeString, MetCalibration_3_0_0)>;
    // Progress of a transfer in percent.
    using DoubleLambda = std::function<void(double)>;

    static constexpr quint16 unitPort = 1235;
    static constexpr int defaultTimeoutMs = 3000;
    // Chunk size of a file sent to the unit; the unit picks its own the other way.
    static constexpr qint32 uploadChunkSize = 32768;

    explicit JsonUnit(const QString& ip, QObject* parent = nullptr);
    // Pending callbacks are discarded without a call.
    ~JsonUnit() override;

    // Exchanges the connection with other: socket, address, received bytes and
    // pending requests move whole, so replies and time-outs of requests made
    // before the exchange reach the client that now holds them.
    JsonUnit& operator=(JsonUnit& other);

    // ---- connection ---------------------------------------------------------
    // Stores the address and drops any connection to the old one.
    void setServerIp(const QString& nIp);
    QString getServerIp() const { return serverIp; }
    // The unit's port; unitPort unless a test serves elsewhere.
    void setServerPort(quint16 port) { serverPort = port; }
    quint16 getServerPort() const { return serverPort; }
    // The clock that ends a blocking request at its time-out.
    void setClock(std::shared_ptr<I_Clock> blockingClock) { clock = std::move(blockingClock); }
    bool isConnected() const;
    // Blocks until connected or timeoutMs has passed.
    bool connectToHostWithSyncTimeout(int timeoutMs);
    // Answers resLambda once, later on this thread: success when the connection
    // stands, 501 when timeoutMs passes first (the attempt is not aborted).
    void connectToHostWithAsyncTimeout(int timeoutMs, const eLambda& resLambda);
    // Unsent bytes are dropped.
    void disconnectFromHost();

    // ---- requests -----------------------------------------------------------
    // Returns the request's uuid, or empty text when not connected (resLambda
    // has then been called already). Without a callback the reply is ignored.
    QString asyncSendRecievePacket(QJsonObject jsonMsg, int timeoutMs, const ErrorJsonLambda& resLambda);
    QString asyncSendRecieveErrorOnly(const QJsonObject& jsonMsg, int timeoutMs, const eLambda& resLambda);
    // blockingResp, when given, receives the whole reply (empty on a time-out
    // or a failed send; untouched when not connected).
    ErrorCodeString blockingSendRecievePacket(const QJsonObject& jsonMsg, QJsonObject* blockingResp = nullptr,
                                              int timeoutMs = defaultTimeoutMs);
    static ErrorCodeString getErrorCodeString(const QJsonObject& jsonObj);

    // resLambda gets the value under jsonKey of a successful reply, read as
    // record fields are read; 305 when the reply lacks it.
    template<typename T>
    void asyncSendRecieveGetData(const QJsonObject& jsonMsg, const QString& jsonKey, int timeoutMs,
                                 const std::function<void(ErrorCodeString, T)>& resLambda);

    // ---- handshake and elevated access --------------------------------------
    // useOld digests the unit address in its IPv4-mapped form.
    ErrorCodeString handshake(bool useOld = false);
    void asyncHandshake(bool useOld, int timeoutMs, const eLambda& resLambda);
    ErrorCodeString requestElevatedAccess();
    void asyncRequestElevatedAccess(int timeoutMs, const eLambda& resLambda);

    // ---- blocking commands: outputs are touched only on success ----------------
    ErrorCodeString goToIdleMode();
    ErrorCodeString goToExternalCalMode();
    ErrorCodeString goToExternalCal1AMode();
    ErrorCodeString runSequence(const Sequence& seq);
    ErrorCodeString cancelSequence();
    ErrorCodeString skipTest();
    ErrorCodeString redoTest(qint32 index, qint32 iteration);
    ErrorCodeString getSoftwareRev(Version& rev);
    ErrorCodeString getSoftwareName(QString& swName);
    ErrorCodeString getSystemStatus(QJsonObject& jStatus);
    // Sent as the instant in UTC, the protocol's form for every date-time.
    ErrorCodeString setUnitDateTime(const QDateTime& dateTime, const QString& timeZone);
    ErrorCodeString beepReq();
    ErrorCodeString sendLinuxCommand(const QString& cmd, QString& response, int timeoutMs);
    ErrorCodeString metrologySetAdcEnabled(bool enabled);
    ErrorCodeString metrologyGetStatus(qint32& status);
    ErrorCodeString metrologySetAndStartAcquire(const MetAcquire& acquire);
    ErrorCodeString metrologyStopAcquire();
    ErrorCodeString metrologySetCalibration(const MetCalibration& nCal);
    ErrorCodeString metrologyGetCalibration(MetCalibration& nCal);
    ErrorCodeString metrologySetManualPulse(bool enabled);
    ErrorCodeString stdOutSetStdOutPulseParam(const StdPulseParams& param);
    ErrorCodeString metrologyGetTDInstPower(quint8 PPairIndex, QVector<MetTdPower>& TdInstPwr);
    ErrorCodeString metrologyGetFDInstPower(quint8 PPairIndex, QVector<MetFdPower>& FdInstPwr);
    ErrorCodeString metrologyGetTdResults(MetTdResults& TDResults);
    ErrorCodeString metrologyGetFdResults(MetFdResults& FDResults);
    ErrorCodeString metrologyGetRawData(quint8 chan, QVector<qint32>& vector);
    ErrorCodeString metrologyGetVecData(quint8 powPair, quint8 vOrI, QVector<double>& vector);
    ErrorCodeString metrologyGetEngData(quint8 chan, QVector<double>& vector);
    ErrorCodeString dbGetAllKeysFromTable(const I_DbRecord& recordType, QVector<qint64>& keys);
    ErrorCodeString dbRemoveKeysFromTable(const I_DbRecord& recordType, const QVector<qint64>& keys);
    ErrorCodeString dbSaveSequences(const QVector<Sequence>& seqs);
    ErrorCodeString dbGetSequences(const QVector<qint64>& keys, QVector<Sequence>& sequenceVector);
    // The unit's database file, chunk by chunk.
    ErrorCodeString dbGetDatabase(QByteArray& data, const DoubleLambda& resLambda = DoubleLambda());
    // Replaces the unit's database with the local file dbPath.
    ErrorCodeString dbSetDatabase(const QString& dbPath, const DoubleLambda& resLambda = DoubleLambda());

    // ---- asynchronous commands: an empty callback reports nothing -------------
    void asyncGoToIdleMode(int timeoutMs, const eLambda& resLambda);
    void asyncGoToExternalCalMode(int timeoutMs, const eLambda& resLambda);
    void asyncRunSequence(const Sequence& seq, int timeoutMs, const eLambda& resLambda);
    void asyncCancelSequence(int timeoutMs, const eLambda& resLambda);
    void asyncSkipTest(int timeoutMs, const eLambda& resLambda);
    void asyncRedoTest(qint32 index, qint32 iteration, int timeoutMs, const eLambda& resLambda);
    void asyncContinueRely(int timeoutMs, const eLambda& resLambda);
    void asyncInfoRely(int timeoutMs, const eLambda& resLambda);
    void asyncErrorRely(int timeoutMs, const eLambda& resLambda);
    void asyncBoolRely(bool userInput, int timeoutMs, const eLambda& resLambda);
    void asyncIntRely(qint32 userInput, int timeoutMs, const eLambda& resLambda);
    void asyncDoubleRely(double userInput, int timeoutMs, const eLambda& resLambda);
    void asyncStringRely(const QString& userInput, int timeoutMs, const eLambda& resLambda);
    void asyncSetUnitDateTime(const QDateTime& dateTime, const QString& timeZone, int timeoutMs,
                              const eLambda& resLambda);
    void asyncLinuxCommand(const QString& cmd, int timeoutMs, const ErrorIntStringLambda& resLambda);
    void asyncGetSoftwareRev(int timeoutMs, const ErrorVersionLambda& resLambda);
    void asyncGetSoftwareName(int timeoutMs, const ErrorStringLambda& resLambda);
    void asyncGetMetrologyCalibration(int timeoutMs, const ErrorMetCalibrationLambda& resLambda);

signals:
    void connected();
    void disconnected();

private slots:
    void emitConnectedSignal();
    void emitDisconnectedSignal();
    void readBuffer();
    void dropPacket();

private:
    void parsePacket(const QJsonObject& jsonObj);
    // Removes the request from both maps and returns its callback (empty when
    // it was not pending).
    ErrorJsonLambda takePending(const QString& uuid);
    void requestTimedOut(const QString& uuid);
    void wireSocket();
    void unwireSocket();
    QString elevatedAccessDigest(const QJsonObject& startReply) const;

    // Blocking request whose reply value under key is read into out.
    template<typename T>
    ErrorCodeString blockingGet(const QJsonObject& request, const QString& key, T& out,
                                int timeoutMs = defaultTimeoutMs);

    QTcpSocket* socket;
    QString serverIp;
    quint16 serverPort = unitPort;
    QTimer* timeoutTimer;
    QByteArray buffer;
    QMap<QString, ErrorJsonLambda> lambdasMap;
    QMap<QString, QTimer*> timersMap;
    std::shared_ptr<I_Clock> clock = SteadyClock::shared();
};

template<typename T>
void JsonUnit::asyncSendRecieveGetData(const QJsonObject& jsonMsg, const QString& jsonKey, int timeoutMs,
                                       const std::function<void(ErrorCodeString, T)>& resLambda)
{
    ErrorJsonLambda onReply;
    if (resLambda) {
        onReply = [jsonKey, resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
            T value{};
            if (err.errorCode != 0)
                return resLambda(err, value);
            if (!reply.contains(jsonKey))
                return resLambda(ErrorCodeString(ERR_JSON_MISSING_FIELD,
                                                 QStringLiteral("Missing response field: \"%1\"").arg(jsonKey)),
                                 value);
            fromQJsonVal(reply.value(jsonKey), value);
            resLambda(err, value);
        };
    }
    asyncSendRecievePacket(jsonMsg, timeoutMs, onReply);
}
