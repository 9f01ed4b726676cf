#include "Ui_u_MeterDb.h"

#include "ui/PazzikTheme.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {
QString redKey(const char* key)
{
    return PazzikTheme::styledText(QLatin1String(key), QStringLiteral("key"));
}
}

void Ui_u_MeterDb::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_MeterDb"));
    page->setMinimumSize(800, 385);
    page->setMaximumHeight(500);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_MeterDb"));

    grpTop = new QGroupBox(page);
    grpTop->setObjectName(QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 2, 780, 50);
    lblSearchStation = new QLabel(QCoreApplication::translate("u_MeterDb", "SEARCH METER:"), grpTop);
    lblSearchStation->setObjectName(QStringLiteral("lblSearchStation"));
    lblSearchStation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSearchStation->setGeometry(0, 5, 200, 40);
    txtSearch = new QLineEdit(grpTop);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setFocusPolicy(Qt::TabFocus);
    txtSearch->setGeometry(210, 5, 565, 40);

    tableWidget = new QWidget(page);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(10, 54, 780, 244);
    // Tall enough for the descenders of its 8 pt text.
    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblEntries->setGeometry(12, 299, 600, 16);

    grpBottom = new QGroupBox(page);
    grpBottom->setObjectName(QStringLiteral("grpBottom"));
    grpBottom->setGeometry(10, 315, 780, 70);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNote->setGeometry(0, 3, 90, 64);
    lblInstruction = new QLabel(grpBottom);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setTextFormat(Qt::RichText);
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInstruction->setGeometry(98, 0, 682, 70);
    lblInstruction->setText(QStringLiteral("<p>1. USE ") + redKey("[TAB]")
                            + QStringLiteral(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE<br/>2. USE ") + redKey("[UP]")
                            + QStringLiteral(" OR ") + redKey("[DOWN]")
                            + QStringLiteral(" ARROW TO SELECT A METER<br/>3. USE ") + redKey("[ENTER]")
                            + QStringLiteral(" TO EDIT THE SELECTED METER</p>"));
}
