#pragma once

#include "Linux/ui/kit/PageFactoryOf.h"

class u_MainWindow;
class u_Page;

// The console's pages made on first use, by object name ("u_Measure" is not
// one: it is made once, as the main page).
class YarloPageFactory : public PageFactoryOf<YarloPageFactory, u_MainWindow, u_Page>
{
    friend PageFactoryOf;
    static Makers table();
};
