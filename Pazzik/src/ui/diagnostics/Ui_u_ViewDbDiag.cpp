/*
 * Sets the page's size limits and look, then describes the database viewer's proportions in a set
 * of measures from which the shared form builds its parts.
 */
#include "Ui_u_ViewDbDiag.h"

#include "ui/PazzikTheme.h"

#include <QVBoxLayout>
#include <QWidget>

void Ui_u_ViewDbDiag::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ViewDbDiag"));
    page->resize(1000, 500);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QString());
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setContentsMargins(6, 4, 6, 4);
    Measures measures;
    // The table fills the page within its margins: 6 + 988 + 6 is 1000 across, and 69 + 427 + 4 is
    // 500 down.
    measures.tableRect = QRect(6, 69, 988, 427);
    measures.captionStretch = 0;
    // 160 pixels, or the caption's width where the screen's font needs more.
    measures.captionMinWidth = 160;
    measures.comboStretch = 0;
    measures.trailingStretch = 1;
    measures.groupHeight = 61;
    measures.fitColumnsToTexts = true;
    build(page, verticalLayout, measures);
}
