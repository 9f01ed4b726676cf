/*
 * Holds the program's look as named values and named pieces of style sheet, and turns them into
 * the sheets that pages, panels, popups and single widgets carry. The constructor fills one shared
 * instance with the values, the phase colours of the palette and the parts. The apply methods then
 * pick parts by name, have their $names replaced by the values and set the result on a widget.
 * Phase colours go two ways: as roles whose rules are already in the shared part, or as a small
 * sheet built for one widget. Errors while building are logged and the form carries on.
 */
#include "KevaruTheme.h"

#include "Linux/ui/theme/LibraryFormSheets.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QDebug>

#include <QWidget>

namespace {
// Functions rather than constants: u_Page's fonts ask the look for theirs
// while the program's statics are still being built.
QString kevaruSharedPart()
{
    // The constructor stores sharedRules and phaseRules under this name, and kevaruPageSheet and
    // panelSheet ask for it, so all three go through this one function.
    return QStringLiteral("page:kevaru");
}

QString greyFieldsVariant()
{
    // Handed to buildSheet as the variant for the pages in takesGreyFields, or when the caller of
    // kevaruPageSheet asks for grey.
    return QStringLiteral("greyFields");
}

// Pages whose disabled and read-only fields share one grey.
bool takesGreyFields(const QString& page)
{
    // The names are compared whole with the one given to applyPageLook, so a page that is renamed
    // has to be renamed here too or it loses its grey fields.
    static const QStringList pages = {QStringLiteral("u_UserInfo"), QStringLiteral("u_ViewDbDiag"),
                                      QStringLiteral("u_ViewLogsDiag"), QStringLiteral("u_ViewStatusDiag")};
    return pages.contains(page);
}

// How a widget of each kind looks in a phase colour: $C is the colour, $L its
// light shade, %S the selector's role (empty in a widget's own sheet).
const QList<QPair<QString, QString>>& phaseLooks()
{
    // phaseTemplate fills the three placeholders, and the other $names stay in for the values to
    // replace. The rule for phaseCombo repeats %S in each of its selectors, since a selector left
    // without it would colour every combo box on the page.
    static const QList<QPair<QString, QString>> looks = {
    {QStringLiteral("phaseGroup"), QStringLiteral("QGroupBox%S { background-color: $L; border: 2px solid $C; }\n")},
    {QStringLiteral("phaseBanner"),
     QStringLiteral("QLabel%S { color: $phaseBannerText; background-color: $C; border-radius: 10px; }\n")},
    {QStringLiteral("phaseField"), QStringLiteral("QLineEdit%S { border: 2px solid $C; }\n")},
    {QStringLiteral("phaseCombo"), QStringLiteral("QComboBox%S { border: 2px solid $C; }\n"
                                                  "QComboBox%S:hover, QComboBox%S:focus { background: $fieldBackground; "
                                                  "border: 4px solid $C; }\n")},
    {QStringLiteral("phaseText"), QStringLiteral("QLabel%S { color: $C; }\n")},
    {QStringLiteral("phaseTag"),
     QStringLiteral("QLabel%S { color: $phaseBannerText; background: $C; border-radius: 10px; }\n")},
    };
    return looks;
}

// The value names of a phase colour: "phaseRed" and "phaseRedLight".
QString phaseValue(KevaruPreferences1_0_1::Colors colour)
{
    // A colour without a name gives an empty string, which has no first letter to raise; the value
    // is then plain "phase".
    QString name = KevaruPreferences1_0_1::getColorName(colour);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    // The capital is for the value's name alone. Roles keep the name as getColorName gives it, so
    // red has the value "phaseRed" but the role "phaseField-red".
    return QStringLiteral("phase") + name;
}

QString sharedRules()
{
    // Text with its $names still in it. The rules pick widgets by their styleSheetMarker, so they
    // do nothing on a page that uses none of these markers. The selectors compare the whole
    // marker: a widget carries one role at a time, and "phaseA" here has nothing to do with a role
    // such as "phaseGroup-red". The A, B and C rules use the fixed design colours; the user's
    // colours come from phaseRules.
    return QStringLiteral(R"(
QGroupBox[styleSheetMarker="plainGroup"] { border: none; background: transparent; }
QGroupBox[styleSheetMarker="section"] QGroupBox { border: 2px solid $sectionFrame; }
QLabel[styleSheetMarker="noteTag"] {
    font-size: $noteTagSize; color: $noteTagText; background: $noteTagBackground; padding: 4px;
    border-top-left-radius: 10px; border-bottom-left-radius: 10px;
}
QLabel[styleSheetMarker="noteText"] { font-size: $smallBodySize; color: $instructionText; }
QLabel[styleSheetMarker="fieldInfo"] { color: $fieldInfo; font: $fieldInfoFont; }
QLabel[styleSheetMarker="headerBand"] {
    color: $sectionBandText; background: $sectionBand; padding-left: 10px; border-bottom: 3px solid $accent;
    border-right: 2px solid $accent;
}
QLabel[styleSheetMarker="lineA-sticker"] { color: $stickerText; background: $designPhaseA; border-radius: 10px; }
QLabel[styleSheetMarker="lineB-sticker"] { color: $stickerText; background: $stickerB; border-radius: 10px; }
QLabel[styleSheetMarker="lineC-sticker"] { color: $stickerText; background: $designPhaseC; border-radius: 10px; }
QLabel[styleSheetMarker="lineA-sticker"]:disabled, QLabel[styleSheetMarker="lineB-sticker"]:disabled,
QLabel[styleSheetMarker="lineC-sticker"]:disabled { color: $stickerDisabledText; background: $stickerDisabled; }
QGroupBox[styleSheetMarker="phaseA"] { background: $designPhaseALight; border: 2px solid $designPhaseA; }
QGroupBox[styleSheetMarker="phaseB"] { background: $designPhaseBLight; border: 2px solid $designPhaseB; }
QGroupBox[styleSheetMarker="phaseC"] { background: $designPhaseCLight; border: 2px solid $designPhaseC; }
QLineEdit[styleSheetMarker="designFieldA"] { border: 2px solid $designPhaseA; }
QLineEdit[styleSheetMarker="designFieldB"] { border: 2px solid $designPhaseB; }
QLineEdit[styleSheetMarker="designFieldC"] { border: 2px solid $designPhaseC; }
)");
}

// The verdict badges of one kind of transformer ("ct", "vt"): its roles
// "<kind>-passed", "-failed", "-invalid", "-init" (no verdict yet), "-info".
QString badgeRules(const QString& kind)
{
    // The one arg call fills every %1, so "ct" gives "ct-passed", "ct-failed" and the rest. A
    // percent sign followed by a digit would be taken for a placeholder as well, so keep such text
    // out of this string. The "-init" rule sets no text colour and leaves that to the page's other
    // rules.
    return QStringLiteral(R"(
QLabel[styleSheetMarker="%1-passed"], QLineEdit[styleSheetMarker="%1-passed"] {
    color: $badgeText; background: $passBadge; border: 3px solid $passBadgeBorder; border-radius: $badgeRadius; }
QLabel[styleSheetMarker="%1-failed"], QLineEdit[styleSheetMarker="%1-failed"] {
    color: $badgeText; background: $failBadge; border: 3px solid $failBadgeBorder; border-radius: $badgeRadius; }
QLabel[styleSheetMarker="%1-invalid"], QLineEdit[styleSheetMarker="%1-invalid"] {
    color: $badgeText; background: $invalidBadge; border: 3px solid $invalidBadgeBorder; border-radius: $badgeRadius; }
QLabel[styleSheetMarker="%1-init"], QLineEdit[styleSheetMarker="%1-init"] {
    background: $pendingBadge; border: 3px solid $pendingBadge; border-radius: $badgeRadius; }
QLabel[styleSheetMarker="%1-info"] { font-size: $badgeInfoSize; }
)").arg(kind);
}

// The CT result pages: the grey plot group and the plot hosts in it.
const char* const ctResultRules = R"(
QGroupBox[styleSheetMarker="plotGroup"] { background: $groupBackground; border: 2px solid $sectionFrame; }
QWidget[styleSheetMarker="plotHost"], QWidget[styleSheetMarker="plotHost"] * { padding: 0 0; margin: 0 0; }
QStackedWidget#stackedWidget { background: transparent; border: none; }
QGroupBox#grpDemagGraph { background: $panelBackground; }
)";

