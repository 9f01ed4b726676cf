/*
 * Adds named colours, sizes and fonts to the shared field tester theme and turns style sheet
 * templates into finished sheets for pages and single widgets. The templates refer to values as
 * $name and sit in a table under their part names; partSheet() looks one up and expands it, either
 * against the shared values or against a copy that also holds colours given at run time. Page
 * sheets put the theme's own page rules in front of the part's. The value set and the table are
 * each built on first use and stay unchanged afterwards, and a name that is not found gives a
 * warning in the log instead of stopping the program.
 */
#include "FieldTesterLookAdditions.h"

#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeValues.h"

#include <QDebug>
#include <QHash>
#include <QWidget>

namespace {
using Unit = ThemeValues::Unit;
using Weight = ThemeValues::Weight;

// A font entry is put together from the names of a size and a family entry, so those are set
// before the fonts that use them. The family "sans" is not set here and has to come with the base
// values that makeValues() starts from.
void addPlotValues(ThemeValues& v)
{
    v.setColour(QStringLiteral("plotBackground"), QStringLiteral("#e6e6e6"));
    v.setColour(QStringLiteral("plotGrid"), QStringLiteral("#a0a0a4"));
    v.setColour(QStringLiteral("plotMessageShade"), QStringLiteral("rgba(100, 100, 100, 25)"));
    // Phase colours before the user's preferences arrive, and the harmonic
    // bars' own.
    v.setColour(QStringLiteral("phaseA"), QStringLiteral("#ff0000"));
    v.setColour(QStringLiteral("phaseB"), QStringLiteral("#fcca00"));
    v.setColour(QStringLiteral("phaseC"), QStringLiteral("#0000ff"));
    // Only phase B gets a separate harmonic colour here, a darker yellow than phaseB.
    v.setColour(QStringLiteral("harmonicPhaseB"), QStringLiteral("#bf9a03"));
    // The burden plot's current status boxes.
    v.setColour(QStringLiteral("overCurrent"), QStringLiteral("#ff0000"));
    v.setColour(QStringLiteral("underCurrent"), QStringLiteral("#0000ff"));
    v.setColour(QStringLiteral("lowAccuracyCurrent"), QStringLiteral("#5caa15"));

    v.setFamily(QStringLiteral("plotFamily"), {QStringLiteral("Arial")});
    v.setTextSize(QStringLiteral("plotTextSize"), 8, Unit::Pt);
    v.setTextSize(QStringLiteral("plotMessageSize"), 10, Unit::Pt);
    v.setTextSize(QStringLiteral("plotGradSize"), 12, Unit::Pt);
    v.setTextSize(QStringLiteral("phasorLabelSize"), 13, Unit::Pt);
    v.setFont(QStringLiteral("plotText"), Weight::Bold, QStringLiteral("plotTextSize"), QStringLiteral("plotFamily"));
    v.setFont(QStringLiteral("plotMessage"), Weight::Bold, QStringLiteral("plotMessageSize"),
              QStringLiteral("plotFamily"));
    v.setFont(QStringLiteral("plotGrad"), Weight::Bold, QStringLiteral("plotGradSize"), QStringLiteral("plotFamily"));
    v.setFont(QStringLiteral("phasorLabel"), Weight::Bold, QStringLiteral("phasorLabelSize"),
              QStringLiteral("plotFamily"));
    // This label is sized in pixels while the plot sizes above are in points; font() has a branch
    // for each.
    v.setTextSize(QStringLiteral("waveformLabelSize"), 15, Unit::Px);
    v.setFont(QStringLiteral("waveformLabel"), Weight::Bold, QStringLiteral("waveformLabelSize"),
              QStringLiteral("sans"));
}

// Values for the $ names in the sheet templates further down. The link is by spelling alone, so
// renaming an entry here means renaming it in each template that uses it.
void addFormValues(ThemeValues& v)
{
    v.setColour(QStringLiteral("panelBackground"), QStringLiteral("#f7f7f7"));
    v.setColour(QStringLiteral("noteText"), QStringLiteral("blue"));
    v.setTextSize(QStringLiteral("smallTextSize"), 13, Unit::Pt);
    // Shared by the ratioColon marker in two of the templates and by lblColon in the CT test
    // setup.
    v.setTextSize(QStringLiteral("ratioColonSize"), 30, Unit::Pt);

    // The verdict badges of the CT and VT pages.
    v.setColour(QStringLiteral("badgeText"), QStringLiteral("white"));
    v.setColour(QStringLiteral("passBadge"), QStringLiteral("darkgreen"));
    v.setColour(QStringLiteral("passBadgeBorder"), QStringLiteral("green"));
    v.setColour(QStringLiteral("failBadge"), QStringLiteral("darkred"));
    v.setColour(QStringLiteral("failBadgeBorder"), QStringLiteral("red"));
    v.setColour(QStringLiteral("invalidBadge"), QStringLiteral("#B9870C"));
    v.setColour(QStringLiteral("invalidBadgeBorder"), QStringLiteral("yellow"));
    // The "-init" badge uses this for its background and its border alike, so it shows no edge and
    // needs no border entry of its own.
    v.setColour(QStringLiteral("pendingBadge"), QStringLiteral("grey"));
    v.setLength(QStringLiteral("badgeRadius"), 5);
    v.setTextSize(QStringLiteral("badgeInfoSize"), 16, Unit::Px);

    // The station editor and the transformer checks.
    v.setColour(QStringLiteral("panelGrey"), QStringLiteral("#ccc"));
    v.setColour(QStringLiteral("requiredDisabledText"), QStringLiteral("#333"));
    // For the fields in transformer rows as well as the country and GPS fields of the site page,
    // which are smaller than smallTextSize.
    v.setTextSize(QStringLiteral("compactFieldSize"), 12, Unit::Pt);
    v.setTextSize(QStringLiteral("groupTitleSize"), 14, Unit::Pt);
    v.setFont(QStringLiteral("groupTitle"), Weight::Bold, QStringLiteral("groupTitleSize"), QStringLiteral("sans"));
    v.setFont(QStringLiteral("smallNote"), Weight::Bold, QStringLiteral("smallTextSize"), QStringLiteral("sans"));

    // The station and result lists.
    v.setColour(QStringLiteral("listNoteBackground"), QStringLiteral("blue"));
    v.setColour(QStringLiteral("listNoteText"), QStringLiteral("white"));
    v.setColour(QStringLiteral("instructionText"), QStringLiteral("grey"));
    // Families in order of preference: the second serves where Arial is not installed.
    v.setFamily(QStringLiteral("listKeyFamily"), {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    v.setTextSize(QStringLiteral("listKeySize"), 12, Unit::Pt);
    v.setTextSize(QStringLiteral("entriesSize"), 8, Unit::Pt);
    v.setTextSize(QStringLiteral("listNoteSize"), 16, Unit::Pt);
    v.setFont(QStringLiteral("listKey"), Weight::Bold, QStringLiteral("listKeySize"), QStringLiteral("listKeyFamily"));
    v.setFont(QStringLiteral("entries"), Weight::Bold, QStringLiteral("entriesSize"), QStringLiteral("sans"));
    v.setFont(QStringLiteral("listNote"), Weight::Normal, QStringLiteral("listNoteSize"), QStringLiteral("sans"));
    // Neither the size nor the family named here is set in this function or in addPlotValues();
    // both must be among the base values.
    v.setFont(QStringLiteral("tableSmallHeader"), Weight::Bold, QStringLiteral("tableSmallContentSize"),
              QStringLiteral("tableFamily"));
    v.setFont(QStringLiteral("instruction"), Weight::Normal, QStringLiteral("smallTextSize"), QStringLiteral("sans"));
}

// Works on a copy, so the theme's own values stay as they are. The base has to come first because
// the fonts added afterwards refer to some of its entries by name.
ThemeValues makeValues()
{
    ThemeValues v = Theme::fieldTester().values();
    addPlotValues(v);
    addFormValues(v);
    return v;
}

// The verdict badges of one kind of transformer ("ct", "vt"): its roles
// "<kind>-passed", "-failed", "-invalid", "-init" (no verdict yet), "-info".
QString badgeRules(const QString& kind)
{
    // Two kinds of placeholder are filled at different times: arg() puts the kind in for every %1
    // now, and the $ names stay until partSheet() expands them. The kind "ct" gives the marker
    // "ct-passed", for example. A digit must not follow %1 directly, as arg() would read the two
    // as one two-digit marker.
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

// A group box nested in a section keeps a frame of its own (the row of
// check boxes).
const char* const siteInfoRules = R"(
QGroupBox[styleSheetMarker="section"] QGroupBox { border: 2px solid $sectionFrame; }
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
QLabel#lblCalFreq_2 { font: $smallNote; color: $noteText; }
QLabel#lblMult { font: $body; }
QLabel[styleSheetMarker="transformerHeading"] { font-size: $smallTextSize; }
QLabel[styleSheetMarker="ratioColon"] { font-size: $ratioColonSize; }
QComboBox#cmbCountry, QComboBox#cmbCountry QAbstractItemView, QLineEdit#txtGPS { font-size: $compactFieldSize; }
)";

// The frame is limited to boxes with the container marker, while the title rule reaches every
// group box below the widget that the sheet is set on.
const char* const transformerVerificationRules = R"(
QGroupBox[styleSheetMarker="grpContainer"] { background: $panelBackground; border: 2px solid $sectionFrame; }
QGroupBox::title { background: transparent; subcontrol-position: top center; }
QLineEdit[styleSheetMarker="required"]:disabled { color: $requiredDisabledText; }
)";

// A transformer's box and ratio fields in its phase's colours, chosen by
// the user: $phase and $phaseLight.
const char* const phaseGroupRules = R"(
QGroupBox { font: bold $groupTitleSize; padding-top: 30px; background-color: $phaseLight; border: 2px solid $phase; }
)";
// The universal selector gives the border to the widget itself and to everything inside it. Unlike
// the group rules, this one needs $phase only.
const char* const phaseFieldRules = "* { border: 2px solid $phase; }";

// A list of stations or results with a search or filter key over it.
QString listRules(const QString& key, const QString& keyFont)
{
    // %1 is the object name of the push button and %2 the name of a font value, so the second
    // lands behind a dollar sign: "listKey" becomes $listKey, which is resolved only when the part
    // is expanded.
    return QStringLiteral(R"(
QGroupBox#grpTop, QGroupBox#groupBox_4, QGroupBox#grpBottom { background: transparent; }
QPushButton#%1 {
    font: $%2; color: $keyText; background: $keyFace; border: 3px solid $accent;
    border-radius: $keyRadius; padding-left: 10px; padding-right: 10px; min-width: 86px; min-height: 36px;
}
QPushButton#%1:hover, QPushButton#%1:focus { background: $keyFaceFocus; border-color: $keyFace; }
QLabel#lblEntries { font: $entries; background: transparent; }
QLabel#lblNote {
    font: $listNote; color: $listNoteText; background: $listNoteBackground; padding: 4px;
    border-top-left-radius: 10px; border-bottom-left-radius: 10px;
}
QLabel#lblInstruction { font: $instruction; color: $instructionText; }
)").arg(key, keyFont);
}

