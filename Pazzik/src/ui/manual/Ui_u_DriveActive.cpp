/*
 * Lays out the page as the form and service band over a u_WfgSetupUtil. The form and service are
 * disabled line edits, so they only show what the page writes into them.
 */
#include "Ui_u_DriveActive.h"

#include "Linux/ui/kit/FormParts.h"
#include "DriveFormBand.h"
#include "ui/live/u_WfgSetupUtil.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

void Ui_u_DriveActive::setupUi(QWidget* page)
{
    QVBoxLayout* column = DriveFormBand::pageColumn(page, "u_DriveActive");
    // Must run before the fields are made: it sets grpFormService, their parent.
    QGridLayout* band = DriveFormBand::create(page, column, grpFormService, lblFormService, lblForm, lblService);
    txtForm = FormParts::named<QLineEdit>(grpFormService, QStringLiteral("txtForm"));
    txtForm->setEnabled(false);
    txtForm->setFixedSize(100, 36);
    txtForm->setAlignment(Qt::AlignCenter);
    txtService = FormParts::named<QLineEdit>(grpFormService, QStringLiteral("txtService"));
    txtService->setEnabled(false);
    txtService->setFixedHeight(36);
    txtService->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    band->addWidget(txtForm, 1, 1);
    band->addWidget(txtService, 1, 3);

    // Starts out unattached; its setup() has to be called before it follows the instrument.
    widWfgSetup = new u_WfgSetupUtil(page);
    widWfgSetup->setObjectName(QStringLiteral("widWfgSetup"));
    // Stretch 1 gives it the height left under the fixed band.
    column->addWidget(widWfgSetup, 1);
}