// A section title band with the red edge at its right too.
const char* const bandRules = R"(
QLabel[styleSheetMarker="sectionTitle"] { border-right: 2px solid $accent; }
QLabel[styleSheetMarker="ratioColon"] { font-size: $ratioColonSize; }
)";

// Like the other rule texts at this level it is a plain char pointer, set up at compile time, so
// that the constructor can read it even while the program's statics are being built; a QString
// here might not exist yet. The 14px top margin of the six transformer boxes leaves the room in
// which their title is drawn, because the title rule places it in the margin.
const char* const siteInfoRules = R"(
QStackedWidget { border: none; }
QAbstractSpinBox:disabled {
    background: $fieldDisabledBackground; color: $fieldDisabledText; border-color: $fieldBorderDisabled; }
QAbstractSpinBox[readOnly="true"] { background: $fieldReadOnlyBackground; border-color: $fieldBorderReadOnly; }
QComboBox[styleSheetMarker="required"] { background: $required; border-color: $fieldBorder; }
QComboBox[styleSheetMarker="required"]:hover, QComboBox[styleSheetMarker="required"]:focus { border-color: $accent; }
QGroupBox#grpFormService { background: $panelGrey; }
QGroupBox#grpCapabilities { background: transparent; }
QGroupBox#grpCTParametersNew, QGroupBox#grpVTParametersNew { background: $panelBackground; }
QGroupBox#grpCT1, QGroupBox#grpCT2, QGroupBox#grpCT3, QGroupBox#grpVT1, QGroupBox#grpVT2, QGroupBox#grpVT3 {
    font: $groupTitle; border: 2px solid $sectionFrame; margin-top: 14px; background: $groupBackground;
}
QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; }
QWidget[styleSheetMarker="transformerRow"] QLineEdit, QWidget[styleSheetMarker="transformerRow"] QComboBox,
QWidget[styleSheetMarker="transformerRow"] QAbstractSpinBox { font-size: $compactFieldSize; }
QWidget[styleSheetMarker="transformerRow"] QComboBox { padding: 2px 2px 2px 4px; }
QWidget[styleSheetMarker="transformerRow"] QComboBox::drop-down { width: 22px; }
QLabel#lblCalFreq_2 { font: $smallField; color: $fieldInfo; }
QLabel#lblMult { font: $body; }
QLabel[styleSheetMarker="transformerHeading"] { font-size: $smallBodySize; }
QLabel[styleSheetMarker="ratioColon"] { font-size: $ratioColonSize; }
QComboBox#cmbCountry, QComboBox#cmbCountry QAbstractItemView, QLineEdit#txtGPS { font-size: $compactFieldSize; }
)";

// Shared by the CT and the VT page. It follows badgeRules and bandRules in the part, so it has the
// last word where selectors weigh the same.
const char* const transformerVerificationRules = R"(
QGroupBox[styleSheetMarker="grpContainer"] { background: $panelBackground; border: 2px solid $sectionFrame; }
QGroupBox::title { background: transparent; subcontrol-position: top center; }
QLineEdit[styleSheetMarker="required"]:disabled { color: $darkText; }
)";

// A list of stations or results with a search or filter key over it.
QString listRules(const QString& key, const QString& keyFont)
{
    // Both arguments are filled in together, so text in the first cannot be mistaken for a
    // placeholder of the second. With "btnPerformedToday" and "body" the key's rule starts
    // QPushButton#btnPerformedToday { font: $body. The first has to be the button's object name,
    // the second a font of the values, written without the "$".
    return QStringLiteral(R"(
QGroupBox#grpTop, QGroupBox#groupBox_4, QGroupBox#grpBottom { background: transparent; }
QPushButton#%1 {
    font: $%2; color: $keyText; background: $keyFace; border: 3px solid $accent;
    border-radius: $keyRadius; padding-left: 10px; padding-right: 10px; min-width: 86px; min-height: 36px;
}
QPushButton#%1:hover, QPushButton#%1:focus { background: $keyFaceFocus; border-color: $keyFace; }
QLabel#lblEntries { font: $entries; background: transparent; }
QLabel#lblNote {
    font: $listNote; color: $noteTagText; background: $noteTagBackground; padding: 4px;
    border-top-left-radius: 10px; border-bottom-left-radius: 10px;
}
QLabel#lblInstruction { font: $instruction; color: $instructionText; }
)").arg(key, keyFont);
}

// Follows listRules for the same button. The disabled state makes this selector weigh more than
// the plain one there, so the greyed key wins.
const char* const siteDatabaseRules = R"(
QHeaderView::section { padding-left: 10px; padding-right: 10px; }
QPushButton#btnImportFromUsb:disabled { color: $keyTextDisabled; border-color: $keyBorderMuted; background: $keyDisabled; }
)";

// The band is picked by object name, so it needs no marker on the label.
const char* const sequenceSummaryRules = R"(
QLabel#lblTestResults { background: $sectionBand; color: $sectionBandText; padding-left: 10px; }
)";

// The colon is picked by its object name here, while bandRules and siteInfoRules pick theirs by
// the marker "ratioColon"; all of them take $ratioColonSize.
const char* const ctTestSetupRules = R"(
QGroupBox { border: 2px solid $sectionFrame; }
QLabel[styleSheetMarker="setupRowLabel"] { font-size: $smallBodySize; }
QComboBox[styleSheetMarker="setupChoice"] { padding-left: 90%; }
QLabel#lblColon { font-size: $ratioColonSize; }
QLabel#lblCtParamNote { font-size: $smallBodySize; color: $fieldInfo; }
)";

