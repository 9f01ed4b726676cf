#pragma once

#include <QList>

class QRadioButton;

// Makes a list of radio buttons act as one group wherever they sit in the
// widget tree: checking one unchecks the others, and the last checked one
// cannot be unchecked. Pages and popups share it.
class ExclusiveRadioButtons
{
public:
    static void bind(const QList<QRadioButton*>& rdoList);
    static void toggle(QRadioButton* selectedRdoBtn, QList<QRadioButton*> otherRdoBtns, bool checked);
};
