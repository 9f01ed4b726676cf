#pragma once

#include "Linux/ui/kit/MenuRow.h"

#include <QVector>

// The field tester's menus that are only their tiles; the page table makes
// each as a u_Menu from its row.
class KevaruMenuRows
{
public:
    KevaruMenuRows() = delete;

    // The first page: MANUAL, SEQUENCE, DATABASE, SETTINGS, SYSTEM, with the station group.
    static const MenuRow& mainMenu();
    // The settings and diagnostics menus, made on first use.
    static const QVector<MenuRow>& pageRows();
};
