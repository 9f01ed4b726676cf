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
    // Some widgets keep metrics taken from the sheet (a group box its frame
    // margins) and take them again only on a change of style: a role changed
    // once the widget is shown must reframe it. A role given as the form is
    // built keeps the metrics the widget was made with, as marked widgets
    // always have.
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &styleChange);
    }
    widget->update();
}

QString ThemeRole::role(const QWidget* widget)
{
    return widget->property(property).toString();
}
