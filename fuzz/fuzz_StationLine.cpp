// What a station sends its generator unit on their serial line, taken as the
// unit takes it: byte by byte into the frame receiver, in pieces with pauses
// between them on a virtual clock, and every frame for the unit handled as
// its server handles uploads (start, data, end under a scratch root) and
// the metrology feedback. Checks that a frame taken is one the station could
// have sent (its address, its bytes encoded again), that an upload's name
// holds no NUL and no "..", that a finished upload is the data sent and lies
// under the root, and that feedback reads back to its own bytes.
// The unit's whole command server takes the same bytes at the same times, on
// a port that never opened (its answers go nowhere, at no line time), so
// every body is read as the unit reads it: the generator requests' JSON, the
// network record, shell commands, hash names, the tunnel's text (to a
// loopback port where nothing listens). Its requests are answered at once,
// as the engine and the core would; checked: each frame the unit takes
// passes on the requests its command calls for, whatever the body (one it
// cannot read is an empty object), and a value read from a JSON body is the
// body's own as Qt reads it. A body that would leak in Qt's parser (a key
// given twice) fails the run as a leak.
#include "Common/drivers/CRC16.h"
#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "drivers/deviceDrivers/Ludran3Feedback.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "workers/Ludran3FrameReceiver.h"
#include "workers/Ludran3SerialServer.h"
#include "workers/Ludran3Upload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QString rootFolder()
{
    static QTemporaryDir root;
    return root.path();
}

// The server's upload, followed alongside: what the unit must have written.
class UploadCheck
{
public:
    void handle(const BppFrame& frame, qint64 nowMs)
    {
        switch (frame.cmd0) {
        case LUDRAN3_FILE_UPLOAD_START: start(frame.body, nowMs); break;
        case LUDRAN3_FILE_UPLOAD_DATA:
            if (upload.append(frame.body, nowMs).errorCode == 0)
                sent += frame.body;
            break;
        case LUDRAN3_FILE_UPLOAD_END: finish(frame.body, nowMs); break;
        default: break;
        }
    }

private:
    void start(const QByteArray& name, qint64 nowMs)
    {
        if (upload.start(name, nowMs).errorCode != 0)
            return;
        require(!name.contains('\0') && upload.fileName() == QString::fromUtf8(name));
        require(!upload.fileName().split(QLatin1Char('/')).contains(QStringLiteral("..")));
        sent.clear();
    }
    void finish(const QByteArray& crc, qint64 nowMs)
    {
        const QString name = upload.fileName();
        if (upload.finish(crc, nowMs).errorCode != 0)
            return;
        const QString target = RootPath::resolve(QDir::cleanPath(QStringLiteral("/") + name));
        require(target.startsWith(rootFolder() + QLatin1Char('/')));
        QFile written(target);
        require(written.open(QIODevice::ReadOnly) && written.readAll() == sent);
        written.remove();
    }

    Ludran3Upload upload;
    QByteArray sent;
};

void checkFeedback(const BppFrame& frame)
{
    MetTdResults td;
    MetFdResults fd;
    const bool isTd = frame.cmd0 == LUDRAN3_WFG_MET_TD_DATA;
    const bool read = isTd ? Ludran3Feedback::resultsOf(frame.body, td) : Ludran3Feedback::resultsOf(frame.body, fd);
    require(read == (frame.body.size() == 24));
    if (!read)
        return;
    QByteArray again;
    require((isTd ? Ludran3Feedback::body(td, again) : Ludran3Feedback::body(fd, again)).errorCode == 0);
    for (int i = 0; i < 6; ++i) {
        float sent = 0;
        std::memcpy(&sent, frame.body.constData() + 4 * i, 4);
        if (!std::isnan(sent))
            require(std::memcmp(frame.body.constData() + 4 * i, again.constData() + 4 * i, 4) == 0);
    }
}

// The requests the server passed on since the last frame, each answered at
// once with success, and what their JSON bodies were read as.
class RequestLog
{
public:
    explicit RequestLog(Ludran3SerialServer& server)
    {
        const auto answer = [this](const eLambda& done) {
            ++taken;
            done(ErrorCodeString());
        };
        using S = Ludran3SerialServer;
        QObject::connect(&server, &S::wfgPowerOnReq,
                         [this, answer](const WfgSetup&, const AmpXfrmState&, bool errDetect, bool rms, bool phase,
                                        bool lineLock, const eLambda& done) {
                             readAs(!errDetect || !rms || !phase || lineLock,
                                    [=](const QJsonObject& body) {
                                        return body.value(QStringLiteral("errDetect")).toBool(true) == errDetect
                                               && body.value(QStringLiteral("applyRmsCorrections")).toBool(true) == rms
                                               && body.value(QStringLiteral("applyPhaseCorrections")).toBool(true) == phase
                                               && body.value(QStringLiteral("enableLineLock")).toBool(false) == lineLock;
                                    });
                             answer(done);
                         });
        QObject::connect(&server, &S::wfgBrownoutReq, [this, answer](qint32 period, qint32 brownout, const eLambda& done) {
            readAs(period != 0 || brownout != 0, [=](const QJsonObject& body) {
                return body.value(QStringLiteral("cyclesPeriod")).toInt() == period
                       && body.value(QStringLiteral("cyclesBrownout")).toInt() == brownout;
            });
            answer(done);
        });
        QObject::connect(&server, &S::wfgSetCalibrationReq,
                         [this, answer](const WfgCalibration_1_0_0&, bool save, const eLambda& done) {
                             readAs(save, [](const QJsonObject& body) {
                                 return body.value(QStringLiteral("saveToFile")).toBool(false);
                             });
                             answer(done);
                         });
        QObject::connect(&server, &S::wfgSaveWaveformFileReq,
                         [this, answer](const QString& name, const QByteArray& data, const eLambda& done) {
                             readAs(!name.isEmpty() || !data.isEmpty(), [=](const QJsonObject& body) {
                                 return body.value(QStringLiteral("fileName")).toString() == name
                                        && QByteArray::fromBase64(
                                               body.value(QStringLiteral("data")).toString().toLatin1())
                                               == data;
                             });
                             answer(done);
                         });
        QObject::connect(&server, &S::wfgPowerOffReq, [answer](bool, const eLambda& done) { answer(done); });
        QObject::connect(&server, &S::setNetworkInfo,
                         [answer](const Network&, const Network&, const eLambda& done) { answer(done); });
        QObject::connect(&server, &S::wfgGetCalibrationReq, [this](const WfgCalLambda& done) {
            ++taken;
            done(WfgCalibration());
        });
        QObject::connect(&server, &S::wfgNewMetTdDataReq, [this] { ++taken; });
        QObject::connect(&server, &S::wfgNewMetFdDataReq, [this] { ++taken; });
    }

