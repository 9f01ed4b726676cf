#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/staticStructs/PortType.h"

#include <QString>

// The metrology calibration of a port's family: CCS1, NACS (Tesla) or
// CHAdeMO, the engine's own file for any other type. A family without its
// file falls back to the default compiled in for the unit's model, carrying
// the unit's serial number.
class PortCalibrationFile
{
public:
    PortCalibrationFile() = delete;

    static const QString fexo2Default;
    static const QString otherDefault;

    // The system path read for the type; logs types of no family.
    static QString pathOf(PortType::PORT_TYPE type);
    static QString defaultResourceFor(const QString& model);
    // Never fails: a file that exists but does not open, or a default that
    // cannot be read, gives a default calibration.
    static MetCalibration read(PortType::PORT_TYPE type, const QString& model, const QString& unitSerial);
    // The first main boards had one calibration for both CCS1 families:
    // each CCS1 file missing starts as a copy of the main one.
    static void seedCcs1FromMain();
};
