#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class u_MainWindow;
class u_Page;

// Page name -> constructor: every page the window makes on first use. The
// pages of later work replace their placeholder entry here.
class KevaruPageFactory
{
public:
    using Maker = std::function<u_Page*(u_MainWindow*)>;

    KevaruPageFactory() = delete;

    static const QMap<QString, Maker>& makers();
    static QStringList pageNames() { return makers().keys(); }
    // A new page of that name, or null for a name the table does not hold.
    static u_Page* create(const QString& pageName, u_MainWindow* window);
};
