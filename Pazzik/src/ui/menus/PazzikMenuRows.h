#pragma once

#include "Linux/ui/kit/MenuRow.h"

#include <QVector>

// The meter test board's menus that are only their tiles; the page table
// makes each as a u_Menu from its row. A tile's text is English (translated
// in the context of the row's page name) and its picture the key of its
// MenuImages picture.
class PazzikMenuRows
{
public:
    PazzikMenuRows() = delete;

    static const QVector<MenuRow>& pageRows();
};
