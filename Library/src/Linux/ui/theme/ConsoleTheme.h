#pragma once

#include "Linux/ui/theme/Theme.h"

// The console's look, on its 800x480 screen. Reached through
// Theme::console().
//
// The console's pages live in the window's stack and take the window's sheet;
// page parts carry what one page adds ("measure", "engineering",
// "diagnostics", "options", "sysInfo", "waveforms", and "waveformDisplay" for
// the waveform view). Window roles: "grpTitle" (the title bar), "mainButton"
// (a soft key), "softKeyRow", "mainWindowStckWdgt" (the page stack),
// "required" (a field that must be filled), "section", "sectionTitle",
// "sectionHeading" (FormSection), "hint" (the return hint), "viewLog" (a
// status view in the fixed-width font). Page roles: "rowLabel" and "caption"
// (measure), "rowTitle" (engineering), "diagName", "diagValue" and "err" (an
// error lit; diagnostics), "cyclesCaption" (waveforms).
class ConsoleTheme : public Theme
{
public:
    ConsoleTheme();

private:
    static void addValues(ThemeValues& values);
    static QString windowRules();
    static QString pageRules();
    static QString tabRules();
    static QString measureRules();
    static QString engineeringRules();
    static QString diagnosticsRules();
    static QString optionsRules();
    static QString sysInfoRules();
    static QString waveformsRules();
    static QString waveformDisplayRules();
};
