#pragma once

// Whether the header is red: steady while voltage is on, or, with flashing
// chosen, changing colour every fifth status while it is on; grey as soon as
// voltage is off.
class TitleFlash
{
public:
    static constexpr int period = 5;

    // The header's colour after one more status; alertNow is its colour before.
    bool next(bool flashing, bool voltageOn, bool alertNow);

private:
    int counter = 0;
};
