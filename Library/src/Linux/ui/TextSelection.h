#pragma once

class QWidget;

// Selects the whole text of a line edit or spin box, so that the next digit
// typed on the keypad replaces it; other widgets are left alone.
class TextSelection
{
public:
    static void selectAll(QWidget* widget);
};
