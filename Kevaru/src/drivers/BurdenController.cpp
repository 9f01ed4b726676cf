/*
 * Turns a burden in ohms into a potentiometer code and writes it to the CT board, at once through
 * setRdac or step by step through the ticker. Both ways share targetRdac and the one timer, so a
 * direct write ends a running ramp.
 */
#include "BurdenController.h"

#include "Common/drivers/RootPath.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <cstdlib>

const QString BurdenController::calibrationFile = QStringLiteral("/home/root//Kevaru//BRDN_Calibration.json");
const QVector<double> BurdenController::burdensList{0, 0.05, 0.1, 0.15, 0.2, 0.35, 0.5, 1.0, 2.0, 4.0, 8.0};
const QVector<quint8> BurdenController::defaultRdacs{0, 20, 29, 43, 57, 80, 111, 156, 194, 221, 237};

BurdenController::BurdenController(QObject* parent) : QObject(parent), ticker(this)
{
    ticker.setInterval(rdacRampInterval);
    ticker.setTimerType(Qt::PreciseTimer);
    connect(&ticker, &QTimer::timeout, this, &BurdenController::tickerSlot);
    loadCalibration();
}

BurdenController::~BurdenController()
{
    setRdac(0);
}

// Only an array of exactly as many numbers as the table replaces it.
void BurdenController::loadCalibration()
{
    QFile file(RootPath::resolve(calibrationFile));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonArray codes = document.array();
    if (!document.isArray() || codes.size() != rdacsList.size())
        return;
    // Filled on the side, so an entry that is not a number leaves the present table untouched.
    QVector<quint8> read;
    for (const QJsonValue& code : codes) {
        if (!code.isDouble())
            return;
        read.append(quint8(qint64(code.toDouble()) & 0xFF));
    }
    rdacsList = read;
}

ErrorCodeString BurdenController::setRdac(quint8 rdac)
{
    // Without this a ramp under way would move the code off again at its next tick.
    ticker.stop();
    return fpga.setBurdenResistance(rdac, rdac);
}

void BurdenController::rampToRdac(quint8 rdac)
{
    targetRdac = rdac;
    ticker.start();
}

ErrorCodeString BurdenController::setBurden(double burden)
{
    return setRdac(getRdac(burden));
}

void BurdenController::rampToBurden(double burden)
{
    rampToRdac(getRdac(burden));
}

quint8 BurdenController::getRdac(double burden) const
{
    if (!(burden > 0))
        return 0;
    if (burden >= burdensList.last())
        return rdacsList.last();
    for (int i = 0; i + 1 < burdensList.size(); ++i) {
        if (burdensList.at(i) <= burden && burden < burdensList.at(i + 1)) {
            // For 3 ohms in the default table: halfway from 2.0 (194) to 4.0 (221), 0.5 * 27 =
            // 13.5 rounds to 14, giving 208.
            const double span = burdensList.at(i + 1) - burdensList.at(i);
            const double step = std::round((burden - burdensList.at(i)) / span
                                           * (double(rdacsList.at(i + 1)) - double(rdacsList.at(i))));
            return quint8((qint64(rdacsList.at(i)) + qint64(step)) & 0xFF);
        }
    }
    return 0;
}

ErrorCodeString BurdenController::setBurdenEnabled(bool enabled)
{
    return fpga.setBurdenEnabled(enabled);
}

void BurdenController::tickerSlot()
{
    quint8 rdac1 = 0;
    quint8 current = 0;
    fpga.getRDacs(rdac1, current);
    // Within one step the target itself is written, so the ramp cannot overshoot. From 0 to 20
    // takes 20 ticks, about 100 ms.
    const bool last = std::abs(int(targetRdac) - int(current)) <= rdacIncramentRate;
    const quint8 next = last ? targetRdac
                             : quint8(targetRdac > current ? current + rdacIncramentRate : current - rdacIncramentRate);
    const ErrorCodeString written = fpga.setBurdenResistance(next, next);
    // Stopped before the signal goes out, so a ramp started by a directly connected slot is not
    // cancelled here.
    if (last || written.errorCode != ERR_NONE)
        ticker.stop();
    if (written.errorCode != ERR_NONE)
        emit rampFailed(written);
}
