#pragma once

#include "Common/structs/MetHarmonics.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QVector>

// The waveform of one generator channel: a pure sine (rms, phase), 51
// amplitude-and-phase pairs or Fourier coefficients, or a list of points.
// Only the data that belongs to the type travels in JSON.
class WfgChannelData : public I_Jsonable
{
public:
    enum ChannelType : quint32 {
        WFG_CHAN_DATA_PURE_SINE = 0,
        WFG_CHAN_DATA_AMP_PHASE = 1,
        WFG_CHAN_DATA_FOURIER = 2,
        WFG_CHAN_DATA_POINTS = 3,
    };

    WfgChannelData() = default;
    WfgChannelData(ChannelType type, double rms, double phase, MetHarmonics harms, QVector<double> dataPoints);
    explicit WfgChannelData(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Compares everything, whatever the type.
    bool operator==(const WfgChannelData& other) const;
    bool operator!=(const WfgChannelData& other) const { return !(*this == other); }

    ChannelType type = WFG_CHAN_DATA_PURE_SINE;
    double rms = 0.0;
    double phase = 0.0;
    MetHarmonics harms;
    QVector<double> dataPoints;

private:
    bool hasHarmonics() const { return type == WFG_CHAN_DATA_AMP_PHASE || type == WFG_CHAN_DATA_FOURIER; }
};

// As a JSON integer, read without a range check.
QJsonValue toQJsonValue(WfgChannelData::ChannelType value);
void fromQJsonVal(const QJsonValue& json, WfgChannelData::ChannelType& value);
