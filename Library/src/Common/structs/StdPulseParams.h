#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QString>

// Setting of the standard-pulse output: a pulse train whose rate follows one
// measured quantity of one power pair (or of their sum).
class StdPulseParams : public I_Jsonable
{
public:
    // A name ending in '+' or '-' counts only that sign of its quantity.
    enum StdPulseMetric : quint32 {
        MetricWh,
        MetricWhp,
        MetricWhn,
        MetricVARh,
        MetricVARhp,
        MetricVARhn,
        MetricVAh,
        MetricTime,
        MetricVoltsRms,
        MetricCurrentRms,
        MetricPhase,
        MetricVoltsDc,
        MetricVoltsDcp,
        MetricVoltsDcn,
        MetricCurrentDc,
        MetricCurrentDcp,
        MetricCurrentDcn,
        MetricTrueWh,
        MetricTrueWhp,
        MetricTrueWhn,
        MetricTrueVAh,
    };

    static const QMap<StdPulseMetric, QString> metricValMap;

    StdPulseParams() = default;
    StdPulseParams(double pulseConstant, StdPulseMetric metric, int phase);
    explicit StdPulseParams(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    ErrorCodeString isValid() const;

    bool operator==(const StdPulseParams& other) const;
    bool operator!=(const StdPulseParams& other) const { return !(*this == other); }

    double pulseConstant = 0.00001;
    StdPulseMetric metric = MetricWh;
    // 0 to 2: one power pair; 3: the sum of the three.
    qint32 phase = 3;
};

QJsonValue toQJsonValue(StdPulseParams::StdPulseMetric value);
void fromQJsonVal(const QJsonValue& json, StdPulseParams::StdPulseMetric& value);

Q_DECLARE_METATYPE(StdPulseParams)
