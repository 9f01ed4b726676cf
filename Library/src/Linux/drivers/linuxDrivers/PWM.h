#pragma once

#include <QString>
#include <QVector>

// Channel 0 of one sysfs PWM chip ("/sys/class/pwm/pwmchip<N>/pwm0"). Times
// are nanoseconds, as the kernel takes them.
class PWM
{
public:
    explicit PWM(quint32 port);

    void setEnabled(bool enabled);
    bool isEnabled() const;
    // Keeps the duty ratio across the change.
    void setFrequency(double freq);
    void setDutyCycle(double percent);
    double getDutyCycle() const;
    void setInverted(bool inverted);

    // One write of a frequency change, in the order they must reach the kernel.
    struct Step
    {
        enum File { Period, DutyCycle };
        File file;
        qint64 value;
        bool operator==(const Step& other) const { return file == other.file && value == other.value; }
    };
    // The kernel refuses a duty cycle above the period at every single write,
    // so going to a shorter period may first need the duty cleared.
    static QVector<Step> frequencySteps(qint64 oldPeriod, qint64 oldDuty, double freq);

private:
    quint32 myPort = 0;
    QString exportFile;
    QString enableFile;
    QString periodFile;
    QString dutyCycleFile;
    QString polarityFile;
};
