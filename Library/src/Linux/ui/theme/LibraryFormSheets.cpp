/*
 * Supplies the base palette, fonts and lengths, and the style sheet text for popups and for two
 * markers in a window. addValues stores the values under names, and the other methods return rules
 * that refer to them as $name, so a name has to change in both places. FieldTesterTheme's rules
 * use many of the same names, so an edit to a value here can reach its pages as well as the
 * popups. The two small popup pieces hold only additions and rely on popup() for the rest.
 */
#include "LibraryFormSheets.h"

#include "Linux/ui/theme/ThemeValues.h"

// Colours, families and sizes are set before the fonts that refer to them by name. The names say
// what a value is for rather than how it looks, so rules can stay unchanged when a colour does.
void LibraryFormSheets::addValues(ThemeValues& values)
{
    using Unit = ThemeValues::Unit;
    using Weight = ThemeValues::Weight;

    values.setColour(QStringLiteral("text"), QStringLiteral("black"));
    values.setColour(QStringLiteral("textDisabled"), QStringLiteral("#999"));
    values.setColour(QStringLiteral("background"), QStringLiteral("white"));
    // One colour with many uses: soft key borders, the borders of hovered and focused fields,
    // close hints and the line under a section title. Changing it moves all of these together.
    values.setColour(QStringLiteral("accent"), QStringLiteral("red"));
    values.setColour(QStringLiteral("groupBackground"), QStringLiteral("#eee"));
    values.setColour(QStringLiteral("focusHighlight"), QStringLiteral("lightblue"));

    values.setColour(QStringLiteral("popupBackground"), QStringLiteral("GhostWhite"));
    // A gradient kept as colour text. It works where a style sheet accepts a brush, but QColor
    // cannot parse it, so painting code cannot use it as a plain colour. From top to bottom it
    // runs red to black by 0.4, stays black to 0.8, and is red again from 0.9 on.
    values.setColour(QStringLiteral("popupFrame"),
                     QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0.0 red, stop:0.4 black, "
                                    "stop:0.8 black, stop:0.9 red)"));
    // Silver at the top and bottom edges, fading over a fifth of the height into a flat #f2f4f8
    // between 0.2 and 0.8.
    values.setColour(QStringLiteral("popupFill"),
                     QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0.0 Silver, stop:0.2 #f2f4f8, "
                                    "stop:0.8 #f2f4f8, stop:1.0 Silver)"));
    values.setColour(QStringLiteral("popupTitleBackground"), QStringLiteral("darkred"));
    values.setColour(QStringLiteral("popupTitleText"), QStringLiteral("white"));

    values.setColour(QStringLiteral("fieldBackground"), QStringLiteral("white"));
    values.setColour(QStringLiteral("fieldBorder"), QStringLiteral("#aeb2ba"));
    values.setColour(QStringLiteral("fieldBorderDisabled"), QStringLiteral("#8c8e94"));
    values.setColour(QStringLiteral("fieldBorderReadOnly"), QStringLiteral("#b5b6bd"));
    // popup() uses this for both disabled and read-only fields, which then differ only in border
    // colour. The field tester's greyFields variant copies it for the same two states.
    values.setColour(QStringLiteral("fieldGrey"), QStringLiteral("#cccccc"));
    // A background for text fields but a border colour for combo boxes, so it has to work as both.
    values.setColour(QStringLiteral("required"), QStringLiteral("#fffedd"));
    values.setColour(QStringLiteral("comboSeparator"), QStringLiteral("DarkGrey"));

    values.setColour(QStringLiteral("keyFace"), QStringLiteral("#333"));
    values.setColour(QStringLiteral("keyFaceFocus"), QStringLiteral("#c00"));
    values.setColour(QStringLiteral("keyText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("keyTextDisabled"), QStringLiteral("lightgray"));
    values.setColour(QStringLiteral("keyBorderMuted"), QStringLiteral("#8f8f91"));
    // Like keyDisabled below, a vertical gradient, so it fits a rule's background but not a plain
    // colour; this one darkens from #dd0000 to #900000.
    values.setColour(QStringLiteral("keyPressed"),
                     QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dd0000, stop:1 #900000)"));
    values.setColour(QStringLiteral("keyDisabled"),
                     QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #909090, stop:1 #404040)"));

    values.setColour(QStringLiteral("frameBorder"), QStringLiteral("#ccc"));
    values.setColour(QStringLiteral("tableBorderSide"), QStringLiteral("#ddd"));
    values.setColour(QStringLiteral("selection"), QStringLiteral("#32a9ff"));
    // Shared by selected and focused cells, so it has to stay readable on both #32a9ff and
    // #2b579a.
    values.setColour(QStringLiteral("selectionText"), QStringLiteral("white"));
    values.setColour(QStringLiteral("itemFocus"), QStringLiteral("#2b579a"));

    values.setColour(QStringLiteral("toastBackground"), QStringLiteral("red"));
    values.setColour(QStringLiteral("toastBorder"), QStringLiteral("maroon"));
    values.setColour(QStringLiteral("toastText"), QStringLiteral("white"));

    values.setColour(QStringLiteral("sectionFrame"), QStringLiteral("gray"));
    values.setColour(QStringLiteral("sectionBand"), QStringLiteral("firebrick"));
    values.setColour(QStringLiteral("sectionBandText"), QStringLiteral("white"));

    values.setFamily(QStringLiteral("sans"), {QStringLiteral("Liberation Sans")});
    values.setFamily(QStringLiteral("mono"), {QStringLiteral("Liberation Mono")});
    values.setFamily(QStringLiteral("tableFamily"), {QStringLiteral("Noto Sans")});
    // Families are listed in order of preference. Liberation Sans has the same character widths as
    // Arial, so a title keeps its width when the second one is used.
    values.setFamily(QStringLiteral("popupTitleFamily"), {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});

    // Used in two ways: through the "body" font, and directly as font: bold $bodySize for the
    // popup's check boxes, radio buttons and combo boxes. A change here reaches both, while a
    // change to "body" alone misses the direct uses.
    values.setTextSize(QStringLiteral("bodySize"), 15, Unit::Pt);
    values.setTextSize(QStringLiteral("spinSize"), 14, Unit::Pt);
    values.setTextSize(QStringLiteral("keySize"), 14, Unit::Pt);
    values.setTextSize(QStringLiteral("popupTitleSize"), 14, Unit::Pt);
    values.setTextSize(QStringLiteral("closeHintSize"), 14, Unit::Pt);
    // In pixels, unlike the sizes around it, so the toast's text does not grow with the screen's
    // DPI.
    values.setTextSize(QStringLiteral("toastSize"), 18, Unit::Px);
    values.setTextSize(QStringLiteral("tableHeaderSize"), 16, Unit::Pt);
    values.setTextSize(QStringLiteral("tableContentSize"), 14, Unit::Pt);
    values.setTextSize(QStringLiteral("tableSmallContentSize"), 13, Unit::Pt);

    // Weight, then the names of a size and a family. The three table fonts share tableFamily, so
    // one edit there changes headers and contents together.
    values.setFont(QStringLiteral("body"), Weight::Bold, QStringLiteral("bodySize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("key"), Weight::Bold, QStringLiteral("keySize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("popupTitle"), Weight::Bold, QStringLiteral("popupTitleSize"),
                   QStringLiteral("popupTitleFamily"));
    values.setFont(QStringLiteral("tableHeader"), Weight::Bold, QStringLiteral("tableHeaderSize"),
                   QStringLiteral("tableFamily"));
    values.setFont(QStringLiteral("tableContent"), Weight::Bold, QStringLiteral("tableContentSize"),
                   QStringLiteral("tableFamily"));
    values.setFont(QStringLiteral("tableSmallContent"), Weight::Bold, QStringLiteral("tableSmallContentSize"),
                   QStringLiteral("tableFamily"));
    values.setFont(QStringLiteral("closeHint"), Weight::Normal, QStringLiteral("closeHintSize"), QStringLiteral("sans"));

    // The rules write these without a unit, as in border-radius: $fieldRadius, so px must not be
    // added in the sheets.
    values.setLength(QStringLiteral("fieldRadius"), 8);
    values.setLength(QStringLiteral("spinRadius"), 6);
    values.setLength(QStringLiteral("groupRadius"), 10);
    values.setLength(QStringLiteral("keyRadius"), 8);
}

// The whole base sheet for a popup. It starts from a rule for every widget, which gives each a
// $background fill. Labels, check boxes and radio buttons are then made transparent, or they would
// show as white patches on the dialog's gradient and the grey groups.
QString LibraryFormSheets::popup()
{
    // Later rules win between equally specific selectors. A focused read-only field therefore
    // keeps its read-only border, since that rule follows the focus rule, and a field that is both
    // read-only and required shows $required. Spin boxes hide their arrows by giving both buttons
    // no width. The pressed key follows hover and focus, which usually hold at the same time. As
    // in any raw string, a closing bracket directly followed by a double quote would end the sheet
    // early.
    return QStringLiteral(R"(
* { background-color: $background; color: $text; }
QDialog {
    border: 4px solid $popupFrame;
    background-color: $popupBackground;
    background: $popupFill;
}
QGroupBox { border-radius: $groupRadius; margin: 1px; background: $groupBackground; }
QLabel { font: $body; background: transparent; }
QLabel:disabled { color: $textDisabled; }
QLineEdit, QTextEdit {
    font: $body; color: $text; border-radius: $fieldRadius; background: $fieldBackground; border: 3px solid $fieldBorder;
}
QLineEdit:hover, QLineEdit:focus, QTextEdit:hover, QTextEdit:focus { border: 3px solid $accent; }
QLineEdit:disabled, QTextEdit:disabled { background: $fieldGrey; border-color: $fieldBorderDisabled; }
QLineEdit[readOnly="true"], QTextEdit[readOnly="true"] { background: $fieldGrey; border-color: $fieldBorderReadOnly; }
QLineEdit[required="true"], QLineEdit[required="true"]:hover, QLineEdit[required="true"]:focus,
QTextEdit[required="true"], QTextEdit[required="true"]:hover, QTextEdit[required="true"]:focus { background: $required; }
QCheckBox { background: transparent; margin-right: 5px; padding-right: 5px; font: bold $bodySize; outline: none; }
QCheckBox::indicator { width: 30px; height: 30px; }
QCheckBox::indicator:unchecked { image: url(:/Library/images/checkBox/check_0.png); }
QCheckBox::indicator:unchecked:focus, QCheckBox::indicator:unchecked:hover { image: url(:/Library/images/checkBox/check_0_hover.png); }
QCheckBox::indicator:checked { image: url(:/Library/images/checkBox/check_1.png); }
QCheckBox::indicator:checked:disabled { image: url(:/Library/images/checkBox/check_0.png); }
QRadioButton { background: transparent; margin-right: 5px; padding-right: 5px; font: bold $bodySize; }
QRadioButton:focus, QRadioButton:hover { color: $accent; background: $focusHighlight; }
QRadioButton:disabled { color: $textDisabled; }
QRadioButton::indicator { width: 30px; height: 30px; }
QRadioButton::indicator:unchecked { image: url(:/Library/images/radioButton/radio.png); }
QRadioButton::indicator:unchecked:focus, QRadioButton::indicator:unchecked:hover { image: url(:/Library/images/radioButton/radio_hover.png); }
QRadioButton::indicator:unchecked:disabled { image: url(:/Library/images/radioButton/radio_disabled.png); }
QRadioButton::indicator:checked { image: url(:/Library/images/radioButton/radio_check.png); }
QRadioButton::indicator:checked:focus, QRadioButton::indicator:checked:hover { image: url(:/Library/images/radioButton/radio_check_hover.png); }
QRadioButton::indicator:checked:disabled { image: url(:/Library/images/radioButton/radio_check_disabled.png); }
QComboBox {
    font: bold $bodySize; color: $text; padding: 3px 6px; border-radius: $fieldRadius; background: $fieldBackground;
    border: 3px solid $fieldBorder; selection-background-color: $accent;
}
QComboBox:on { padding-top: 3px; padding-left: 4px; }
QComboBox::drop-down {
    subcontrol-origin: padding; subcontrol-position: top right; width: 35px;
    border-left: 1px solid $comboSeparator; border-top-right-radius: 3px; border-bottom-right-radius: 3px;
}
QComboBox::down-arrow { image: url(:/Library/images/comboBox/Listbox_Arrow.png); }
QComboBox::down-arrow:on { top: 1px; left: 1px; }
QComboBox:hover, QComboBox:focus { border-color: $accent; }
QComboBox:disabled { background: $fieldGrey; border-color: $fieldBorderDisabled; }
QComboBox[required="true"] { border-color: $required; }
QComboBox[required="true"]:hover, QComboBox[required="true"]:focus { background: $required; }
QSpinBox, QDoubleSpinBox, QAbstractSpinBox {
    font: bold $spinSize; color: $text; border-radius: $spinRadius; background: $fieldBackground; border: 3px solid $fieldBorder;
}
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0px; }
QAbstractSpinBox:hover, QAbstractSpinBox:focus { border-color: $accent; }
QAbstractSpinBox:disabled { background: $fieldGrey; border-color: $fieldBorderDisabled; }
QAbstractSpinBox[readOnly="true"] { background: $fieldGrey; border-color: $fieldBorderReadOnly; }
QPushButton {
    font: $key; color: $keyText; border: 3px solid $accent; border-radius: $keyRadius;
    padding-left: 10px; padding-right: 10px; background: $keyFace; min-width: 74px; min-height: 34px;
    text-transform: uppercase;
}
QPushButton:hover, QPushButton:focus { border-color: $keyFace; background: $keyFaceFocus; }
QPushButton:pressed { border-color: $keyBorderMuted; background: $keyPressed; }
QPushButton:disabled { color: $keyTextDisabled; border-color: $keyBorderMuted; background: $keyDisabled; }
QStackedWidget { background: $background; border: 3px solid $frameBorder; }
QTableWidget {
    border: 4px double $frameBorder; border-radius: $fieldRadius; border-left: 4px solid $tableBorderSide; border-right: 4px solid $tableBorderSide;
}
QTableWidget:hover, QTableWidget:focus { border: 4px solid $accent; }
QTableWidget::item:selected { background: $selection; color: $selectionText; }
QTableWidget::item:focus { background: $itemFocus; color: $selectionText; }
QLabel[styleSheetMarker="labelPopupTitle"], QLabel[styleSheetMarker="popupLabelTitle"] {
    font: $popupTitle; background: $popupTitleBackground; color: $popupTitleText;
}
QLabel[styleSheetMarker="labelCloseMsg"] { font: $closeHint; qproperty-alignment: AlignCenter; color: $accent; }
QWidget[styleSheetMarker="transparent"] { background: transparent; }
QLabel[styleSheetMarker="messageCloseHint"] { font: $closeHint; color: $accent; }
QLabel[styleSheetMarker="messageText"] { font: $body; }
QLabel[styleSheetMarker="messageTitle"] { background: $popupTitleBackground; color: $popupTitleText; font: $popupTitleSize; }
)");
}

// An addition to popup(), whose button rules leave the outline alone.
QString LibraryFormSheets::popupNoButtonOutline()
{
    // Without the outline, focus on a button still shows through the $keyFaceFocus background and
    // $keyFace border that popup() sets.
    return QStringLiteral("QPushButton { outline: none; }\n");
}

// Gives check boxes the highlight that popup() already gives radio buttons, and a hover image for
// the checked state, where popup() has one only for the unchecked state.
QString LibraryFormSheets::popupCheckBoxHover()
{
    // Has to come after popup() when the two are joined: the checked and disabled selector is the
    // same in both, so the later image wins. The rules need $accent and $focusHighlight from the
    // same set of values.
    return QStringLiteral(
        "QCheckBox:focus, QCheckBox:hover { color: $accent; background: $focusHighlight; }\n"
        "QCheckBox::indicator:checked:focus, QCheckBox::indicator:checked:hover "
        "{ image: url(:/Library/images/checkBox/check_1_hover.png); }\n"
        "QCheckBox::indicator:checked:disabled { image: url(:/Library/images/checkBox/chkbx_active_disabled.png); }\n");
}

// Covers only widgets that carry one of two markers, so adding it to a window's sheet leaves the
// others as they were.
QString LibraryFormSheets::window()
{
    // The toast sets font-size alone, so family and weight come from elsewhere, unlike the rules
    // that set a whole font. The transparent rule also stands in popup(); a change to one has to
    // be made in the other for the marker to mean the same in both.
    return QStringLiteral(R"(
QLabel[styleSheetMarker="toast"] {
    font-size: $toastSize; background: $toastBackground; border: 2px solid $toastBorder; color: $toastText;
}
QWidget[styleSheetMarker="transparent"] { background: transparent; }
)");
}
