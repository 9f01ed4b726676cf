#include "SlacDebug.h"

#include "drivers/deviceDrivers/SlacSession.h"

#include <QDebug>

#include <cstdarg>
#include <cstdio>

int slac_debug(const SlacSession& session, int status, const char* function, const char* format, ...)
{
    Q_UNUSED(session)
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    if (status != 0)
        qWarning().noquote() << QStringLiteral("slac: %1: %2").arg(QLatin1String(function), QString::fromUtf8(message));
    else
        qDebug().noquote() << QStringLiteral("slac: %1: %2").arg(QLatin1String(function), QString::fromUtf8(message));
    return -1;
}
