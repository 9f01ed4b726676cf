#pragma once

#include <QString>

// One tile of a menu grid: the soft key's label (empty: the tile is blank),
// the picture of its button, the page it opens (empty for a tile whose
// menu acts itself) and whether that page is asked to refresh.
struct MenuTile
{
    QString buttonText;
    QString img;
    QString pageName;
    bool refresh = false;
};

// The programs' menus name it so.
using MenuParams = MenuTile;
