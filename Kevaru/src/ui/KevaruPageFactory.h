#pragma once

#include <QString>
#include <QStringList>

class u_MainWindow;
class u_Page;

// Page name -> constructor: every page the window makes on first use. The
// pages of later work replace their placeholder entry here.
class KevaruPageFactory
{
public:
    KevaruPageFactory() = delete;

    static QStringList pageNames();
    // A new page of that name, or null for a name the table does not hold.
    static u_Page* create(const QString& pageName, u_MainWindow* window);
};
