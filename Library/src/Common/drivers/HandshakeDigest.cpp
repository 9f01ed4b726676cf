#include "HandshakeDigest.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>

namespace {
const QString builtInMarker = QStringLiteral("Rv3kT");

struct MarkerSetting
{
    QMutex mutex;
    QString value = builtInMarker;
};

MarkerSetting& setting()
{
    static MarkerSetting instance;
    return instance;
}
}

QString HandshakeDigest::marker()
{
    MarkerSetting& s = setting();
    QMutexLocker locker(&s.mutex);
    return s.value;
}

void HandshakeDigest::setMarker(const QString& marker)
{
    MarkerSetting& s = setting();
    QMutexLocker locker(&s.mutex);
    s.value = marker.isEmpty() ? builtInMarker : marker;
}

QString HandshakeDigest::digest(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Keccak_256).toHex());
}

QString HandshakeDigest::handshake(const QString& unitAddress)
{
    return digest(unitAddress + marker());
}

QString HandshakeDigest::elevatedAccess(const QString& uuid, const QString& clientAddress, const QString& challenge,
                                        const QString& unitAddress)
{
    const QString m = marker();
    return digest(uuid + m + clientAddress + m + challenge + m + challenge + m + unitAddress + m);
}

bool HandshakeDigest::equals(const QString& received, const QString& expected)
{
    const QByteArray a = received.toUtf8();
    const QByteArray b = expected.toUtf8();
    // The length of a digest is public; only its content must not leak.
    if (a.size() != b.size())
        return false;
    volatile unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}
