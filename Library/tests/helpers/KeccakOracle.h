#pragma once

#include "helpers/DebianPython.h"

#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Keccak-256 digests from an implementation of its own: PyCryptodome's
// (Debian package python3-pycryptodome, importable as Crypto or Cryptodome),
// in one Python process kept for the whole test run.
class KeccakOracle
{
public:
    static KeccakOracle& instance()
    {
        static KeccakOracle oracle;
        return oracle;
    }

    bool available() const { return process.state() == QProcess::Running; }
    QString skipReason() const
    {
        return QStringLiteral("No python3 with the Keccak module (Debian package python3-pycryptodome)");
    }

    // Lower-case hexadecimal digest of the text's UTF-8 bytes; empty when the
    // oracle is not available.
    QString digest(const QString& text)
    {
        if (!available())
            return QString();
        process.write(text.toUtf8().toHex() + '\n');
        process.waitForBytesWritten(10000);
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(10000))
                return QString();
        }
        return QString::fromLatin1(process.readLine().trimmed());
    }

private:
    KeccakOracle()
    {
        const QString python = debianPython();
        if (python.isEmpty())
            return;
        process.start(python, {QStringLiteral("-u"), QStringLiteral("-c"), QString::fromLatin1(script)});
        if (process.waitForStarted(10000) && !digest(QString()).isEmpty())
            return;
        process.kill();
        process.waitForFinished(10000);
    }
    ~KeccakOracle()
    {
        process.closeWriteChannel();
        process.waitForFinished(10000);
    }

    static constexpr const char* script = R"PY(
import sys
try:
    from Crypto.Hash import keccak
except ImportError:
    from Cryptodome.Hash import keccak
for line in sys.stdin:
    h = keccak.new(digest_bits=256)
    h.update(bytes.fromhex(line.strip()))
    print(h.hexdigest(), flush=True)
)PY";

    QProcess process;
};
