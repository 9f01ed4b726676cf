#include "SlacConfig.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

namespace {
// "Network Membership Key" and "networkmembershipkey" name the same key.
QString normalised(const QString& name)
{
    QString folded = name.toLower();
    folded.remove(QRegularExpression(QStringLiteral("\\s")));
    return folded;
}

bool readHex(const QString& value, int size, QByteArray& into)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]*$"));
    if (value.size() != 2 * size || !hexDigits.match(value).hasMatch())
        return false;
    into = QByteArray::fromHex(value.toLatin1());
    return true;
}

bool readNumber(const QString& value, quint32& into)
{
    bool ok = false;
    const quint32 number = value.toUInt(&ok, 10);
    if (ok)
        into = number;
    return ok;
}
}

QString SlacConfig::filePath()
{
    return QStringLiteral("/tmp/plc/orvane_pev_config.ini");
}

SlacConfig SlacConfig::fromFile(const QString& resolvedPath)
{
    QFile file(resolvedPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qInfo() << Q_FUNC_INFO << "No SLAC configuration at" << resolvedPath << ", defaults apply";
        return SlacConfig();
    }
    if (file.size() > maximumFileSize) {
        qWarning() << Q_FUNC_INFO << "SLAC configuration larger than" << maximumFileSize << "bytes, defaults apply";
        return SlacConfig();
    }
    return fromText(file.read(maximumFileSize));
}

SlacConfig SlacConfig::fromText(const QByteArray& text)
{
    SlacConfig config;
    bool inDefault = false;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            inDefault = normalised(line.mid(1, line.size() - 2)) == QLatin1String("default");
            continue;
        }
        const int equals = line.indexOf('=');
        if (inDefault && equals > 0)
            config.set(normalised(line.left(equals)), line.mid(equals + 1).trimmed());
    }
    return config;
}

void SlacConfig::set(const QString& key, const QString& value)
{
    bool ok = true;
    if (key == QLatin1String("vehicleidentifier"))
        ok = readHex(value, vehicleIdentifierSize, vehicleIdentifier);
    else if (key == QLatin1String("networkmembershipkey"))
        ok = readHex(value, networkKeySize, networkMembershipKey);
    else if (key == QLatin1String("networkidentifier"))
        ok = readHex(value, networkIdentifierSize, networkIdentifier);
    else if (key == QLatin1String("attenuationthreshold"))
        ok = readNumber(value, attenuationThreshold);
    else if (key == QLatin1String("msoundpause"))
        ok = readNumber(value, mSoundPause);
    else if (key == QLatin1String("settletime"))
        ok = readNumber(value, settleTime);
    else if (key == QLatin1String("chargetime"))
        ok = readNumber(value, chargeTime);
    // The value is not logged: it may be a network key.
    if (!ok)
        qWarning() << Q_FUNC_INFO << "SLAC configuration key" << key << "has an unreadable value, its default applies";
}
