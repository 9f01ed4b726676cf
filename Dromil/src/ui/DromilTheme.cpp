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
    setPart(QStringLiteral("page:options"), QStringLiteral(R"(
QGroupBox[styleSheetMarker="section"] { background: $groupBackground; }
QLabel[styleSheetMarker="optionNote"] { color: $optionNote; font-style: italic; font-weight: bold; }
QLabel[styleSheetMarker="optionLabel"] { font-weight: bold; }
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
