#include "u_ViewDbDiag.h"

#include "DiagPaths.h"
#include "Common/database/DatabaseHandle.h"
#include "Common/database/DbBackupCopy.h"
#include "Common/drivers/RootPath.h"

#include <QDir>

u_ViewDbDiag::u_ViewDbDiag(u_MainWindow* window) : DbViewerPage(window, F1, F5) {}

bool u_ViewDbDiag::saveDbToUsb(const QString& usbFolderPath)
{
    const QString target = QDir(usbFolderPath).absolutePath() + QStringLiteral("/Dromil_") + DiagPaths::stamp()
                           + QStringLiteral(".db");
    const ErrorCodeString copied = DbBackupCopy::copy(DiagPaths::databaseFile(), target);
    DiagPaths::sync();
    if (copied.errorCode == 0)
        showSuccessMsg(QStringLiteral("Database saved in USB flash drive!"), 0);
    else
        showErrorMsg(QStringLiteral("Failed to save database to USB flash drive!"), 0);
    return copied.errorCode == 0;
}

void u_ViewDbDiag::saveToFirstDrive()
{
    if (!getPrevSystemStatus().flashDriveAvailable) {
        showInfoMsg(QStringLiteral("Please insert USB flash drive!"), 0);
        return;
    }
    for (const char* drive : {"/media/sda1/", "/media/sdb1/"}) {
        const QString folder = RootPath::resolve(QLatin1String(drive));
        if (QDir(folder).exists()) {
            saveDbToUsb(folder);
            return;
        }
    }
    showErrorMsg(QStringLiteral("Failed to find USB flash drive!"), 0);
}

bool u_ViewDbDiag::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_F2)
        return DbViewerPage::processKeyEvent(key);
    saveToFirstDrive();
    return true;
}

void u_ViewDbDiag::processShowEvent()
{
    DbViewerPage::processShowEvent();
    setButton(F2, QStringLiteral("SAVE TO USB"), true);
}
