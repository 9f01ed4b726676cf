#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;
class ThemeValues;

// The field tester's look values and page parts that the library's look
// (Theme::fieldTester) does not have yet: the rules of single pages and the
// colours and fonts that plotters, tables and painters draw with. They are
// named once here, each a "$name" of the look's own values or an addition,
// until they move into the look as "page:<name>" parts and values; then
// applyPage is Theme::applyPage.
class FieldTesterLookAdditions
{
public:
    FieldTesterLookAdditions() = delete;

    // The look's values with the additions.
    static const ThemeValues& values();
    static QColor colour(const QString& name);
    static QFont font(const QString& name);

    // Rich text in the accent colour, for a key named in an instruction.
    static QString inAccent(const QString& text);

    static QStringList partNames();

    // The look's page sheet followed by the page's own part.
    static QString pageSheet(const QString& part);
    // Only the part: for a widget inside a page that has a look of its own.
    // A look chosen at run time (a phase in the user's colour) comes as
    // values of its own, named in the part like the look's.
    static QString partSheet(const QString& part, const QHash<QString, QColor>& runTime = {});

    // The only places these sheets are set.
    static void applyPage(QWidget* page, const QString& part);
    static void applyPart(QWidget* widget, const QString& part, const QHash<QString, QColor>& runTime = {});
};
