#pragma once

#include <QList>
#include <QString>

// The fake sysfs PWM tree under the path root: per chip its export file and
// channel 0's enable, period, duty_cycle and polarity files, as after
// power-on. Existing files are left as they are.
class SimPwmChips
{
public:
    SimPwmChips() = delete;

    static void create(const QList<quint32>& chips);
    // Channel 0's duty in percent of its period; -1 without a period.
    static double dutyPercent(quint32 chip);
    static qint64 periodNs(quint32 chip);
    static bool isEnabled(quint32 chip);
    static bool isInverted(quint32 chip);
};
