/*
 * Turns a received archive and its signature into an unpacked folder whose script is ready to run.
 * The order in prepare matters: names, signature, removal of older work folders, a new temporary
 * folder, unpacking, then a look at the layout. Each step that fails returns at once, and the
 * temporary folder deletes itself until the last lines switch that off, so a refused package does
 * not keep its folder.
 */
#include "SoftwareUpdateInstaller.h"

#include "Common/drivers/SafeFileName.h"
#include "Linux/drivers/softwareUpdate/UpdatePackageUnpacker.h"
#include "Linux/drivers/softwareUpdate/UpdateSignature.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
ErrorCodeString invalidPackage()
{
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid software update package contents!"));
}
}

const QString SoftwareUpdateInstaller::workFolderPrefix = QStringLiteral("SoftwareUpdate-");

SoftwareUpdateInstaller::SoftwareUpdateInstaller(const QString& publicKeyPath, const QString& dataFolder,
                                                 qint64 maxUnpackedSize)
    : publicKeyPath(publicKeyPath), dataFolder(dataFolder), maxUnpackedSize(maxUnpackedSize)
{
}

ErrorCodeString SoftwareUpdateInstaller::prepare(const QString& packageName, const QString& softwareName,
                                                 const QByteArray& archive, const QByteArray& signature,
                                                 QString* updateScript) const
{
    // Both names become paths.
    if (!SafeFileName::isPlain(packageName) || !SafeFileName::isPlain(softwareName))
        return invalidPackage();
    const ErrorCodeString verified = UpdateSignature::verify(archive, signature, publicKeyPath);
    if (verified.errorCode != 0) {
        // The exact reason goes only to the log. The caller gets the same general error as for a
        // bad name or a missing program.
        qWarning().noquote() << Q_FUNC_INFO << packageName << verified.toString();
        return invalidPackage();
    }

    // A relative path would depend on the process's current directory, and the temporary folder
    // cannot be made under a parent that does not exist.
    if (!QDir::isAbsolutePath(dataFolder) || !QFileInfo(dataFolder).isDir())
        return ErrorCodeString(ERR_CREATE_DIR_FAILED,
                               QStringLiteral("Failed to create temporary directory for software update!"));
    // Must come before the new folder is made: that one carries the same prefix and would be
    // removed too.
    const ErrorCodeString removed = removeOldWorkFolders();
    if (removed.errorCode != 0)
        return removed;
    QTemporaryDir work(QDir(dataFolder).filePath(workFolderPrefix + QStringLiteral("XXXXXX")));
    if (!work.isValid())
        return ErrorCodeString(ERR_CREATE_DIR_FAILED,
                               QStringLiteral("Failed to create temporary directory for software update!"));
    const ErrorCodeString unpacked = UpdatePackageUnpacker::unpack(archive, work.path(), maxUnpackedSize);
    if (unpacked.errorCode != 0)
        return unpacked;

    const QDir package(work.filePath(packageName));
    // isFile follows symbolic links, so a link to a regular file is accepted here as well.
    if (!QFileInfo(package.filePath(QStringLiteral("rootfs/opt/bin/") + softwareName)).isFile())
        return invalidPackage();
    const QString script = package.filePath(QStringLiteral("update.bash"));
    if (!QFileInfo(script).isFile())
        return ErrorCodeString(ERR_BAD_DATA,
                               QStringLiteral("Failed to find update script in software update package!"));
    // The script's own result shows whether it could run; this only helps it.
    ::chmod(QFile::encodeName(script).constData(), 0755);
    // The script runs after this returns and may use the whole folder.
    work.setAutoRemove(false);
    *updateScript = script;
    return ErrorCodeString();
}

ErrorCodeString SoftwareUpdateInstaller::removeOldWorkFolders() const
{
    const QDir folder(dataFolder);
    // A link of that name was not made here and is left alone.
    const QStringList old = folder.entryList({workFolderPrefix + QLatin1Char('*')},
                                             QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : old) {
        // The first folder that cannot be removed ends the update; those removed before it stay
        // removed.
        if (!QDir(folder.filePath(name)).removeRecursively())
            return ErrorCodeString(ERR_INTERNAL,
                                   QStringLiteral("Failed to remove temporary directory for software update!"));
    }
    return ErrorCodeString();
}
