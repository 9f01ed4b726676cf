#include "PazzikTheme.h"

#include <QWidget>

const PazzikTheme& PazzikTheme::look()
{
    static const PazzikTheme theme;
    return theme;
}

PazzikTheme::PazzikTheme()
{
    // The header of a live unit: red, its title white. The title takes a role
    // of its own, since a rule reaching it through the header's role would
    // only apply when the title is next polished.
    editValues().setColour(QStringLiteral("titleAlertBackground"), QStringLiteral("red"));
    editValues().setColour(QStringLiteral("titleAlertText"), QStringLiteral("white"));
    // Spin boxes step by the keys: their arrow buttons, squeezed into the
    // fields' height, would only show as cut-off stubs.
    setPart(QStringLiteral("window"), partTemplate(QStringLiteral("window")) + QStringLiteral(R"(
QGroupBox[styleSheetMarker="grpTitleAlert"] { background: $titleAlertBackground; border: none; border-radius: $titleBarRadius; }
QLabel#lblTitle[styleSheetMarker="titleAlert"] { color: $titleAlertText; }
QGroupBox[styleSheetMarker="grpTitleAlert"] QGroupBox { border: none; background: transparent; }
QLabel#lblFlashDrive { background-image: url(:/resources/images/BarIcon/usb-flash-drive.png); border: none; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0px; }
)"));
    setPart(QStringLiteral("page:u_Menu"), QStringLiteral(R"(
QWidget#grpFormService { background: $background; }
QLabel#lblForm, QLabel#lblService { font: $body; font-weight: bold; }
QComboBox#cmbMeterForm, QComboBox#cmbService { min-height: 32px; }
)"));
    setPart(QStringLiteral("page:temperatures"), QStringLiteral(R"(
QLabel[styleSheetMarker="headerBar"] { color: white; background: firebrick; border-bottom: 3px solid red; padding-left: 10px; font: $body; font-weight: bold; }
QLabel[styleSheetMarker="sectionName"] { font: $body; font-weight: bold; color: $accent; }
QLabel#lblPhaseA, QLabel#lblPhaseB, QLabel#lblPhaseC { font: $body; font-weight: bold; }
QLineEdit { font-size: 12pt; min-height: 22px; max-height: 26px; padding: 0px; border-width: 2px; }
QLabel#lblCoolTemp { background: blue; color: white; }
QLabel#lblHotTemp { background: #FF8C00; color: white; }
QLabel#lblExtremeTemp { background: red; color: white; }
QGroupBox#grpTemperatures { background: #eee; border-radius: 10px; border: none; }
)"));
    // The sequence selector's list of read-only test rows.
    setPart(QStringLiteral("page:u_SequenceSelector"), QStringLiteral(R"(
QScrollArea#scrollArea { background: #e7e7e7; border: 2px solid grey; }
QScrollArea#scrollArea:focus, QScrollArea#scrollArea:hover { border: 2px solid red; }
QWidget#grpTestRowList { background: #e7e7e7; }
QGroupBox[styleSheetMarker="test"] { background: transparent; border: none; }
QLineEdit[styleSheetMarker="testTxtBox"] { font: bold 13pt "Liberation Sans"; padding: 0px; }
QLabel[styleSheetMarker="testIndex"] { color: white; font: bold 11pt "Liberation Sans"; background: #333; border-radius: 10px; }
QLabel[styleSheetMarker="testIndex"]:focus { border: 3px solid red; }
QLabel[styleSheetMarker="testIndex"]:disabled { background: #ccc; }
QLabel[styleSheetMarker="sequenceHint"] { font: bold 12pt "Liberation Sans"; }
QLabel[styleSheetMarker="columnHeading"] { font: $body; text-decoration: underline; background: transparent; }
)"));
    setPart(QStringLiteral("page:u_UnitTestSetup"), QStringLiteral(R"(
QGroupBox#gbxTestInfo { border: 2px solid gray; border-radius: 10px; background: #eee; }
QGroupBox#gbxTestType { border: 1px solid gray; border-radius: 10px; background: #eee; }
QGroupBox[styleSheetMarker="paramBox"] { border: none; background: transparent; }
QRadioButton { font: bold 12pt "Liberation Sans"; }
QLabel#lblAllParameters { color: blue; }
QLabel[styleSheetMarker="field-info"] { color: blue; font: bold 14px "Liberation Sans"; }
)"));
    // The header clock's rule reaches every label named lblTime: the
    // option pages' own caption of that name keeps the body type.
    setPart(QStringLiteral("page:options"), partTemplate(QStringLiteral("page:options")) + QStringLiteral(R"(
QLabel#lblTime { font: $body; background: transparent; }
)"));
    setPart(QStringLiteral("page:placeholder"), QStringLiteral(R"(
QLabel#lblPageName { font: $heading; color: $accent; }
QLabel#lblPageMode { font: $body; }
)"));
    // The sequence status, summary, test result and results browser pages.
    setPart(QStringLiteral("page:results"), QStringLiteral(R"(
QLabel[styleSheetMarker="headerBar"] { color: white; background: firebrick; padding-left: 10px; font: $body; font-weight: bold; }
QLabel[styleSheetMarker="sectionBar"] { color: white; background: firebrick; border-bottom: 3px solid red; border-right: 3px solid red; padding-left: 10px; font: $body; font-weight: bold; }
QGroupBox[styleSheetMarker="panel"], QStackedWidget[styleSheetMarker="panel"] { background: #eee; border: none; border-radius: 10px; }
QGroupBox#grpTParamHdr { background: transparent; border: none; }
QStackedWidget#stackedWidget, QWidget#activeIndex, QWidget#resultsIndex, QWidget#meterDisplayReadingsPage, QWidget#meterMeasurements { background: #eee; }
QLabel[styleSheetMarker="italicCaption"] { font-style: italic; }
QLineEdit[styleSheetMarker="testStatus"] { color: white; background: green; border: none; }
QLabel[styleSheetMarker="passed"] { color: white; background: darkgreen; border: 3px solid green; border-radius: 5px; }
QLabel[styleSheetMarker="failed"] { color: white; background: darkred; border: 3px solid red; border-radius: 5px; }
QLabel[styleSheetMarker="init"] { color: grey; border: 3px solid grey; border-radius: 5px; }
QLabel#lblEntries { font: bold 8pt "Liberation Sans"; background: transparent; }
QLabel#lblNote { font: 16pt "Liberation Sans"; color: white; background: blue; padding: 4px; border-top-left-radius: 10px; border-bottom-left-radius: 10px; }
QLabel#lblInstruction { font: 13pt "Liberation Sans"; color: gray; }
)"));
    setPart(QStringLiteral("popup:u_ResetCalibrationDate"), QStringLiteral(R"(
QLabel[styleSheetMarker="ribbon"] { color: white; background: firebrick; border-bottom: 3px solid red; padding-left: 10px; font: bold 15pt "Liberation Sans"; }
QLabel[styleSheetMarker="ribbonCentred"] { color: white; background: firebrick; border-bottom: 3px solid red; font: bold 15pt "Liberation Sans"; }
QGroupBox#grpMetCalib, QGroupBox#grpYesNo { border: 2px solid grey; }
)"));
    setPart(QStringLiteral("popup:u_TestSetup"), QStringLiteral(R"(
QLabel[styleSheetMarker="popupLabelTitle"] { font: bold 14pt "Liberation Sans"; color: white; background: darkred; }
QPushButton[styleSheetMarker="testSetupBtn"] {
    font: bold 14pt "Liberation Sans"; color: white; background: #333; border: 3px solid red; border-radius: 8px;
    min-width: 104px; min-height: 48px;
}
QPushButton[styleSheetMarker="testSetupBtn"]:focus, QPushButton[styleSheetMarker="testSetupBtn"]:hover { background: #c00; border-color: #333; }
QPushButton[styleSheetMarker="testSetupBtn"]:pressed { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #dd0000, stop: 1 #900000); }
QPushButton[styleSheetMarker="testSetupBtn"]:disabled {
    color: lightgrey; border-color: #8f8f91; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #909090, stop: 1 #404040);
}
QLabel[styleSheetMarker="lblPressBtn"] { font: bold 12pt "Liberation Sans"; color: black; background: transparent; }
QLabel[styleSheetMarker="lblMsg"] { font: bold 18pt "Liberation Sans"; color: black; background: transparent; }
QLabel[styleSheetMarker="lblNote"] { font: bold 14pt "Liberation Sans"; color: black; background: transparent; }
QStackedWidget[styleSheetMarker="stckWdgt"] { background: transparent; border: none; }
QWidget[styleSheetMarker="wdgtPage"] { background: transparent; }
)"));
    setPart(QStringLiteral("popup:u_PulseAlignCheck"), QStringLiteral(R"(
QLabel[styleSheetMarker="labelPopupTitle"] { font: bold 14pt "Liberation Sans"; color: white; background: darkred; }
QLabel[styleSheetMarker="labelSubTitle"] { font: bold 14pt "Liberation Sans"; color: blue; background: transparent; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"] { background: transparent; font: bold 15pt "Liberation Sans"; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator { width: 60px; height: 60px; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:unchecked { image: url(:/resources/images/blink-off.png); }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:checked { image: url(:/resources/images/blink-on.png); }
)"));
}

void PazzikTheme::applyPageLook(QWidget* page, const QString& part)
{
    page->setStyleSheet(look().pageSheet(part));
}

void PazzikTheme::applyPopupLook(QWidget* popup, const QString& part)
{
    QStringList additions;
    if (look().partNames().contains(QStringLiteral("popup:") + part))
        additions << part;
    look().applyPopup(popup, additions);
}
