/*
 * Lays out the page as the form and service band, here with two combo boxes to choose from, over a
 * u_WfgSetupUtil. The lists are created empty and the page has to fill them.
 */
#include "Ui_u_DriveSetup.h"

#include "Linux/ui/kit/FormParts.h"
#include "DriveFormBand.h"
#include "ui/live/u_WfgSetupUtil.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

void Ui_u_DriveSetup::setupUi(QWidget* page)
{
    QVBoxLayout* column = DriveFormBand::pageColumn(page, "u_DriveSetup");
    QGridLayout* band = DriveFormBand::create(page, column, grpFormService, lblFormService, lblForm, lblService);
    cmbMeterForm = FormParts::named<QComboBox>(grpFormService, QStringLiteral("cmbMeterForm"));
    cmbMeterForm->setFixedSize(100, 36);
    cmbService = FormParts::named<QComboBox>(grpFormService, QStringLiteral("cmbService"));
    // Only the height is fixed, so the list can widen with its stretching column and show long
    // service names.
    cmbService->setFixedHeight(36);
    band->addWidget(cmbMeterForm, 1, 1);
    band->addWidget(cmbService, 1, 3);

    widWfgSetup = new u_WfgSetupUtil(page);
    widWfgSetup->setObjectName(QStringLiteral("widWfgSetup"));
    column->addWidget(widWfgSetup, 1);
    QWidget::setTabOrder(cmbMeterForm, cmbService);
}
