#pragma once

#include <QString>

class QWidget;

// The field tester's looks, told once: the main window's sheet, the sheet
// every page form carries (with the page's own rules appended) and the one
// every popup form carries. A widget opts into a named look by carrying the
// token as its "styleSheetMarker" property (PopupStyleSheet::mark); a token
// that changes at run time is applied with setToken, which re-polishes.
class KevaruStyleSheets
{
public:
    KevaruStyleSheets() = delete;

    static QString window();
    // greyFields: the variant in which disabled and read-only fields share
    // one grey background (user info, diagnostics pages, popups).
    static QString page(bool greyFields = false);
    static QString popup();

    static void setToken(QWidget* widget, const QString& token);
    static QString token(const QWidget* widget);
};
