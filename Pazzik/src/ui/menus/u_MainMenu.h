#pragma once

#include "u_Menu.h"

// "MAIN MENU", the program's first page: manual, sequence and settings, and
// while a flash drive is in, DB TO USB, which copies the database to it and
// offers to unmount it. Page Up offers to unmount the drive.
class u_MainMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_MainMenu(u_MainWindow* mWindow);

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;
    void on_btnMenu2_clicked() override;
    void on_btnMenu5_clicked() override;

protected:
    bool processKeyEvent(qint32 key) override;

private:
    MenuParams flashDriveEntry(bool present) const;
    void askUnmount(const QString& folder, const QString& question);
};
