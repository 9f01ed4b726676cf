#pragma once

#include <QStringList>

class u_MainWindow;
class u_Page;

// The meter test board's pages by object name. Pages not built yet are
// placeholders that carry the name.
class PazzikPageFactory
{
public:
    PazzikPageFactory() = delete;

    // Every name the window makes on first use ("u_MainMenu" is not one: it
    // is made once, as the main page).
    static const QStringList& pageNames();
    static u_Page* createMainPage(u_MainWindow* window);
    // The page of that name, owned by the window, or null for a name that
    // is not a page of this program.
    static u_Page* create(const QString& name, u_MainWindow* window);
};
