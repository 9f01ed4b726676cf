#pragma once

#include "Common/drivers/math/Windowing.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetPowerPair.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>
#include <QVector>

#include <functional>

class MetCalibration_3_0_0;

// What the metrology engine is asked to measure: how the measuring window is
// bounded (seconds, pulses or both), the pulse input and edge, the reference
// channel and pair (-1 = the engine chooses), the fundamental frequency that
// sets the sampling rate, the analysis window, the phase sign convention, the
// statistics depths and the three power pairs.
class MetAcquire : public I_Jsonable
{
public:
    MetAcquire() = default;
    explicit MetAcquire(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    ErrorCodeString isValid(const MetCalibration_3_0_0& calibration, int maxPulseIndex) const;

    // Lowest channel named by any pair, enabled or not (a negative number
    // counts by its magnitude); 0 when none is below the ADC channel count.
    int getFirstAvailableChannel() const;
    // First enabled pair, 0 when none is.
    int getFirstAvailablePowPair() const;

    bool operator==(const MetAcquire& other) const;
    bool operator!=(const MetAcquire& other) const { return !(*this == other); }

    qint32 seconds = 0;
    qint32 pulses = 0;
    qint32 pulseIndex = 0;
    qint32 referenceChannel = -1;
    qint32 referencePowPair = -1;
    bool risingPulseEdge = true;
    double fundamentalFrequency = 60.0;
    MetPowerPairsSet powerPair;
    Windowing::WindowType window = Windowing::wHanning;
    bool useMeteringPhasors = true;
    qint32 numTdMeasureStats = 60;
    qint32 numFdMeasureStats = 15;
    QVector<qint32> enabledChannels;
};

// Delivers a copy of the engine's current request to a requester.
using MetAcquireLambda = std::function<void(MetAcquire)>;

Q_DECLARE_METATYPE(MetAcquire)
Q_DECLARE_METATYPE(MetAcquireLambda)
