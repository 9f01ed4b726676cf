#pragma once

#include "Sim/PriorityInheritingMutex.h"

#include <QString>

// The charger's own meter: it integrates the energy it delivers with its
// error and shows kWh (5 decimals), the unit price and the sale, as a
// display file under the path root that outside tools read. Fed from the
// companion-core simulator's thread, read from any other.
class SimChargerMeter
{
public:
    static const QString displayFile;

    struct Settings
    {
        double errorPercent = 0.5; // registered / delivered - 1, in percent
        double unitPrice = 0.30;   // per kWh
    };

    void setSettings(const Settings& settings);
    // Energy delivered, watt-seconds; the meter registers it with its error.
    void add(double wattSeconds);
    void reset();

    double registeredKWh() const;
    double deliveredKWh() const;
    // "kWh 0.12345", "Price 0.30/kWh", "Sale 0.04", one a line.
    QString displayText() const;
    // The display file under the root, replaced whole when its text changed
    // or the file is gone: an idle meter costs its host no writes.
    bool writeDisplay();

private:
    mutable PriorityInheritingMutex mutex;
    Settings meter;
    double deliveredWs = 0;
    double registeredWs = 0;
    QString shownText; // on the display's thread
};
