#pragma once

#include "Linux/drivers/I_JsonClient.h"
#include "Linux/drivers/SharedClientRows.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/workers/ProgramCore.h"

#include <functional>

// What joins every program's window to its core, whatever else the program
// wires: the core's three broadcasts to the window, and each JSON client the
// core makes to the window's shared rows.
namespace WindowCoreLinks {

template <class Window, class Core>
void linkBroadcasts(Window* window, Core* core)
{
    QObject::connect(core, &Core::systemStatusChanged, window, &Window::systemStatusUpdated);
    QObject::connect(core, &Core::userPrefChanged, window, &Window::userPrefUpdated);
    QObject::connect(core, &Core::configChanged, window, &Window::configUpdated);
}

// `more` wires the program's own rows of a client; a database the client
// changed refreshes the window unless refreshOnDatabase is false.
template <class Window>
void linkClients(ProgramCore* core, Window* window, bool refreshOnDatabase,
                 const std::function<void(I_JsonClient*)>& more = {})
{
    // Made in the connections' thread: the window's rows join before the client runs.
    QObject::connect(
        core, &ProgramCore::jsonClientMade, window,
        [window, refreshOnDatabase, more](I_JsonClient* client) {
            SharedClientRows::wireWindow(client, window);
            if (refreshOnDatabase)
                QObject::connect(client, &I_JsonClient::databaseUpdated, window, &Iu_MainWindow::refreshUIRequested);
            if (more)
                more(client);
        },
        Qt::DirectConnection);
}

} // namespace WindowCoreLinks
