#include "Ui_u_SequenceResultDb.h"

#include "ui/DromilTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

void Ui_u_SequenceResultDb::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceResultDb"));
    page->resize(1000, 500);
    page->setMinimumWidth(1000);
    page->setFixedHeight(500);
    DromilTheme::applyPageLook(page, QStringLiteral("placeholder"));

    grpTop = new QGroupBox(page);
    grpTop->setObjectName(QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 8, 980, 52);
    lblHeader = new QLabel(QStringLiteral("SEQUENCE RESULTS FOR CHARGER \"SERIAL\""), grpTop);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setTextFormat(Qt::PlainText);
    lblHeader->setAlignment(Qt::AlignCenter);
    lblHeader->setGeometry(0, 6, 980, 40);
    DromilTheme::applyWidgetLook(lblHeader, QStringLiteral("boldText"));

    tableWidget = new QWidget(page);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(10, 70, 980, 331);
    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblEntries->setGeometry(12, 403, 600, 18);
    DromilTheme::applyWidgetLook(lblEntries, QStringLiteral("listEntries"));

    grpBottom = new QGroupBox(page);
    grpBottom->setObjectName(QStringLiteral("grpBottom"));
    grpBottom->setGeometry(10, 424, 980, 72);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignCenter);
    lblNote->setGeometry(0, 4, 80, 64);
    DromilTheme::applyWidgetLook(lblNote, QStringLiteral("listNote"));
    lblInstruction = new QLabel(grpBottom);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setTextFormat(Qt::RichText);
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInstruction->setGeometry(90, 0, 890, 72);
    DromilTheme::applyWidgetLook(lblInstruction, QStringLiteral("listInstruction"));
    const QString key = QStringLiteral("listKey");
    lblInstruction->setText(QStringLiteral("1. USE ") + DromilTheme::styledText(QStringLiteral("[UP]"), key) + QStringLiteral(" OR ")
                            + DromilTheme::styledText(QStringLiteral("[DOWN]"), key) + QStringLiteral(" ARROW TO SELECT A SEQUENCE RESULT"));
}
