#include "KevaruStyleSheets.h"

#include "Linux/ui/popups/PopupStyleSheet.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {
const char* const markerProperty = "styleSheetMarker";

QString softKeyRules(const QString& selector, int points)
{
    return QStringLiteral(R"(
%1 {
    font: bold %2pt "Liberation Sans"; color: white; background: #333; text-transform: uppercase;
    border: 3px solid red; border-radius: 8px; padding-left: 10px; padding-right: 10px;
    min-width: 74px; min-height: 34px;
}
%1:hover, %1:focus { background: #c00; border-color: #333; }
%1:pressed {
    border-color: #8f8f91; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dd0000, stop:1 #900000);
}
%1:disabled {
    color: lightgray; border-color: #8f8f91;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #909090, stop:1 #404040);
}
)")
        .arg(selector)
        .arg(points);
}
}

QString KevaruStyleSheets::window()
{
    return QStringLiteral(R"(
QMainWindow, QWidget#grpMain { background: white; }
QStackedWidget#stackedWidget { background: white; border: none; }
QGroupBox { background: transparent; border: none; margin: 0px; }
QGroupBox[styleSheetMarker="grpTitle"] {
    background: #ccc; border-radius: 20px; margin-left: 2px; margin-right: 2px; margin-top: 2px; margin-bottom: 2px;
}
QLabel#lblTitle { font: bold 32px "Liberation Sans"; color: red; background: transparent; }
QLabel#lblVersion {
    font: bold 12pt "Liberation Sans"; color: white; background: #8b0000; border-radius: 8px;
    padding-left: 6px; padding-right: 6px;
}
QLabel#lblTime { font: bold 14px "Liberation Sans"; color: black; background: transparent; }
QLabel#lblRemoteConn { font: bold 10px "Liberation Sans"; color: white; padding-bottom: 5px; }
QProgressBar#pgbrBattery {
    font: bold 11px "Liberation Sans"; color: black; background: white; text-align: center;
    border: 2px solid #333; border-left-width: 6px;
    border-top-left-radius: 6px; border-bottom-left-radius: 6px;
    border-top-right-radius: 12px; border-bottom-right-radius: 12px;
}
QProgressBar#pgbrBattery::chunk { background: red; }
QProgressBar#pgbrBattery[styleSheetMarker="greenBattery"]::chunk { background: #3cb043; }
QProgressBar#pgbrBattery[styleSheetMarker="yellowBattery"]::chunk { background: #f5c400; }
QProgressBar#pgbrBattery[styleSheetMarker="redBattery"]::chunk { background: red; }
)") + softKeyRules(QStringLiteral("QPushButton[styleSheetMarker=\"mainButton\"]"), 16);
}

QString KevaruStyleSheets::page(bool greyFields)
{
    const QString disabledField = greyFields ? QStringLiteral("background: #cccccc; color: black;")
                                             : QStringLiteral("background: #6b6d6b; color: white;");
    const QString readOnlyField = greyFields ? QStringLiteral("background: #cccccc;")
                                             : QStringLiteral("background: #e7e7ef;");
    return QStringLiteral(R"(
QWidget { color: black; }
QGroupBox { background: #eee; border-radius: 10px; }
QLabel { font: bold 15pt "Liberation Sans"; background: transparent; }
QLabel:disabled { color: #999; }
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox {
    font: bold 15pt "Liberation Sans"; border-radius: 8px; background: white; border: 3px solid #aeb2ba;
}
QLineEdit:hover, QLineEdit:focus, QTextEdit:hover, QTextEdit:focus, QComboBox:hover, QComboBox:focus { border-color: red; }
QLineEdit:disabled, QTextEdit:disabled, QComboBox:disabled { %1 border-color: #8c8e94; }
QLineEdit[readOnly="true"], QTextEdit[readOnly="true"] { %2 border-color: #b5b6bd; }
QLineEdit[styleSheetMarker="required"], QTextEdit[styleSheetMarker="required"] { background: #fffedd; }
QComboBox[styleSheetMarker="required"] { border-color: #fffedd; }
QComboBox { padding: 2px 6px; selection-background-color: red; }
QComboBox::drop-down {
    subcontrol-origin: padding; subcontrol-position: top right; width: 35px; border-left: 1px solid darkgrey;
}
QComboBox::down-arrow { image: url(:/Library/images/comboBox/Listbox_Arrow.png); }
QComboBox QAbstractItemView { font: bold 15pt "Liberation Sans"; selection-background-color: red; }
QAbstractSpinBox { font: bold 14pt "Liberation Sans"; border-radius: 6px; background: white; border: 3px solid #aeb2ba; }
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0px; }
QCheckBox, QRadioButton { font: bold 15pt "Liberation Sans"; background: transparent; }
QCheckBox:focus, QRadioButton:focus { color: red; background: lightblue; }
QCheckBox::indicator, QRadioButton::indicator { width: 30px; height: 30px; }
QCheckBox::indicator:unchecked { image: url(:/Library/images/checkBox/check_0.png); }
QCheckBox::indicator:checked { image: url(:/Library/images/checkBox/check_1.png); }
QRadioButton::indicator:unchecked { image: url(:/Library/images/radioButton/radio.png); }
QRadioButton::indicator:checked { image: url(:/Library/images/radioButton/radio_check.png); }
QTableWidget { border: 4px double #ccc; }
QTableWidget:focus { border-color: red; }
QTableWidget::item:selected { background: #32a9ff; color: white; }
QTableWidget::item:focus { background: #2b579a; color: white; }
QStackedWidget { background: white; border: 3px solid #ccc; }
QPlainTextEdit[styleSheetMarker="viewLog"] { font: 11pt "Liberation Mono"; background: white; }
)")
               .arg(disabledField, readOnlyField)
           + softKeyRules(QStringLiteral("QPushButton"), 14);
}

QString KevaruStyleSheets::popup()
{
    return PopupStyleSheet::base() + PopupStyleSheet::titleAddition(QStringLiteral("labelPopupTitle"))
           + PopupStyleSheet::pushButtonAddition();
}

void KevaruStyleSheets::setToken(QWidget* widget, const QString& token)
{
    if (widget->property(markerProperty).toString() == token)
        return;
    widget->setProperty(markerProperty, token);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

QString KevaruStyleSheets::token(const QWidget* widget)
{
    return widget->property(markerProperty).toString();
}
