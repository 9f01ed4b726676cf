#pragma once

#include "Linux/ui/kit/PageFactoryOf.h"

class u_MainWindow;
class u_Page;

// Page name -> constructor: every page the window makes on first use. The
// pages of later work replace their placeholder entry here.
class KevaruPageFactory : public PageFactoryOf<KevaruPageFactory, u_MainWindow, u_Page>
{
    friend PageFactoryOf;
    static Makers table();
};
