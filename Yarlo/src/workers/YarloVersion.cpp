#include "workers/YarloVersion.h"

#include <QDateTime>
#include <QLocale>

namespace {
// __DATE__ is "Mmm dd yyyy" (day padded with a blank), __TIME__ "hh:mm:ss".
QDateTime built()
{
    const QString text = QString::fromLatin1(__DATE__ " " __TIME__).simplified();
    return QLocale::c().toDateTime(text, QStringLiteral("MMM d yyyy HH:mm:ss"));
}
}

QString YarloVersion::buildDate()
{
    return built().toString(QStringLiteral("yyyy-MM-dd"));
}

QString YarloVersion::buildTime()
{
    return built().toString(QStringLiteral("HH:mm:ss"));
}
