#include "DromilTheme.h"

#include <QDebug>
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
    addWidgetLooks();
    addTextLooks();
}

void DromilTheme::addWidgetLooks()
{
    // The status viewer's tabs: the bar measures them with this font too.
    editValues().setFamily(QStringLiteral("statusTabFamily"), {QStringLiteral("Arial")});
    editValues().setTextSize(QStringLiteral("statusTabSize"), 14, ThemeValues::Unit::Px);
    editValues().setFont(QStringLiteral("statusTab"), ThemeValues::Weight::Bold, QStringLiteral("statusTabSize"),
                         QStringLiteral("statusTabFamily"));
    // Colours of what a page paints itself: the summary's verdict cells and
    // the waveform display's traces.
    editValues().setColour(QStringLiteral("summaryPassed"), QStringLiteral("#3ec900"));
    editValues().setColour(QStringLiteral("summaryFailed"), QStringLiteral("#ff0000"));
    editValues().setColour(QStringLiteral("summaryOther"), QStringLiteral("#ffee00"));
    editValues().setColour(QStringLiteral("waveformTrace"), QStringLiteral("black"));
    // The result page's test name and the charger's rating, bold in the
    // label's own family.
    editValues().setTextSize(QStringLiteral("testNameSize"), 24, ThemeValues::Unit::Pt);
    editValues().setTextSize(QStringLiteral("ratingSize"), 34, ThemeValues::Unit::Pt);
    // A menu item's own picture, %1 its resource: a page sheet cannot take
    // the picture from a role.
    setPart(QStringLiteral("widget:menuTile"),
            QStringLiteral("QPushButton {background: url(%1) no-repeat center; border-radius: 1px; outline: none;}"
                           "QPushButton:disabled { background: none; color: transparent; border: none; }"));
    // The count of remote connections is drawn over the connection picture;
    // %1 is the folder of the header's pictures.
    setPart(QStringLiteral("widget:remoteConnection"),
            QStringLiteral("QLabel#lblRemoteConn { border-image: url(%1wired.png); }"));
    setPart(QStringLiteral("widget:plainStack"), QStringLiteral("QStackedWidget { border: none; }"));
    setPart(QStringLiteral("widget:plainGroup"), QStringLiteral("QGroupBox { background: transparent; border: none; }"));
    setPart(QStringLiteral("widget:resultsGroup"), QStringLiteral("QGroupBox{background: #f7f7f7;}"));
    setPart(QStringLiteral("widget:boldText"), QStringLiteral("font-weight: bold;"));
    setPart(QStringLiteral("widget:instruction"), QStringLiteral("color: #606060;"));
    // The list pages' NOTE tag, its instruction and the count of entries.
    setPart(QStringLiteral("widget:listNote"), QStringLiteral("font-size: 16pt; color: white; background: blue; "
                                                              "border-top-left-radius: 6px; border-bottom-left-radius: 6px;"));
    setPart(QStringLiteral("widget:libraryNote"), QStringLiteral("font-size: 16pt; color: white; background: blue; "
                                                                 "border-top-left-radius: 8px; border-bottom-left-radius: 8px;"));
    setPart(QStringLiteral("widget:listInstruction"), QStringLiteral("color: grey; font-size: 13pt;"));
    setPart(QStringLiteral("widget:listEntries"), QStringLiteral("font: bold 8pt \"Liberation Sans\"; background: transparent;"));
    setPart(QStringLiteral("widget:libraryEntries"), QStringLiteral("font-weight: bold; font-size: 8pt; background: transparent;"));
    // The three captions of a sequence's parameters share one row with their
    // fields at the page's width.
    setPart(QStringLiteral("widget:sequenceParameters"), QStringLiteral("QLabel { font-size: 11pt; font-weight: bold; }"));
    // A temperature reading in the colour of its range, and the legend of
    // the ranges.
    setPart(QStringLiteral("widget:temperatureExtreme"), QStringLiteral("background : red;         color : white;"));
    setPart(QStringLiteral("widget:temperatureHot"), QStringLiteral("background : orange;      color : white;"));
    setPart(QStringLiteral("widget:temperatureCool"), QStringLiteral("background : blue;        color : white;"));
    setPart(QStringLiteral("widget:temperatureNone"), QStringLiteral("background : transparent; color : black;"));
    const QString pill = QStringLiteral("background: %1; color: white; border-radius: 14px; font-weight: bold;");
    const QString range = QStringLiteral("font-size: 12pt; color: %1;");
    const QList<QPair<QString, QString>> ranges = {{QStringLiteral("Cool"), QStringLiteral("blue")},
                                                  {QStringLiteral("Hot"), QStringLiteral("#FF8C00")},
                                                  {QStringLiteral("Extreme"), QStringLiteral("red")}};
    for (const auto& entry : ranges) {
        setPart(QStringLiteral("widget:legendPill") + entry.first, pill.arg(entry.second));
        setPart(QStringLiteral("widget:legendRange") + entry.first, range.arg(entry.second));
    }
    // The log viewer's text, framed red while it has the keys.
    setPart(QStringLiteral("widget:viewLog"), QStringLiteral(
        "QPlainTextEdit { font: 10pt \"Liberation Sans\"; color: black; background: white;"
        " border: 3px solid grey; border-radius: 6px; }"
        " QPlainTextEdit:focus, QPlainTextEdit:hover { border-color: red; }"));
    // Seven status tabs side by side on the screen's width: the labels take
    // 14 px so none is cut.
    setPart(QStringLiteral("widget:statusTabs"), QStringLiteral(
        "QTabBar::tab { font: $statusTab; color: white; background: #333333; border: 1px solid #999999;"
        " min-height: 35px; padding: 0px 8px; margin: 0px; }"
        " QTabBar::tab:first { margin-left: 10px; }"
        " QTabBar::tab:selected { background: #CC0000; }"));
    setPart(QStringLiteral("widget:metrologyTable"), QStringLiteral(
        "QGroupBox#grpMetrology { background: lightcoral; border: 2px solid red; }"
        " QLineEdit { border: 2px solid red; background: white; }"
        " QLabel { font-weight: bold; }"));
    // The waveform display's scales, and the white plot behind its traces.
    setPart(QStringLiteral("widget:waveformScale"),
            QStringLiteral("background: transparent; color: black; font: bold 15px \"Liberation Sans\";"));
    setPart(QStringLiteral("widget:waveformPlot"), QStringLiteral("background: white;"));
}

void DromilTheme::addTextLooks()
{
    // Rich text in a label or a message: the declarations of its span.
    setPart(QStringLiteral("text:listKey"), QStringLiteral("color:#ff0000"));
    setPart(QStringLiteral("text:instructionKey"), QStringLiteral("color:#e00000"));
    setPart(QStringLiteral("text:toastLead"), QStringLiteral("font-style:italic;"));
    setPart(QStringLiteral("text:toastName"), QStringLiteral("font-weight:bold;"));
}

QString DromilTheme::styledText(const QString& text, const QString& name)
{
    QString declarations;
    const ErrorCodeString error = look().buildSheet({QStringLiteral("text:") + name}, QString(), &declarations);
    if (error.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << error.toString();
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(declarations, text);
}

void DromilTheme::applyWidgetLook(QWidget* widget, const QString& name, const QString& argument)
{
    const QString sheet = look().widgetSheet(name);
    widget->setStyleSheet(sheet.contains(QLatin1String("%1")) ? sheet.arg(argument) : sheet);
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
