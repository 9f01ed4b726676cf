#include "PopupStyleSheet.h"

#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

// Forwards to the current look's popup sheet until the forms use the theme
// directly. The title and close-hint rules are part of every popup sheet.

QString PopupStyleSheet::base()
{
    return Theme::current().popupSheet();
}

QString PopupStyleSheet::titleAddition(const QString&)
{
    return QString();
}

QString PopupStyleSheet::closeHintAddition()
{
    return QString();
}

namespace {
QString addition(const QString& name)
{
    QString sheet;
    Theme::current().buildSheet({QStringLiteral("popup:") + name}, QString(), &sheet);
    return sheet;
}
}

QString PopupStyleSheet::checkBoxAddition()
{
    return addition(QStringLiteral("checkBoxHover"));
}

QString PopupStyleSheet::pushButtonAddition()
{
    return addition(QStringLiteral("noButtonOutline"));
}

void PopupStyleSheet::mark(QWidget* label, const QString& marker)
{
    ThemeRole::setRole(label, marker);
}
