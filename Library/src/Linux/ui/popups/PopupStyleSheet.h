#pragma once

#include <QString>

class QWidget;

// The popup sheets of the current look (Theme::current().popupSheet()), told
// the way the forms asked for them before the theme: a base and the
// additions single forms append. The title bar and the close hint are roles
// of every popup sheet now, so their additions are empty. New code uses
// Theme and ThemeRole directly.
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
