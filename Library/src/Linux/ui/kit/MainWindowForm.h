#pragma once

#include "Linux/ui/WindowHeader.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// The widgets every program's main window form has, as the window's header
// binds them: title bar, title, version and logo, the icons, the clock, the
// page stack and the soft keys. A program's form adds its own; a part it
// lacks stays null.
class MainWindowForm
{
public:
    QGroupBox* grpTitle = nullptr;
    QLabel* lblLogo = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QGroupBox* grpHeaderNotifs = nullptr;
    QLabel* lblRemoteConn = nullptr;
    QLabel* lblTemp = nullptr;
    QLabel* lblFlashDrive = nullptr;
    QLabel* lblTime = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QGroupBox* grpButtons = nullptr;
    QPushButton* btnF1 = nullptr;
    QPushButton* btnF2 = nullptr;
    QPushButton* btnF3 = nullptr;
    QPushButton* btnF4 = nullptr;
    QPushButton* btnF5 = nullptr;

    // The header as the window binds it: the keys up to the first missing one.
    WindowHeader::Parts headerParts() const;
};
