#pragma once

class DromilCore;
class SerialComm;
class u_MainWindow;

// The window's side of the core: its requests to the core, the service
// pages' board requests to the serial worker (left out without one), the
// core's broadcasts to it, and the rows a JSON connection adds on the window.
class DromilWindowWiring
{
public:
    DromilWindowWiring() = delete;

    static void wire(u_MainWindow* ui, DromilCore* core, SerialComm* scm = nullptr);
};
