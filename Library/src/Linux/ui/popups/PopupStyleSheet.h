#pragma once

#include <QString>

class QWidget;

// The one look of the stock popups: a common sheet for every widget kind plus
// the additions that single forms append (title bar, close hint, check-box
// hover images, buttons without a focus outline). Labels take an addition by
// carrying its marker word as their own style-sheet property.
class PopupStyleSheet
{
public:
    static QString base();
    // Title bar selected by marker ("labelPopupTitle", or "popupLabelTitle" in
    // the network popup).
    static QString titleAddition(const QString& marker);
    static QString closeHintAddition();
    static QString checkBoxAddition();
    static QString pushButtonAddition();
    // Makes a label take the addition selected by marker.
    static void mark(QWidget* label, const QString& marker);
};
