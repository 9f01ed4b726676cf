#pragma once

#include "Linux/ui/theme/Theme.h"

// The console's look, on its 800x480 screen. Reached through
// Theme::console().
//
// The console's pages live in the window's stack and take the window's sheet;
// page parts carry what one page adds. Window roles: "grpTitle" (the title
// bar), "mainButton" (a soft key), "mainWindowStckWdgt" (the page stack),
// "required" (a field that must be filled).
class ConsoleTheme : public Theme
{
public:
    ConsoleTheme();

private:
    static void addValues(ThemeValues& values);
    static QString windowRules();
    static QString pageRules();
};
