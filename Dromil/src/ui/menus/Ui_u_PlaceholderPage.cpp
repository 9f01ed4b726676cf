#include "Ui_u_PlaceholderPage.h"

#include "ui/DromilTheme.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_PlaceholderPage::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    DromilTheme::applyPageLook(page, QStringLiteral("placeholder"));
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
