#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QWidget;

// The colours, fonts and sheet the common tables take, by the theme's
// names ("tableRow", "tableHeader", "listTable"...). The screens' theme
// lives with the instrument's UI and hands its look in, so that the tables
// here do not depend on it; until it does, they keep Qt's own.
class TableLook
{
public:
    struct Source
    {
        std::function<QColor(const QString& name)> colour;
        std::function<QFont(const QString& name)> font;
        std::function<void(QWidget* widget, const QString& name)> applyWidget;
    };

    TableLook() = delete;

    static void handIn(Source source);
    static QColor colour(const QString& name);
    static QFont font(const QString& name);
    static void applyWidget(QWidget* widget, const QString& name);

private:
    static Source& source();
};
