/*
 * Gives the inherited build the log list's sizes and a page column to fill.
 */
#include "Ui_u_ViewLogsDiag.h"

#include "ui/KevaruFormParts.h"

void Ui_u_ViewLogsDiag::setupUi(QWidget* page)
{
    Measures measures;
    measures.listRect = QRect(0, 0, 992, 492);
    measures.listColumnWidth = 959;
    build(page, KevaruFormParts::pageColumn(page, QStringLiteral("u_ViewLogsDiag")), measures);
}
