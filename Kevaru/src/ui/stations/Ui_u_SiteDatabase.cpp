#include "Ui_u_SiteDatabase.h"

#include "ui/KevaruStyleSheets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

void Ui_u_SiteDatabase::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SiteDatabase"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setMaximumHeight(500);
    page->setWindowTitle(QStringLiteral("Form"));
    page->setStyleSheet(KevaruStyleSheets::page() + QStringLiteral(R"(
/* Page Specific CSS */
QHeaderView::section { padding-left: 10px; padding-right: 10px; }
QGroupBox#grpTop, QGroupBox#grpBottom { background: transparent; }
QPushButton#btnImportFromUsb {
    font: bold 12pt "Arial", "Liberation Sans"; color: white; background: #333; border: 3px solid red;
    border-radius: 8px; padding-left: 10px; padding-right: 10px; min-width: 86px; min-height: 36px;
}
QPushButton#btnImportFromUsb:hover, QPushButton#btnImportFromUsb:focus { background: #c00; border-color: #333; }
QPushButton#btnImportFromUsb:disabled {
    color: lightgray; border-color: #8f8f91;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #909090, stop:1 #404040);
}
QLabel#lblEntries { font: bold 8pt "Liberation Sans"; background: transparent; }
QLabel#lblNote {
    font: 16pt "Liberation Sans"; color: white; background: blue; padding: 4px;
    border-top-left-radius: 10px; border-bottom-left-radius: 10px;
}
QLabel#lblInstruction { font: 13pt "Liberation Sans"; color: grey; }
)"));

    grpTop = new QGroupBox(page);
    grpTop->setObjectName(QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 8, 980, 52);
    lblSearchStation = new QLabel(QStringLiteral("SEARCH STATION:"), grpTop);
    lblSearchStation->setObjectName(QStringLiteral("lblSearchStation"));
    lblSearchStation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSearchStation->setGeometry(0, 6, 220, 40);
    txtSearch = new QLineEdit(grpTop);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setFocusPolicy(Qt::TabFocus);
    txtSearch->setGeometry(230, 6, 530, 40);
    btnImportFromUsb = new QPushButton(QStringLiteral("IMPORT FROM USB"), grpTop);
    btnImportFromUsb->setObjectName(QStringLiteral("btnImportFromUsb"));
    btnImportFromUsb->setFocusPolicy(Qt::StrongFocus);
    btnImportFromUsb->setGeometry(775, 6, 200, 40);

    tableWidget = new QWidget(page);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(10, 70, 971, 331);
    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblEntries->setGeometry(12, 403, 600, 18);

    grpBottom = new QGroupBox(page);
    grpBottom->setObjectName(QStringLiteral("grpBottom"));
    grpBottom->setGeometry(10, 424, 980, 72);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNote->setGeometry(0, 4, 80, 64);
    lblInstruction = new QLabel(grpBottom);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setTextFormat(Qt::RichText);
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInstruction->setGeometry(90, 0, 890, 72);
    const QString red = QStringLiteral("<span style=\"color:#ff0000;\">%1</span>");
    lblInstruction->setText(
        QStringLiteral("1. USE ") + red.arg(QStringLiteral("[TAB]"))
        + QStringLiteral(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE<br>2. USE ") + red.arg(QStringLiteral("[.]"))
        + QStringLiteral(" TO SET THE SELECTED METER STATION AS THE ACTIVE METER STATION<br>3. USE ")
        + red.arg(QStringLiteral("[ENTER]")) + QStringLiteral(" TO EDIT THE SELECTED METER STATION"));
}
