#pragma once

#include "Common/structs/MetFdChan.h"
#include "Common/structs/MetFdChanStat.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/staticStructs/Service.h"

#include <QString>
#include <QVector>

// The named test waveforms of the meter tests and what they predict: the
// generator set-up of a load point ("FL", "LL", "PF", ...) for a service,
// with the test currents turned to the phases of the site's own voltages,
// the power such a set-up delivers into the meter's elements and the time
// between the meter's test pulses. No state: the core hands in what the
// latest measurement shows.
class TestWaveforms
{
public:
    TestWaveforms() = delete;

    // The set-up of a named waveform on the service: a base set-up for the
    // known names (any other name, "ADV" included, keeps the given one),
    // voltages off, currents aligned to the measured site voltages (not for
    // "ADV"), reversed for "RFL" and "RLL", and currents given as a multiple
    // of the test amperes (negative) turned into amperes.
    static void updateWfgSetup(const QString& name, WfgSetup& setup, const Service& service, double meterTA,
                               const QVector<MetFdChanStat>& siteAverages);
    // Sets the current phases from the site voltages (channels 0 to 2 of the
    // averages); the amplitudes stay. A name holding "PF" lags by 60 degrees.
    static void phaseChange(const QString& name, WfgSetup& setup, const Service& service,
                            const QVector<MetFdChanStat>& siteAverages);
    // The power the set-up's currents deliver with the measured voltages
    // (instantaneous channels) into the enabled elements of the meter form:
    // W, var or VA by the measure type.
    static double totalPower(const WfgSetup& setup, TestSetup::MeasureType measureType, qint32 meterForm,
                             const QVector<MetFdChan>& siteInstant);
    // Seconds between test pulses of a meter of kt units a pulse at that
    // power; infinite at no power.
    static double secondsPerPulse(double kt, double power);

    // Degrees in [0, 360).
    static double wrap360(double degrees);
    // Degrees in [-180, 180).
    static double wrap180(double degrees);
};
