#pragma once

class PazzikCore;
class u_MainWindow;

// The window's side of the core: its requests to the core, the core's
// broadcasts to it, and the rows a JSON connection adds on the window.
class PazzikWindowWiring
{
public:
    PazzikWindowWiring() = delete;

    static void wire(u_MainWindow* ui, PazzikCore* core);
};
