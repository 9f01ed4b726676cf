#include "ThemeRole.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

void ThemeRole::setRole(QWidget* widget, const QString& role)
{
    if (ThemeRole::role(widget) == role)
        return;
    widget->setProperty(property, role);
    // Always re-polish: the sheet's rules for a widget are cached as soon as
    // anything measures it, even before it is first shown.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString ThemeRole::role(const QWidget* widget)
{
    return widget->property(property).toString();
}
