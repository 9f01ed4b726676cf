#include "Linux/workers/FlashDriveUnmount.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/drivers/linuxDrivers/MountTable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

ErrorCodeString FlashDriveUnmount::unmount(const QString& name, const Texts& texts)
{
    // The core's translation context, where these texts are shown.
    const auto unmountText = [&texts](const char* source) { return QCoreApplication::translate(texts.context, source); };
    const auto refuse = [](const QString& message) { return ErrorCodeString(ERR_INTERNAL, message); };
    if (name.isEmpty())
        return refuse(unmountText("Device name cannot be blank"));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plain.match(name).hasMatch())
        return refuse(unmountText(texts.invalidName));
    const QString folder = QStringLiteral("/media/") + name;
    if (!QFileInfo(RootPath::resolve(folder)).isDir())
        return refuse(unmountText("Device is not mounted"));
    // Asked before the unmount, which takes the folder out of the table.
    const bool mountPoint = MountTable::isMountPoint(folder);
    int exitStatus = 0;
    ComplexSystemCommand::execute(QStringLiteral("umount"), {folder}, &exitStatus);
    if (exitStatus != 0) {
        qWarning() << Q_FUNC_INFO << "Failed to unmount USB";
        return refuse(unmountText("Failed to unmount USB"));
    }
    // A folder nothing was mounted at holds the drive's files themselves (the
    // simulated drive): they stay readable, as on a stick taken out.
    if (!mountPoint) {
        qInfo().noquote() << Q_FUNC_INFO << "Folder " + folder + " kept: no drive was mounted there";
        return ErrorCodeString();
    }
    // The folder is the automounter's, under the root: removed with QDir,
    // never with a shell.
    if (!QDir(RootPath::resolve(folder)).removeRecursively())
        qWarning().noquote() << Q_FUNC_INFO << "Failed to remove " + folder;
    else
        qInfo().noquote() << Q_FUNC_INFO << "Folder " + folder + " has been removed";
    return ErrorCodeString();
}
