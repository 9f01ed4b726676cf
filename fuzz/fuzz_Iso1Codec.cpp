// Feeds arbitrary bytes to the ISO 15118-2 message decoder, as a charger's
// answer would reach it. Whatever it accepts must encode again and decode to
// the same document. The corpus directories named on the command line are
// seeded at start-up with the reference vectors' streams (EXI_VECTORS_DIR, or
// the shared test data beside the source tree), so nothing binary is kept in
// the repository and a new vector seeds the next run.
#include "drivers/exi/Iso1Codec.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QString vectorsFile()
{
    const QString configured = qEnvironmentVariable("EXI_VECTORS_DIR");
    const QString directory = !configured.isEmpty() ? configured : QStringLiteral(ORVANE_SOURCE_DIR "/../shared/testdata/exi");
    return QDir(directory).absoluteFilePath("iso15118-2.json");
}

void seed(const QString& corpus)
{
    QFile file(vectorsFile());
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("fuzz_Iso1Codec: no vectors at %s, the corpus is not seeded", qPrintable(file.fileName()));
        return;
    }
    const QJsonArray vectors = QJsonDocument::fromJson(file.readAll()).array();
    QDir().mkpath(corpus);
    for (const QJsonValue& vector : vectors) {
        const QByteArray exi = QByteArray::fromHex(vector.toObject().value("exi").toString().toLatin1());
        QFile out(QDir(corpus).absoluteFilePath(
            "vector-" + QCryptographicHash::hash(exi, QCryptographicHash::Sha1).toHex().left(16)));
        if (out.open(QIODevice::WriteOnly))
            out.write(exi);
    }
}

// Both documents live here: they are a few kilobytes each.
Iso1EXIDocument decoded;
Iso1EXIDocument again;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i) {
        if ((*argv)[i][0] != '-')
            seed(QString::fromLocal8Bit((*argv)[i]));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    if (Iso1Codec::decode(data, size, &position, &decoded) != 0)
        return 0;
    require(position <= size);
    uint8_t buffer[1024];
    size_t written = 0;
    require(Iso1Codec::encode(decoded, buffer, sizeof buffer, &written) == 0);
    size_t read = 0;
    require(Iso1Codec::decode(buffer, written, &read, &again) == 0);
    require(read == written);
    require(std::memcmp(&decoded, &again, sizeof decoded) == 0);
    return 0;
}
