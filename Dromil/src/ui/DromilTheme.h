#pragma once

#include "Linux/ui/theme/FieldTesterTheme.h"

class QWidget;

// The field tester's look, which the charger tester shares, with the rules
// of the charger tester's own pages and popups: "page:u_Menu" (picture tiles
// "menuTile", the grey charger panel "grpCharger", its "GPS LOCATE" key
// "panelKey"), "page:options" (the option pages' captions "optionCaption"
// and notes "optionNote"), "page:info" (the information and service pages:
// the option pages' sections under the dark tab bar, their readings in the
// text's colour, notes "infoNote", a status line "statusLine"),
// "page:u_ViewDbDiag", "page:placeholder" and the popup part
// "popup:u_Dornel7MaxCurrentCalc" (its keys "testSetupBtn").
// A widget that carries a look of its own wherever it sits takes a part
// "widget:<name>" (applyWidgetLook): the menu tiles' pictures, the header's
// connection count, the list pages' notes, the temperature ranges, the log
// viewer, the status tabs, the metrology table and the waveform display.
class DromilTheme : public FieldTesterTheme
{
public:
    static const DromilTheme& look();

    // The look's page sheet with the part "page:<part>" when it has one.
    static void applyPageLook(QWidget* page, const QString& part);
    static void applyPopupLook(QWidget* popup, const QString& part);
    // Sets the widget's own sheet, the part "widget:<name>"; argument fills
    // the part's %1 (a picture, a folder) where it has one.
    // Text in a span of the look "text:<name>", for a rich-text label or
    // message (a key named in an instruction).
    static QString styledText(const QString& text, const QString& name);
    static void applyWidgetLook(QWidget* widget, const QString& name, const QString& argument = QString());

private:
    DromilTheme();

    void addWidgetLooks();
    void addTextLooks();
};
