#include "PopupStyleSheet.h"

#include <QVariant>
#include <QWidget>

QString PopupStyleSheet::base()
{
    return QStringLiteral(R"(
* { background-color: white; color: black; }
QDialog {
    border: 4px solid qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0.0 red, stop:0.4 black, stop:0.8 black, stop:0.9 red);
    background-color: GhostWhite;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0.0 Silver, stop:0.2 #f2f4f8, stop:0.8 #f2f4f8, stop:1.0 Silver);
}
QGroupBox { border-radius: 10px; margin: 1px; background: #eee; }
QLabel { font: bold 15pt "Liberation Sans"; background: transparent; }
QLabel:disabled { color: #999; }
QLineEdit, QTextEdit {
    font: bold 15pt "Liberation Sans"; color: black; border-radius: 8px; background: white; border: 3px solid #aeb2ba;
}
QLineEdit:hover, QLineEdit:focus, QTextEdit:hover, QTextEdit:focus { border: 3px solid red; }
QLineEdit:disabled, QTextEdit:disabled { background: #cccccc; border-color: #8c8e94; }
QLineEdit[readOnly="true"], QTextEdit[readOnly="true"] { background: #cccccc; border-color: #b5b6bd; }
QLineEdit[required="true"], QLineEdit[required="true"]:hover, QLineEdit[required="true"]:focus,
QTextEdit[required="true"], QTextEdit[required="true"]:hover, QTextEdit[required="true"]:focus { background: #fffedd; }
QCheckBox { background: transparent; margin-right: 5px; padding-right: 5px; font: bold 15pt; outline: none; }
QCheckBox::indicator { width: 30px; height: 30px; }
QCheckBox::indicator:unchecked { image: url(:/Library/images/checkBox/check_0.png); }
QCheckBox::indicator:unchecked:focus, QCheckBox::indicator:unchecked:hover { image: url(:/Library/images/checkBox/check_0_hover.png); }
QCheckBox::indicator:checked { image: url(:/Library/images/checkBox/check_1.png); }
QCheckBox::indicator:checked:disabled { image: url(:/Library/images/checkBox/check_0.png); }
QRadioButton { background: transparent; margin-right: 5px; padding-right: 5px; font: bold 15pt; }
QRadioButton:focus, QRadioButton:hover { color: red; background: lightblue; }
QRadioButton:disabled { color: #999; }
QRadioButton::indicator { width: 30px; height: 30px; }
QRadioButton::indicator:unchecked { image: url(:/Library/images/radioButton/radio.png); }
QRadioButton::indicator:unchecked:focus, QRadioButton::indicator:unchecked:hover { image: url(:/Library/images/radioButton/radio_hover.png); }
QRadioButton::indicator:unchecked:disabled { image: url(:/Library/images/radioButton/radio_disabled.png); }
QRadioButton::indicator:checked { image: url(:/Library/images/radioButton/radio_check.png); }
QRadioButton::indicator:checked:focus, QRadioButton::indicator:checked:hover { image: url(:/Library/images/radioButton/radio_check_hover.png); }
QRadioButton::indicator:checked:disabled { image: url(:/Library/images/radioButton/radio_check_disabled.png); }
QComboBox {
    font: bold 15pt; color: black; padding: 3px 6px; border-radius: 8px; background: white;
    border: 3px solid #aeb2ba; selection-background-color: red;
}
QComboBox:on { padding-top: 3px; padding-left: 4px; }
QComboBox::drop-down {
    subcontrol-origin: padding; subcontrol-position: top right; width: 35px;
    border-left: 1px solid DarkGrey; border-top-right-radius: 3px; border-bottom-right-radius: 3px;
}
QComboBox::down-arrow { image: url(:/Library/images/comboBox/Listbox_Arrow.png); }
QComboBox::down-arrow:on { top: 1px; left: 1px; }
QComboBox:hover, QComboBox:focus { border-color: red; }
QComboBox:disabled { background: #cccccc; border-color: #8c8e94; }
QComboBox[required="true"] { border-color: #fffedd; }
QComboBox[required="true"]:hover, QComboBox[required="true"]:focus { background: #fffedd; }
QSpinBox, QDoubleSpinBox, QAbstractSpinBox {
    font: bold 14pt; color: black; border-radius: 6px; background: white; border: 3px solid #aeb2ba;
}
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { width: 0px; }
QAbstractSpinBox:hover, QAbstractSpinBox:focus { border-color: red; }
QAbstractSpinBox:disabled { background: #cccccc; border-color: #8c8e94; }
QAbstractSpinBox[readOnly="true"] { background: #cccccc; border-color: #b5b6bd; }
QPushButton {
    font: bold 14pt "Liberation Sans"; color: white; border: 3px solid red; border-radius: 8px;
    padding-left: 10px; padding-right: 10px; background: #333; min-width: 74px; min-height: 34px;
    text-transform: uppercase;
}
QPushButton:hover, QPushButton:focus { border-color: #333; background: #c00; }
QPushButton:pressed {
    border-color: #8f8f91; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dd0000, stop:1 #900000);
}
QPushButton:disabled {
    color: lightgray; border-color: #8f8f91;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #909090, stop:1 #404040);
}
QStackedWidget { background: white; border: 3px solid #ccc; }
QTableWidget {
    border: 4px double #ccc; border-radius: 8px; border-left: 4px solid #ddd; border-right: 4px solid #ddd;
}
QTableWidget:hover, QTableWidget:focus { border: 4px solid red; }
QTableWidget::item:selected { background: #32a9ff; color: white; }
QTableWidget::item:focus { background: #2b579a; color: white; }
)");
}

QString PopupStyleSheet::titleAddition(const QString& marker)
{
    return QStringLiteral("QLabel[styleSheetMarker=\"%1\"] { font: bold 14pt \"Arial\", \"Liberation Sans\"; "
                          "background: darkred; color: white; }\n")
        .arg(marker);
}

QString PopupStyleSheet::closeHintAddition()
{
    return QStringLiteral("QLabel[styleSheetMarker=\"labelCloseMsg\"] { font: 14pt \"Liberation Sans\"; "
                          "qproperty-alignment: AlignCenter; color: red; }\n");
}

QString PopupStyleSheet::checkBoxAddition()
{
    return QStringLiteral(
        "QCheckBox:focus, QCheckBox:hover { color: red; background: lightblue; }\n"
        "QCheckBox::indicator:checked:focus, QCheckBox::indicator:checked:hover "
        "{ image: url(:/Library/images/checkBox/check_1_hover.png); }\n"
        "QCheckBox::indicator:checked:disabled { image: url(:/Library/images/checkBox/chkbx_active_disabled.png); }\n");
}

QString PopupStyleSheet::pushButtonAddition()
{
    return QStringLiteral("QPushButton { outline: none; }\n");
}

void PopupStyleSheet::mark(QWidget* label, const QString& marker)
{
    label->setProperty("styleSheetMarker", marker);
}
