#include "Ui_u_SequenceResultDb.h"

#include "Linux/ui/kit/FormParts.h"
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

    grpTop = FormParts::named<QGroupBox>(page, QStringLiteral("grpTop"));
    grpTop->setGeometry(10, 8, 980, 52);
    lblHeader = new QLabel(QStringLiteral("SEQUENCE RESULTS FOR CHARGER \"SERIAL\""), grpTop);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setTextFormat(Qt::PlainText);
    lblHeader->setAlignment(Qt::AlignCenter);
    lblHeader->setGeometry(0, 6, 980, 40);
    DromilTheme::applyWidgetLook(lblHeader, QStringLiteral("boldText"));

    const QString key = QStringLiteral("listKey");
    setupList(page, "tableWidget", widePage(QRect(10, 70, 980, 331)),
              keySteps({QStringLiteral("USE [UP] OR [DOWN] ARROW TO SELECT A SEQUENCE RESULT")},
                       [&key](const QString& name) { return DromilTheme::styledText(name, key); }));
    DromilTheme::applyWidgetLook(lblEntries, QStringLiteral("listEntries"));
    lblNote->setAlignment(Qt::AlignCenter);
    DromilTheme::applyWidgetLook(lblNote, QStringLiteral("listNote"));
    DromilTheme::applyWidgetLook(lblInstruction, QStringLiteral("listInstruction"));
}
