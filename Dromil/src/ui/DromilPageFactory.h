#pragma once

#include "Linux/ui/kit/PageFactoryOf.h"

#include <QStringList>

class u_MainWindow;
class u_Page;

// The charger tester's pages by object name; pageNames() are those made on
// first use.
class DromilPageFactory : public PageFactoryOf<DromilPageFactory, u_MainWindow, u_Page>
{
public:
    // Made once the core has started, in this order; the first is shown.
    static const QStringList& mainPages();

private:
    friend PageFactoryOf;
    static Makers table();
};
