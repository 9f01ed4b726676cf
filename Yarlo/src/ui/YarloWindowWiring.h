#pragma once

class SerialComm;
class YarloCore;
class u_MainWindow;

// The window's side of the core: its requests to the core and the serial
// worker, the core's broadcasts to it, and the rows a JSON connection adds
// on the window.
class YarloWindowWiring
{
public:
    YarloWindowWiring() = delete;

    static void wire(u_MainWindow* ui, YarloCore* core, SerialComm* serialWorker);
};
