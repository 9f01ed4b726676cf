#include "DromilTheme.h"

#include <QWidget>

const DromilTheme& DromilTheme::look()
{
    static const DromilTheme theme;
    return theme;
}

DromilTheme::DromilTheme()
{
    editValues().setColour(QStringLiteral("optionNote"), QStringLiteral("#1f4fbf"));
    setPart(QStringLiteral("page:u_Menu"),
            FieldTesterTheme::softKeyRules(QStringLiteral("QPushButton[styleSheetMarker=\"panelKey\"]"),
                                           QStringLiteral("key"))
                + QStringLiteral(R"(
QWidget#grpCharger { border: 2px solid $sectionFrame; border-radius: $groupRadius; background: $groupBackground; }
QLabel#lblCharger, QLabel#lblPort, QLabel#lblChargerType { font: $body; font-weight: bold; }
QWidget#grpMenu { background: $background; }
QPushButton[styleSheetMarker="menuTile"] { border: none; background-color: transparent; border-radius: 1px; outline: none; }
QPushButton[styleSheetMarker="panelKey"] { min-width: 130px; }
)"));
    const QString optionRules = QStringLiteral(R"(
QGroupBox[styleSheetMarker="section"] { background: $groupBackground; }
QLabel[styleSheetMarker="optionNote"] { color: $optionNote; font-style: italic; font-weight: bold; }
QLabel[styleSheetMarker="optionLabel"] { font-weight: bold; }
)");
    setPart(QStringLiteral("page:options"), optionRules);
    // The information and service pages: the option pages' sections, under
    // the dark tab bar where they have tabs. What is shown only to be read
    // (a reading, a board's feedback) is a disabled field or indicator: it
    // keeps the text's colour, never the pale grey of a control out of use.
    editValues().setColour(QStringLiteral("infoNote"), QStringLiteral("#444444"));
    editValues().setTextSize(QStringLiteral("infoNoteSize"), 11, ThemeValues::Unit::Pt);
    editValues().setTextSize(QStringLiteral("statusLineSize"), 14, ThemeValues::Unit::Pt);
    // As the field tester's configuration page: many rows and columns a tab.
    editValues().setTextSize(QStringLiteral("infoSize"), 13, ThemeValues::Unit::Pt);
    setPart(QStringLiteral("page:info"), FieldTesterTheme::tabRules() + optionRules + QStringLiteral(R"(
QTabWidget > QWidget > QWidget { background: $background; }
QGroupBox { font: $body; }
QLabel, QLineEdit, QAbstractSpinBox, QCheckBox, QRadioButton, QComboBox, QGroupBox { font-size: $infoSize; }
QAbstractSpinBox:disabled { background: $fieldReadOnlyBackground; color: $text; border-color: $fieldBorderReadOnly; }
QCheckBox:disabled, QRadioButton:disabled { color: $text; }
QLabel[styleSheetMarker="infoNote"] { font-size: $infoNoteSize; font-weight: normal; color: $infoNote; }
QLabel[styleSheetMarker="statusLine"] { font-size: $statusLineSize; }
)"));
    setPart(QStringLiteral("page:u_ViewDbDiag"), QStringLiteral(R"(
QGroupBox#grpSearch { background: transparent; }
QHeaderView::section { padding-left: 10px; padding-right: 10px; }
QTableWidget::item { padding-left: 10px; padding-right: 10px; }
)"));
    setPart(QStringLiteral("page:placeholder"), QStringLiteral(R"(
QLabel#lblPageName { font: $popupTitle; color: $accent; }
QLabel#lblPageMode { font: $body; }
)"));
    // A required field that is not to be edited (a stored charger's serial)
    // takes the disabled look whole: its text is never white on pale yellow.
    setPart(QStringLiteral("page:chargers"), QStringLiteral(R"(
QLineEdit[styleSheetMarker="required"]:disabled { background: $fieldDisabledBackground; }
)"));
    setPart(QStringLiteral("page:sequences"), QStringLiteral(R"(
QLabel[styleSheetMarker="columnName"] { font-weight: bold; font-size: 13pt; }
QLabel[styleSheetMarker="loadSign"] { font-weight: bold; font-size: 14pt; background: silver; border-top-right-radius: 6px; border-bottom-right-radius: 6px; }
QLabel[styleSheetMarker="banner"] { color: white; background: firebrick; border-bottom: 3px solid red; font-weight: bold; font-size: 14pt; }
QLabel[styleSheetMarker="testIndex"] { font-weight: bold; }
QGroupBox[styleSheetMarker="test"] { border: 1px solid #b0b0b0; border-radius: 4px; }
QGroupBox[styleSheetMarker="testHighlight"] { border: 1px solid #b0b0b0; border-radius: 4px; background: #FFF59D; }
QLabel[styleSheetMarker="testIndexError"] { font-weight: bold; color: red; }
QLineEdit[styleSheetMarker="testTxtBoxError"], QLineEdit[styleSheetMarker="testTxtBoxError"]:disabled { color: red; font-weight: bold; }
)"));
    setPart(QStringLiteral("popup:u_EvseTestSetupPopup"), QStringLiteral(R"(
QLabel[styleSheetMarker="lblNote"] { font-style: italic; }
QLabel[styleSheetMarker="lblTestSetupBlue"] { color: #1f4fbf; font-style: italic; }
QLabel[styleSheetMarker="lblPressBtn"] { color: #606060; }
)"));
    // The reading popups: units in a silver tab beside their box, the dark key.
    const QString replyPopup = QStringLiteral(R"(
QLabel[styleSheetMarker="unitLabel"] { font-weight: bold; font-size: 14pt; color: black; background: silver; border-top-right-radius: 4px; border-bottom-right-radius: 4px; }
QPushButton[styleSheetMarker="testSetupBtn"] { background: #333; color: white; border: 3px solid red; border-radius: 8px; font-family: "Liberation Sans"; font-size: 14pt; font-weight: bold; text-transform: uppercase; }
QPushButton[styleSheetMarker="testSetupBtn"]:focus, QPushButton[styleSheetMarker="testSetupBtn"]:hover { background: #c00; border-color: #333; }
QPushButton[styleSheetMarker="testSetupBtn"]:disabled { background: grey; }
)");
    setPart(QStringLiteral("popup:u_EvseTestResultPopup"), replyPopup);
    setPart(QStringLiteral("popup:u_TestVehiclePopup"), replyPopup);
    // Pass and fail are drawn by the field's word, never by a sheet of its own.
    setPart(QStringLiteral("page:results"), QStringLiteral(R"(
QLineEdit[styleSheetMarker="testStatusRed"] { background: red; border-radius: 10px; font-weight: bold; font-size: 16pt; color: white; border: 3px solid #aeb2ba; }
QLineEdit[styleSheetMarker="testStatusGreen"] { background: green; border-radius: 10px; font-weight: bold; font-size: 16pt; color: white; border: 3px solid #aeb2ba; }
QLabel[styleSheetMarker="connection"] { color: white; background: #333; border-radius: 6px; font-weight: bold; padding: 2px 8px; }
QLabel[styleSheetMarker="liveValue"] { color: red; }
QLineEdit[styleSheetMarker="liveValue"] { color: red; font-size: 22pt; font-weight: bold; }
QLineEdit[styleSheetMarker="targetValue"] { color: #666; font-size: 20pt; font-weight: bold; }
QLineEdit[styleSheetMarker="errorValue"] { font-size: 18pt; font-weight: bold; border: none; background: transparent; }
QLabel[styleSheetMarker="unitLabel"] { font-weight: bold; font-size: 14pt; color: black; background: silver; border-top-right-radius: 4px; border-bottom-right-radius: 4px; }
QLabel[styleSheetMarker="banner"] { color: white; background: firebrick; font-weight: bold; font-size: 14pt; padding-left: 10px; }
QLabel[styleSheetMarker="heading"] { font-weight: bold; }
QLineEdit[styleSheetMarker="stateValue"] { font-weight: bold; }
QLineEdit[styleSheetMarker="stateValue"]:disabled { color: #404040; }
QLabel[styleSheetMarker="limitLabel"] { font-size: 11pt; font-weight: bold; }
)"));
    setPart(QStringLiteral("popup:u_Dornel7MaxCurrentCalc"), QStringLiteral(R"(
QPushButton[styleSheetMarker="testSetupBtn"] { font-family: "Liberation Sans"; font-size: 14pt; font-weight: bold; min-width: 120px; min-height: 36px; }
)"));
}

void DromilTheme::applyPageLook(QWidget* page, const QString& part)
{
    page->setStyleSheet(look().pageSheet(part));
}

void DromilTheme::applyPopupLook(QWidget* popup, const QString& part)
{
    QStringList additions;
    if (look().partNames().contains(QStringLiteral("popup:") + part))
        additions << part;
    look().applyPopup(popup, additions);
}
