#include "ConsoleTheme.h"

void ConsoleTheme::addValues(ThemeValues& values)
{
    using Unit = ThemeValues::Unit;
    using Weight = ThemeValues::Weight;

    values.setColour(QStringLiteral("titleBarBackground"), QStringLiteral("#ccc"));
    values.setTextSize(QStringLiteral("mainKeySize"), 16, Unit::Pt);
    values.setFont(QStringLiteral("mainKey"), Weight::Bold, QStringLiteral("mainKeySize"), QStringLiteral("sans"));
    values.setFont(QStringLiteral("spin"), Weight::Bold, QStringLiteral("spinSize"), QStringLiteral("sans"));
    // The popups are the library's and keep their own rounding.
    values.setLength(QStringLiteral("formFieldRadius"), 5);
    values.setLength(QStringLiteral("titleBarRadius"), 20);
}

QString ConsoleTheme::windowRules()
{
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
    addValues(editValues());
    setPart(QStringLiteral("window"), windowRules());
    setPart(QStringLiteral("page"), pageRules());
}
