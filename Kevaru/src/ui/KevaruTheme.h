#pragma once

#include "Linux/ui/theme/FieldTesterTheme.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringList>

class QWidget;

// The field tester's look with the rules of the field tester's own pages and
// popups, told here so that no form writes a colour, a font or a text size;
// the values that every program on this look shares (plots, verdict badges)
// are the library look's.
// A page takes the look's "page" sheet, the rules every field tester page
// shares ("page:kevaru": phase colours, notes, bands) and its own part
// ("page:<page's object name>", which starts with the look's tab rules on a
// page of tabs); a popup takes the look's popup sheet and its own addition
// ("popup:<popup's object name>"). Pages that share one look name it by
// their part instead: "ctResult" (the CT result pages), "ctVerification",
// "vtVerification", "ctTestSetup", "siteInfo", "siteDatabase",
// "siteTestResults", "sequenceSummary". The waveform display carries
// "widget:waveformDisplay". Verdict badge roles: "<kind>-passed", "-failed",
// "-invalid", "-init" (no verdict yet), "-info", kind "ct" or "vt".
//
// Page roles besides the look's: "fieldInfo" (a blue hint beside a field),
// "headerBand" (a meter form's band), "noteTag" and "noteText" (the blue
// NOTE tag and its grey text), "plainGroup" (a group
// with no frame), "phaseA".."phaseC" and "lineA-sticker".."lineC-sticker"
// (the design colours of a phase before the user's are known), and for each
// colour the user may give a phase (KevaruPreferences1_0_1::Colors), roles
// named by phaseRole(): "phaseGroup", "phaseBanner", "phaseField",
// "phaseCombo", "phaseText", "phaseTag".
class KevaruTheme : public FieldTesterTheme
{
public:
    static const KevaruTheme& look();

    // greyFields: the look's variant in which disabled and read-only fields
    // share one grey, which some pages take whatever they are asked.
    QString kevaruPageSheet(const QString& page, bool greyFields = false) const;
    // Sets the page's sheet; page is the page's object name.
    static void applyPageLook(QWidget* page, const QString& name);
    // Sets the popup's sheet: the look's popup sheet, keys without a focus
    // outline, the given additions and the popup's own part.
    static void applyPopupLook(QWidget* popup, const QString& name, const QStringList& additions = QStringList());

    // The role of a widget of the given kind ("phaseGroup"...) in the colour
    // the user chose.
    static QString phaseRole(const QString& kind, KevaruPreferences1_0_1::Colors colour);
    static void setPhaseRole(QWidget* widget, const QString& kind, KevaruPreferences1_0_1::Colors colour);
    // The same look as a widget's own sheet.
    static QString phaseSheet(const QString& kind, KevaruPreferences1_0_1::Colors colour);
    // A widget's own sheet in colours chosen at run time: "phaseGroup" (a
    // transformer's box, with "phase" and "phaseLight") and "phaseField"
    // (its ratio fields, with "phase").
    static QString runTimeSheet(const QString& part, const QHash<QString, QColor>& colours);
    static void applyRunTimeLook(QWidget* widget, const QString& part, const QHash<QString, QColor>& colours);
    // The shared rules and a panel's ("panel:<name>"), for a panel laid in
    // another page's form.
    QString panelSheet(const QString& panel) const;
    static void applyPanelLook(QWidget* panel, const QString& name);

    // Text in a rich-text label, in the look's colour and, where named, its
    // text size and family; weight is the CSS weight (0: the label's own).
    static QString richText(const QString& text, const QString& colour, const QString& textSize = QString(),
                            const QString& family = QString(), int weight = 0);
    // A font for code that paints, made from family, size and weight alone.
    static QFont paintFont(const QString& name);
    // Rich text in the accent colour, for a key named in an instruction.
    static QString inAccent(const QString& text);

private:
    KevaruTheme();

    void addKevaruValues();
    void addPhaseColours();
    static QString phaseTemplate(const QString& kind, KevaruPreferences1_0_1::Colors colour, const QString& selector);
    QString phaseRules() const;
    void addPages();
    void addStationAndCtPages();
    void addPopups();
};
