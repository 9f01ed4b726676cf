#include "Ui_u_CalibrationOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "OptionFormParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_CalibrationOptions::setupUi(QWidget* page)
{
    QVBoxLayout* column = OptionFormParts::pageColumn(page);
    QGridLayout* grid =
        OptionFormParts::section(page, column, "grpCalNotification", QStringLiteral("CALIBRATION NOTIFICATION"));
    QWidget* box = grid->parentWidget();
    chkCalDueNotifyEna = FormParts::named<QCheckBox>(box, QStringLiteral("chkCalDueNotifyEna"));
    spnCalDueNotifyDays = FormParts::named<QSpinBox>(box, QStringLiteral("spnCalDueNotifyDays"));
    spnCalDueNotifyDays->setRange(0, 100);
    spnCalDueNotifyDays->setValue(30);
    spnCalDueNotifyDays->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnCalDueNotifyDays->setMinimumSize(120, 38);
    lblCalDueDaysNote = new QLabel(QStringLiteral("(DAYS BEFORE CAL DUE \nTO SHOW NOTIFICATIONS)"), box);
    lblCalDueDaysNote->setObjectName(QStringLiteral("lblCalDueDaysNote"));
    lblCalDueDaysNote->setTextFormat(Qt::PlainText);
    grid->addWidget(OptionFormParts::label(box, "lblCalDueNotify", QStringLiteral("CALIBRATION DUE NOTIFICATION:")),
                    1, 0);
    grid->addWidget(chkCalDueNotifyEna, 1, 1);
    grid->addWidget(spnCalDueNotifyDays, 1, 2);
    grid->addWidget(lblCalDueDaysNote, 1, 3);
    grid->setColumnStretch(4, 1);
    column->addStretch(1);
    QWidget::setTabOrder(chkCalDueNotifyEna, spnCalDueNotifyDays);
}
