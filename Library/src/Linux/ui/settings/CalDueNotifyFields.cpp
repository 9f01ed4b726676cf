/*
 * Turns the stored number into a check box and a days field and back; 0 still counts as on, and
 * any negative number comes back as -1.
 */
#include "CalDueNotifyFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

void CalDueNotifyFields::showNotifyDays(qint32 storedDays, qint32 offDays) const
{
    const bool notify = storedDays >= 0;
    chkCalDueNotifyEna->setChecked(notify);
    showDaysField(notify, notify ? storedDays : offDays);
}

void CalDueNotifyFields::showDaysField(bool shown, qint32 days) const
{
    spnCalDueNotifyDays->setVisible(shown);
    lblCalDueDaysNote->setVisible(shown);
    spnCalDueNotifyDays->setValue(days);
}

qint32 CalDueNotifyFields::notifyDays() const
{
    return chkCalDueNotifyEna->isChecked() ? spnCalDueNotifyDays->value() : -1;
}
