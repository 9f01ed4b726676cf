#include "PlaceholderForm.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QLabel* line(QWidget* page, const char* name)
{
    auto* label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}

void PlaceholderForm::setupUi(QWidget* page, const QString& pageName)
{
    page->setObjectName(pageName);
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    lblPageName = line(page, "lblPageName");
    lblPageName->setText(pageName);
    column->addWidget(lblPageName);
    lblPageMode = line(page, "lblPageMode");
    column->addWidget(lblPageMode);
    column->addStretch(1);
}

void PlaceholderForm::showMode(const QString& modeName)
{
    lblPageMode->setText(QStringLiteral("MODE: ") + modeName);
}

QString PlaceholderForm::titleOf(const QString& pageName)
{
    return pageName.mid(2).toUpper();
}
