#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>
#include <QMetaType>

// One set of the console's temperature readings in degrees Celsius: the six
// ADC channels, the three internal current transformers and the module's
// core. -273.15 marks a reading never taken; it never counts as hot.
class YarloTemperatures : public I_Jsonable
{
public:
    static constexpr double notRead = -273.15;

    YarloTemperatures() = default;
    // A present "adc" or "ct" that is no array of the right length gives
    // zeros, an absent one keeps -273.15.
    explicit YarloTemperatures(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Some reading above the cutoff; one equal to it does not count.
    bool isTooHot(double thermalCutoff) const;
    // Every reading below the restore temperature.
    bool isCoolEnough(double thermalRestore) const;

    bool operator==(const YarloTemperatures& other) const;
    bool operator!=(const YarloTemperatures& other) const { return !(*this == other); }

    JArray<double, 6> adc{notRead};
    JArray<double, 3> ct{notRead};
    double som = notRead;

private:
    template<typename Predicate>
    bool anyReading(Predicate predicate) const;
};

Q_DECLARE_METATYPE(YarloTemperatures)
