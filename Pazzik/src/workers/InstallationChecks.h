#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Projects/Pazzik/PazzikConfig.h"

#include <QString>
#include <QVector>

// What a bench or station must have been set up with before it may drive
// meters: its product name, serial number and a main-board part number that
// fits the model, and a metrology calibration near the board's default one.
// Each failure is a start-up error (code 3). Also the model's own output
// pins set at the end of start-up.
class InstallationChecks
{
public:
    InstallationChecks() = delete;

    static const QString newerDefaultCalibration;
    static const QString olderDefaultCalibration;

    static QVector<ErrorCodeString> run(const QString& model, const PazzikConfig& config,
                                        const MetCalibration_3_0_0& metCal);
    // The first channel too far from the default's linear term, or success.
    static ErrorCodeString calibrationPlausibility(const MetCalibration_3_0_0& metCal,
                                                   const MetCalibration_3_0_0& defaultCal);
    // The default calibration of the board: newer for a Ludran1 or a main
    // board of revision 0D00 and later.
    static MetCalibration_3_0_0 defaultCalibration(const QString& model, const PazzikConfig& config);

    static bool isSingleSocketModel(const QString& metCalModel);
    static void setUpModelPins(const QString& model, const QString& metCalModel);
};
