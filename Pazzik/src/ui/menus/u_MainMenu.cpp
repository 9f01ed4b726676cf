#include "u_MainMenu.h"

#include "Ui_u_Menu.h"
#include "ui/equipment/MeterInfoReturn.h"

#include <QWidget>

u_MainMenu::u_MainMenu(u_MainWindow* mWindow) : u_Menu(mWindow)
{
    setObjectName(QStringLiteral("u_MainMenu"));
    ui->grpFormService->show();
}

MenuParams u_MainMenu::flashDriveEntry(bool present) const
{
    if (!present)
        return MenuParams();
    return entry(tr("DB TO USB"), QStringLiteral("DATABASE"), tr("DATABASE"), false);
}

void u_MainMenu::retranslateUI()
{
    myTitle = tr("MAIN MENU");
    myMenus = {entry(tr("MANUAL"), QStringLiteral("MANUAL"), QStringLiteral("u_ManualMenu"), true),
               entry(tr("SEQUENCE"), QStringLiteral("SEQUENCE"), QStringLiteral("u_MeterInfo"), true), MenuParams(),
               entry(tr("SETTINGS"), QStringLiteral("SETTINGS"), QStringLiteral("u_SettingsMenu"), true),
               flashDriveEntry(getPrevSystemStatus().flashDriveAvailable)};
    u_Menu::retranslateUI();
}

// Replaces the base's hook: the main menu's selectors follow the status
// only through shows, refreshes and configuration updates.
void u_MainMenu::systemStatusUpdated(const PazzikStatus& status)
{
    const bool had = !myMenus.at(4).buttonText.isEmpty();
    myMenus[4] = flashDriveEntry(status.flashDriveAvailable);
    if (had != status.flashDriveAvailable)
        u_Menu::retranslateUI();
}

void u_MainMenu::on_btnMenu2_clicked()
{
    MeterInfoReturn::show(this);
}

void u_MainMenu::on_btnMenu5_clicked()
{
    if (!isButtonEnabled(F5))
        return;
    const QString folder = getFirstUsbFolderName();
    request(&u_MainWindow::backupDbReq, QStringLiteral("/media/") + folder + QStringLiteral("/Pazzik.db"),
            [this, folder](ErrorCodeString err) {
                if (err.errorCode != 0) {
                    showErrorMsg(QObject::tr("Failed to copy Database to USB"), 0);
                    return;
                }
                askUnmount(folder, QObject::tr("Database was successfully copied to USB. Unmount USB?"));
            });
}

bool u_MainMenu::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_PageUp)
        return u_Menu::processKeyEvent(key);
    if (getPrevSystemStatus().flashDriveAvailable)
        askUnmount(getFirstUsbFolderName(), QObject::tr("Unmount USB?"));
    return true;
}

void u_MainMenu::askUnmount(const QString& folder, const QString& question)
{
    if (showYesNoMsgBox(question, QObject::tr("Yes"), QObject::tr("No"), true) != 1)
        return;
    request(&u_MainWindow::unmountFlashDriveReq, folder, [this](ErrorCodeString err) {
        if (err.errorCode != 0)
            showErrorMsg(QObject::tr("Failed to Unmount USB."), 3000);
        else
            showInfoMsg(QObject::tr("USB can now be safely removed."), 3000);
    });
}
