#pragma once

class u_Page;

// The way to the meter information page, from the menu, the drive setup and
// the pages it leads to: that page shown as it was left, then handed the
// meters the core holds for the form in the sockets, so it starts again at
// the first socket.
class MeterInfoReturn
{
public:
    MeterInfoReturn() = delete;

    static void show(u_Page* from);
};
