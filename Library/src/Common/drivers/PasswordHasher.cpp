#include "PasswordHasher.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}
}

QString PasswordHasher::newSalt()
{
    quint32 words[saltBytes / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), saltBytes).toHex());
}

QString PasswordHasher::hash(const QString& password, const QString& salt)
{
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), QByteArray::fromHex(salt.toLatin1()), iterations, keyBytes);
    return QString::fromLatin1(key.toHex());
}

bool PasswordHasher::matches(const QString& password, const QString& salt, const QString& hashedPassword)
{
    if (salt.isEmpty() || hashedPassword.isEmpty())
        return false;
    return sameBytes(hash(password, salt).toLatin1(), hashedPassword.toLower().toLatin1());
}
