#include "PazzikTheme.h"

#include <QWidget>

const PazzikTheme& PazzikTheme::look()
{
    static const PazzikTheme theme;
    return theme;
}

PazzikTheme::PazzikTheme()
{
    // Spin boxes step by the keys: their arrow buttons, squeezed into the
    // fields' height, would only show as cut-off stubs.
    setPart(QStringLiteral("window"), partTemplate(QStringLiteral("window")) + QStringLiteral(R"(
QGroupBox[styleSheetMarker="grpTitleAlert"] { background: red; border: none; border-radius: $titleBarRadius; }
QGroupBox[styleSheetMarker="grpTitleAlert"] QLabel#lblTitle { color: white; }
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
