/*
 * Builds the widgets of the harmonics page at fixed pixel positions and leaves pointers to them in
 * the members for the page class. The pointers have no initial value, so setupUi has to run before
 * one of them is read.
 */
#include "Ui_u_Harmonics.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/KevaruTheme.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

void Ui_u_Harmonics::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_Harmonics"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("u_Harmonics"));
    lblTitle = new QLabel(QStringLiteral("PHASE VOLTAGE A"), page);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setGeometry(10, 9, 970, 31);
    plotterWidget = FormParts::named<QWidget>(page, QStringLiteral("plotterWidget"));
    plotterWidget->setGeometry(10, 50, 971, 421);
    label = new QLabel(QStringLiteral("PLOT MODE:"), page);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(700, 5, 130, 38);
    cmbPlotMode = FormParts::named<QComboBox>(page, QStringLiteral("cmbPlotMode"));
    cmbPlotMode->setGeometry(830, 5, 161, 38);
    // The page compares the chosen text with POINTS and resets to index 0, so both wording and
    // order count.
    cmbPlotMode->addItems({QStringLiteral("COLUMNS"), QStringLiteral("POINTS")});
}
