#pragma once

#include "Linux/ui/theme/ConsoleTheme.h"

class QWidget;

// The meter test board's look: the console's, on the same 800x480 screen
// (1024x600 on a Ludran1), with the rules of the board's own pages and
// popups: "page:u_Menu" (the form and service strip), "page:placeholder",
// "popup:u_PulseAlignCheck" (its title, subtitle and blinking indicator) and
// the red header of a live unit, role "grpTitleAlert" with its title's role
// "titleAlert".
class PazzikTheme : public ConsoleTheme
{
public:
    static const PazzikTheme& look();

    static void applyPageLook(QWidget* page, const QString& part);
    static void applyPopupLook(QWidget* popup, const QString& part);

private:
    PazzikTheme();
};
