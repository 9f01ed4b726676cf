#pragma once

#include "Linux/ui/kit/MenuRow.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <utility>

// A program's pages by object name and how each is made on first use. A page
// class that needs only its window is one row (`of<Page>()`); a page the
// library or the program makes from a row of data (a menu, a viewer) brings
// its own maker.
template <class Window, class Page>
class PageMakers
{
public:
    using Maker = std::function<Page*(Window*)>;

    template <class Made>
    static Maker of()
    {
        return [](Window* window) -> Page* { return new Made(window); };
    }

    PageMakers(std::initializer_list<std::pair<const QString, Maker>> rows) : table(rows) {}

    void add(const QString& name, const Maker& maker) { table.insert(name, maker); }
    // A page of the program's Menu class for each row, under the row's name.
    template <class Menu>
    void addMenus(const QVector<MenuRow>& rows)
    {
        for (const MenuRow& row : rows)
            add(row.pageName, [row](Window* window) -> Page* { return new Menu(window, row); });
    }
    // The order a program lists its pages in, where it keeps one of its own.
    void listAs(const QStringList& names) { order = names; }

    bool contains(const QString& name) const { return table.contains(name); }
    // In name order.
    QStringList names() const { return table.keys(); }
    // In the program's own order, else in name order.
    QStringList listed() const { return order.isEmpty() ? names() : order; }

    // A new page of that name, or null for a name the table does not hold.
    Page* make(const QString& name, Window* window) const
    {
        const Maker maker = table.value(name);
        return maker ? maker(window) : nullptr;
    }

private:
    QMap<QString, Maker> table;
    QStringList order;
};
