#pragma once

#include "Linux/ui/kit/PageFactoryOf.h"

class u_MainWindow;
class u_Page;

// The meter test board's pages by object name. pageNames() are every name
// the window makes on first use ("u_MainMenu" is not one: it is made once,
// as the main page).
class PazzikPageFactory : public PageFactoryOf<PazzikPageFactory, u_MainWindow, u_Page>
{
public:
    static u_Page* createMainPage(u_MainWindow* window);

private:
    friend PageFactoryOf;
    static Makers table();
};
