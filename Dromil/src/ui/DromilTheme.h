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
class DromilTheme : public FieldTesterTheme
{
public:
    static const DromilTheme& look();

    // The look's page sheet with the part "page:<part>" when it has one.
    static void applyPageLook(QWidget* page, const QString& part);
    static void applyPopupLook(QWidget* popup, const QString& part);

private:
    DromilTheme();
};
