#include "PWM.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/SysfsFile.h"

#include <QDir>
#include <QtMath>

#include <cmath>

PWM::PWM(quint32 port)
    : myPort(port)
{
    const QString chip = RootPath::resolve(QStringLiteral("/sys/class/pwm/pwmchip%1").arg(myPort));
    exportFile = chip + QStringLiteral("/export");
    enableFile = chip + QStringLiteral("/pwm0/enable");
    periodFile = chip + QStringLiteral("/pwm0/period");
    dutyCycleFile = chip + QStringLiteral("/pwm0/duty_cycle");
    polarityFile = chip + QStringLiteral("/pwm0/polarity");
    if (!QDir(chip + QStringLiteral("/pwm0")).exists())
        SysfsFile::writeNumber(exportFile, 0);
}

void PWM::setEnabled(bool enabled)
{
    SysfsFile::writeNumber(enableFile, enabled ? 1 : 0);
}

bool PWM::isEnabled() const
{
    return SysfsFile::readNumber(enableFile) != 0;
}

QVector<PWM::Step> PWM::frequencySteps(qint64 oldPeriod, qint64 oldDuty, double freq)
{
    // A zero, negative or non-finite frequency has no period: leave the channel as it is.
    if (!(freq > 0.0) || !std::isfinite(freq))
        return {};
    const qint64 newPeriod = qRound64(1e9 / freq);
    // A channel without a period yet has no ratio to keep.
    const qint64 newDuty = oldPeriod > 0
        ? qRound64(static_cast<double>(oldDuty) / static_cast<double>(oldPeriod) * static_cast<double>(newPeriod))
        : 0;
    QVector<Step> steps;
    if (newPeriod < oldDuty)
        steps.append({Step::DutyCycle, 0});
    steps.append({Step::Period, newPeriod});
    steps.append({Step::DutyCycle, newDuty});
    return steps;
}

qint64 PWM::readNumberOf(const QString& path)
{
    return SysfsFile::readNumber(path);
}

// A write the kernel refused leaves the file's value to be read again; the
// value it already holds from this channel is not written again (a fan's
// duty follows every temperature report).
void PWM::writeStep(const Step& step)
{
    const bool period = step.file == Step::Period;
    if ((period ? knownPeriod : knownDuty) == step.value)
        return;
    const bool taken = SysfsFile::write(period ? periodFile : dutyCycleFile, QByteArray::number(step.value));
    (period ? knownPeriod : knownDuty) = taken ? step.value : -1;
}

void PWM::setFrequency(double freq)
{
    for (const Step& step : frequencySteps(period(), duty(), freq))
        writeStep(step);
}

void PWM::setDutyCycle(double percent)
{
    if (std::isnan(percent))
        return;
    const double clamped = qBound(0.0, percent, 100.0);
    writeStep({Step::DutyCycle, qRound64(static_cast<double>(period()) * clamped / 100.0)});
}

double PWM::getDutyCycle() const
{
    const qint64 periodNs = period();
    if (periodNs == 0)
        return 0.0;
    return static_cast<double>(duty()) * 100.0 / static_cast<double>(periodNs);
}

void PWM::setInverted(bool inverted)
{
    SysfsFile::write(polarityFile, inverted ? "inversed" : "normal");
}
