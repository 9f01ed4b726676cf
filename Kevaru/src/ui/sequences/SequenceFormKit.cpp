#include "SequenceFormKit.h"

#include "ui/KevaruStyleSheets.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

const QStringList SequenceFormKit::serviceNames = {
    QStringLiteral("Universal"),          QStringLiteral("2-Wire, 1 Ph"),       QStringLiteral("3-Wire, 1 Ph"),
    QStringLiteral("3-Wire, Delta CG"),   QStringLiteral("3-Wire, Network"),    QStringLiteral("4-Wire, Wye (2V2I)"),
    QStringLiteral("4-Wire, Wye (2V3I)"), QStringLiteral("4-Wire, Wye"),        QStringLiteral("4-Wire, Delta (3V2I)"),
    QStringLiteral("4-Wire, Delta")};

QString SequenceFormKit::sheet()
{
    return QStringLiteral(R"(
QScrollArea { background: #e7e7e7; border: 2px solid gray; border-radius: 0px; }
QScrollArea:focus, QScrollArea:hover { border: 2px solid red; }
QWidget[styleSheetMarker="testList"] { background: #e7e7e7; border: none; }
QGroupBox[styleSheetMarker="testParam"] { background: #e7e7e7; border: 2px solid gray; border-radius: 10px; }
QGroupBox[styleSheetMarker="testParam"] QLabel { font: bold 12pt "Liberation Sans"; }
QGroupBox[styleSheetMarker="test"] { background: transparent; border: none; }
QLineEdit[styleSheetMarker="testTxtBox"] { font: bold 13pt "Liberation Sans"; color: black; padding: 0px; }
QLineEdit[styleSheetMarker="testTxtBoxError"] { font: bold 13pt "Liberation Sans"; color: red; padding: 0px; }
QLineEdit#txtTag[styleSheetMarker="testTxtBox"], QLineEdit#txtTag[styleSheetMarker="testTxtBoxError"] {
    font: bold 12pt "Liberation Sans";
}
QPushButton[styleSheetMarker="testAddBtn"] {
    image: url(:/resources/images/insert_after.png); image-position: center; background: transparent;
    border: 3px solid #8f8f91; border-radius: 8px; color: black; min-width: 0px; min-height: 0px;
}
QPushButton[styleSheetMarker="testAddBtn"]:hover, QPushButton[styleSheetMarker="testAddBtn"]:focus {
    image: url(:/resources/images/insert_after-hover.png); border: 3px solid red;
}
QPushButton[styleSheetMarker="testAddBtn"]:pressed {
    image: url(:/resources/images/insert_after-hover.png); border: 3px solid red; border-radius: 3px;
}
QPushButton[styleSheetMarker="testEditBtn"] {
    background: transparent; border: 3px solid #8f8f91; border-radius: 8px; color: black;
    font: bold 11pt "Liberation Sans"; min-width: 0px; min-height: 0px; padding: 0px;
}
QPushButton[styleSheetMarker="testEditBtn"]:hover, QPushButton[styleSheetMarker="testEditBtn"]:focus {
    border-color: red; color: red;
}
QPushButton[styleSheetMarker="testEditBtn"]:pressed { border-color: red; color: red; border-radius: 3px; }
QLabel[styleSheetMarker="testIndex"], QLabel[styleSheetMarker="testIndexError"] {
    background: #333; color: white; font: bold 11pt "Liberation Sans"; border-radius: 10px;
}
QLabel[styleSheetMarker="testIndexError"] { color: red; }
QLabel[styleSheetMarker="testIndex"]:disabled { background: #ccc; }
)");
}

QGroupBox* SequenceFormKit::sequenceBox(QWidget* page, QLabel** title)
{
    auto* box = new QGroupBox(page);
    box->setObjectName(QStringLiteral("grpTestSequence"));
    box->setGeometry(20, 0, 961, 496);
    box->setStyleSheet(sheet());
    *title = new QLabel(QStringLiteral("TEST SEQUENCE SETUP"), box);
    (*title)->setObjectName(QStringLiteral("lblTestSequence"));
    (*title)->setGeometry(0, 0, 961, 31);
    (*title)->setStyleSheet(QStringLiteral("color: white; background: firebrick; padding-left: 10px; "
                                           "border-bottom: 3px solid red;"));
    return box;
}

QLabel* SequenceFormKit::label(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                               Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

QComboBox* SequenceFormKit::serviceBox(QWidget* parent, const QRect& geometry)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbService"));
    box->setGeometry(geometry);
    box->addItems(serviceNames);
    box->setCurrentIndex(0);
    return box;
}

QDoubleSpinBox* SequenceFormKit::toleranceBox(QWidget* parent, const QRect& geometry)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QStringLiteral("spnTolerance"));
    box->setGeometry(geometry);
    box->setRange(0.01, 9999);
    box->setSuffix(QStringLiteral("%"));
    box->setAlignment(Qt::AlignCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

QLabel* SequenceFormKit::hint(QWidget* parent, const QRect& geometry)
{
    QLabel* hint = label(parent, "lblHint", QStringLiteral("Pass/Fail Requirement For Meter Tests"), geometry);
    hint->setWordWrap(true);
    // The page sheet's larger type would not fit the hint's two lines.
    hint->setStyleSheet(QStringLiteral("background: transparent; font: bold 11pt \"Liberation Sans\";"));
    return hint;
}

QLabel* SequenceFormKit::heading(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                                 int points)
{
    QLabel* heading = label(parent, name, text, geometry, Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("background: transparent; text-decoration: underline; "
                                          "font: bold %1pt \"Liberation Sans\";")
                               .arg(points));
    return heading;
}

QScrollArea* SequenceFormKit::rowArea(QWidget* parent, const QRect& geometry, QWidget** list, QGroupBox** endBox,
                                      const QSize& endSize)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setGeometry(geometry);
    area->setFocusPolicy(Qt::NoFocus);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    *list = new QWidget;
    (*list)->setObjectName(QStringLiteral("grpTestRowList"));
    (*list)->resize(geometry.width() - 4, geometry.height() - 4);
    KevaruStyleSheets::setToken(*list, QStringLiteral("testList"));
    auto* layout = new QVBoxLayout(*list);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(12, 9, 9, 9);
    layout->setAlignment(Qt::AlignTop);
    *endBox = new QGroupBox(*list);
    (*endBox)->setObjectName(QStringLiteral("grpAddButton"));
    (*endBox)->setFixedSize(endSize);
    KevaruStyleSheets::setToken(*endBox, QStringLiteral("test"));
    layout->addWidget(*endBox);
    area->setWidget(*list);
    return area;
}
