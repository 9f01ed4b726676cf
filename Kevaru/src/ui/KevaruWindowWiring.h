#pragma once

class KevaruCore;
class u_MainWindow;

// The window's side of the core: its requests to the core, the status,
// preferences and configuration it shows, and the rows a JSON connection
// adds on the window.
class KevaruWindowWiring
{
public:
    KevaruWindowWiring() = delete;

    static void wire(u_MainWindow* ui, KevaruCore* core);
};
