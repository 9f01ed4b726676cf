// What a station sends its generator unit on their serial line, taken as the
// unit takes it: byte by byte into the frame receiver, in pieces with pauses
// between them on a virtual clock, and every frame for the unit handled as
// its server handles uploads (start, data, end under a scratch root) and
// the metrology feedback. Checks that a frame taken is one the station could
// have sent (its address, its bytes encoded again), that an upload's name
// holds no NUL and no "..", that a finished upload is the data sent and lies
// under the root, and that feedback reads back to its own bytes.
#include "Common/drivers/CRC16.h"
#include "Common/drivers/RootPath.h"
#include "drivers/deviceDrivers/Ludran3Feedback.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "workers/Ludran3FrameReceiver.h"
#include "workers/Ludran3Upload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quiet);
    RootPath::setRoot(rootFolder());
    return 0;
}

// Records: a pause in milliseconds before the piece, the piece's length
// (big-endian, 16 bits), then its bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Ludran3FrameReceiver receiver;
    UploadCheck uploads;
    QByteArray line;
    qint64 nowMs = 0;
    for (size_t at = 0; at + 3 <= size;) {
        nowMs += data[at];
        const size_t length = qMin<size_t>(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        for (size_t i = 0; i < length; ++i) {
            const quint8 byte = data[at + 3 + i];
            line.append(char(byte));
            BppFrame frame;
            if (!receiver.processByte(byte, nowMs, frame))
                continue;
            require(frame.address == LUDRAN3_ADDRESS || frame.address == LUDRAN3_NO_ACK_ADDRESS);
            require(frame.body.size() <= BppFrame::maxBodyLength);
            require(line.endsWith(BppFrame::encode(frame.address, frame.cmd0, frame.cmd1, frame.body)));
            uploads.handle(frame, nowMs);
            if (frame.cmd0 == LUDRAN3_WFG_MET_TD_DATA || frame.cmd0 == LUDRAN3_WFG_MET_FD_DATA)
                checkFeedback(frame);
        }
        at += 3 + length;
    }
    return 0;
}
