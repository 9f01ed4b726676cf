#include "Ui_u_MeterSeqResultDb.h"

#include "ui/PazzikTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_MeterSeqResultDb::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_MeterSeqResultDb"));
    page->resize(800, 385);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("results"));
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(6, 4, 6, 4);
    verticalLayout->setSpacing(2);

    tblTestResults = new QWidget(page);
    tblTestResults->setObjectName(QStringLiteral("tblTestResults"));
    tblTestResults->setGeometry(6, 4, 788, 290);
    verticalLayout->addWidget(tblTestResults);

    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    lblEntries->setMaximumHeight(18);
    verticalLayout->addWidget(lblEntries);

    grpBottom = new QGroupBox(page);
    grpBottom->setObjectName(QStringLiteral("grpBottom"));
    grpBottom->setTitle(QString());
    grpBottom->setMaximumHeight(60);
    grpBottom->setMinimumHeight(50);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNote->setGeometry(0, 6, 80, 40);
    lblInstruction = new QLabel(grpBottom);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInstruction->setTextFormat(Qt::RichText);
    lblInstruction->setGeometry(90, 2, 700, 48);
    const QString key = QStringLiteral("key");
    lblInstruction->setText(QStringLiteral("<p>1. USE ") + PazzikTheme::styledText(QStringLiteral("[TAB]"), key)
                            + QStringLiteral(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE<br/>2. USE ")
                            + PazzikTheme::styledText(QStringLiteral("[UP]"), key) + QStringLiteral(" OR ")
                            + PazzikTheme::styledText(QStringLiteral("[DOWN]"), key) + QStringLiteral(" ARROW TO SELECT A TEST RESULT</p>"));
    verticalLayout->addWidget(grpBottom);
}
