#include "u_ViewLogsDiag.h"

#include "DiagPaths.h"
#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QFile>

u_ViewLogsDiag::u_ViewLogsDiag(u_MainWindow* window) : LogViewerPage(window, QStringLiteral("LOGS")) {}

QString u_ViewLogsDiag::logFolderPath() const
{
    return DiagPaths::logFolder();
}

qint64 u_ViewLogsDiag::readLimit() const
{
    return DiagPaths::readLimitBytes;
}

void u_ViewLogsDiag::showListKeys()
{
    LogViewerPage::showListKeys();
    setButton(F2, QStringLiteral("SAVE TO USB"), true);
}

void u_ViewLogsDiag::listKey(qint32 key)
{
    if (key != Qt::Key_F2)
        return;
    if (getPrevSystemStatus().flashDriveAvailable)
        saveLogsFolderToUsb(getFirstUsbFolderName());
    else
        showInfoMsg(QStringLiteral("Please insert USB flash drive!"), 0);
}

void u_ViewLogsDiag::saveLogsFolderToUsb(const QString& usbFolderName)
{
    const QString name = QStringLiteral("LogsFolder_") + DiagPaths::stamp() + QStringLiteral(".tar.gz");
    const QString archive = DiagPaths::programFolder() + QLatin1Char('/') + name;
    const QString target = RootPath::resolve(QStringLiteral("/media/") + usbFolderName + QLatin1Char('/') + name);
    ComplexSystemCommand::execute(QStringLiteral("tar"),
                                  {QStringLiteral("-zcvf"), archive, DiagPaths::logFolder() + QLatin1Char('/')});
    // An existing target is never overwritten: QFile::copy refuses it.
    const bool copied = !usbFolderName.isEmpty() && QFile::copy(archive, target);
    DiagPaths::sync();
    QFile::remove(archive);
    if (copied)
        showSuccessMsg(QStringLiteral("Log folder saved in USB flash drive!"), 0);
    else
        showErrorMsg(QStringLiteral("Failed to save logs folder to USB flash drive!"), 0);
}
