/*
 * Builds the frame the drive pages stand in. pageColumn() comes first, as create() appends the
 * band to the column it made; create() then returns the band's grid with the field cells still
 * empty. The band has a fixed height, so whatever the page adds below it gets the remaining room.
 */
#include "DriveFormBand.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout* DriveFormBand::pageColumn(QWidget* page, const char* name)
{
    page->setObjectName(QLatin1String(name));
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QString());
    auto* column = FormParts::layout<QVBoxLayout>(page, 9, 9, 9, 9, 6);
    return column;
}

// The band and its labels go back through the reference parameters, so they are set only once this
// returns; a page needs the band as the parent of its own fields.
QGridLayout* DriveFormBand::create(QWidget* page, QVBoxLayout* column, QWidget*& band, QLabel*& title,
                                   QLabel*& lblForm, QLabel*& lblService)
{
    band = FormParts::named<QWidget>(page, QStringLiteral("grpFormService"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    // Margins (3 and 6), the 25 px title and the 10 px spacing use 44 of the 83 px, which leaves
    // 39 for the field row: enough for the pages' 36 px fields.
    band->setFixedHeight(83);
    PazzikTheme::applyWidgetLook(band, QStringLiteral("formServiceBand"));
    auto* grid = new QGridLayout(band);
    grid->setSpacing(10);
    // The frame's border and margin, so the fields sit inside it.
    grid->setContentsMargins(3, 3, 10, 6);

    title = new QLabel(QStringLiteral("FORM & SERVICE"), band);
    title->setObjectName(QStringLiteral("lblFormService"));
    title->setTextFormat(Qt::PlainText);
    title->setFixedHeight(25);
    PazzikTheme::applyWidgetLook(title, QStringLiteral("formServiceTitle"));
    const auto caption = [band](const char* name, const QString& text, int width) {
        auto* label = new QLabel(text, band);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(width);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    lblForm = caption("lblForm", QStringLiteral("FORM:"), 80);
    lblService = caption("lblService", QStringLiteral("SERVICE:"), 100);
    grid->addWidget(title, 0, 0, 1, 4);
    grid->addWidget(lblForm, 1, 0);
    grid->addWidget(lblService, 1, 2);
    // The other columns have no stretch, so the service field's column takes the spare width.
    grid->setColumnStretch(3, 1);
    column->addWidget(band);
    return grid;
}
