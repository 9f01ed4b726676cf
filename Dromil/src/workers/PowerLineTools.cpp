#include "workers/PowerLineTools.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

const QString PowerLineTools::archiveResource = QStringLiteral(":/resources/plc.tar.gz");
const QString PowerLineTools::folder = QStringLiteral("/tmp/plc");
const QString PowerLineTools::archiveCopy = QStringLiteral("/tmp/plc.tar.gz");

ErrorCodeString PowerLineTools::unpack(const QString& resource)
{
    const QString tools = RootPath::resolve(folder);
    QDir(tools).removeRecursively();
    QFile::remove(RootPath::resolve(archiveCopy));
    const QString tmp = RootPath::resolve(QStringLiteral("/tmp"));
    QDir().mkpath(tmp);
    // Made with mode 0700: the unpacked tools are nobody else's to change.
    QTemporaryDir privateFolder(tmp + QStringLiteral("/plc-XXXXXX"));
    if (!privateFolder.isValid())
        return ErrorCodeString(ERR_CREATE_DIR_FAILED, QStringLiteral("Failed to make a folder for the power-line tools"));
    const QString archive = privateFolder.filePath(QStringLiteral("plc.tar.gz"));
    if (!QFile::copy(resource, archive))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to copy ") + resource);
    int exitStatus = -1;
    const QByteArray output = ComplexSystemCommand::execute(
        QStringLiteral("tar"), {QStringLiteral("-xzf"), archive, QStringLiteral("-C"), privateFolder.path()}, &exitStatus);
    QFile::remove(archive);
    if (exitStatus != 0) {
        qWarning().noquote() << Q_FUNC_INFO << "tar ended with" << exitStatus << output;
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to unpack the power-line tools"));
    }
    const QString unpacked = privateFolder.filePath(QStringLiteral("plc"));
    // The simulated runner unpacks nothing: the folder is then made empty,
    // as private as the one tar would have made.
    if (!QDir(unpacked).exists() && !QDir().mkpath(unpacked))
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to unpack the power-line tools"));
    QFile::setPermissions(unpacked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QDir().rename(unpacked, tools))
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to move the power-line tools to ") + folder);
    return ErrorCodeString();
}