// A transformer's box and ratio fields in its phase's colours, chosen by
// the user: $phase and $phaseLight.
const QHash<QString, QString>& runTimeParts()
{
    // These two names also stand in phaseLooks, but the tables serve different callers: phaseLooks
    // knows the palette's colours by name, while these sheets take any colour that runTimeSheet is
    // given. The keys expected in its hash are "phase" and, for the group, "phaseLight". The "*"
    // in the field's sheet reaches the widget and everything inside it.
    static const QHash<QString, QString> sheets = {
        {QStringLiteral("phaseGroup"), QStringLiteral(R"(
QGroupBox { font: bold $groupTitleSize; padding-top: 30px; background-color: $phaseLight; border: 2px solid $phase; }
)")},
        {QStringLiteral("phaseField"), QStringLiteral("* { border: 2px solid $phase; }")},
    };
    return sheets;
}

}

// The one instance, built at the first call. Nothing that the constructor runs may call look(),
// directly or through phaseSheet or richText, because the static would then be entered again while
// it is still being built.
const KevaruTheme& KevaruTheme::look()
{
    static const KevaruTheme theme;
    return theme;
}

// addPhaseColours and phaseRules walk the same palette, so each phase rule finds the two values it
// names. The shared part is one text: the fixed rules first, then the generated ones.
KevaruTheme::KevaruTheme()
{
    addKevaruValues();
    addPhaseColours();
    setPart(kevaruSharedPart(), sharedRules() + phaseRules());
    // The icon's rule is appended to the library's window sheet, so it stands after any rule there
    // of the same weight and wins over it.
    setPart(QStringLiteral("window:library"),
            LibraryFormSheets::window()
                + QStringLiteral("QLabel#lblRemoteConn { border-image: url(:/resources/images/BarIcon/wired.png); }\n"));
    addPages();
    addStationAndCtPages();
    addPopups();
}

