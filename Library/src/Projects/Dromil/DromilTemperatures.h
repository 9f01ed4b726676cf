#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>
#include <QMetaType>

// The charger tester's temperatures in degrees Celsius; -300.0 marks a
// sensor that gave no reading. Here the peripherals' sensors, which the
// serial peripheral worker writes.
class DromilTemperatures : public I_Jsonable
{
public:
    static constexpr double noReading = -300.0;

    DromilTemperatures() = default;
    // A present array of another length, or not an array, gives zeros; an
    // absent one keeps -300.0.
    explicit DromilTemperatures(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const DromilTemperatures& other) const;
    bool operator!=(const DromilTemperatures& other) const { return !(*this == other); }

    JArray<double, 10> gfci{noReading};
    JArray<double, 3> mitm{noReading};
    JArray<double, 3> dornel7{noReading};  // heater, regulator, ambient
    JArray<double, 8> dornel5{noReading};  // heaters 1 to 6, regulator, ambient
};

Q_DECLARE_METATYPE(DromilTemperatures)
