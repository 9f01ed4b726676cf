#include "PazzikOptionForm.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "ui/PazzikTheme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout* PazzikOptionForm::pageColumn(QWidget* page, const char* name)
{
    page->setObjectName(QLatin1String(name));
    page->setWindowTitle(QStringLiteral("Form"));
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("options"));
    auto* column = FormParts::layout<QVBoxLayout>(page, 30, 10, 30, 10, 10);
    return column;
}

QGridLayout* PazzikOptionForm::group(QWidget* page, QVBoxLayout* column, const char* name, const char* titleName,
                                     QLabel*& title, int height)
{
    QGroupBox* box = FormSection::create(page, name);
    box->setFixedHeight(height);
    title = FormSection::title(box, titleName, QString());
    title->setTextFormat(Qt::PlainText);
    QGridLayout* grid = FormSection::titleOverGrid(box, title);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    column->addWidget(box);
    return grid;
}

QLabel* PazzikOptionForm::caption(QWidget* parent, const char* name, int minWidth)
{
    QLabel* label = FormParts::plainLabel(parent, QLatin1String(name), QString(), Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(minWidth);
    return label;
}
