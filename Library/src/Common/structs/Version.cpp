#include "Version.h"

#include <QRegularExpression>

#include <cstring>

Version::Version(quint8 major, quint8 minor, quint8 build, char patch)
    : revMajor(major), revMinor(minor), revBuild(build), revPatch(patch)
{
}

namespace {
// "1.2.3r" read without the pattern, as every stored record carries one:
// false for any text that is not three groups of one to three ASCII digits
// and a letter, which the pattern then decides.
bool readPlain(const QString& text, Version& version)
{
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    quint32 numbers[3] = {};
    for (int group = 0; group < 3; ++group) {
        if (group > 0 && (p == end || p++->unicode() != '.'))
            return false;
        const QChar* const first = p;
        while (p < end && p - first < 3 && p->unicode() >= '0' && p->unicode() <= '9')
            numbers[group] = numbers[group] * 10 + (p++->unicode() - '0');
        if (p == first)
            return false;
    }
    if (end - p != 1 || p->unicode() < 'A' || p->unicode() > 'z')
        return false;
    version = Version(quint8(numbers[0]), quint8(numbers[1]), quint8(numbers[2]), char(p->unicode()));
    return true;
}
}

// [A-z] deliberately admits the six ASCII characters between 'Z' and 'a'.
Version::Version(const QString& text)
{
    if (readPlain(text, *this))
        return;
    thread_local const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})([A-z])$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return;
    revMajor = static_cast<quint8>(match.capturedRef(1).toUInt());
    revMinor = static_cast<quint8>(match.capturedRef(2).toUInt());
    revBuild = static_cast<quint8>(match.capturedRef(3).toUInt());
    revPatch = match.capturedRef(4).at(0).toLatin1();
}

Version::Version(const QJsonValue& json)
{
    if (json.isString())
        *this = Version(json.toString());
}

qint32 Version::toInt() const
{
    const quint32 packed = (quint32(revMajor) << 24) | (quint32(revMinor) << 16)
                           | (quint32(revBuild) << 8) | quint32(static_cast<quint8>(revPatch));
    return static_cast<qint32>(packed);
}

QString Version::toString() const
{
    return toStringNoChar() + QChar::fromLatin1(revPatch);
}

QString Version::toStringNoChar() const
{
    return QStringLiteral("%1.%2.%3").arg(revMajor).arg(revMinor).arg(revBuild);
}

bool Version::operator==(const Version& other) const
{
    return std::memcmp(this, &other, sizeof(Version)) == 0;
}
