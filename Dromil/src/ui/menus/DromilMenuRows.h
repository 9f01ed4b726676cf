#pragma once

#include "Linux/ui/kit/MenuRow.h"

#include <QVector>

// The charger tester's menus that are only their tiles; the page table makes
// each as a u_Menu from its row.
class DromilMenuRows
{
public:
    DromilMenuRows() = delete;

    static const QVector<MenuRow>& pageRows();
};