// The button name repeats the one that parts() hands to listRules() for this page, so the two have
// to change together. The :disabled state makes this rule more specific than the button's plain
// rule, which it therefore overrides.
const char* const siteDatabaseRules = R"(
QHeaderView::section { padding-left: 10px; padding-right: 10px; }
QPushButton#btnImportFromUsb:disabled { color: $keyTextDisabled; border-color: $keyBorderMuted; background: $keyDisabled; }
)";

const char* const sequenceSummaryRules = R"(
QLabel#lblTestResults { background: $sectionBand; color: $sectionBandText; padding-left: 10px; }
)";

// Used behind bandRules, which size the colon label by its marker; here lblColon gets the same
// size by object name.
const char* const ctTestSetupRules = R"(
QGroupBox { border: 2px solid $sectionFrame; }
QLabel[styleSheetMarker="setupRowLabel"] { font-size: $smallTextSize; }
QComboBox[styleSheetMarker="setupChoice"] { padding-left: 90%; }
QLabel#lblColon { font-size: $ratioColonSize; }
QLabel#lblCtParamNote { font-size: $smallTextSize; color: $noteText; }
)";

// The templates by part name, still with their $ names in them, so that one template can be
// expanded again and again with different run-time colours. The keys are the names that callers
// pass to partSheet(), applyPage() and applyPart().
const QHash<QString, QString>& parts()
{
    // Where a sheet is joined from several pieces, their order counts: of two rules that are
    // equally specific, the later one wins. QLatin1String takes each byte of a raw constant as one
    // character, so those constants should keep to ASCII.
    static const QHash<QString, QString> sheets = {
        {QStringLiteral("ctResult"), badgeRules(QStringLiteral("ct")) + QLatin1String(ctResultRules)},
        {QStringLiteral("ctTestSetup"), QLatin1String(bandRules) + QLatin1String(ctTestSetupRules)},
        {QStringLiteral("siteInfo"), QLatin1String(siteInfoRules)},
        {QStringLiteral("sequenceSummary"), QLatin1String(sequenceSummaryRules)},
        {QStringLiteral("siteDatabase"),
         listRules(QStringLiteral("btnImportFromUsb"), QStringLiteral("listKey")) + QLatin1String(siteDatabaseRules)},
        {QStringLiteral("siteTestResults"), listRules(QStringLiteral("btnPerformedToday"), QStringLiteral("body"))},
        {QStringLiteral("ctVerification"), badgeRules(QStringLiteral("ct")) + QLatin1String(bandRules)
                                               + QLatin1String(transformerVerificationRules)},
        {QStringLiteral("vtVerification"), badgeRules(QStringLiteral("vt")) + QLatin1String(bandRules)
                                               + QLatin1String(transformerVerificationRules)},
        {QStringLiteral("phaseGroup"), QLatin1String(phaseGroupRules)},
        {QStringLiteral("phaseField"), QLatin1String(phaseFieldRules)},
        // The waveform display's labels over its plots, and the white strip
        // that holds the plots.
        {QStringLiteral("waveformDisplay"), QStringLiteral(R"(
QLabel, QRadioButton { background: transparent; color: $text; font: $waveformLabel; }
QWidget#scrollAreaWidgetContents, QWidget#scrollAreaWidgetContents QWidget { background: $background; }
)")},
    };
    return sheets;
}
}

