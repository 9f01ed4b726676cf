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
// read-only fields in one grey (user info, diagnostics).
class FieldTesterTheme : public Theme
{
public:
    FieldTesterTheme();

    static QString softKeyRules(const QString& selector, const QString& font);

private:
    static void addValues(ThemeValues& values);
    static QString windowRules();
    static QString pageRules();
};
