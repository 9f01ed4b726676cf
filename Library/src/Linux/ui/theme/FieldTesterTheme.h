#pragma once

#include "Linux/ui/theme/Theme.h"

// The field tester's look, on its 1024x600 screen; the charger tester shares
// it. Reached through Theme::fieldTester().
//
// Window roles: "grpTitle" (the title bar), "mainButton" (a soft key),
// "greenBattery", "yellowBattery", "redBattery" (the battery gauge's level),
// "softKeyRow" (the row of soft keys). Page roles: "required" (a field that
// must be filled), "viewLog" (a log view in the fixed-width font), "section"
// and "sectionTitle" (FormSection). Variant "greyFields": disabled and
// read-only fields in one grey (user info, diagnostics). Part "page:tabs":
// the dark tab bar of the settings pages.
//
// Values for the code that paints for itself: the plots' ("plotBackground",
// "plotGrid", "plotText"...; "phaseA".."phaseC" before the user's colours
// are known) and the verdict badges' ("passBadge", "failBadge",
// "invalidBadge", "pendingBadge", their borders, "badgeText").
class FieldTesterTheme : public Theme
{
public:
    FieldTesterTheme();

    // Rules for building page parts: the soft keys of a selector in a font
    // (by name), and the dark tab bar (also the part "page:tabs").
    static QString softKeyRules(const QString& selector, const QString& font);
    static QString tabRules();

private:
    static void addValues(ThemeValues& values);
    static void addPlotValues(ThemeValues& values);
    static void addVerdictValues(ThemeValues& values);
    static QString windowRules();
    static QString pageRules();
};
