#include "RootPath.h"

#include <QDir>
#include <QReadWriteLock>

namespace {
QString cleanRoot(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    QString cleaned = QDir::cleanPath(QDir(folder).absolutePath());
    return cleaned == QLatin1String("/") ? QString() : cleaned;
}

struct RootState
{
    QReadWriteLock lock;
    QString root = cleanRoot(qEnvironmentVariable("ORVANE_ROOT"));
};

RootState& state()
{
    static RootState instance;
    return instance;
}
}

QString RootPath::root()
{
    QReadLocker locker(&state().lock);
    return state().root;
}

void RootPath::setRoot(const QString& folder)
{
    const QString cleaned = cleanRoot(folder);
    QWriteLocker locker(&state().lock);
    state().root = cleaned;
}

QString RootPath::resolve(const QString& systemPath)
{
    if (!systemPath.startsWith(QLatin1Char('/')))
        return systemPath;
    const QString current = root();
    if (current.isEmpty())
        return systemPath;
    if (systemPath == current || systemPath.startsWith(current + QLatin1Char('/')))
        return systemPath;
    return current + systemPath;
}
