#pragma once

#include "Linux/ui/UiElapsedTimer.h"

#include <QString>

class QComboBox;

// Choice of a combo-box item by typing digits on the keypad: digits typed
// within the repeat window of each other form a search text, and an item that
// contains it becomes current. Pages and popups match differently.
class KeypadComboSearch
{
public:
    enum class Style {
        // The last item containing the text (case-sensitive), a lone 0 kept,
        // the combo box's activated signals emitted.
        Page,
        // The first item containing the text (case-insensitive), any text
        // worth 0 cleared first, no signals.
        Popup,
    };

    static constexpr qint64 repeatWindowMs = 1000;

    explicit KeypadComboSearch(Style style) : style(style) {}

    // Adds the digit to the search text and chooses the matching item; returns
    // the index chosen, or -1 when nothing matched.
    int typeDigit(QComboBox* comboBox, QChar digit);
    QString searchText() const { return search; }

private:
    int findItem(const QComboBox* comboBox) const;

    Style style;
    QString search;
    UiElapsedTimer searchTimer;
};
