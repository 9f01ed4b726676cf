#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/ui/theme/ThemeValues.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// One instrument look: its named values (ThemeValues) and the sheets built
// from them. Forms never write a colour, a font or a text size: the theme
// applies its sheet to the main window, to each page and to each popup, a
// form gives a widget a role (ThemeRole::setRole) where it should look
// different from its kind, and code that paints for itself takes
// colour(name) and font(name).
//
// A sheet is made of parts, templates that write "$name" for a value:
//   "window"          the main window (title bar, soft keys, status icons)
//   "page"            every page's fields, labels, keys and tables
//   "page:<name>"     rules only one page needs, appended to "page"
//   "popup"           every popup (the library's and a program's own)
//   "popup:<name>"    an addition some popups take
//   "widget:<name>"   a library widget that carries its own sheet wherever
//                     it is put (the list table)
// A variant overrides a few values for the sheets that name it, for a family
// of pages that look alike apart from those values (the field tester's
// "greyFields": disabled and read-only fields in one grey).
//
// Adding a look value: name it in the look's constructor (setColour,
// setFont...) and write "$name" in its parts. Adding a role: a rule that
// selects [styleSheetMarker="role"] in the part the widget lives under.
//
// Moving a widget's own sheet into a part: a widget's own sheet outranked
// every rule above it, a rule in a part only outranks the less specific
// ones, so select the role or the object name; a sheet of bare declarations
// becomes a rule for that widget alone. A group box takes its frame margins
// when it is made and again only on a change of style: a rule that changes
// its frame must already match then (through its parent's role, say), or
// the role be given while it is shown.
class Theme
{
public:
    virtual ~Theme() = default;
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // The field tester's look (1024x600; the charger tester shares it).
    static const Theme& fieldTester();
    // The console's look (800x480).
    static const Theme& console();
    // The look of the running program, which sets it before it builds its
    // window; the library's own forms (popups, toasts) take it from here.
    // The field tester's look until a program sets another.
    static const Theme& current();
    static void setCurrent(const Theme& theme);

    QString name() const { return lookName; }
    const ThemeValues& values() const { return lookValues; }
    QColor colour(const QString& name) const { return lookValues.colour(name); }
    QFont font(const QString& name) const { return lookValues.font(name); }

    // The sheets. A part that the look does not have is left out; an
    // unknown page or popup name gets the common sheet alone.
    QString windowSheet() const;
    QString pageSheet(const QString& page = QString()) const;
    QString popupSheet(const QStringList& additions = QStringList()) const;
    QString widgetSheet(const QString& widget) const;

    // Sets the sheet on the widget: the only place a form's sheet is set.
    void applyWindow(QWidget* window) const;
    void applyPage(QWidget* page, const QString& name = QString()) const;
    void applyPopup(QWidget* popup, const QStringList& additions = QStringList()) const;
    void applyWidget(QWidget* widget, const QString& name) const;

    // The parts in order, with the variant's values where it has any. A
    // missing part or a value no part may name is an error.
    ErrorCodeString buildSheet(const QStringList& parts, const QString& variant, QString* sheet) const;
    QStringList partNames() const;
    QStringList variantNames() const;

protected:
    explicit Theme(const QString& name);

    ThemeValues& editValues() { return lookValues; }
    void setPart(const QString& name, const QString& sheetTemplate);
    // A part as set, for a look that builds on another's; empty when missing.
    QString partTemplate(const QString& name) const { return parts.value(name); }
    void setVariant(const QString& name, std::function<void(ThemeValues&)> overrides);
    // The values and parts of the library's own forms, which every look
    // shows: the stock popups, the toast, the splash screen.
    void addLibraryForms();

private:
    QString sheetOrWarn(const QStringList& parts, const QString& variant) const;

    QString lookName;
    ThemeValues lookValues;
    QHash<QString, QString> parts;
    QHash<QString, std::function<void(ThemeValues&)>> variants;
};
