#pragma once

#include <QString>
#include <QWidget>

// The two calls a hand-built form makes for nearly every part: a widget on
// its parent under its object name, and a column, row or grid on its widget
// with its margins and spacing.
class FormParts
{
public:
    FormParts() = delete;

    template <class Widget>
    static Widget* named(QWidget* parent, const QString& objectName)
    {
        auto* widget = new Widget(parent);
        widget->setObjectName(objectName);
        return widget;
    }

    template <class Layout>
    static Layout* layout(QWidget* owner, int left, int top, int right, int bottom, int spacing)
    {
        auto* made = new Layout(owner);
        made->setContentsMargins(left, top, right, bottom);
        made->setSpacing(spacing);
        return made;
    }
};
