#pragma once

#include <QString>

class QWidget;

// What a widget is, in the words the theme's sheets select on: a form says
// setRole(label, "sectionTitle") and the sheet in force says how a section
// title looks ([styleSheetMarker="sectionTitle"] in a selector). A look that
// changes at run time (pass or fail, a battery level) is a change of role.
//
// The role is the widget's "styleSheetMarker" property, the one the sheets
// have always selected on, so widgets marked before keep their look.
class ThemeRole
{
public:
    ThemeRole() = delete;

    static constexpr const char* property = "styleSheetMarker";

    // Sets the role and re-polishes the widget so the sheet's rules for the
    // new role apply at once; does nothing when the role is already that one.
    // An empty role leaves the widget to the sheet's plain rules.
    static void setRole(QWidget* widget, const QString& role);
    static QString role(const QWidget* widget);
};
