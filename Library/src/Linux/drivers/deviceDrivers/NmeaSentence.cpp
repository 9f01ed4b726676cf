#include "NmeaSentence.h"

quint8 NmeaSentence::checksum(const QByteArray& body)
{
    quint8 sum = 0;
    for (char c : body)
        sum ^= static_cast<quint8>(c);
    return sum;
}

QByteArray NmeaSentence::build(const QByteArray& body)
{
    return '$' + body + '*' + QByteArray::number(checksum(body), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

QList<QByteArray> NmeaSentence::fields(const QByteArray& line)
{
    const QByteArray sentence = line.trimmed();
    const int star = sentence.lastIndexOf('*');
    if (!sentence.startsWith('$') || star < 0 || sentence.size() - star != 3)
        return {};
    bool ok = false;
    const uint sent = sentence.mid(star + 1).toUInt(&ok, 16);
    if (!ok || sent != checksum(sentence.mid(1, star - 1)))
        return {};
    return sentence.left(star).split(',');
}
