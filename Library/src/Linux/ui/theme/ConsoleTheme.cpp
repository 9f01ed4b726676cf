/*
 * Builds the theme named console out of named values (colours, sizes, fonts, lengths) and style
 * sheet texts that refer to them as $name. The constructor takes in the library's forms, then the
 * values, then one part for the window and one for each kind of page. The $ names are not Qt style
 * sheet syntax, so they have to be replaced before a sheet reaches Qt. A page's text holds only
 * the rules that page adds to or changes from the general look, so a change in windowRules() can
 * show on the pages as well.
 */
#include "ConsoleTheme.h"

// The names set here are the words the rules below may use: tabFace becomes $tabFace. The link is
// by text alone, so the compiler does not notice a renamed value. Rules also use names not set
// here, such as $background, $text, $accent and $sans, which must already be in the theme's
// values.
void ConsoleTheme::addValues(ThemeValues& values)
{
    using Unit = ThemeValues::Unit;
    using Weight = ThemeValues::Weight;

    values.setColour(QStringLiteral("titleBarBackground"), QStringLiteral("#ccc"));
    // An alpha of 70 out of 255 is about 27 percent, so the bar behind the version label shows
    // through.
    values.setColour(QStringLiteral("versionBackground"), QStringLiteral("rgba(255, 0, 0, 70)"));
    values.setColour(QStringLiteral("versionText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("statusText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("overlayText"), QStringLiteral("black"));
    values.setColour(QStringLiteral("overlayBorder"), QStringLiteral("firebrick"));
    values.setColour(QStringLiteral("overlayBackground"), QStringLiteral("rgba(244, 172, 172, 240)"));
    // Both veils have an alpha of 210 out of 255, about 82 percent, so what they cover stays
    // faintly visible. diagnosticsRules() puts the dark one on lblMETOverlay and the light one on
    // lblGraphOverly.
    values.setColour(QStringLiteral("veilDark"), QStringLiteral("rgba(0, 0, 0, 210)"));
    values.setColour(QStringLiteral("veilLight"), QStringLiteral("rgba(200, 200, 200, 210)"));
    values.setColour(QStringLiteral("veilText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("tabFace"), QStringLiteral("#333333"));
    values.setColour(QStringLiteral("tabSelected"), QStringLiteral("#CC0000"));
    values.setColour(QStringLiteral("tabText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("measuredFrame"), QStringLiteral("#aaa"));
    values.setColour(QStringLiteral("readingFrame"), QStringLiteral("grey"));
    values.setColour(QStringLiteral("errorOff"), QStringLiteral("lightgrey"));
    values.setColour(QStringLiteral("errorOn"), QStringLiteral("red"));
    values.setColour(QStringLiteral("sectionFrame"), QStringLiteral("grey"));

    values.setFamily(QStringLiteral("tabFamily"), {QStringLiteral("Arial")});

    // Px counts pixels while Pt scales with the screen's resolution, so equal numbers are not
    // equal sizes: at 96 dpi the 16 Pt of mainKeySize is about 21 pixels, against 16 for tabSize.
    values.setTextSize(QStringLiteral("windowTitleSize"), 32, Unit::Px);
    values.setTextSize(QStringLiteral("versionSize"), 12, Unit::Pt);
    values.setTextSize(QStringLiteral("clockSize"), 14, Unit::Px);
    values.setTextSize(QStringLiteral("remoteSize"), 10, Unit::Px);
    values.setTextSize(QStringLiteral("overlaySize"), 16, Unit::Pt);
    values.setTextSize(QStringLiteral("mainKeySize"), 16, Unit::Pt);
    values.setTextSize(QStringLiteral("tabSize"), 16, Unit::Px);
    // Serves two fonts, heading and infoField, so a change here also resizes the text of the
    // system information page.
    values.setTextSize(QStringLiteral("headingSize"), 13, Unit::Pt);
    values.setTextSize(QStringLiteral("optionSize"), 14, Unit::Pt);
    values.setTextSize(QStringLiteral("noteSize"), 11, Unit::Pt);
    values.setTextSize(QStringLiteral("hintSize"), 12, Unit::Pt);
    values.setTextSize(QStringLiteral("durationSize"), 28, Unit::Px);
    values.setTextSize(QStringLiteral("readingSize"), 34, Unit::Px);
    values.setTextSize(QStringLiteral("mainReadingSize"), 38, Unit::Px);
    values.setTextSize(QStringLiteral("rowLabelSize"), 22, Unit::Px);
    values.setTextSize(QStringLiteral("captionSize"), 16, Unit::Px);
    values.setTextSize(QStringLiteral("statusLineSize"), 12, Unit::Px);
    values.setTextSize(QStringLiteral("diagValueSize"), 16, Unit::Pt);
    values.setTextSize(QStringLiteral("diagNameSize"), 12, Unit::Pt);
    values.setTextSize(QStringLiteral("errorsTitleSize"), 12, Unit::Pt);
    values.setTextSize(QStringLiteral("burdenSize"), 11, Unit::Pt);
    values.setTextSize(QStringLiteral("burdenBoxSize"), 10, Unit::Pt);
    values.setTextSize(QStringLiteral("logSize"), 11, Unit::Pt);
    // This size and plotLabelSize have no font of their own below; rules use them directly as
    // font-size, which leaves weight and family alone.
    values.setTextSize(QStringLiteral("cyclesSize"), 24, Unit::Px);
    values.setTextSize(QStringLiteral("plotLabelSize"), 11, Unit::Px);

    // A font names its size and family instead of repeating them, and a rule then takes all three
    // with one font: $mainKey. The size name must match one set with setTextSize().
    values.setFont(QStringLiteral("mainKey"), Weight::Bold, QStringLiteral("mainKeySize"), QStringLiteral("sans"));
    // spinSize is not among the sizes above, so it has to be in the values already.
    values.setFont(QStringLiteral("spin"), Weight::Bold, QStringLiteral("spinSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("tab"), Weight::Bold, QStringLiteral("tabSize"), QStringLiteral("tabFamily"));
    values.setFont(QStringLiteral("heading"), Weight::Bold, QStringLiteral("headingSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("option"), Weight::Bold, QStringLiteral("optionSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("note"), Weight::Normal, QStringLiteral("noteSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("hint"), Weight::Normal, QStringLiteral("hintSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("duration"), Weight::Bold, QStringLiteral("durationSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("reading"), Weight::Bold, QStringLiteral("readingSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("mainReading"), Weight::Bold, QStringLiteral("mainReadingSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("rowLabel"), Weight::Bold, QStringLiteral("rowLabelSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("caption"), Weight::Bold, QStringLiteral("captionSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("statusLine"), Weight::Bold, QStringLiteral("statusLineSize"), QStringLiteral("sans"));
    // Shares captionSize with the caption font but takes the tab family, so resizing captions on
    // the measure page also resizes the row titles of the engineering page.
    values.setFont(QStringLiteral("rowTitle"), Weight::Bold, QStringLiteral("captionSize"), QStringLiteral("tabFamily"));
    values.setFont(QStringLiteral("diagValue"), Weight::Bold, QStringLiteral("diagValueSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("diagName"), Weight::Bold, QStringLiteral("diagNameSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("errorsTitle"), Weight::Normal, QStringLiteral("errorsTitleSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("burden"), Weight::Bold, QStringLiteral("burdenSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("burdenBox"), Weight::Normal, QStringLiteral("burdenBoxSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("log"), Weight::Normal, QStringLiteral("logSize"), QStringLiteral("mono"));
    values.setFont(QStringLiteral("infoField"), Weight::Bold, QStringLiteral("headingSize"), QStringLiteral("sans"));

    // The popups are the library's and keep their own rounding.
    values.setLength(QStringLiteral("formFieldRadius"), 5);
    values.setLength(QStringLiteral("titleBarRadius"), 20);
}

// Gives the general look by widget class, then refines it by styleSheetMarker and by object name.
// Within a sheet Qt lets the more specific selector win, so QLabel#lblTitle beats plain QLabel
// wherever it stands; between equals the later rule wins, which is why the checked:disabled image
// must stay below checked:focus and checked:hover. A marker is a dynamic property: if it changes
// after the sheet is applied, the widget must be polished again to show it.
QString ConsoleTheme::windowRules()
{
    // The raw string ends at the first closing parenthesis followed directly by a double quote, so
    // no rule may contain that pair, as a selector like [text="Power (W)"] would.
    return QStringLiteral(R"(
QWidget { font-family: $sans; }
QMainWindow, QWidget#centralWidget { background: $background; }
QLabel { font: $body; color: $text; }
QGroupBox { font: $body; }
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox {
    font: $body; background: $fieldBackground; color: $text;
    border: 3px solid $fieldBorder; border-radius: $formFieldRadius;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: $accent; }
QLineEdit:disabled { color: $text; background: $fieldBackground; }
QComboBox QAbstractItemView { font: $body; selection-background-color: $selection; }
QComboBox::drop-down { width: 30px; border: none; }
QComboBox::down-arrow { image: url(:/Library/images/comboBox/Listbox_Arrow.png); width: 20px; height: 20px; }
QAbstractSpinBox {
    font: $spin; background: $fieldBackground; color: $text;
    border: 3px solid $fieldBorder; border-radius: $formFieldRadius;
}
QAbstractSpinBox:focus { border-color: $accent; }
QAbstractSpinBox:disabled { color: $text; background: $fieldBackground; }
QCheckBox, QRadioButton { font: $body; spacing: 8px; }
QCheckBox:focus, QRadioButton:focus { color: $accent; }
QCheckBox::indicator, QRadioButton::indicator { width: 30px; height: 30px; }
QCheckBox::indicator:unchecked { image: url(:/Library/images/checkBox/check_0.png); }
QCheckBox::indicator:unchecked:focus, QCheckBox::indicator:unchecked:hover { image: url(:/Library/images/checkBox/check_0_hover.png); }
QCheckBox::indicator:checked { image: url(:/Library/images/checkBox/check_1.png); }
QCheckBox::indicator:checked:focus, QCheckBox::indicator:checked:hover { image: url(:/Library/images/checkBox/check_1_hover.png); }
QCheckBox::indicator:checked:disabled { image: url(:/Library/images/checkBox/chkbx_active_disabled.png); }
QRadioButton::indicator:unchecked { image: url(:/Library/images/radioButton/radio.png); }
QRadioButton::indicator:checked { image: url(:/Library/images/radioButton/radio_check.png); }
QTabWidget::pane { border: 2px solid $frameBorder; }
QScrollArea { border: none; background: $background; }
QPushButton[styleSheetMarker="mainButton"] {
    font: $mainKey; color: $keyText; background: $keyFace;
    border: 3px solid $accent; border-radius: $keyRadius;
}
QPushButton[styleSheetMarker="mainButton"]:focus { background: $keyFaceFocus; }
QPushButton[styleSheetMarker="mainButton"]:disabled {
    color: $keyTextDisabled; border-color: $keyBorderMuted; background: $keyDisabled;
}
QGroupBox[styleSheetMarker="grpTitle"] { background: $titleBarBackground; border: none; border-radius: $titleBarRadius; }
QStackedWidget[styleSheetMarker="mainWindowStckWdgt"] { background: $background; border: none; }
QLineEdit[styleSheetMarker="required"], QTextEdit[styleSheetMarker="required"], QComboBox[styleSheetMarker="required"] { background: $required; }
QLabel#lblVersion {
    font-size: $versionSize; font-weight: bold; background: $versionBackground; border-radius: 8px 8px;
    border: 1px solid $versionText; color: $versionText; padding-right: 1px; padding-left: 50px;
}
QLabel#lblLogo { background: transparent; border: none; padding: 0px; }
QLabel#lblTitle { font-weight: bold; font-size: $windowTitleSize; color: $accent; background: transparent; }
QGroupBox#grpHeaderNotifs, QGroupBox[styleSheetMarker="softKeyRow"] { border: none; background: transparent; }
QLabel#lblRemoteConn {
    background-image: url(:/resources/images/BarIcon/wired.png); font-weight: bold; font-size: $remoteSize; color: $statusText;
}
QLabel#lblTemp { background-image: url(:/resources/images/BarIcon/temp-extremely-hot.png); }
QLabel#lblTime { font-size: $clockSize; background: transparent; }
QLabel#lblErrMsgOverlay {
    font-size: $overlaySize; font-weight: bold; color: $overlayText; border: 4px solid $overlayBorder; border-radius: 22px 22px;
    background: $overlayBackground; text-align: center; padding-left: 2px;
}
*[styleSheetMarker="section"] { border: 2px solid $sectionFrame; border-radius: 6px; }
QLabel[styleSheetMarker="sectionHeading"] { font: $heading; color: $sectionBand; }
QLabel[styleSheetMarker="sectionTitle"] {
    color: $sectionBandText; background: $sectionBand; padding-left: 10px; border-bottom: 3px solid $accent; font: $body;
}
QLabel[styleSheetMarker="hint"] { font: $hint; }
QTextEdit[styleSheetMarker="viewLog"] { background: $fieldBackground; font: $log; }
)");
}

// The tab bars of the engineering and diagnostics pages.
QString ConsoleTheme::tabRules()
{
    // Not a part of the theme by itself: it reaches a page only where engineeringRules() and
    // diagnosticsRules() join it in. The selected rule changes just the background, so font and
    // text colour come from the rule above it.
    return QStringLiteral(R"(
QTabBar::tab { font: $tab; color: $tabText; background: $tabFace; min-width: 160px; min-height: 25px; padding: 2px 6px; }
QTabBar::tab:selected { background: $tabSelected; }
)");
}

// The object names make spnRef and spnTut win over the plain QDoubleSpinBox rule, so these two
// show at 38 pixels and the other readings at 34.
QString ConsoleTheme::measureRules()
{
    return QStringLiteral(R"(
QDoubleSpinBox { font: $reading; background: $fieldBackground; color: $text; }
QDoubleSpinBox:disabled { background: $fieldBackground; color: $text; }
QDoubleSpinBox#spnRef, QDoubleSpinBox#spnTut { font: $mainReading; }
QLabel#lblActiveCompStatus, QLabel#lblActiveBurdenStatus { font: $statusLine; }
QGroupBox#grpMeasured { border: 2px solid $measuredFrame; border-radius: 10px; background: $groupBackground; }
QLabel[styleSheetMarker="rowLabel"] { font: $rowLabel; }
QLabel[styleSheetMarker="caption"] { font: $caption; background: transparent; }
)");
}

// The tab rules are joined between two literals. Labels take the heading font here unless marked
// rowTitle, since a marker outranks the bare class.
QString ConsoleTheme::engineeringRules()
{
    return QStringLiteral(R"(
QLabel { font: $heading; }
QDoubleSpinBox { font: $heading; min-height: 24px; }
QDoubleSpinBox:disabled { background: $fieldBackground; color: $text; }
QGroupBox { border: none; }
)") + tabRules() + QStringLiteral(R"(
QLabel[styleSheetMarker="rowTitle"] { font: $rowTitle; }
)");
}

// In grpACompErrs a label is light grey and upper case until its marker is err, which turns it
// red. lblErrorsTitle adds a second object name to its selector, so it stays red and in its own
// case whatever its marker. In the same way the font set through tabActiveBurden outranks the
// diagValue and diagName markers for labels inside that tab.
QString ConsoleTheme::diagnosticsRules()
{
    return tabRules() + QStringLiteral(R"(
QAbstractSpinBox:disabled { background: $fieldBackground; color: $text; }
QLabel[styleSheetMarker="diagValue"] { font: $diagValue; }
QLabel[styleSheetMarker="diagName"] { font: $diagName; }
QLabel#lblRefTutRms { border: 2px solid $readingFrame; background: $fieldBackground; border-radius: 8px; font: $diagName; }
QGroupBox#grpACompRelays { border: none; }
QGroupBox#grpACompErrs { border: 2px solid $errorOn; border-radius: 6px; }
QGroupBox#grpACompErrs QLabel { font: $body; color: $errorOff; text-transform: uppercase; }
QGroupBox#grpACompErrs QLabel[styleSheetMarker="err"] { color: $errorOn; }
QGroupBox#grpACompErrs QLabel#lblErrorsTitle { font: $errorsTitle; color: $errorOn; text-transform: none; }
QWidget#tabActiveBurden QLabel { font: $burden; }
QWidget#tabActiveBurden QAbstractSpinBox { font: $burdenBox; }
QLabel#lblMETOverlay { background: $veilDark; color: $veilText; text-align: center; }
QLabel#lblGraphOverly { background: $veilLight; color: $veilText; text-align: center; }
)");
}

// The grpAutoRD selector matches only a QFrame or a class derived from it; a QGroupBox is not one,
// so changing the widget's class to that would drop the rule.
QString ConsoleTheme::optionsRules()
{
    return QStringLiteral(R"(
QCheckBox { font: $option; }
QFrame#grpAutoRD QLabel { font: $heading; }
QSpinBox#spnMeasure { font: $duration; }
QLabel#lblRefNote { font: $note; }
)");
}

// The window's rules cover disabled line edits only; read-only ones are added here so that both
// kinds look the same. Labels and edits share one font.
QString ConsoleTheme::sysInfoRules()
{
    return QStringLiteral(R"(
QLineEdit:disabled, QLineEdit:read-only { background: $fieldBackground; color: $text; }
QLineEdit { font: $infoField; }
QLabel { font: $infoField; }
QWidget#scrollAreaWidgetContents { background: $background; }
)");
}

// The caption rule sets the size alone, 24 pixels.
QString ConsoleTheme::waveformsRules()
{
    return QStringLiteral(R"(
QGroupBox#groupBox, QGroupBox#grpCycles { border: none; }
QLabel[styleSheetMarker="cyclesCaption"] { font-size: $cyclesSize; }
)");
}

// The star reaches every widget class but has the lowest rank in this sheet. The QLabel rule sets
// no size, so labels keep the 11 pixels from the star.
QString ConsoleTheme::waveformDisplayRules()
{
    return QStringLiteral(R"(
* { font-family: $sans; font-size: $plotLabelSize; }
QLabel { font-weight: normal; background: transparent; }
QWidget#scrollAreaWidgetContents { background: $background; }
)");
}

// Pages that carry no rules of their own still get a sheet: an empty one.
QString ConsoleTheme::pageRules()
{
    return QString();
}

ConsoleTheme::ConsoleTheme() : Theme(QStringLiteral("console"))
{
    addLibraryForms();
    // Fills the theme's own values in place, through the reference addValues() takes.
    addValues(editValues());
    setPart(QStringLiteral("window"), windowRules());
    setPart(QStringLiteral("page"), pageRules());
    // A page's part is named page: and its kind. These are plain strings, so a kind renamed here
    // must be renamed wherever it is asked for; the compiler will not report a mismatch.
    setPart(QStringLiteral("page:measure"), measureRules());
    setPart(QStringLiteral("page:engineering"), engineeringRules());
    setPart(QStringLiteral("page:diagnostics"), diagnosticsRules());
    setPart(QStringLiteral("page:options"), optionsRules());
    setPart(QStringLiteral("page:sysInfo"), sysInfoRules());
    setPart(QStringLiteral("page:waveforms"), waveformsRules());
    setPart(QStringLiteral("page:waveformDisplay"), waveformDisplayRules());
}
