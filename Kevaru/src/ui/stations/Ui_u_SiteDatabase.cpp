#include "Ui_u_SiteDatabase.h"

#include "ui/KevaruTheme.h"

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
    KevaruTheme::applyPageLook(page, QStringLiteral("siteDatabase"));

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
    const auto key = [](const char* name) { return KevaruTheme::inAccent(QLatin1String(name)); };
    lblInstruction->setText(
        QStringLiteral("1. USE ") + key("[TAB]") + QStringLiteral(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE<br>2. USE ")
        + key("[.]") + QStringLiteral(" TO SET THE SELECTED METER STATION AS THE ACTIVE METER STATION<br>3. USE ")
        + key("[ENTER]") + QStringLiteral(" TO EDIT THE SELECTED METER STATION"));
}
