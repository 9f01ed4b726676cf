/*
 * Names and sizes the phasors page, then has the shared panel build its widgets with the
 * probe-range combos switched on.
 */
#include "Ui_u_Phasors.h"

#include "ui/KevaruTheme.h"

#include <QWidget>

void Ui_u_Phasors::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_Phasors"));
    page->resize(1002, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("u_Phasors"));
    Ui_PhasorPanel::setupUi(page, QStringLiteral("plotterWidget"), true);
}
