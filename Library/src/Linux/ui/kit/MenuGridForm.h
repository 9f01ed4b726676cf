#pragma once

#include <QMargins>

class QPushButton;
class QWidget;

// The part of a menu's form every program has: the row "grpMenu" of the five
// picture buttons "btnMenu1".."btnMenu5", in soft-key order.
class MenuGridForm
{
public:
    QWidget* grpMenu = nullptr;
    QPushButton* btnMenu1 = nullptr;
    QPushButton* btnMenu2 = nullptr;
    QPushButton* btnMenu3 = nullptr;
    QPushButton* btnMenu4 = nullptr;
    QPushButton* btnMenu5 = nullptr;

    // The row as one strip of tiles (role "menuTile") sharing its width;
    // maxHeight 0 lets them grow with the page.
    void createTileRow(QWidget* page, const QMargins& margins, int spacing, int maxHeight);
    // Tab from `before` to the first tile and on along the row.
    void chainTabs(QWidget* before) const;
};
