#include "Linux/drivers/linuxDrivers/FlashDriveFolders.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/MountTable.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

bool FlashDriveFolders::sweep()
{
    const QStringList filter{QStringLiteral("sd*")};
    const QStringList devices = QDir(RootPath::resolve(QStringLiteral("/dev/")))
                                    .entryList(filter, QDir::System | QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    const QStringList folders =
        QDir(RootPath::resolve(QStringLiteral("/media/"))).entryList(filter, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        if (!devices.contains(name))
            removeStale(name);
    }
    return !folders.isEmpty();
}

void FlashDriveFolders::removeStale(const QString& name)
{
    const QString systemPath = QStringLiteral("/media/") + name;
    if (MountTable::holdsMount(systemPath)) {
        qWarning() << Q_FUNC_INFO << "Kept" << name << "since a drive is still mounted there";
        return;
    }
    const QString path = RootPath::resolve(systemPath);
    // removeRecursively removes links inside the folder without following them.
    const bool removed = QFileInfo(path).isSymLink() ? QFile::remove(path) : QDir(path).removeRecursively();
    if (removed)
        qInfo().noquote() << Q_FUNC_INFO << "Removed " + name + " since it is missing from /dev/ folder";
    else
        qWarning() << Q_FUNC_INFO << "Failed to remove" << name;
}