const ThemeValues& FieldTesterLookAdditions::values()
{
    // Built once, at the first call, and const from then on, so the reference stays valid and
    // run-time colours have to go into a copy.
    static const ThemeValues v = makeValues();
    return v;
}

QColor FieldTesterLookAdditions::colour(const QString& name)
{
    // The warning does not replace the result: a caller that misspells a name still receives the
    // invalid colour.
    const QColor c = values().colour(name);
    if (!c.isValid())
        qWarning() << Q_FUNC_INFO << "No colour" << name;
    return c;
}

QFont FieldTesterLookAdditions::font(const QString& name)
{
    // Made from family, size and weight alone, as the plotters made their
    // fonts: a font that starts from the application's carries its other
    // attributes, and a plotter that narrows a label then draws it in
    // another face.
    const QFont look = values().font(name);
    // QFont reports -1 as the point size of a font that was sized in pixels. Such a look must not
    // take this return, because the constructor answers a size of zero or less with a default one;
    // it is rebuilt from its pixel size below.
    if (look.pointSize() > 0)
        return QFont(look.family(), look.pointSize(), look.weight());
    QFont font(look.family());
    font.setPixelSize(look.pixelSize());
    font.setWeight(look.weight());
    return font;
}

QString FieldTesterLookAdditions::partSheet(const QString& part, const QHash<QString, QColor>& runTime)
{
    const auto it = parts().constFind(part);
    // With an unknown part the empty string makes pageSheet() return the theme's page rules alone,
    // and makes applyPart() clear the sheet that the widget had.
    if (it == parts().constEnd()) {
        qWarning() << Q_FUNC_INFO << "No part" << part;
        return QString();
    }
    ThemeValues withRunTime;
    if (!runTime.isEmpty()) {
        // The full value set is copied only when there are colours to add; otherwise the shared
        // one is used directly. A run-time name that is already in the set would stand for the new
        // colour in this one sheet only.
        withRunTime = values();
        // name() writes a colour as #rrggbb and drops its alpha, so red at half opacity goes in as
        // #ff0000.
        for (auto c = runTime.constBegin(); c != runTime.constEnd(); ++c)
            withRunTime.setColour(c.key(), c.value().name());
    }
    QString sheet;
    // Both branches are lvalues of the same class, so the choice binds to one of them without
    // copying it. An error from expand() is only logged, and whatever it left in the sheet is
    // still returned.
    const ErrorCodeString error = (runTime.isEmpty() ? values() : withRunTime).expand(*it, &sheet);
    if (error.errorCode != 0)
        qWarning() << Q_FUNC_INFO << part << error.errorString;
    return sheet;
}

