#pragma once

#include <QStringList>

class QPlainTextEdit;

// The soft keys of a log file shown as text, alike on every program's log
// viewer: F1 and F2 put the cursor at its start and end, F3 and F4 scroll it
// a page up and down; F5 stays blank.
class LogTextKeys
{
public:
    LogTextKeys() = delete;

    // The captions of F1 to F5 while a file is shown.
    static const QStringList& captions();
    // Acts on the text for F1 to F4 and returns true; false for other keys.
    static bool handle(QPlainTextEdit* text, int key);
};
