#pragma once

#include <QStringList>

class u_MainWindow;
class u_Page;

// The charger tester's pages by object name. Pages of later stages are
// placeholders that carry the name.
class DromilPageFactory
{
public:
    DromilPageFactory() = delete;

    // Made once the core has started, in this order; the first is shown.
    static const QStringList& mainPages();
    // Made on first use.
    static const QStringList& pageNames();
    // The page of that name, owned by the window, or null for a name that
    // is not a page of this program.
    static u_Page* create(const QString& name, u_MainWindow* window);
};
