#pragma once

#include <QString>

class ThemeValues;

// The look of the library's own forms, which every program shows: the stock
// popups, the toast and the splash screen. Each look starts from these values
// and parts (Theme::addLibraryForms) and may override a value.
class LibraryFormSheets
{
public:
    LibraryFormSheets() = delete;

    static void addValues(ThemeValues& values);

    // Every popup: fields, keys, tables, and the roles "labelPopupTitle" (or
    // "popupLabelTitle": the title bar), "labelCloseMsg" (the close hint),
    // "transparent", and the message box's "messageTitle", "messageText" and
    // "messageCloseHint".
    static QString popup();
    // Popups whose keys show no focus outline.
    static QString popupNoButtonOutline();
    // Popups whose check boxes light up under focus and hover.
    static QString popupCheckBoxHover();
    // The main window's own widgets: the roles "toast" and "transparent".
    static QString window();
};
