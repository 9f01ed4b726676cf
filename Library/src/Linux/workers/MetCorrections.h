#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"

// The correction tables of the metrology front end, evaluated for a level or
// a temperature: the level grid of a channel (its own level against that of
// its companion channel), the temperature tables and a clamp-on probe's range
// table. Each gives an amplitude factor and a phase in degrees; a result that
// is not a number falls back to no correction.
class MetCorrections
{
public:
    MetCorrections() = delete;

    struct Correction
    {
        double amplitude = 1;
        double phase = 0;
    };

    using Grid = QVector<QVector<MetCalibration::MetCalPoint>>;
    using TempTable = QVector<MetCalibration::MetTempCor>;

    // x: the channel's own level, y: its companion channel's level. The grid
    // is one that passed the calibration check (rectangular, both axes
    // strictly ascending); an empty grid corrects nothing.
    static Correction fromGrid(const Grid& grid, double x, double y);

    // End values beyond the ends, linear between neighbours; an empty table
    // corrects nothing.
    static Correction fromTemperature(const TempTable& table, double temperature);

    // The range's conversion factor and phase (none when the factor is not
    // positive or the range does not exist), then, for a calibrated probe,
    // the range table at the measured AC level.
    static Correction fromProbe(const ProbeCalStruct_1_1_1& probe, qint32 range, double acRms);
};
