#pragma once

#include <Qt>

// The keys an option of the option box is bound to; the values are the key
// codes, so a pressed key compares directly.
enum OptionKey : int {
    KEY_F1 = Qt::Key_F1,
    KEY_F2 = Qt::Key_F2,
    KEY_F3 = Qt::Key_F3,
    KEY_F4 = Qt::Key_F4,
    KEY_F5 = Qt::Key_F5,
    KEY_1 = Qt::Key_1,
    KEY_2 = Qt::Key_2,
    KEY_3 = Qt::Key_3,
    KEY_4 = Qt::Key_4,
    KEY_5 = Qt::Key_5,
    KEY_6 = Qt::Key_6,
    KEY_7 = Qt::Key_7,
    KEY_8 = Qt::Key_8,
    KEY_9 = Qt::Key_9,
};
