#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/jsonable/JsonKey.h"

#include <QJsonObject>
#include <QVector>

// The shape that the time-domain and the frequency-domain result sets share:
// per ADC channel the last value, averages, standard deviations and window
// summaries, and the same four for each of the three power pairs.
template<typename Chan, typename ChanStat, typename ChanSummary, typename Power, typename PowerStat,
         typename PowerSummary>
class I_MetResults : public I_Jsonable
{
public:
    QJsonObject toJsonObj() const
    {
        return QJsonObject{
            {QLatin1String("acquiring"), toQJsonValue(acquiring)},
            {QLatin1String("chanInst"), toQJsonValue(chanInst)},
            {QLatin1String("chanAvg"), toQJsonValue(chanAvg)},
            {QLatin1String("chanStdev"), toQJsonValue(chanStdev)},
            {QLatin1String("chanSum"), toQJsonValue(chanSum)},
            {QLatin1String("powerInst"), toQJsonValue(powerInst)},
            {QLatin1String("powerAvg"), toQJsonValue(powerAvg)},
            {QLatin1String("powerStdev"), toQJsonValue(powerStdev)},
            {QLatin1String("powerSum"), toQJsonValue(powerSum)},
        };
    }
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Seconds of the first power summary that has any: the length of the
    // summarised window.
    double getPeriod() const
    {
        const PowerSummary* summary = firstTimedSummary();
        return summary ? summary->seconds : 0;
    }

    // Pulses of summary 0, else of summary 1, else whatever summary 2 holds.
    qint32 getNumPulses() const
    {
        if (powerSum[0].pulses != -1)
            return powerSum[0].pulses;
        if (powerSum[1].pulses != -1)
            return powerSum[1].pulses;
        return powerSum[2].pulses;
    }

    bool acquiring = false;
    QVector<Chan> chanInst;
    QVector<ChanStat> chanAvg;
    QVector<ChanStat> chanStdev;
    QVector<ChanSummary> chanSum;
    JArray<Power, 3> powerInst;
    JArray<PowerStat, 3> powerAvg;
    JArray<PowerStat, 3> powerStdev;
    JArray<PowerSummary, 3> powerSum;

protected:
    I_MetResults() = default;

    // A key that is present but not an array of three resets its set to
    // defaults; a channel list whose key is not an array stays as it is.
    explicit I_MetResults(const QJsonValue& json)
    {
        if (!json.isObject())
            return;
        const QJsonObject object = json.toObject();
        readJsonKey(object, "acquiring", acquiring);
        readJsonKey(object, "chanInst", chanInst);
        readJsonKey(object, "chanAvg", chanAvg);
        readJsonKey(object, "chanStdev", chanStdev);
        readJsonKey(object, "chanSum", chanSum);
        readJsonKey(object, "powerInst", powerInst);
        readJsonKey(object, "powerAvg", powerAvg);
        readJsonKey(object, "powerStdev", powerStdev);
        readJsonKey(object, "powerSum", powerSum);
    }

    bool sameResults(const I_MetResults& other) const
    {
        return acquiring == other.acquiring && chanInst == other.chanInst && chanAvg == other.chanAvg
               && chanStdev == other.chanStdev && chanSum == other.chanSum && powerInst == other.powerInst
               && powerAvg == other.powerAvg && powerStdev == other.powerStdev && powerSum == other.powerSum;
    }

    // The first power summary (0, 1, 2) whose seconds are not 0, or null.
    const PowerSummary* firstTimedSummary() const
    {
        for (const PowerSummary& summary : powerSum) {
            if (summary.seconds != 0)
                return &summary;
        }
        return nullptr;
    }
};
