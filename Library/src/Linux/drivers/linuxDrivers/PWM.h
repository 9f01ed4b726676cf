#pragma once

#include <QString>
#include <QVector>

// Channel 0 of one sysfs PWM chip ("/sys/class/pwm/pwmchip<N>/pwm0"). Times
// are nanoseconds, as the kernel takes them. Each channel has one owner: the
// period and duty it wrote are read back from memory, not from the files
// (the backlight's duty is asked ten times a second).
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
    // What this object last wrote and the kernel took; the file's when unknown.
    qint64 period() const { return knownPeriod >= 0 ? knownPeriod : readNumberOf(periodFile); }
    qint64 duty() const { return knownDuty >= 0 ? knownDuty : readNumberOf(dutyCycleFile); }
    static qint64 readNumberOf(const QString& path);
    void writeStep(const Step& step);

    qint64 knownPeriod = -1;
    qint64 knownDuty = -1;
    quint32 myPort = 0;
    QString exportFile;
    QString enableFile;
    QString periodFile;
    QString dutyCycleFile;
    QString polarityFile;
};
