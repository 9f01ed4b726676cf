#pragma once

#include "Linux/ui/kit/PageMakers.h"

#include <QString>
#include <QStringList>

// What every program's page factory does past its own table: builds the
// table once, on first use, and answers from it with its page names and the
// page of a name. A program's factory derives from it, naming itself, and
// writes only `table()`: a maker per page, its menu rows and, where it lists
// its pages in an order of its own, that list.
template <class Program, class Window, class Page>
class PageFactoryOf
{
public:
    using Makers = PageMakers<Window, Page>;

    PageFactoryOf() = delete;

    static const QStringList& pageNames()
    {
        static const QStringList names = built().listed();
        return names;
    }
    // A new page of that name, owned by the window, or null for a name that
    // is not a page of this program.
    static Page* create(const QString& name, Window* window) { return built().make(name, window); }

private:
    static const Makers& built()
    {
        static const Makers table = Program::table();
        return table;
    }
};
