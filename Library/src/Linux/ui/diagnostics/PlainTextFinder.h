#pragma once

#include <QString>

class QPlainTextEdit;

// Searches a text view from its cursor, once more from the far end when
// nothing follows; a match becomes the selection, no match puts the cursor
// back where it was and returns false.
class PlainTextFinder
{
public:
    PlainTextFinder() = delete;

    static bool findWrapping(QPlainTextEdit* view, const QString& text, bool backwards);
};
