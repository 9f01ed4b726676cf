#pragma once

#include "u_Menu.h"

// "PREFERENCES MENU": the general, user, testing and calibration options; Page Up returns to the settings menu.
class u_PreferencesMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_PreferencesMenu(u_MainWindow* mWindow);

public slots:
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
};
