#pragma once

#include "Linux/ui/kit/MenuRow.h"

#include <QPushButton>
#include <QVector>

#include <functional>

// A menu grid over a program's page base: a table of tiles on the picture
// buttons, one per soft key. A tile is chosen by its button or its F key and
// opens its page, unless the menu's hook for that tile does something else.
template <class Page>
class Iu_MenuPage : public Page
{
public:
    using Page::Page;

    const QVector<MenuTile>& entries() const { return myMenus; }

    // The tiles' hooks, in the names the forms' buttons have.
    virtual void on_btnMenu1_clicked() { openEntry(0); }
    virtual void on_btnMenu2_clicked() { openEntry(1); }
    virtual void on_btnMenu3_clicked() { openEntry(2); }
    virtual void on_btnMenu4_clicked() { openEntry(3); }
    virtual void on_btnMenu5_clicked() { openEntry(4); }

protected:
    // The buttons of the tiles, in soft-key order; they take no focus.
    void bindTiles(const QVector<QPushButton*>& buttons)
    {
        myButtons = buttons;
        for (int i = 0; i < myButtons.size(); ++i) {
            myButtons[i]->setFocusPolicy(Qt::NoFocus);
            QObject::connect(myButtons[i], &QPushButton::clicked, this, [this, i] { chooseTile(i); });
        }
    }

    // The table of tiles, one per button (missing ones blank).
    void setTiles(const QVector<MenuTile>& tiles)
    {
        myMenus = tiles;
        myMenus.resize(myButtons.size());
    }

    // A menu made from its row: name, title, tiles and where Page Up goes.
    void takeRow(const MenuRow& row)
    {
        this->setObjectName(row.pageName);
        myTitle = row.title;
        setTiles(row.tiles);
        setBack(row.backPage, row.refreshBack);
    }

    void setBack(const QString& page, bool refresh)
    {
        myBackPage = page;
        myBackRefresh = refresh;
    }

    // Page Up leaves for the menu's back page; F1 to F5 choose the tiles.
    bool pressMenuKey(qint32 key) { return pressMenuKey(key, myBackPage, myBackRefresh); }

    bool pressMenuKey(qint32 key, const QString& back, bool refreshBack)
    {
        if (key == Qt::Key_PageUp) {
            this->gotoPage(back, refreshBack);
            return true;
        }
        return pressTileKey(key);
    }

    bool pressTileKey(qint32 key)
    {
        const int index = key - Qt::Key_F1;
        if (index < 0 || index >= myButtons.size())
            return false;
        chooseTile(index);
        return true;
    }

    // The soft keys and buttons as the tiles say; `look` gives a button the
    // picture of its tile. Buttons past a shorter table keep what they show.
    void showTiles(const std::function<void(QPushButton*, const QString&)>& look)
    {
        for (int i = 0; i < myButtons.size() && i < myMenus.size(); ++i) {
            const MenuTile& tile = myMenus.at(i);
            const bool used = !tile.buttonText.isEmpty();
            this->setButton(i, tile.buttonText, used);
            QPushButton* button = myButtons.at(i);
            button->setEnabled(used);
            button->setFocusPolicy(Qt::NoFocus);
            look(button, tile.img);
        }
    }

    // The menu's title and its tiles.
    void showMenu(const std::function<void(QPushButton*, const QString&)>& look)
    {
        this->setPageTitle(myTitle);
        showTiles(look);
    }

    void openEntry(int index)
    {
        if (index >= myMenus.size() || !myButtons.at(index)->isEnabled())
            return;
        const MenuTile& tile = myMenus.at(index);
        if (!tile.pageName.isEmpty())
            this->gotoPage(tile.pageName, tile.refresh);
    }

    QString myTitle;
    QVector<MenuTile> myMenus;
    QVector<QPushButton*> myButtons;
    QString myBackPage = QStringLiteral("u_MainMenu");
    bool myBackRefresh = true;

private:
    void chooseTile(int index)
    {
        using Hook = void (Iu_MenuPage::*)();
        static const Hook hooks[] = {&Iu_MenuPage::on_btnMenu1_clicked, &Iu_MenuPage::on_btnMenu2_clicked,
                                     &Iu_MenuPage::on_btnMenu3_clicked, &Iu_MenuPage::on_btnMenu4_clicked,
                                     &Iu_MenuPage::on_btnMenu5_clicked};
        if (index < int(sizeof(hooks) / sizeof(hooks[0])))
            (this->*hooks[index])();
    }
};
