#include "Ui_u_CalibrationOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "PazzikOptionForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

void Ui_u_CalibrationOptions::setupUi(QWidget* page)
{
    QVBoxLayout* column = PazzikOptionForm::pageColumn(page, "u_CalibrationOptions");
    QGridLayout* grid = PazzikOptionForm::group(page, column, "grpCalibrationOptions", "lblCalibrationNotification",
                                                lblCalibrationNotification, 150);
    QWidget* box = grid->parentWidget();
    chkCalDueNotifyEna = FormParts::named<QCheckBox>(box, QStringLiteral("chkCalDueNotifyEna"));
    lblCalDueNote = FormParts::named<QLabel>(box, QStringLiteral("lblCalDueNote"));
    lblCalDueNote->setTextFormat(Qt::PlainText);
    spnCalDueNotifyDays = FormParts::named<QSpinBox>(box, QStringLiteral("spnCalDueNotifyDays"));
    spnCalDueNotifyDays->setRange(0, 100);
    spnCalDueNotifyDays->setFixedSize(60, 36);
    lblCalDueDaysNote = FormParts::named<QLabel>(box, QStringLiteral("lblCalDueDaysNote"));
    lblCalDueDaysNote->setTextFormat(Qt::PlainText);
    grid->addWidget(chkCalDueNotifyEna, 0, 0);
    grid->addWidget(lblCalDueNote, 0, 1);
    grid->addWidget(spnCalDueNotifyDays, 0, 2);
    grid->addWidget(lblCalDueDaysNote, 1, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    column->addStretch(1);

    QWidget::setTabOrder(chkCalDueNotifyEna, spnCalDueNotifyDays);
}
