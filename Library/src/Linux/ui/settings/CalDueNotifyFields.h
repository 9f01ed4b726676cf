#pragma once

#include <QtGlobal>

class QCheckBox;
class QLabel;
class QSpinBox;

// The calibration-due warning of an options form: whether the unit warns and
// how many days before the due date. The preferences carry it as one number,
// -1 for no warning; the days and their note are shown only while it is on.
struct CalDueNotifyFields
{
    // The days offered when the warning is ticked on.
    static constexpr qint32 proposedDays = 30;

    QCheckBox* chkCalDueNotifyEna = nullptr;
    QSpinBox* spnCalDueNotifyDays = nullptr;
    QLabel* lblCalDueDaysNote = nullptr;

    // offDays: what the hidden days field holds while the warning is off.
    void showNotifyDays(qint32 storedDays, qint32 offDays) const;
    void showDaysField(bool shown, qint32 days) const;
    // The number the preferences store for what the form shows.
    qint32 notifyDays() const;
};
