#include "Ui_u_CalibrationOptions.h"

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
    chkCalDueNotifyEna = new QCheckBox(box);
    chkCalDueNotifyEna->setObjectName(QStringLiteral("chkCalDueNotifyEna"));
    lblCalDueNote = new QLabel(box);
    lblCalDueNote->setObjectName(QStringLiteral("lblCalDueNote"));
    lblCalDueNote->setTextFormat(Qt::PlainText);
    spnCalDueNotifyDays = new QSpinBox(box);
    spnCalDueNotifyDays->setObjectName(QStringLiteral("spnCalDueNotifyDays"));
    spnCalDueNotifyDays->setRange(0, 100);
    spnCalDueNotifyDays->setFixedSize(60, 36);
    lblCalDueDaysNote = new QLabel(box);
    lblCalDueDaysNote->setObjectName(QStringLiteral("lblCalDueDaysNote"));
    lblCalDueDaysNote->setTextFormat(Qt::PlainText);
    grid->addWidget(chkCalDueNotifyEna, 0, 0);
    grid->addWidget(lblCalDueNote, 0, 1);
    grid->addWidget(spnCalDueNotifyDays, 0, 2);
    grid->addWidget(lblCalDueDaysNote, 1, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    column->addStretch(1);

    QWidget::setTabOrder(chkCalDueNotifyEna, spnCalDueNotifyDays);
}