    // The frame the server has just taken: its requests, and the values read
    // from its body against Qt's own reading. Qt reads the body only when
    // the server took something from it, so only bodies without a repeated key.
    void check(const BppFrame& frame)
    {
        require(taken == requestsFor(frame));
        if (bodyCheck)
            require(bodyCheck(QJsonDocument::fromJson(frame.body).object()));
        taken = 0;
        bodyCheck = nullptr;
    }

private:
    // Generator requests go on whatever their body; the others only with
    // the body their command wants.
    static int requestsFor(const BppFrame& frame)
    {
        switch (frame.cmd0) {
        case LUDRAN3_WFG_POWER_ON:
        case LUDRAN3_WFG_BROWN_OUT:
        case LUDRAN3_WFG_SET_CALIBRATION:
        case LUDRAN3_WFG_SAVE_WAVEFORM_FILE: return 1;
        case LUDRAN3_WFG_POWER_OFF:
        case LUDRAN3_WFG_GET_CALIBRATION: return frame.body.isEmpty() ? 1 : 0;
        case LUDRAN3_SET_NETWORK: return frame.body.size() == int(sizeof(Network)) ? 1 : 0;
        case LUDRAN3_WFG_MET_TD_DATA:
        case LUDRAN3_WFG_MET_FD_DATA: return frame.body.size() == 24 ? 1 : 0;
        default: return 0;
        }
    }

    void readAs(bool readSomething, std::function<bool(const QJsonObject&)> check)
    {
        if (readSomething)
            bodyCheck = std::move(check);
    }

    int taken = 0;
    std::function<bool(const QJsonObject&)> bodyCheck;
};

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

std::shared_ptr<SimPlatformFactory>& platform()
{
    static std::shared_ptr<SimPlatformFactory> factory = std::make_shared<SimPlatformFactory>();
    return factory;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    qInstallMessageHandler(quiet);
    RootPath::setRoot(rootFolder());
    // Shell commands are recorded by the simulated runner, never run.
    PlatformFactory::set(platform());
    return 0;
}

// Records: a pause in milliseconds before the piece, the piece's length
// (big-endian, 15 bits), then its bytes. With the length's top bit set the
// piece is a frame's address, cmd0, cmd1 and body, framed here with its CRC,
// so that a body stays a frame the unit takes as it mutates.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Ludran3FrameReceiver receiver;
    UploadCheck uploads;
    // Port 1: a loopback port where nothing listens, for the tunnel.
    const auto clock = std::make_shared<SimClock>();
    Ludran3SerialServer server(clock, 1);
    RequestLog requests(server);
    QByteArray line;
    qint64 nowMs = 0;
    for (size_t at = 0; at + 3 <= size;) {
        nowMs += data[at];
        clock->advance(data[at]);
        const bool framed = data[at + 1] & 0x80;
        const size_t length = qMin<size_t>(size_t(data[at + 1] & 0x7F) << 8 | data[at + 2], size - at - 3);
        QByteArray piece(reinterpret_cast<const char*>(data + at + 3), int(length));
        if (framed && piece.size() >= 3)
            piece = BppFrame::encode(quint8(piece[0]), quint8(piece[1]), quint8(piece[2]),
                                     piece.mid(3, BppFrame::maxBodyLength));
        for (const char pieceByte : qAsConst(piece)) {
            const quint8 byte = quint8(pieceByte);
            line.append(char(byte));
            // The server first: a finished upload is checked, then removed.
            server.receive(QByteArray(1, char(byte)));
            BppFrame frame;
            if (!receiver.processByte(byte, nowMs, frame))
                continue;
            require(frame.address == LUDRAN3_ADDRESS || frame.address == LUDRAN3_NO_ACK_ADDRESS);
            require(frame.body.size() <= BppFrame::maxBodyLength);
            require(line.endsWith(BppFrame::encode(frame.address, frame.cmd0, frame.cmd1, frame.body)));
            requests.check(frame);
            uploads.handle(frame, nowMs);
            if (frame.cmd0 == LUDRAN3_WFG_MET_TD_DATA || frame.cmd0 == LUDRAN3_WFG_MET_FD_DATA)
                checkFeedback(frame);
        }
        at += 3 + length;
    }
    platform()->simRunner().clearCalls();
    // What the tunnel's socket posted goes with the input, not with the run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
