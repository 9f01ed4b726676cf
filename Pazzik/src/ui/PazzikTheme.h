#pragma once

#include "Linux/ui/theme/ConsoleTheme.h"

class QWidget;

// The meter test board's look: the console's, on the same 800x480 screen
// (1024x600 on a Ludran1), with the rules of the board's own pages and
// popups: "page:u_Menu" (the form and service strip), "page:placeholder",
// "popup:u_PulseAlignCheck" (its title, subtitle and blinking indicator) and
// the red header of a live unit, role "grpTitleAlert" with its title's role
// "titleAlert". The meter pages take "page:u_MeterDb" and "page:meterFields",
// the sequence pages "page:u_SequenceEditor" and "page:u_SequenceLibrary",
// the viewers "page:u_ViewLogsDiag" and "page:u_ViewStatusDiag". A widget
// that carries a look of its own wherever it sits takes a part
// "widget:<name>" (applyWidgetLook): the generator setup widget, the
// waveform display, the menu tiles, fitted soft keys and titles, the
// network popup's rows, the FORM & SERVICE band, the temperature bands,
// a future calibration date and a stored meter's serial.
class PazzikTheme : public ConsoleTheme
{
public:
    static const PazzikTheme& look();

    static void applyPageLook(QWidget* page, const QString& part);
    static void applyPopupLook(QWidget* popup, const QString& part);
    // Sets the widget's own sheet, the part "widget:<name>", when it differs;
    // argument fills the part's %1 (a picture, a size) where it has one.
    // Text in a span of the look "text:<name>", for a rich-text label or
    // message (a key named in an instruction).
    static QString styledText(const QString& text, const QString& name);
    static void applyWidgetLook(QWidget* widget, const QString& name, const QString& argument = QString());

private:
    PazzikTheme();

    void addPageRules();
    void addWidgetLooks();
    void addTextLooks();
};
