#include "Ui_u_ChargerDb.h"

#include "ui/DromilTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {
QString redKey(const char* key)
{
    return DromilTheme::styledText(QLatin1String(key), QStringLiteral("instructionKey"));
}
}

void Ui_u_ChargerDb::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ChargerDb"));
    page->resize(1000, 500);
    page->setMinimumWidth(1000);
    page->setFixedHeight(500);
    DromilTheme::applyPageLook(page, QStringLiteral("placeholder"));

    grpTop = new QGroupBox(page);
    grpTop->setObjectName(QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 8, 980, 52);
    lblSearchCharger = new QLabel(QStringLiteral("SEARCH CHARGER:"), grpTop);
    lblSearchCharger->setObjectName(QStringLiteral("lblSearchCharger"));
    lblSearchCharger->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSearchCharger->setGeometry(0, 6, 220, 40);
    txtSearch = new QLineEdit(grpTop);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(230, 6, 740, 40);

    tableWidget = new QWidget(page);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(10, 70, 980, 331);
    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    // Tall enough for the descenders of the entries line's font.
    lblEntries->setGeometry(12, 401, 600, 23);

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
    DromilTheme::applyWidgetLook(lblInstruction, QStringLiteral("instruction"));
    lblInstruction->setText(QStringLiteral("1. USE ") + redKey("[TAB]")
                            + QStringLiteral(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE<br>2. USE ")
                            + redKey("[UP]") + QStringLiteral(" OR ") + redKey("[DOWN]")
                            + QStringLiteral(" ARROW TO SELECT A CHARGER<br>3. USE ") + redKey("[ENTER]")
                            + QStringLiteral(" TO EDIT THE SELECTED CHARGER"));
}
