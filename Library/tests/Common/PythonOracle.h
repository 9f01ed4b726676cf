#pragma once

#include "helpers/DebianPython.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Runs a small Python script that builds byte images on its own, from the
// documented layouts, and prints one image per line in hex.
namespace PythonOracle {
// The system interpreter first: Debian's Python packages (numpy...) go there,
// whatever other python3 the path finds first.
inline QString python()
{
    return debianPython();
}

// Helpers every script may use: the CRC16 of the stored records written
// bit by bit, float32 rounding, and NUL-filled UTF-8 text fields.
constexpr const char* prelude = R"PY(
import struct, math, time

def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) & 0xFFFF if crc & 0x8000 else (crc << 1) & 0xFFFF
    return crc

def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]

def text(s, size):
    b = s.encode('utf-8')[:size]
    return b + bytes(size - len(b))
)PY";

// The printed images; empty, with the reason in *error, when the script failed.
inline QList<QByteArray> images(const char* script, QString* error)
{
    QProcess process;
    process.start(python(), {QStringLiteral("-c"), QString::fromUtf8(prelude) + QString::fromUtf8(script)});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = QStringLiteral("python3 failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    QList<QByteArray> result;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            result.append(QByteArray::fromHex(line.trimmed()));
    }
    return result;
}
}
