/*
 * Keeps two running energies, the true one and the one the meter registers with its error, and
 * publishes the registered one as a small text file. add, reset and the getters share the totals
 * under the mutex; writeDisplay takes it only through displayText, so no file access happens while
 * add might be waiting.
 */
#include "sim/SimChargerMeter.h"

#include "Common/drivers/RootPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <mutex>

const QString SimChargerMeter::displayFile = QStringLiteral("/sim/chargerDisplay.txt");

namespace {
constexpr double wattSecondsPerKWh = 3.6e6;
}

void SimChargerMeter::setSettings(const Settings& settings)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    meter = settings;
}

void SimChargerMeter::add(double wattSeconds)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    deliveredWs += wattSeconds;
    // The error is applied as energy arrives, so a new errorPercent leaves earlier energy as
    // registered. At 0.5, 3.6e6 Ws registers as 1.005 kWh.
    registeredWs += wattSeconds * (1 + meter.errorPercent / 100);
}

void SimChargerMeter::reset()
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    deliveredWs = registeredWs = 0;
}

double SimChargerMeter::registeredKWh() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return registeredWs / wattSecondsPerKWh;
}

double SimChargerMeter::deliveredKWh() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return deliveredWs / wattSecondsPerKWh;
}

QString SimChargerMeter::displayText() const
{
    double kWh = 0;
    double price = 0;
    {
        // Energy and price are copied under one lock, so the sale belongs to the two figures shown
        // with it.
        std::lock_guard<PriorityInheritingMutex> locker(mutex);
        kWh = registeredWs / wattSecondsPerKWh;
        price = meter.unitPrice;
    }
    return QStringLiteral("kWh %1\nPrice %2/kWh\nSale %3\n")
        .arg(kWh, 0, 'f', 5)
        .arg(price, 0, 'f', 2)
        .arg(kWh * price, 0, 'f', 2);
}

bool SimChargerMeter::writeDisplay()
{
    const QString path = RootPath::resolve(displayFile);
    const QString text = displayText();
    if (text == shownText && QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written beside and renamed over, so a reader sees one text or the next;
    // not synced to disk (QSaveFile would), since a busy disk would hold the
    // thread that also paces the simulated charger's frames.
    const QString written = path + QStringLiteral(".new");
    QFile file(written);
    const QByteArray bytes = text.toUtf8();
    // A short write or failed flush also counts as failure; the display file itself is still
    // untouched then.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return false;
    }
    file.close();
    // On POSIX this rename replaces an existing target, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(written);
        return false;
    }
    // Remembered only after the rename succeeded, so a failed write is tried again on the next
    // call.
    shownText = text;
    return true;
}
