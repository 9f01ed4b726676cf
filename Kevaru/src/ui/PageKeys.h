#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

class Iu_Page;
class QTabWidget;

// What the settings and calibration pages show alike on the soft keys and in
// their error boxes.
class PageKeys
{
public:
    PageKeys() = delete;

    // Shows the tab and labels F1 "PREV" and F5 "NEXT" where there is a tab
    // before or after it; the keys are blank and disabled otherwise.
    static void showTab(Iu_Page* page, QTabWidget* tabs, int index);
    // A refused request as the error box shows it.
    static QString errorText(const ErrorCodeString& error);
};
