/*
 * Adds the board's own look to the console theme as named values (colours, sizes, fonts) and named
 * parts of Qt style sheet text, and puts finished sheets on widgets. The constructor stores
 * everything once in a single shared object, and the static functions read from it. A part's
 * prefix tells its use: page, popup, widget or text. Inside a part, $name stands for a theme
 * value, and %1 is filled in when a widget look is applied. Rules find their widgets by object
 * name or by the styleSheetMarker property, so those strings must match the ones set on the
 * widgets.
 */
#include "PazzikTheme.h"

#include <QDebug>
#include <QWidget>

// The theme is built at the first call and lives until the program ends, so references to it stay
// valid. It is handed out const: values and parts are set during construction and not afterwards.
const PazzikTheme& PazzikTheme::look()
{
    static const PazzikTheme theme;
    return theme;
}

// ConsoleTheme is already constructed here, so its parts can be read. The parts "window" and
// "page:options" begin with partTemplate() to keep the console's rules and put the board's after
// them: between rules of equal weight the later one wins, so the additions must come last.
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
    // $background and $body are not set in this class and come from the console theme. The font
    // shorthand also sets the weight, so font-weight: bold has to follow it; the other way round
    // the bold would be lost.
    setPart(QStringLiteral("page:u_Menu"), QStringLiteral(R"(
QWidget#grpFormService { background: $background; }
QLabel#lblForm, QLabel#lblService { font: $body; font-weight: bold; }
QComboBox#cmbMeterForm, QComboBox#cmbService { min-height: 32px; }
)"));
    // The cool, hot and extreme labels get their colours here by object name, while single
    // readings get theirs from the "widget:temperature..." parts. Changing the colour of a band
    // means changing both places.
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
    // ribbonCentred differs from ribbon in having no left padding: 10px on one side would move
    // centred text 5px to the right.
    setPart(QStringLiteral("popup:u_ResetCalibrationDate"), QStringLiteral(R"(
QLabel[styleSheetMarker="ribbon"] { color: white; background: firebrick; border-bottom: 3px solid red; padding-left: 10px; font: bold 15pt "Liberation Sans"; }
QLabel[styleSheetMarker="ribbonCentred"] { color: white; background: firebrick; border-bottom: 3px solid red; font: bold 15pt "Liberation Sans"; }
QGroupBox#grpMetCalib, QGroupBox#grpYesNo { border: 2px solid grey; }
)"));
    // The order of the button's state rules matters. A button pressed with the mouse is also
    // hovered, and both rules weigh the same, so :pressed must come after :hover to show. The
    // minimum sizes are for the contents without the border: 104px plus 3px on each side makes a
    // button at least 110px wide, and 48px makes it at least 54px high.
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
    // The check box serves as a lamp: its indicator shows one picture when unchecked and another
    // when checked, so code makes it blink by toggling the checked state, with no change of style
    // sheet.
    setPart(QStringLiteral("popup:u_PulseAlignCheck"), QStringLiteral(R"(
QLabel[styleSheetMarker="labelPopupTitle"] { font: bold 14pt "Liberation Sans"; color: white; background: darkred; }
QLabel[styleSheetMarker="labelSubTitle"] { font: bold 14pt "Liberation Sans"; color: blue; background: transparent; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"] { background: transparent; font: bold 15pt "Liberation Sans"; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator { width: 60px; height: 60px; }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:unchecked { image: url(:/resources/images/blink-off.png); }
QCheckBox[styleSheetMarker="pulseAlignCheckImg"]::indicator:checked { image: url(:/resources/images/blink-on.png); }
)"));
    addPageRules();
    addWidgetLooks();
    addTextLooks();
}

void PazzikTheme::addPageRules()
{
    // The meter pages' forms, the meter database and the sequence pages.
    setPart(QStringLiteral("page:u_MeterDb"), QStringLiteral(R"(
QHeaderView::section { padding-left: 10px; padding-right: 10px; }
QGroupBox#grpTop, QGroupBox#grpBottom { background: transparent; border: none; }
QLabel#lblEntries { font: bold 8pt "Liberation Sans"; background: transparent; }
QLabel#lblNote { font-size: 16pt; color: white; background: blue; padding: 4px;
                 border-top-left-radius: 10px; border-bottom-left-radius: 10px; }
QLabel#lblInstruction { color: gray; font-size: 13pt; }
)"));
    setPart(QStringLiteral("page:meterFields"), QStringLiteral(R"(
QGroupBox#gbxMeterInfo { background: transparent; border: 2px solid gray; border-radius: 10px; }
QGroupBox#grpCapabilities { background: transparent; border: none; }
QLabel#lblDateAndTime { background: firebrick; color: white; padding-left: 10px; border-bottom: 3px solid red; }
QLabel#lblMult { font: bold 15pt "Liberation Sans"; }
QDoubleSpinBox#spnMtrMult { font: bold 14pt "Liberation Sans"; }
)"));
    // The rows' looks by their roles. "testIndexError" and "testTxtBoxError"
    // have no rule: a row marked invalid loses its badge and its face.
    setPart(QStringLiteral("page:u_SequenceEditor"), QStringLiteral(R"(
QGroupBox[styleSheetMarker="testParam"] { background: #e7e7e7; border: 2px solid grey; border-radius: 10px; margin: 0px; }
QGroupBox[styleSheetMarker="testParam"] QLabel { background: transparent; }
QLabel#lblHint { font: bold 12pt "Liberation Sans"; }
QLabel#lblTestSequence { color: white; background: firebrick; border-bottom: 3px solid red; padding-left: 10px; }
QLabel#lblIndex, QLabel#lblTag, QLabel#lblTestDescription { text-decoration: underline; background: transparent; }
QScrollArea#scrollArea { border: 2px solid grey; background: #e7e7e7; }
QScrollArea#scrollArea:focus, QScrollArea#scrollArea:hover { border: 2px solid red; }
QWidget[styleSheetMarker="testList"] { background: #e7e7e7; border: none; }
QGroupBox[styleSheetMarker="test"] { background: transparent; border: none; margin: 0px; }
QLabel[styleSheetMarker="testIndex"] { color: white; font: bold 11pt "Liberation Sans"; background: #333; border-radius: 10px; }
QLabel[styleSheetMarker="testIndex"]:focus { border: 3px solid red; }
QLabel[styleSheetMarker="testIndex"]:disabled { background: #ccc; }
QLineEdit[styleSheetMarker="testTxtBox"] { font: bold 13pt "Liberation Sans"; padding: 0px; }
QPushButton[styleSheetMarker="testEditBtn"] { background: transparent; border: 3px solid grey; border-radius: 8px;
                                              font: bold 11pt "Liberation Sans"; color: black; }
QPushButton[styleSheetMarker="testEditBtn"]:hover, QPushButton[styleSheetMarker="testEditBtn"]:focus { border-color: red; color: red; }
QPushButton[styleSheetMarker="testEditBtn"]:pressed { border-radius: 3px; }
)"));
    // The table's header sections have a rule of their own for a 12pt font, as the table itself is
    // set to 11pt. Naming the table in the selector makes it outweigh a general
    // QHeaderView::section rule, wherever that one stands.
    setPart(QStringLiteral("page:u_SequenceLibrary"), QStringLiteral(R"(
QLabel#lblEntries { font: bold 8pt "Liberation Sans"; background: transparent; }
QGroupBox#grpBottom { background: transparent; }
QLabel#lblNote { font: 16pt "Liberation Sans"; color: white; background: blue; padding-right: 8px;
                 border-top-left-radius: 10px; border-bottom-left-radius: 10px; }
QLabel#lblInstruction { font: 13pt "Liberation Sans"; color: gray; background: transparent; }
QTableWidget#tblSeqList { font: bold 11pt "Liberation Sans"; }
QTableWidget#tblSeqList QHeaderView::section { font: bold 12pt "Liberation Sans"; padding: 0px; }
)"));
    // The log and status viewers' text views, and the status viewer's tabs.
    const QString viewLog = QStringLiteral(
        "QPlainTextEdit[styleSheetMarker=\"viewLog\"] { font: 10pt \"Liberation Sans\"; color: black;"
        " background: white; border: 3px solid grey; border-radius: 5px; }"
        " QPlainTextEdit[styleSheetMarker=\"viewLog\"]:focus { border-color: red; }"
        " QPlainTextEdit[styleSheetMarker=\"viewLog\"]:read-only { background: #f4f4f4; }"
        " QPlainTextEdit[styleSheetMarker=\"viewLog\"]:read-only:focus { border-color: red; }");
    // viewLog is put in front of both viewers' parts, so an edit to it changes the log viewer and
    // the status viewer alike.
    setPart(QStringLiteral("page:u_ViewLogsDiag"),
            viewLog + QStringLiteral(" QStackedWidget#stackedWidget { border: none; }"));
    // $statusTab is defined in addWidgetLooks(), which runs after this function. The part
    // therefore only holds the name as text here, and the value must be present by the time a
    // sheet is built from it.
    setPart(QStringLiteral("page:u_ViewStatusDiag"),
            viewLog + QStringLiteral(" QTabBar::tab { font: $statusTab; color: white; background: #333333;"
                                     " border: 1px solid grey; min-width: 175px; min-height: 35px; }"
                                     " QTabBar::tab:first { margin-left: 10px; }"
                                     " QTabBar::tab:selected { background: #CC0000; }"));
}

// The parts come in two forms. Those with selectors are full rules; those such as "color: red;"
// are bare declarations, which Qt applies to the widget that carries them and to its children. One
// sheet cannot mix the two forms, so a bare part that needs a state such as :disabled has to be
// rewritten as rules.
void PazzikTheme::addWidgetLooks()
{
    // The status viewer's tabs: the bar measures them with this font too.
    editValues().setFamily(QStringLiteral("statusTabFamily"), {QStringLiteral("Arial")});
    editValues().setTextSize(QStringLiteral("statusTabSize"), 16, ThemeValues::Unit::Px);
    // Joins the size and the family, both given by name, into the font that the u_ViewStatusDiag
    // part uses as $statusTab. Renaming one of the three entries means changing its users too.
    editValues().setFont(QStringLiteral("statusTab"), ThemeValues::Weight::Bold, QStringLiteral("statusTabSize"),
                         QStringLiteral("statusTabFamily"));
    // The waveform display's traces: a voltage and a current channel.
    editValues().setColour(QStringLiteral("voltageTrace"), QStringLiteral("black"));
    editValues().setColour(QStringLiteral("currentTrace"), QStringLiteral("#8b0000"));
    // The generator setup widget's own rules, after the page sheet it
    // inherits; its own sheet wins over the window's, so its title bar is
    // not the window's title.
    setPart(QStringLiteral("widget:wfgSetup"), QStringLiteral(R"(
QLabel { font: bold 12pt "Liberation Sans"; background: transparent; }
QLabel#lblTitle { color: white; background: firebrick; border-bottom: 3px solid red; border-right: 2px solid red;
    padding-left: 10px; font: bold 12pt "Liberation Sans"; }
QLabel[styleSheetMarker="lineA-sticker"] { color: white; background: red; font: bold 10pt "Liberation Sans"; border-radius: 10px; }
QLabel[styleSheetMarker="lineB-sticker"] { color: white; background: #fcca00; font: bold 10pt "Liberation Sans"; border-radius: 10px; }
QLabel[styleSheetMarker="lineC-sticker"] { color: white; background: blue; font: bold 10pt "Liberation Sans"; border-radius: 10px; }
QLabel[styleSheetMarker="lineA-sticker"]:disabled, QLabel[styleSheetMarker="lineB-sticker"]:disabled,
QLabel[styleSheetMarker="lineC-sticker"]:disabled { color: grey; background: darkgrey; }
QGroupBox#grpMainContainer { border: 2px solid grey; border-radius: 10px; background: #eee; margin: 0px; }
QGroupBox#grpViewType, QGroupBox#groupBox_4, QGroupBox#grp3PContainer, QGroupBox#grpSPContainer,
QGroupBox#groupBox, QGroupBox#groupBox_2 { border: none; background: transparent; margin: 0px; }
QStackedWidget { background: #eee; border: none; }
QDoubleSpinBox { font: bold 15pt "Liberation Sans"; padding: 0px 4px; }
QDoubleSpinBox[readOnly="true"] { background: #e7e7ef; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0px; }
QGroupBox#grpVa, QGroupBox#grpIa { background: lightcoral; border: 2px solid red; border-radius: 10px; margin: 0px; }
QGroupBox#grpVb, QGroupBox#grpIb { background: lemonchiffon; border: 2px solid gold; border-radius: 10px; margin: 0px; }
QGroupBox#grpVc, QGroupBox#grpIc { background: lightskyblue; border: 2px solid blue; border-radius: 10px; margin: 0px; }
QGroupBox#grpVa QDoubleSpinBox, QGroupBox#grpIa QDoubleSpinBox { border-color: red; }
QGroupBox#grpVb QDoubleSpinBox, QGroupBox#grpIb QDoubleSpinBox { border-color: gold; }
QGroupBox#grpVc QDoubleSpinBox, QGroupBox#grpIc QDoubleSpinBox { border-color: blue; }
QDoubleSpinBox:focus { border-color: red; }
QCheckBox#chkIaEnable { color: red; }
QCheckBox#chkIbEnable { color: gold; }
QCheckBox#chkIcEnable { color: blue; }
)"));
    // The white ground belongs with the trace colours above: the voltage trace is black and would
    // vanish on a dark one.
    setPart(QStringLiteral("widget:waveformDisplay"), QStringLiteral(
        "QLabel[styleSheetMarker=\"wfDisplay\"] { background: transparent; color: black;"
        " font: bold 15px \"Liberation Sans\"; }"
        " QWidget#scrollAreaWidgetContents { background: white; }"));
    // A menu item's own picture, %1 its resource.
    setPart(QStringLiteral("widget:menuTile"),
            QStringLiteral("QPushButton {background: url(%1) no-repeat center; border-radius: 8px; border: 3px solid #404040;}")
                + QString(38, QLatin1Char(' '))
                + QStringLiteral("QPushButton:disabled { background: none; color: transparent; border: none; }"));
    // A soft key's label fitted to the key, %1 its size in points; the key
    // is measured in the same family.
    editValues().setFamily(QStringLiteral("softKeyFamily"), {QStringLiteral("Liberation Sans")});
    // The family is written out here instead of taken from softKeyFamily, so the two lines must be
    // changed together. Otherwise a label is measured in one font and drawn in another, and a size
    // found to fit may not.
    setPart(QStringLiteral("widget:softKeyFit"), QStringLiteral("font: bold %1pt \"Liberation Sans\";"));
    setPart(QStringLiteral("widget:networksGroup"),
            QStringLiteral("QGroupBox { background: transparent; border: none; margin: 0px; }"));
    setPart(QStringLiteral("widget:networksCaption"), QStringLiteral("font-size : 10px;"));
    editValues().setFamily(QStringLiteral("networksCaptionFamily"), {QStringLiteral("Liberation Sans")});
    // The drive and manual pages' FORM & SERVICE band and its title.
    setPart(QStringLiteral("widget:formServiceBand"),
            QStringLiteral("QWidget#grpFormService { border: 2px solid gray; border-radius: 10px; "
                           "margin: 1px; background: #eee; }"));
    // The 8px corners follow from the band above: its radius of 10px less its 2px border leaves an
    // inner curve of 8px, which the title fills. If the band's border or radius changes, these
    // corners must follow.
    setPart(QStringLiteral("widget:formServiceTitle"),
            QStringLiteral("QLabel { background: firebrick; color: white; padding-left: 10px; "
                           "border-bottom: 3px solid red; border-right: 2px solid red; "
                           "border-top-left-radius: 8px; border-top-right-radius: 8px; }"));
    // A temperature reading in the colour of its band.
    setPart(QStringLiteral("widget:temperatureExtreme"), QStringLiteral("background : red;         color : white;"));
    // Each temperature part sets both background and text colour, because applying a look replaces
    // the widget's whole sheet. A part with the background alone would lose the white text.
    setPart(QStringLiteral("widget:temperatureHot"), QStringLiteral("background : orange;      color : white;"));
    setPart(QStringLiteral("widget:temperatureCool"), QStringLiteral("background : blue;        color : white;"));
    setPart(QStringLiteral("widget:temperatureNone"), QStringLiteral("background : gray;        color : white;"));
    // A calibration date after today is red; a serial number of a stored
    // meter is brown.
    setPart(QStringLiteral("widget:futureDate"), QStringLiteral("color: red;"));
    // The ordinary case has a part as well, so a caller switches between two names, and applying
    // this one takes the red away again.
    setPart(QStringLiteral("widget:pastDate"), QStringLiteral("color: black;"));
    setPart(QStringLiteral("widget:storedSerial"), QStringLiteral("color: #b06100;"));
    setPart(QStringLiteral("widget:newSerial"), QStringLiteral("color: black;"));
    // A page title too wide for the header, %1 its size in points.
    setPart(QStringLiteral("widget:titleFit"), QStringLiteral("font-size: %1pt;"));
}

// These parts end up inside a style="..." attribute, so they hold bare declarations with no
// selector or braces. They must not contain double quotes either: a family name quoted as in the
// parts above would end the attribute early.
void PazzikTheme::addTextLooks()
{
    // Rich text in a label or a message: the declarations of its span.
    setPart(QStringLiteral("text:key"), QStringLiteral("color:#ff0000;"));
    setPart(QStringLiteral("text:calibrationWarning"), QStringLiteral("font-size:24pt; color:#ff0000;"));
    setPart(QStringLiteral("text:question"), QStringLiteral(" font-size:13.8pt;"));
}

// Looks up the part "text:" plus name and wraps the text in a span with its declarations: text
// "F1" with name "key" gives F1 in red. The text is inserted as it stands, so characters such as <
// and & count as markup, and a caller with plain text has to escape them first. A failed lookup is
// logged and the text is still returned in its span.
QString PazzikTheme::styledText(const QString& text, const QString& name)
{
    QString declarations;
    const ErrorCodeString error = look().buildSheet({QStringLiteral("text:") + name}, QString(), &declarations);
    if (error.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << error.toString();
    // Both places are filled by one arg() call, so a "%1" that happens to occur in the text is
    // left alone; two chained calls could replace it.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(declarations, text);
}

// Replaces the widget's own sheet as a whole, so a widget carries one such look at a time. The
// comparison below uses the finished text, after the argument is filled in, so a new picture or
// size under the same name still takes effect. The widget must not be null.
void PazzikTheme::applyWidgetLook(QWidget* widget, const QString& name, const QString& argument)
{
    const QString sheet = look().widgetSheet(name);
    // arg() prints a run-time warning when the string has no place marker, hence the test first.
    // For "widget:titleFit" and the argument "14" the result is "font-size: 14pt;". A part with %1
    // needs an argument, since the empty default would leave a gap in the declaration.
    const QString own = sheet.contains(QLatin1String("%1")) ? sheet.arg(argument) : sheet;
    // A new sheet costs a repolish: only when the look changes.
    if (widget->styleSheet() != own)
        widget->setStyleSheet(own);
}

// Unlike applyWidgetLook() this sets the sheet without comparing, and a sheet on a page also
// restyles its children. It suits the building of a page better than a frequent refresh.
void PazzikTheme::applyPageLook(QWidget* page, const QString& part)
{
    page->setStyleSheet(look().pageSheet(part));
}

// The part is named without its prefix, for example "u_TestSetup" for "popup:u_TestSetup". A popup
// with no part of its own is a normal case: the list of additions stays empty, and applyPopup() is
// still called.
void PazzikTheme::applyPopupLook(QWidget* popup, const QString& part)
{
    QStringList additions;
    if (look().partNames().contains(QStringLiteral("popup:") + part))
        additions << part;
    look().applyPopup(popup, additions);
}
