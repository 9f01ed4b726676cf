/*
 * Lays out channel 0 of fake PWM chips as text files and reads them afresh on each query, so the
 * files are the only state and show what a driver last wrote.
 */
#include "Sim/SimPwmChips.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/SysfsFile.h"
#include "Sim/SimUnitTree.h"

namespace {
// Builds the path without the root, which readChannel adds: chip 2 and "period" give
// /sys/class/pwm/pwmchip2/pwm0/period.
QString channelFile(quint32 chip, const char* file)
{
    return QStringLiteral("/sys/class/pwm/pwmchip%1/pwm0/%2").arg(chip).arg(QLatin1String(file));
}

qint64 readChannel(quint32 chip, const char* file)
{
    return SysfsFile::readNumber(RootPath::resolve(channelFile(chip, file)));
}
}

void SimPwmChips::create(const QList<quint32>& chips)
{
    for (quint32 chip : chips) {
        SimUnitTree::writeIfMissing(QStringLiteral("/sys/class/pwm/pwmchip%1/export").arg(chip), QByteArray());
        for (const char* file : {"enable", "period", "duty_cycle"})
            SimUnitTree::writeIfMissing(channelFile(chip, file), "0\n");
        SimUnitTree::writeIfMissing(channelFile(chip, "polarity"), "normal\n");
    }
}

double SimPwmChips::dutyPercent(quint32 chip)
{
    const qint64 period = periodNs(chip);
    // A newly created tree has period 0, which must not reach the division below. A duty of 250000
    // in a period of 1000000 gives 25.
    if (period <= 0)
        return -1;
    return 100.0 * double(readChannel(chip, "duty_cycle")) / double(period);
}

qint64 SimPwmChips::periodNs(quint32 chip)
{
    return readChannel(chip, "period");
}

bool SimPwmChips::isEnabled(quint32 chip)
{
    return readChannel(chip, "enable") != 0;
}

bool SimPwmChips::isInverted(quint32 chip)
{
    // Trimming drops the line end before comparing; other content counts as not inverted.
    return SysfsFile::read(RootPath::resolve(channelFile(chip, "polarity"))).trimmed() == "inversed";
}
