#pragma once

#include "Projects/ActiveBurdenMainApp/ActiveBurdenStatus.h"

#include <QString>
#include <QStringList>

// The HTML of the console's diagnostics pages. Every text taken from data is
// escaped; a record page fetches its live fragment by a path on the server it
// came from, so it works whatever address the browser used, and keeps the
// table it shows when a fetch is refused (a busy server's 503).
class HttpPages
{
public:
    static constexpr int refreshMs = 200;

    // The style and meta elements every page carries in its head.
    static QString headElements();
    static QString index();
    // A page that shows the fragment at livePath ("/liveStatus"), refreshed every refreshMs.
    static QString recordPage(const QString& title, const QString& livePath);
    // The burden board's figures against its target, and its state.
    static QString burdenTables(const ActiveBurdenStatus& board);
    // The service forms of the burden board showing its present indexes, with
    // a line for each refused parameter.
    static QString utilityScreen(const ActiveBurdenStatus& board, const QStringList& refusals);
};
