#include "Linux/drivers/linuxDrivers/ProcessMemoryReport.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QCoreApplication>

QString ProcessMemoryReport::line(qint64 runningMinutes)
{
    return line(QStringLiteral("%1 minutes").arg(runningMinutes));
}

QString ProcessMemoryReport::line(const QString& runningFor)
{
    const QString program = QStringLiteral("tolower($0) ~ /rss/ { sum += $2 } END { print \"The app is using \" sum / 1024 "
                                           "\" MB of memory after running for %1\" }")
                                .arg(runningFor);
    const QString smaps = RootPath::resolve(QStringLiteral("/proc/%1/smaps").arg(QCoreApplication::applicationPid()));
    return QString::fromLocal8Bit(ComplexSystemCommand::execute(QStringLiteral("awk"), {program, smaps}));
}
