/*
 * Keeps one look for the whole program in a function-local static, built on first use; a function
 * left empty in it falls back to a default-constructed value or does nothing.
 */
#include "TableLook.h"

void TableLook::handIn(Source look)
{
    source() = std::move(look);
}

QColor TableLook::colour(const QString& name)
{
    return source().colour ? source().colour(name) : QColor();
}

QFont TableLook::font(const QString& name)
{
    return source().font ? source().font(name) : QFont();
}

void TableLook::applyWidget(QWidget* widget, const QString& name)
{
    if (source().applyWidget)
        source().applyWidget(widget, name);
}

TableLook::Source& TableLook::source()
{
    static Source look;
    return look;
}