QStringList FieldTesterLookAdditions::partNames()
{
    QStringList names = parts().keys();
    // QHash gives its keys in no fixed order; sorting makes the list the same from run to run.
    names.sort();
    return names;
}

QString FieldTesterLookAdditions::inAccent(const QString& text)
{
    // The text goes into the markup as it stands, so it may bring tags of its own, and a literal <
    // or & has to be escaped by the caller. Filling both places in one arg() call keeps a %1
    // inside the text from being replaced.
    return QStringLiteral("<span style=\"color:%1;\">%2</span>").arg(colour(QStringLiteral("accent")).name(), text);
}

QString FieldTesterLookAdditions::pageSheet(const QString& part)
{
    // The part comes second so that its rules win over equally specific page rules. No run-time
    // colours can be passed this way, so a part that relies on $phase goes through applyPart().
    return Theme::fieldTester().pageSheet() + partSheet(part);
}

void FieldTesterLookAdditions::applyPage(QWidget* page, const QString& part)
{
    // Replaces whatever sheet the page had; the rules also reach its child widgets.
    page->setStyleSheet(pageSheet(part));
}

void FieldTesterLookAdditions::applyPart(QWidget* widget, const QString& part, const QHash<QString, QColor>& runTime)
{
    // Replaces the widget's earlier sheet, so it can be called again with new colours when they
    // change.
    widget->setStyleSheet(partSheet(part, runTime));
}
