#include "DiagPaths.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QDateTime>
#include <QDir>

QString DiagPaths::programFolder()
{
    return QDir(RootPath::resolve(QStringLiteral("/home/root//Dromil/"))).absolutePath();
}

QString DiagPaths::logFolder()
{
    return QDir(RootPath::resolve(QStringLiteral("/home/root//Dromil//logs/"))).absolutePath();
}

QString DiagPaths::databaseFile()
{
    return programFolder() + QStringLiteral("/Dromil.db");
}

QString DiagPaths::stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

void DiagPaths::sync()
{
    ComplexSystemCommand::execute(QStringLiteral("sync"), {});
}
