#pragma once

#include "Linux/ui/kit/MenuTile.h"

#include <QString>
#include <QVector>

// A menu that is nothing but its table: the page's name (which is also the
// context its texts are translated in), its title, whether it carries the
// program's panel under the tiles, its tiles, and where Page Up leaves to.
struct MenuRow
{
    QString pageName;
    QString title;
    bool showsPanel = false;
    QVector<MenuTile> tiles;
    QString backPage;
    bool refreshBack = true;
};
