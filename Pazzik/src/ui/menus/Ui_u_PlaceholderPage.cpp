#include "Ui_u_PlaceholderPage.h"

#include "ui/PazzikTheme.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_PlaceholderPage::setupUi(QWidget* page)
{
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("placeholder"));
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    lblPageName = new QLabel(page);
    lblPageName->setObjectName(QStringLiteral("lblPageName"));
    lblPageName->setAlignment(Qt::AlignCenter);
    lblPageName->setTextFormat(Qt::PlainText);
    column->addWidget(lblPageName);
    lblPageMode = new QLabel(page);
    lblPageMode->setObjectName(QStringLiteral("lblPageMode"));
    lblPageMode->setAlignment(Qt::AlignCenter);
    lblPageMode->setTextFormat(Qt::PlainText);
    column->addWidget(lblPageMode);
    column->addStretch(1);
}
