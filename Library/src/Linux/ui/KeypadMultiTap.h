#pragma once

#include "Linux/ui/UiElapsedTimer.h"

#include <QString>

class QLineEdit;

// Multi-tap text entry of the instrument keypad: pressing a digit, minus or
// point key again within the repeat window cycles through that key's
// characters, replacing the character just typed. Each key keeps its own
// position in its cycle; the last key decides whether a press replaces or
// inserts, and any other key that passes through ends the repetition.
class KeypadMultiTap
{
public:
    static constexpr qint64 repeatWindowMs = 1000;

    // The characters a key cycles through, or an empty text when the key is
    // not one of the twelve table keys.
    static QString cycleOf(int key);
    static bool isTableKey(int key) { return !cycleOf(key).isEmpty(); }

    // Runs the editing rule for key on the line edit. Returns true when the key
    // was consumed (a table key); other keys are left to the line edit.
    bool edit(QLineEdit* lineEdit, int key);

    // The next character of key's cycle; restarts the cycle and ends the
    // repetition when the window has passed since the key's previous press.
    QChar nextChar(int key);

private:
    static constexpr int tableSize = 12;
    static int tableIndex(int key);

    UiElapsedTimer pressTimers[tableSize];
    int pressCounters[tableSize] = {};
    int lastKey = 0;
};
