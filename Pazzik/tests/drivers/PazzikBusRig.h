#pragma once

#include "sim/SimPazzikBoards.h"

#include "Common/PythonOracle.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Sim/SimMcBoard.h"
#include "helpers/ScratchRoot.h"

#include <QProcess>
#include <QStringList>
#include <QVector>

// Stretches the clients' time-outs in tests: a host loaded by sanitizers and
// parallel tests may pause the simulated line.
constexpr qint32 kLoadedHostScale = 10;

// A scratch root with the meter test board's simulated bus started in it.
class PazzikBusRig
{
public:
    PazzikBusRig() : PazzikBusRig(SimPazzikBoards::Layout()) {}
    explicit PazzikBusRig(const SimPazzikBoards::Layout& layout) : boards(layout) { started = boards.start(); }

    ScratchRoot root; // first: outlives the boards
    SimPazzikBoards boards;
    bool started = false;
};

// What a board was sent, one "cmd0/cmd1:length" a request, for comparing
// command sequences at a glance.
inline QString requestList(const SimMcBoard* board)
{
    QStringList list;
    for (const BppFrame& frame : board->requests())
        list << QStringLiteral("%1/%2:%3").arg(frame.cmd0).arg(frame.cmd1).arg(frame.body.size());
    return list.join(QLatin1Char(' '));
}

inline QByteArray requestBody(const SimMcBoard* board, int index)
{
    const QVector<BppFrame> frames = board->requests();
    return index < frames.size() ? frames.at(index).body : QByteArray();
}

// Python builds the frames a board should have received, on its own:
// frame() with binascii's CRC-16/CCITT-FALSE, pattern() the counting bytes
// the tests send.
inline QList<QByteArray> pythonImages(const char* script, QString* error)
{
    static const QByteArray prelude = R"PY(
import binascii, struct
def frame(addr, c0, c1, body):
    return (bytes([2, addr, c0, c1]) + struct.pack('>H', len(body)) + body
            + struct.pack('>H', binascii.crc_hqx(body, 0xFFFF)) + b'\x03')
def pattern(n, start=0):
    return bytes((start + i) % 251 for i in range(n))
)PY";
    const QByteArray whole = prelude + script;
    return PythonOracle::images(whole.constData(), error);
}

// The Intel HEX text srecord's srec_cat makes of a binary image; empty when
// it could not run.
inline QByteArray srecHexOf(const QByteArray& image)
{
    QProcess process;
    process.start(QStringLiteral("srec_cat"), {QStringLiteral("-"), QStringLiteral("-binary"), QStringLiteral("-o"),
                                               QStringLiteral("-"), QStringLiteral("-intel")});
    if (!process.waitForStarted(10000))
        return QByteArray();
    process.write(image);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}
