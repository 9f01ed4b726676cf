/*
 * Sets the sizes and stretches for the database viewer and leaves the building of its widgets to
 * the inherited build.
 */
#include "Ui_u_ViewDbDiag.h"

#include "ui/KevaruFormParts.h"

void Ui_u_ViewDbDiag::setupUi(QWidget* page)
{
    Measures measures;
    measures.tableRect = QRect(0, 0, 100, 30);
    measures.comboMinWidth = 420;
    measures.comboStretch = 2;
    measures.trailingStretch = 1;
    build(page, KevaruFormParts::pageColumn(page, QStringLiteral("u_ViewDbDiag")), measures);
}
