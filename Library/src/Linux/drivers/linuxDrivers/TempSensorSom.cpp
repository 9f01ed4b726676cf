#include "TempSensorSom.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/SysfsFile.h"

#include <QDebug>

#include <atomic>

namespace {
constexpr int kReadAttempts = 10;
// Most reads answer at once; the worst count seen so far is logged when it
// grows, to show how often the zone is busy without flooding the log.
std::atomic<int> worstAttempts{1};

void noteAttempts(int attempts, const char* function)
{
    int worst = worstAttempts.load();
    while (attempts > worst) {
        if (worstAttempts.compare_exchange_weak(worst, attempts)) {
            qDebug() << function << "Took" << attempts << "attempts";
            return;
        }
    }
}
}

TempSensorSom::TempSensorSom()
    : coreTempFile(RootPath::resolve(QStringLiteral("/sys/devices/virtual/thermal/thermal_zone0/temp")))
{
}

double TempSensorSom::getCoreTempDegC() const
{
    double degC = 0;
    readCoreTempDegC(degC);
    return degC;
}

bool TempSensorSom::readCoreTempDegC(double& degC) const
{
    int attempts = 0;
    const QByteArray milliDegrees = SysfsFile::readFirstNonEmpty(coreTempFile, kReadAttempts, &attempts);
    noteAttempts(attempts, Q_FUNC_INFO);
    bool ok = false;
    const qlonglong value = milliDegrees.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    degC = static_cast<double>(value) / 1000.0;
    return true;
}