// Colours, families and sizes are given names first, and the fonts at the end are put together
// from a weight, a size name and a family name. Changing "captionSize" therefore changes the fonts
// caption, narrowCaption and menuKey and each rule that uses the size itself. Names such as
// "sans", "keySize", "popupTitleFamily" and "tableFamily" are not set here, so the values this
// theme starts from have to supply them.
void KevaruTheme::addKevaruValues()
{
    using Unit = ThemeValues::Unit;
    using Weight = ThemeValues::Weight;
    // A reference, so the calls below change the theme's own values; a copy would be lost at the
    // end of the method.
    ThemeValues& values = editValues();

    values.setColour(QStringLiteral("noteTagText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("noteTagBackground"), QStringLiteral("blue"));
    values.setColour(QStringLiteral("instructionText"), QStringLiteral("grey"));
    values.setColour(QStringLiteral("fieldInfo"), QStringLiteral("blue"));
    values.setColour(QStringLiteral("darkText"), QStringLiteral("#333"));
    values.setColour(QStringLiteral("panelBackground"), QStringLiteral("#f7f7f7"));

    // The phases' colours in the design, before the user's are known.
    values.setColour(QStringLiteral("designPhaseA"), QStringLiteral("red"));
    // These design colours feed the fixed rules for boxes and fields in sharedRules and do not
    // follow the user's choice.
    values.setColour(QStringLiteral("designPhaseB"), QStringLiteral("gold"));
    values.setColour(QStringLiteral("designPhaseC"), QStringLiteral("blue"));
    values.setColour(QStringLiteral("designPhaseALight"), QStringLiteral("lightcoral"));
    values.setColour(QStringLiteral("designPhaseBLight"), QStringLiteral("lemonchiffon"));
    values.setColour(QStringLiteral("designPhaseCLight"), QStringLiteral("lightskyblue"));
    // The B sticker has a shade of its own, while the A and C stickers take designPhaseA and
    // designPhaseC. A change of designPhaseB leaves this sticker as it is.
    values.setColour(QStringLiteral("stickerB"), QStringLiteral("#fcca00"));
    values.setColour(QStringLiteral("stickerText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("stickerDisabledText"), QStringLiteral("grey"));
    values.setColour(QStringLiteral("stickerDisabled"), QStringLiteral("darkgrey"));
    values.setColour(QStringLiteral("phaseBannerText"), QStringLiteral("white"));

    // Temperatures against the unit's limits.
    values.setColour(QStringLiteral("tempCool"), QStringLiteral("blue"));
    values.setColour(QStringLiteral("tempHot"), QStringLiteral("#FF8C00"));
    // Colours the field of a hot reading, while tempHot colours the hot band and its limit text.
    // They are two different oranges, so a change to one does not carry over to the other.
    values.setColour(QStringLiteral("tempReadingHot"), QStringLiteral("orange"));
    values.setColour(QStringLiteral("tempExtreme"), QStringLiteral("red"));
    values.setColour(QStringLiteral("tempText"), QStringLiteral("white"));

    // For the disabled spin boxes of the meter test setup; the site information page uses the
    // look's fieldDisabled values for its own.
    values.setColour(QStringLiteral("spinDisabledBackground"), QStringLiteral("#dcdcdc"));
    values.setColour(QStringLiteral("spinDisabledText"), QStringLiteral("#8c8c8c"));
    values.setColour(QStringLiteral("spinDisabledBorder"), QStringLiteral("#c4c6cc"));

    values.setColour(QStringLiteral("swatchFrame"), QStringLiteral("white"));
    // The scroll area, the row list and the parameter box of the sequence box all take this one
    // value, so that they show as one surface.
    values.setColour(QStringLiteral("rowListBackground"), QStringLiteral("#e7e7e7"));
    values.setColour(QStringLiteral("noteWarning"), QStringLiteral("darkred"));

    // The same grey as #747474, since 116 is 74 in hexadecimal.
    values.setColour(QStringLiteral("optionText"), QStringLiteral("rgb(116, 116, 116)"));
    values.setColour(QStringLiteral("optionSelected"), QStringLiteral("firebrick"));
    values.setColour(QStringLiteral("panelGrey"), QStringLiteral("#ccc"));

    values.setFamily(QStringLiteral("sansNarrow"), {QStringLiteral("Liberation Sans Narrow")});
    values.setFamily(QStringLiteral("chartFamily"), {QStringLiteral("Noto Sans")});
    values.setFamily(QStringLiteral("listKeyFamily"), {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});

    // Points grow with the screen's resolution and pixels do not. At 96 dots per inch the 16 pt
    // here are about 21 px, while the 14 px of fieldInfoSize are 10.5 pt. paintFont has to tell
    // the two units apart.
    values.setTextSize(QStringLiteral("noteTagSize"), 16, Unit::Pt);
    values.setTextSize(QStringLiteral("smallBodySize"), 13, Unit::Pt);
    values.setTextSize(QStringLiteral("fieldInfoSize"), 14, Unit::Px);
    values.setTextSize(QStringLiteral("statusTitleSize"), 18, Unit::Px);
    values.setTextSize(QStringLiteral("captionSize"), 12, Unit::Pt);
    values.setTextSize(QStringLiteral("smallNoteSize"), 10, Unit::Pt);
    // As large as smallNoteSize but named apart, so that the log's text can change without the
    // thermal notes.
    values.setTextSize(QStringLiteral("logViewSize"), 10, Unit::Pt);
    values.setTextSize(QStringLiteral("statusViewSize"), 14, Unit::Pt);
    values.setTextSize(QStringLiteral("warningSize"), 24, Unit::Pt);
    values.setTextSize(QStringLiteral("viewTypeSize"), 11, Unit::Pt);
    values.setTextSize(QStringLiteral("tinyNoteSize"), 10, Unit::Px);
    values.setTextSize(QStringLiteral("entriesSize"), 8, Unit::Pt);
    values.setTextSize(QStringLiteral("hintSize"), 9, Unit::Pt);
    values.setTextSize(QStringLiteral("chartTitleSize"), 25, Unit::Pt);
    // Used for the colon between the two ratio fields in three rule texts, by marker and by object
    // name.
    values.setTextSize(QStringLiteral("ratioColonSize"), 30, Unit::Pt);
    // Equal to captionSize and listKeySize, yet a name of its own: it sizes the fields in the
    // transformer rows and the country and GPS fields of the site page.
    values.setTextSize(QStringLiteral("compactFieldSize"), 12, Unit::Pt);
    values.setTextSize(QStringLiteral("groupTitleSize"), 14, Unit::Pt);
    values.setTextSize(QStringLiteral("listKeySize"), 12, Unit::Pt);

    values.setFont(QStringLiteral("fieldInfoFont"), Weight::Bold, QStringLiteral("fieldInfoSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("statusTitle"), Weight::Bold, QStringLiteral("statusTitleSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("smallField"), Weight::Bold, QStringLiteral("smallBodySize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("thermalNote"), Weight::Normal, QStringLiteral("smallNoteSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("logView"), Weight::Normal, QStringLiteral("logViewSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("statusView"), Weight::Normal, QStringLiteral("statusViewSize"), QStringLiteral("sans"));
    // Named as text in the call of softKeyRules for the site keys in addPages, so a new name has
    // to be carried over there.
    values.setFont(QStringLiteral("menuKey"), Weight::Bold, QStringLiteral("captionSize"), QStringLiteral("popupTitleFamily"));
    values.setFont(QStringLiteral("popupBody"), Weight::Bold, QStringLiteral("keySize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("caption"), Weight::Bold, QStringLiteral("captionSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("narrowCaption"), Weight::Bold, QStringLiteral("captionSize"), QStringLiteral("sansNarrow"));
    values.setFont(QStringLiteral("viewType"), Weight::Bold, QStringLiteral("viewTypeSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("chartTitle"), Weight::Bold, QStringLiteral("chartTitleSize"), QStringLiteral("chartFamily"));
    values.setFont(QStringLiteral("entries"), Weight::Bold, QStringLiteral("entriesSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("subTitle"), Weight::Bold, QStringLiteral("keySize"), QStringLiteral("popupTitleFamily"));
    values.setFont(QStringLiteral("groupTitle"), Weight::Bold, QStringLiteral("groupTitleSize"), QStringLiteral("sans"));
    // Reaches the import button through the second argument of listRules; the other list page
    // passes "body" instead.
    values.setFont(QStringLiteral("listKey"), Weight::Bold, QStringLiteral("listKeySize"), QStringLiteral("listKeyFamily"));
    values.setFont(QStringLiteral("listNote"), Weight::Normal, QStringLiteral("noteTagSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("instruction"), Weight::Normal, QStringLiteral("smallBodySize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("tableSmallHeader"), Weight::Bold, QStringLiteral("tableSmallContentSize"),
                   QStringLiteral("tableFamily"));
}

// The user chooses each phase's colour from the preferences' palette: every
// colour of it gets its values and its rules, and a widget is recoloured by a
// change of role.
void KevaruTheme::addPhaseColours()
{
    ThemeValues& values = editValues();
    for (const KevaruPreferences1_0_1::Colors colour : KevaruPreferences1_0_1::getAvailableColors()) {
        // name() writes the colour as #rrggbb and drops any transparency, so a see-through palette
        // colour comes out solid. Red gets "phaseRed" here and "phaseRedLight" in the next line,
        // the two names that phaseTemplate writes into the rules.
        values.setColour(phaseValue(colour), KevaruPreferences1_0_1::getQColor(colour).name());
        values.setColour(phaseValue(colour) + QStringLiteral("Light"), KevaruPreferences1_0_1::getLigthQColor(colour).name());
    }
}

// Finds the kind's rule and fills in the selector and the names of the colour's values, but not
// the colours themselves. The kind "phaseText" in red with the selector
// [styleSheetMarker="phaseText-red"] gives QLabel[styleSheetMarker="phaseText-red"] { color:
// $phaseRed; }. With an empty selector the rule applies to the widget type as such.
QString KevaruTheme::phaseTemplate(const QString& kind, KevaruPreferences1_0_1::Colors colour, const QString& selector)
{
    for (const auto& look : phaseLooks()) {
        if (look.first != kind)
            continue;
        // A copy, because replace changes the string in place and the table is shared and
        // constant.
        QString rule = look.second;
        // The comparison is case-sensitive, so $phaseBannerText and the inserted $phaseRedLight
        // are left alone by the steps for $L and $C. A value whose name starts with a capital L or
        // C would be cut up here, so templates must not use one.
        return rule.replace(QStringLiteral("%S"), selector)
            .replace(QStringLiteral("$L"), QLatin1Char('$') + phaseValue(colour) + QStringLiteral("Light"))
            .replace(QStringLiteral("$C"), QLatin1Char('$') + phaseValue(colour));
    }
    // An unknown kind gives an empty rule and no warning, so a misspelt kind leaves the widget
    // without its phase colour.
    return QString();
}

// Writes every kind in every palette colour ahead of time. The six kinds make seven rules, as
// phaseCombo has two, so a palette of eight colours adds 56 rules to each page's sheet. In return
// a change of colour needs no new sheet.
QString KevaruTheme::phaseRules() const
{
    QString all;
    for (const KevaruPreferences1_0_1::Colors colour : KevaruPreferences1_0_1::getAvailableColors())
        for (const auto& look : phaseLooks())
            all += phaseTemplate(look.first, colour,
                                 QStringLiteral("[styleSheetMarker=\"%1\"]").arg(phaseRole(look.first, colour)));
    return all;
}

// For a widget that carries its phase colour in a sheet of its own instead of a role. The selector
// is empty, so a group's rule also reaches the group boxes inside it. It goes through look() and
// so cannot be used while the theme is being built.
QString KevaruTheme::phaseSheet(const QString& kind, KevaruPreferences1_0_1::Colors colour)
{
    QString sheet;
    look().values().expand(phaseTemplate(kind, colour, QString()), &sheet);
    return sheet;
}

// The shared part and "panel:" plus the name, so "phasor" finds "panel:phasor". The general "page"
// part is not included, unlike in kevaruPageSheet.
QString KevaruTheme::panelSheet(const QString& panel) const
{
    QString sheet;
    const ErrorCodeString error = buildSheet({kevaruSharedPart(), QStringLiteral("panel:") + panel}, QString(), &sheet);
    // The problem is logged and whatever text buildSheet has left in sheet is returned, so the
    // panel still opens.
    if (error.errorCode != 0)
        qWarning() << Q_FUNC_INFO << error.toString();
    return sheet;
}

// Replaces any sheet the panel had. Where the two disagree, a widget's own sheet wins in Qt over
// that of the page around it, so the panel looks the same on any page.
void KevaruTheme::applyPanelLook(QWidget* panel, const QString& name)
{
    panel->setStyleSheet(look().panelSheet(name));
}

// The single place where a role is spelt. phaseRules uses it for the selectors and setPhaseRole
// for the widget, so the two cannot drift apart.
QString KevaruTheme::phaseRole(const QString& kind, KevaruPreferences1_0_1::Colors colour)
{
    return kind + QLatin1Char('-') + KevaruPreferences1_0_1::getColorName(colour);
}

// Recolours through the widget's role. The rules for it come with the shared part, so the widget
// has to be in a page or panel that carries this look.
void KevaruTheme::setPhaseRole(QWidget* widget, const QString& kind, KevaruPreferences1_0_1::Colors colour)
{
    ThemeRole::setRole(widget, phaseRole(kind, colour));
}

// Wraps the text in a span whose style is made of the pieces asked for. An empty size, an empty
// family or a weight of 0 leaves its piece out, while the colour is written in each case: "accent"
// alone gives a span with nothing but color:#rrggbb. The text is put in as it stands, so tags in
// it take effect.
QString KevaruTheme::richText(const QString& text, const QString& colour, const QString& textSize, const QString& family,
                              int weight)
{
    const ThemeValues& values = look().values();
    QStringList style;
    // The argument names a font of the values, such as "caption", and not a font family. Only the
    // family of that font is used; its size and weight are not.
    if (!family.isEmpty())
        style << QStringLiteral("font-family:'%1';").arg(values.font(family).family());
    if (!textSize.isEmpty())
        style << QStringLiteral("font-size:%1;").arg(values.css(textSize));
    if (weight > 0)
        style << QStringLiteral("font-weight:%1;").arg(weight);
    // Rich text is not run through the values like a sheet, so the colour has to be written out
    // here rather than as a $name.
    style << QStringLiteral("color:%1;").arg(values.colour(colour).name());
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style.join(QLatin1Char(' ')), text);
}

// Sets the parts of the pages that go by their form's name. kevaruPageSheet looks for "page:" plus
// the name given to applyPageLook, so the two spellings have to match. A mismatch gives no
// warning; the page then shows the general and shared rules alone.
void KevaruTheme::addPages()
{
    // The sequence box's rows, list and parameter box; within the box so
    // that they win over the page's rules as the box's own sheet did.
    const QString sequenceBox = QStringLiteral(R"(
#grpTestSequence QScrollArea { background: $rowListBackground; border: 2px solid $sectionFrame; border-radius: 0px; }
#grpTestSequence QScrollArea:focus, #grpTestSequence QScrollArea:hover { border: 2px solid $accent; }
#grpTestSequence QWidget[styleSheetMarker="testList"] { background: $rowListBackground; border: none; }
#grpTestSequence QGroupBox[styleSheetMarker="testParam"] {
    background: $rowListBackground; border: 2px solid $sectionFrame; border-radius: $groupRadius;
}
#grpTestSequence QGroupBox[styleSheetMarker="testParam"] QLabel { font: $caption; }
#grpTestSequence QGroupBox[styleSheetMarker="test"] { background: transparent; border: none; }
#grpTestSequence QLineEdit[styleSheetMarker="testTxtBox"] { font: $smallField; color: $text; padding: 0px; }
#grpTestSequence QLineEdit[styleSheetMarker="testTxtBoxError"] { font: $smallField; color: $accent; padding: 0px; }
#grpTestSequence QLineEdit#txtTag[styleSheetMarker="testTxtBox"], #grpTestSequence QLineEdit#txtTag[styleSheetMarker="testTxtBoxError"] {
    font: $caption;
}
#grpTestSequence QPushButton[styleSheetMarker="testAddBtn"] {
    image: url(:/resources/images/insert_after.png); image-position: center; background: transparent;
    border: 3px solid $keyBorderMuted; border-radius: $keyRadius; color: $text; min-width: 0px; min-height: 0px;
}
#grpTestSequence QPushButton[styleSheetMarker="testAddBtn"]:hover, #grpTestSequence QPushButton[styleSheetMarker="testAddBtn"]:focus {
    image: url(:/resources/images/insert_after-hover.png); border: 3px solid $accent;
}
#grpTestSequence QPushButton[styleSheetMarker="testAddBtn"]:pressed {
    image: url(:/resources/images/insert_after-hover.png); border: 3px solid $accent; border-radius: 3px;
}
#grpTestSequence QPushButton[styleSheetMarker="testEditBtn"] {
    background: transparent; border: 3px solid $keyBorderMuted; border-radius: $keyRadius; color: $text;
    font: $viewType; min-width: 0px; min-height: 0px; padding: 0px;
}
#grpTestSequence QPushButton[styleSheetMarker="testEditBtn"]:hover, #grpTestSequence QPushButton[styleSheetMarker="testEditBtn"]:focus {
    border-color: $accent; color: $accent;
}
#grpTestSequence QPushButton[styleSheetMarker="testEditBtn"]:pressed { border-color: $accent; color: $accent; border-radius: 3px; }
#grpTestSequence QLabel[styleSheetMarker="testIndex"], #grpTestSequence QLabel[styleSheetMarker="testIndexError"] {
    background: $keyFace; color: $keyText; font: $viewType; border-radius: $groupRadius;
}
#grpTestSequence QLabel[styleSheetMarker="testIndexError"] { color: $accent; }
#grpTestSequence QLabel[styleSheetMarker="testIndex"]:disabled { background: $frameBorder; }
#grpTestSequence QGroupBox[styleSheetMarker="testParam"] QLabel[styleSheetMarker="sequenceHint"] {
    background: transparent; font: $viewType;
}
#grpTestSequence QLabel[styleSheetMarker="columnHeading"] { background: transparent; text-decoration: underline; font: $body; }
#grpTestSequence QLabel[styleSheetMarker="columnHeadingSmall"] { background: transparent; text-decoration: underline; font: $caption; }
)");
    // The selectors of the box start with its object name, which outweighs rules that go by type
    // or marker, wherever those stand in the sheet. A rule that is to change something the box
    // already sets therefore needs #grpTestSequence in front.
    setPart(QStringLiteral("page:u_SequenceSelector"), sequenceBox);
    // The editor's row boxes are read-only and stay white.
    setPart(QStringLiteral("page:u_SequenceEditor"), sequenceBox + QStringLiteral(R"(
QLineEdit[styleSheetMarker="testTxtBox"], QLineEdit[styleSheetMarker="testTxtBox"]:read-only,
QLineEdit[styleSheetMarker="testTxtBoxError"], QLineEdit[styleSheetMarker="testTxtBoxError"]:read-only {
    background: $background;
}
)"));
    // The two group boxes and the entry count are see-through, so the page's background shows
    // behind them.
    setPart(QStringLiteral("page:u_SequenceLibrary"), QStringLiteral(R"(
QHeaderView::section { padding-left: 10px; padding-right: 10px; }
QGroupBox#grpFilter, QGroupBox#grpBottom { background: transparent; }
QLabel#lblEntries { font: $entries; background: transparent; }
)"));
    const QString phasorPanel = QStringLiteral(R"(
QLabel { font: $narrowCaption; }
QLineEdit { font: $smallField; border-width: 2px; }
QComboBox { font: $body; }
)");
    // One text under two names: the page gets it through applyPageLook, and a phasor panel shown
    // elsewhere through applyPanelLook with "phasor". Edit phasorPanel and both follow.
    setPart(QStringLiteral("page:u_Phasors"), phasorPanel);
    setPart(QStringLiteral("panel:phasor"), phasorPanel);
    // The verdict markers have no "ct-" or "vt-" in front, so badgeRules does not cover them and
    // they are written out here. Their marker makes them outweigh the plain QLabel rule at the
    // top, which would otherwise leave the badges without a background.
    setPart(QStringLiteral("page:u_MeterTestResult"), QStringLiteral(R"(
QLabel { font: $caption; background: transparent; }
QLabel[styleSheetMarker="passed"] { color: $badgeText; background: $passBadge; border: 3px solid $passBadgeBorder; border-radius: $badgeRadius; }
QLabel[styleSheetMarker="failed"] { color: $badgeText; background: $failBadge; border: 3px solid $accent; border-radius: $badgeRadius; }
QLabel[styleSheetMarker="init"] { background: $pendingBadge; border: 3px solid $pendingBadge; border-radius: $badgeRadius; }
QLabel[styleSheetMarker="italicCaption"] { font-style: italic; }
QLabel[styleSheetMarker="bandText"] { color: $sectionBandText; }
QLabel[styleSheetMarker="plainText"] { color: $text; }
QStackedWidget { background: transparent; border: none; }
QStackedWidget > QWidget { background: transparent; }
QGroupBox#gbxTestParams { border: 2px solid $sectionFrame; border-radius: 0px; }
QGroupBox#gbxTestResults { background: $panelBackground; border-radius: 0px; }
QLineEdit#txtTestStatus { color: $badgeText; background: $passBadgeBorder; border: none; }
QLabel#lblTag, QLabel#lblIteration, QLabel#lblTestStatus { font: $viewType; }
)"));
    // The child selector after the stacked widget reaches its pages and nothing deeper, so the
    // fields and buttons on those pages keep their own backgrounds.
    setPart(QStringLiteral("page:u_MeterTestSetup"), QStringLiteral(R"(
QLabel { font: $smallField; }
QRadioButton { font: $caption; }
QLabel[styleSheetMarker="infoTitle"] { color: $fieldInfo; }
QLabel[styleSheetMarker="smallText"] { font-size: $smallBodySize; }
QLabel[styleSheetMarker="syncNote"] { color: $fieldInfo; font-size: $tinyNoteSize; }
QGroupBox#grpbxMeter { border: 2px solid $sectionFrame; border-radius: 0px; }
QGroupBox#grpbxTestLoads QCheckBox { font: $caption; }
QAbstractSpinBox:disabled { background: $spinDisabledBackground; color: $spinDisabledText; border-color: $spinDisabledBorder; }
QGroupBox#groupBox_3 { background: $panelBackground; }
QGroupBox#grpbxTest { background: transparent; border: none; }
QStackedWidget#stackedWidget { background: transparent; border: none; }
QStackedWidget#stackedWidget > QWidget { background: transparent; }
)"));
    // Giving just the border's width leaves its style and colour to the other rules, and 2px is
    // also what the phaseField rule draws.
    setPart(QStringLiteral("page:u_Metrology"), QStringLiteral(R"(
QLabel[styleSheetMarker="rowCaption"] { font: $caption; }
QLabel#lblViewType { font: $viewType; }
QGroupBox[styleSheetMarker="phaseSumm"] { background: $background; border: 2px solid $text; }
QLineEdit { border-width: 2px; }
QStackedWidget#stackedWidget { border: none; }
)"));
    // The site keys first get the look's soft key rules in the menuKey font, then their smaller
    // size, which has to stand later to win. A disabled tile is drawn without background, text or
    // border, so it holds its place in the menu but cannot be seen.
    setPart(QStringLiteral("page:u_Menu"), FieldTesterTheme::softKeyRules(QStringLiteral("QPushButton[styleSheetMarker=\"siteKey\"]"),
                                                                          QStringLiteral("menuKey"))
                                                + QStringLiteral(R"(
QPushButton[styleSheetMarker="siteKey"] { min-width: 60px; min-height: 30px; outline: none; }
QWidget#grpSite { border: 2px solid $sectionFrame; border-radius: $groupRadius; margin: 1px 1px; background: $groupBackground; }
QGroupBox#grpFilter, QGroupBox#grpForm { background: transparent; border: none; }
QWidget#grpMenu { background: $background; }
QPushButton[styleSheetMarker="menuTile"] { border-radius: 1px; outline: none; }
QPushButton[styleSheetMarker="menuTile"]:disabled { background: none; color: transparent; border: none; }
)"));
    // Qt keeps tab pages in a stacked widget inside the QTabWidget, which is why the selector
    // takes two child steps to reach a page.
    setPart(QStringLiteral("page:u_DisplayOptions"), tabRules() + QStringLiteral(R"(
QTabWidget > QWidget > QWidget { background: $groupBackground; }
QLabel#lblFormat { border: 2px solid $text; background: $background; border-radius: $fieldRadius; padding-left: 8px; }
)"));
    // Setting the size alone keeps the family and weight out of this rule. The 26px indicators
    // give the boxes and radio buttons a larger area than their text needs.
    setPart(QStringLiteral("page:u_TestingOptions"), tabRules() + QStringLiteral(R"(
QLabel, QCheckBox, QRadioButton, QComboBox { font-size: $smallBodySize; }
QCheckBox::indicator, QRadioButton::indicator { width: 26px; height: 26px; }
)"));
    setPart(QStringLiteral("page:u_Calibration"), tabRules() + QStringLiteral(R"(
QLabel#lblStatus { font: $statusTitle; color: $accent; }
QLineEdit { font: $smallField; }
)"));
    // The two notes are labels as well. Their object names outweigh the QLabel rule, so they keep
    // the smaller thermalNote font.
    setPart(QStringLiteral("page:u_Configuration"), tabRules() + QStringLiteral(R"(
QLabel { font-size: $smallBodySize; }
QLineEdit { font-size: $smallBodySize; }
QLabel#lblThermalCutoffNote, QLabel#lblThermalRestoreNote { font: $thermalNote; color: $darkText; }
)"));
    // The markers come in three sets: "tempHot" for the field of a reading, "tempHotBand" for the
    // coloured band and "tempHotLimit" for the text of its limit. Since markers are compared
    // whole, the field's rule does not touch the others. "tempUnread" takes the colour away again,
    // so that a field without a reading does not keep its last one.
    setPart(QStringLiteral("page:u_TemperatureInfo"), QStringLiteral(R"(
QGroupBox#grpTemperatures { border: 2px solid $sectionFrame; background: $panelBackground; }
QGroupBox#grpTemperatures QLineEdit { border: none; }
QLineEdit[styleSheetMarker="tempExtreme"] { background: $tempExtreme; color: $tempText; }
QLineEdit[styleSheetMarker="tempHot"] { background: $tempReadingHot; color: $tempText; }
QLineEdit[styleSheetMarker="tempCool"] { background: $tempCool; color: $tempText; }
QLineEdit[styleSheetMarker="tempUnread"] { background: transparent; color: $text; }
QLabel[styleSheetMarker="tempCoolBand"] { color: $tempText; background: $tempCool; border: 1px solid $tempCool; border-radius: 15px; }
QLabel[styleSheetMarker="tempHotBand"] { color: $tempText; background: $tempHot; border: 1px solid $tempHot; border-radius: 15px; }
QLabel[styleSheetMarker="tempExtremeBand"] { color: $tempText; background: $tempExtreme; border: 1px solid $tempExtreme; border-radius: 15px; }
QLabel[styleSheetMarker="tempCoolLimit"] { font-size: $captionSize; color: $tempCool; }
QLabel[styleSheetMarker="tempHotLimit"] { font-size: $captionSize; color: $tempHot; }
QLabel[styleSheetMarker="tempExtremeLimit"] { font-size: $captionSize; color: $tempExtreme; }
)"));
    setPart(QStringLiteral("page:u_ViewDbDiag"), QStringLiteral(R"(
QHeaderView::section { padding-left: 10px; padding-right: 10px; }
QTableWidget::item { padding-left: 10px; padding-right: 10px; }
)"));
    // The read-only rule goes by a property's value, and Qt looks at that when the widget is
    // polished. If readOnly changes later, the widget has to be polished again before the grey
    // shows.
    setPart(QStringLiteral("page:u_ViewLogsDiag"), QStringLiteral(R"(
QPlainTextEdit[styleSheetMarker="viewLog"] {
    font: $logView; color: $text; background: $fieldBackground; border: 3px solid $fieldBorder; border-radius: $fieldRadius;
}
QPlainTextEdit[styleSheetMarker="viewLog"]:hover, QPlainTextEdit[styleSheetMarker="viewLog"]:focus { border-color: $accent; }
QPlainTextEdit[styleSheetMarker="viewLog"]:disabled, QPlainTextEdit[styleSheetMarker="viewLog"][readOnly="true"] {
    background: $fieldGrey;
}
QStackedWidget#stackedWidget { border: none; }
)"));
    // The marker is the same as on the log page, but the two parts are not used in one sheet, so
    // each sets its own font for it.
    setPart(QStringLiteral("page:u_ViewStatusDiag"), QStringLiteral(R"(
QPlainTextEdit[styleSheetMarker="viewLog"] {
    font: $statusView; color: $text; border: 3px solid $fieldBorder; border-radius: $fieldRadius;
}
QPlainTextEdit[styleSheetMarker="viewLog"][readOnly="true"] { background: $fieldGrey; border-color: $fieldBorderReadOnly; }
QLabel#lblStatusType { font: $statusTitle; color: $accent; }
)"));
}

// The names here are not those of the forms: a page asks for "siteInfo" and not "u_SiteInfo".
// Joined texts rely on their order, because the later rule wins where two weigh the same.
void KevaruTheme::addStationAndCtPages()
{
    // The result markers are "ct-passed" and its relatives, the same as on the CT verification
    // page.
    setPart(QStringLiteral("page:ctResult"), badgeRules(QStringLiteral("ct")) + QLatin1String(ctResultRules));
    setPart(QStringLiteral("page:ctTestSetup"), QLatin1String(bandRules) + QLatin1String(ctTestSetupRules));
    setPart(QStringLiteral("page:siteInfo"), QLatin1String(siteInfoRules));
    setPart(QStringLiteral("page:sequenceSummary"), QLatin1String(sequenceSummaryRules));
    // The general list rules come first and the database's own follow, with the import button
    // named in both.
    setPart(QStringLiteral("page:siteDatabase"),
            listRules(QStringLiteral("btnImportFromUsb"), QStringLiteral("listKey")) + QLatin1String(siteDatabaseRules));
    setPart(QStringLiteral("page:siteTestResults"), listRules(QStringLiteral("btnPerformedToday"), QStringLiteral("body")));
    // The first pass sets "page:ctVerification" with the "ct-" badges, the second
    // "page:vtVerification" with the "vt-" ones. Everything else is the same on both pages.
    for (const QString& kind : {QStringLiteral("ct"), QStringLiteral("vt")})
        setPart(QStringLiteral("page:%1Verification").arg(kind),
                badgeRules(kind) + QLatin1String(bandRules) + QLatin1String(transformerVerificationRules));
    // The waveform display's labels over its plots, and the white strip that
    // holds the plots.
    setPart(QStringLiteral("widget:waveformDisplay"), QStringLiteral(R"(
QLabel, QRadioButton { background: transparent; color: $text; font: $waveformLabel; }
QWidget#scrollAreaWidgetContents, QWidget#scrollAreaWidgetContents QWidget { background: $background; }
)"));
}

// Builds a sheet with colours that are known only at the moment of the call. The part "phaseField"
// with "phase" set to #ff0000 gives a 2px border in that red. An unknown part is logged and gives
// an empty sheet.
QString KevaruTheme::runTimeSheet(const QString& part, const QHash<QString, QColor>& colours)
{
    const auto it = runTimeParts().constFind(part);
    // The two iterators come from two calls, but runTimeParts returns the same static table, so
    // they may be compared.
    if (it == runTimeParts().constEnd()) {
        qWarning() << Q_FUNC_INFO << "No part" << part;
        return QString();
    }
    // A copy on purpose: the colours are added to it for this one sheet, and the look that the
    // other widgets share stays as it was.
    ThemeValues values = look().values();
    // The keys are the names without the "$". A key that the look already has takes the caller's
    // colour in this sheet.
    for (auto c = colours.constBegin(); c != colours.constEnd(); ++c)
        values.setColour(c.key(), c.value().name());
    QString sheet;
    const ErrorCodeString error = values.expand(*it, &sheet);
    if (error.errorCode != 0)
        qWarning() << Q_FUNC_INFO << part << error.errorString;
    return sheet;
}

// Replaces the widget's whole sheet, so it is called again whenever the colour changes. For an
// unknown part the sheet is empty, which removes the one the widget had.
void KevaruTheme::applyRunTimeLook(QWidget* widget, const QString& part, const QHash<QString, QColor>& colours)
{
    widget->setStyleSheet(runTimeSheet(part, colours));
}

// Makes a fresh font for painters from the family, size and weight of a named one and leaves its
// other attributes behind.
QFont KevaruTheme::paintFont(const QString& name)
{
    // Not the look's font as it is: one with any other attribute resolved (its
    // style) is drawn narrowed in another face where a plotter fits a label.
    const QFont look = KevaruTheme::look().font(name);
    // Qt reports a point size of -1 for a font set in pixels. The font "caption" has 12 points and
    // returns here, while "statusTitle" has 18 pixels and goes on below.
    if (look.pointSize() > 0)
        return QFont(look.family(), look.pointSize(), look.weight());
    QFont font(look.family());
    // QFont's constructor takes points, so a pixel size has to be set afterwards.
    font.setPixelSize(look.pixelSize());
    font.setWeight(look.weight());
    return font;
}

QString KevaruTheme::inAccent(const QString& text)
{
    return richText(text, QStringLiteral("accent"));
}

// Sets the parts that applyPopupLook finds as "popup:" plus the popup's name; a popup without one
// gets the general popup look.
void KevaruTheme::addPopups()
{
    // The page fields are a size smaller than the stock popup's, so that the
    // advanced-load page's three phase rows fit the 633 x 327 dialog.
    setPart(QStringLiteral("popup:u_TestSetup"), QStringLiteral(R"(
QLabel[styleSheetMarker="lblMsg"] { font: $body; }
QLabel[styleSheetMarker="lblNote"] { font: italic $captionSize $sans; color: $darkText; }
QLabel[styleSheetMarker="lblNote2"] { font: $caption; color: $noteWarning; }
QLabel[styleSheetMarker="lblPressBtn"] { font: $viewTypeSize $sans; color: $darkText; }
QLabel[styleSheetMarker="lblHint"] { font: $hintSize $sans; color: $darkText; }
QPushButton[styleSheetMarker="testSetupBtn"] { font: $popupBody; min-width: 80px; min-height: 42px; }
QStackedWidget QLabel { font: $caption; }
QStackedWidget QAbstractSpinBox, QStackedWidget QLineEdit { font: $caption; min-height: 26px; }
QStackedWidget QComboBox { font: $caption; min-height: 24px; }
QStackedWidget QCheckBox::indicator { width: 26px; height: 26px; }
)"));
    // A box that is checked and disabled shows the "off" picture: its selector has one state more
    // than the plain checked one and therefore wins.
    setPart(QStringLiteral("popup:u_PulseAlignCheck"), QStringLiteral(R"(
QLabel[styleSheetMarker="labelSubTitle"] { font: $subTitle; color: $fieldInfo; background: transparent; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"] { background: transparent; font: $body; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator { width: 60px; height: 60px; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:checked { image: url(:/resources/images/blink-on_cross.png); }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:unchecked,
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:unchecked:focus,
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:unchecked:hover,
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:checked:disabled { image: url(:/resources/images/blink-off.png); }
)"));
    // The chosen option is shown by changing its marker from "option" to "option-sel". Both rules
    // give the font and the colour, so switching back restores the text fully.
    setPart(QStringLiteral("popup:u_FlexOptionMessageBox"), QStringLiteral(R"(
QGroupBox#groupBox, QGroupBox#grpOptionsContainer, QGroupBox#grpOptions, QGroupBox#grpOptionTexts {
    background: transparent; border: none;
}
QLabel[styleSheetMarker="option"] { font: $body; color: $optionText; }
QLabel[styleSheetMarker="option-sel"] { font: $body; color: $optionSelected; }
)"));
    // A date is marked as future or past, and both markers have a rule, so a date that is
    // corrected goes back from the accent to the normal text colour.
    setPart(QStringLiteral("popup:u_ResetCalibrationDate"), QStringLiteral(R"(
QStackedWidget { border: none; }
QLabel { font: $popupBody; }
QLineEdit, QDateEdit { font: $popupBody; min-height: 36px; }
QPushButton { font: $popupBody; min-width: 100px; min-height: 40px; }
QDateEdit[styleSheetMarker="futureDate"] { color: $accent; }
QDateEdit[styleSheetMarker="pastDate"] { color: $text; }
QGroupBox[styleSheetMarker="section"] { border: 2px solid $sectionFrame; }
QLabel[styleSheetMarker="sectionTitle"] {
    background: $sectionBand; color: $sectionBandText; padding-left: 10px; border-bottom: 3px solid $accent;
}
)"));
}

// Joins the general page part, the shared part and the page's own part in that order, so that the
// more particular rule stands later and wins at equal weight. "u_Calibration" gets all three
// without a variant; "u_ViewDbDiag" gets all three with greyFields.
QString KevaruTheme::kevaruPageSheet(const QString& page, bool grey) const
{
    QStringList parts{QStringLiteral("page"), kevaruSharedPart()};
    const QString own = QStringLiteral("page:") + page;
    // Having no part of its own is normal for a page, so this is checked first instead of asking
    // buildSheet for a name that is not there.
    if (partNames().contains(own))
        parts << own;
    QString sheet;
    // The "or" binds tighter than the "?", so grey is used when either the caller or the page's
    // entry in the list asks for it.
    const ErrorCodeString error = buildSheet(parts, grey || takesGreyFields(page) ? greyFieldsVariant() : QString(), &sheet);
    if (error.errorCode != 0)
        qWarning() << Q_FUNC_INFO << error.toString();
    return sheet;
}

// Replaces the page's whole sheet. A later setStyleSheet on the same widget would throw the look
// away, so additions belong in the page's part.
void KevaruTheme::applyPageLook(QWidget* page, const QString& name)
{
    page->setStyleSheet(look().kevaruPageSheet(name));
}

// Collects the names of the popup's parts and leaves the building to applyPopup. For "u_TestSetup"
// without additions the list is "noButtonOutline", "u_TestSetup"; the popup's own part goes last,
// after the caller's additions.
void KevaruTheme::applyPopupLook(QWidget* popup, const QString& name, const QStringList& additions)
{
    QStringList all{QStringLiteral("noButtonOutline")};
    all << additions;
    // partNames lists the full name with "popup:" in front, while applyPopup is given the bare
    // one.
    if (look().partNames().contains(QStringLiteral("popup:") + name))
        all << name;
    look().applyPopup(popup, all);
}
