/*
 * Fills a theme with the field tester's named values and with the style sheet rules that use them.
 * The constructor sets the order: the library's forms, this look's own values, the window, page
 * and tab parts, and last a variant that recolours disabled and read-only fields. The rules take
 * their colours and fonts as $name, so a value's name and the rules that use it have to change
 * together. The window sheet and the page sheet both end with the text from softKeyRules, which
 * differs between them only in selector and font.
 */
#include "FieldTesterTheme.h"

// Passes the same set on to addPlotValues and addVerdictValues, so the constructor's one call
// fills in all three groups.
void FieldTesterTheme::addValues(ThemeValues& values)
{
    using Unit = ThemeValues::Unit;
    using Weight = ThemeValues::Weight;

    values.setColour(QStringLiteral("versionBackground"), QStringLiteral("#8b0000"));
    values.setColour(QStringLiteral("batteryBorder"), QStringLiteral("#333"));
    values.setColour(QStringLiteral("batteryGood"), QStringLiteral("#3cb043"));
    values.setColour(QStringLiteral("batteryLow"), QStringLiteral("#f5c400"));
    // Used twice in windowRules: for a gauge marked redBattery and for one that carries no level
    // marker.
    values.setColour(QStringLiteral("batteryEmpty"), QStringLiteral("red"));
    // The greyFields variant replaces this colour and the next two. pageRules has to go on reading
    // them by name, or the variant would change nothing.
    values.setColour(QStringLiteral("fieldDisabledBackground"), QStringLiteral("#6b6d6b"));
    values.setColour(QStringLiteral("fieldDisabledText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("fieldReadOnlyBackground"), QStringLiteral("#e7e7ef"));
    values.setColour(QStringLiteral("tabBorder"), QStringLiteral("#999999"));

    // In pixels, like the gauge's frame, so the text keeps its height whatever the screen's DPI; a
    // point size would grow with it.
    values.setTextSize(QStringLiteral("batterySize"), 11, Unit::Px);

    // The last two arguments are names of other values, not a size and a family: "battery" gets
    // its 11 pixels through "batterySize". A rule then needs one word for the whole font, as in
    // font: $battery.
    values.setFont(QStringLiteral("windowTitle"), Weight::Bold, QStringLiteral("windowTitleSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("version"), Weight::Bold, QStringLiteral("versionSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("clock"), Weight::Bold, QStringLiteral("clockSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("remote"), Weight::Bold, QStringLiteral("remoteSize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("battery"), Weight::Bold, QStringLiteral("batterySize"), QStringLiteral("sans"));
    addPlotValues(values);
    addVerdictValues(values);
}

// Colours that happen to match still have their own names: phaseA and overCurrent are both
// #ff0000, phaseC and underCurrent both #0000ff. One can change without moving the other.
void FieldTesterTheme::addPlotValues(ThemeValues& values)
{
    using Unit = ThemeValues::Unit;
    using Weight = ThemeValues::Weight;

    values.setColour(QStringLiteral("plotBackground"), QStringLiteral("#e6e6e6"));
    values.setColour(QStringLiteral("plotGrid"), QStringLiteral("#a0a0a4"));
    values.setColour(QStringLiteral("plotMessageShade"), QStringLiteral("rgba(100, 100, 100, 25)"));
    // Phase colours before the user's preferences arrive, and the harmonic
    // bars' own.
    values.setColour(QStringLiteral("phaseA"), QStringLiteral("#ff0000"));
    values.setColour(QStringLiteral("phaseB"), QStringLiteral("#fcca00"));
    values.setColour(QStringLiteral("phaseC"), QStringLiteral("#0000ff"));
    // A darker yellow than phaseB: (191, 154, 3) against (252, 202, 0).
    values.setColour(QStringLiteral("harmonicPhaseB"), QStringLiteral("#bf9a03"));
    // A burden plot's current status boxes.
    values.setColour(QStringLiteral("overCurrent"), QStringLiteral("#ff0000"));
    values.setColour(QStringLiteral("underCurrent"), QStringLiteral("#0000ff"));
    values.setColour(QStringLiteral("lowAccuracyCurrent"), QStringLiteral("#5caa15"));

    // Four of the five fonts below take this family and change with it; waveformLabel takes "sans"
    // instead.
    values.setFamily(QStringLiteral("plotFamily"), {QStringLiteral("Arial")});
    values.setTextSize(QStringLiteral("plotTextSize"), 8, Unit::Pt);
    values.setTextSize(QStringLiteral("plotMessageSize"), 10, Unit::Pt);
    values.setTextSize(QStringLiteral("plotGradSize"), 12, Unit::Pt);
    values.setTextSize(QStringLiteral("phasorLabelSize"), 13, Unit::Pt);
    // The one pixel size among the plot sizes. At 96 DPI, 15 pixels are 11.25 points, so this
    // label is smaller there than the 13 point phasor label.
    values.setTextSize(QStringLiteral("waveformLabelSize"), 15, Unit::Px);
    values.setFont(QStringLiteral("plotText"), Weight::Bold, QStringLiteral("plotTextSize"), QStringLiteral("plotFamily"));
    values.setFont(QStringLiteral("plotMessage"), Weight::Bold, QStringLiteral("plotMessageSize"),
                   QStringLiteral("plotFamily"));
    values.setFont(QStringLiteral("plotGrad"), Weight::Bold, QStringLiteral("plotGradSize"), QStringLiteral("plotFamily"));
    values.setFont(QStringLiteral("phasorLabel"), Weight::Bold, QStringLiteral("phasorLabelSize"),
                   QStringLiteral("plotFamily"));
    values.setFont(QStringLiteral("waveformLabel"), Weight::Bold, QStringLiteral("waveformLabelSize"),
                   QStringLiteral("sans"));
}

// Pass, fail and invalid each pair a dark fill with a brighter border; pending has a fill only.
// badgeText is shared by the badges, so a new fill has to stay dark enough for white text.
void FieldTesterTheme::addVerdictValues(ThemeValues& values)
{
    using Unit = ThemeValues::Unit;

    values.setColour(QStringLiteral("badgeText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("passBadge"), QStringLiteral("darkgreen"));
    values.setColour(QStringLiteral("passBadgeBorder"), QStringLiteral("green"));
    values.setColour(QStringLiteral("failBadge"), QStringLiteral("darkred"));
    values.setColour(QStringLiteral("failBadgeBorder"), QStringLiteral("red"));
    values.setColour(QStringLiteral("invalidBadge"), QStringLiteral("#B9870C"));
    values.setColour(QStringLiteral("invalidBadgeBorder"), QStringLiteral("yellow"));
    values.setColour(QStringLiteral("pendingBadge"), QStringLiteral("grey"));
    values.setLength(QStringLiteral("badgeRadius"), 5);
    values.setTextSize(QStringLiteral("badgeInfoSize"), 16, Unit::Px);
}

// Buttons get their look here only through the mainButton marker. Markers are dynamic properties,
// which Qt matches when it polishes a widget: after styleSheetMarker changes on a live widget,
// such as the gauge going from greenBattery to yellowBattery, the widget has to be repolished
// before the new rule shows.
QString FieldTesterTheme::windowRules()
{
    // In the gauge's frame, border-left-width has to follow border, because the shorthand sets all
    // four sides to 2px and would undo the 6px. The names after # must equal the widgets' object
    // names. The raw string ends at the first closing bracket directly followed by a double quote,
    // so no rule may contain that pair.
    return QStringLiteral(R"(
QMainWindow, QWidget#grpMain { background: $background; }
QStackedWidget#stackedWidget { background: $background; border: none; }
QGroupBox { background: transparent; border: none; margin: 0px; }
QGroupBox[styleSheetMarker="softKeyRow"] { background: transparent; border: none; }
QGroupBox[styleSheetMarker="grpTitle"] {
    background: $titleBarBackground; border-radius: $titleBarRadius; margin-left: 2px; margin-right: 2px; margin-top: 2px; margin-bottom: 2px;
}
QLabel#lblTitle { font: $windowTitle; color: $accent; background: transparent; }
QLabel#lblVersion {
    font: $version; color: $versionText; background: $versionBackground; border-radius: $keyRadius;
    padding-left: 6px; padding-right: 6px;
}
QLabel#lblTime { font: $clock; color: $text; background: transparent; }
QLabel#lblRemoteConn { font: $remote; color: $statusText; padding-bottom: 5px; }
QProgressBar#pgbrBattery {
    font: $battery; color: $text; background: $background; text-align: center;
    border: 2px solid $batteryBorder; border-left-width: 6px;
    border-top-left-radius: 6px; border-bottom-left-radius: 6px;
    border-top-right-radius: 12px; border-bottom-right-radius: 12px;
}
QProgressBar#pgbrBattery::chunk { background: $batteryEmpty; }
QProgressBar#pgbrBattery[styleSheetMarker="greenBattery"]::chunk { background: $batteryGood; }
QProgressBar#pgbrBattery[styleSheetMarker="yellowBattery"]::chunk { background: $batteryLow; }
QProgressBar#pgbrBattery[styleSheetMarker="redBattery"]::chunk { background: $batteryEmpty; }
)") + FieldTesterTheme::softKeyRules(QStringLiteral("QPushButton[styleSheetMarker=\"mainButton\"]"),
                                      QStringLiteral("mainKey"));
}

// A required field is marked here with styleSheetMarker="required", while
// LibraryFormSheets::popup() looks for a property required="true". A field moved between a page
// and a popup needs the other mark.
QString FieldTesterTheme::pageRules()
{
    // Where selectors are equally specific, the later rule wins, so the order carries meaning. A
    // field that is both read-only and required gets the $required background, and a table cell
    // that is both selected and focused shows $itemFocus. Rules with a marker outrank the plain
    // type rules wherever they stand: a sectionTitle label gets its band although QLabel is
    // transparent, and keeps the $body font.
    return QStringLiteral(R"(
QWidget { color: $text; }
QGroupBox { background: $groupBackground; border-radius: $groupRadius; }
QLabel { font: $body; background: transparent; }
QLabel:disabled { color: $textDisabled; }
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox {
    font: $body; border-radius: $fieldRadius; background: $fieldBackground; border: 3px solid $fieldBorder;
}
QLineEdit:hover, QLineEdit:focus, QTextEdit:hover, QTextEdit:focus, QComboBox:hover, QComboBox:focus { border-color: $accent; }
QLineEdit:disabled, QTextEdit:disabled, QComboBox:disabled {
    background: $fieldDisabledBackground; color: $fieldDisabledText; border-color: $fieldBorderDisabled;
}
QLineEdit[readOnly="true"], QTextEdit[readOnly="true"] { background: $fieldReadOnlyBackground; border-color: $fieldBorderReadOnly; }
QLineEdit[styleSheetMarker="required"], QTextEdit[styleSheetMarker="required"] { background: $required; }
QComboBox[styleSheetMarker="required"] { border-color: $required; }
QComboBox { padding: 2px 6px; selection-background-color: $accent; }
QComboBox::drop-down {
    subcontrol-origin: padding; subcontrol-position: top right; width: 35px; border-left: 1px solid $comboSeparator;
}
QComboBox::down-arrow { image: url(:/Library/images/comboBox/Listbox_Arrow.png); }
QComboBox QAbstractItemView { font: $body; selection-background-color: $accent; }
QAbstractSpinBox { font: $spin; border-radius: $spinRadius; background: $fieldBackground; border: 3px solid $fieldBorder; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0px; }
QCheckBox, QRadioButton { font: $body; background: transparent; }
QCheckBox:focus, QRadioButton:focus { color: $accent; background: $focusHighlight; }
QCheckBox::indicator, QRadioButton::indicator { width: 30px; height: 30px; }
QCheckBox::indicator:unchecked { image: url(:/Library/images/checkBox/check_0.png); }
QCheckBox::indicator:checked { image: url(:/Library/images/checkBox/check_1.png); }
QRadioButton::indicator:unchecked { image: url(:/Library/images/radioButton/radio.png); }
QRadioButton::indicator:checked { image: url(:/Library/images/radioButton/radio_check.png); }
QTableWidget { border: 4px double $frameBorder; }
QTableWidget:focus { border-color: $accent; }
QTableWidget::item:selected { background: $selection; color: $selectionText; }
QTableWidget::item:focus { background: $itemFocus; color: $selectionText; }
QStackedWidget { background: $background; border: 3px solid $frameBorder; }
QPlainTextEdit[styleSheetMarker="viewLog"] { font: $log; background: $fieldBackground; }
QGroupBox[styleSheetMarker="section"] { border: 2px solid $sectionFrame; }
QLabel[styleSheetMarker="sectionTitle"] {
    background: $sectionBand; color: $sectionBandText; padding-left: 10px; border-bottom: 3px solid $accent;
}
)") + FieldTesterTheme::softKeyRules(QStringLiteral("QPushButton"), QStringLiteral("key"));
}

FieldTesterTheme::FieldTesterTheme() : Theme(QStringLiteral("fieldTester"))
{
    // The library's forms go in first, so what the field tester sets afterwards can replace a
    // value of the same name.
    addLibraryForms();
    addValues(editValues());
    setPart(QStringLiteral("window"), windowRules());
    setPart(QStringLiteral("page"), pageRules());
    setPart(QStringLiteral("page:tabs"), tabRules());
    // A variant changes values, not rules: the page sheet stays as it is and picks up other
    // colours through the same names.
    setVariant(QStringLiteral("greyFields"), [](ThemeValues& values) {
        // Reads the colours by name, so the variant follows the palette. Disabled fields go from
        // #6b6d6b with white text to #cccccc with black text, and read-only ones from #e7e7ef to
        // #cccccc.
        values.setColour(QStringLiteral("fieldDisabledBackground"), values.css(QStringLiteral("fieldGrey")));
        values.setColour(QStringLiteral("fieldDisabledText"), values.css(QStringLiteral("text")));
        values.setColour(QStringLiteral("fieldReadOnlyBackground"), values.css(QStringLiteral("fieldGrey")));
    });
}

// The dark tab bar of the settings pages; a page part that has tabs and rules
// of its own starts with it.
QString FieldTesterTheme::tabRules()
{
    // A tab takes at least 175 pixels plus 2 of border and 10 of margin, 187 in all. Five need 935
    // of the screen's 1024 pixels; a sixth would not fit. The selected rule changes only the
    // background and leaves the rest to the plain tab rule.
    return QStringLiteral(R"(
QTabWidget::pane { border: none; }
QTabBar::tab {
    font: $tab; color: $tabText; background: $tabFace; border: 1px solid $tabBorder;
    min-width: 175px; min-height: 35px; margin-left: 10px;
}
QTabBar::tab:selected { background: $tabSelected; }
)");
}

// A soft key: the page's keys and the main window's share it but for the size
// of their text.
QString FieldTesterTheme::softKeyRules(const QString& selector, const QString& font)
{
    // Pass one selector without a comma: "A, B" would expand to "A, B:hover" and give A the hover
    // look all the time. The font is a value's name without its dollar sign, so "key" becomes
    // font: $key. A pressed key is usually hovered and focused too, so pressed has to come after
    // those states, and disabled last. With padding and border the smallest key is 74 + 20 + 6 =
    // 100 pixels wide and 34 + 6 = 40 high.
    return QStringLiteral(R"(
%1 {
    font: $%2; color: $keyText; background: $keyFace; text-transform: uppercase;
    border: 3px solid $accent; border-radius: $keyRadius; padding-left: 10px; padding-right: 10px;
    min-width: 74px; min-height: 34px;
}
%1:hover, %1:focus { background: $keyFaceFocus; border-color: $keyFace; }
%1:pressed { border-color: $keyBorderMuted; background: $keyPressed; }
%1:disabled { color: $keyTextDisabled; border-color: $keyBorderMuted; background: $keyDisabled; }
)")
        .arg(selector, font);
}
