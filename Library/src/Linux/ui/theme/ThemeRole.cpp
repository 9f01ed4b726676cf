#include "ThemeRole.h"

#include <QCoreApplication>
#include <QEvent>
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
    // Some widgets keep metrics taken from the sheet when they were made (a
    // group box its frame margins) and take them again only on a change of
    // style: without it a group box keeps the frame of its old role.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(widget, &styleChange);
    widget->update();
}

QString ThemeRole::role(const QWidget* widget)
{
    return widget->property(property).toString();
}
