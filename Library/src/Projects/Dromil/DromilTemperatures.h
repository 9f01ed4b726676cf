#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>
#include <QMetaType>

// Every temperature the charger tester knows, in degrees Celsius: the unit
// monitor's module and board sensors and the peripherals' sensors, which the
// serial peripheral worker collects. -300.0 marks a sensor that gave no
// reading, one that failed on the bus included.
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

    // Over the module, board, GFCI, MITM and Dornel7 sensors; the Dornel5's
    // heaters run hot by design and take part in neither.
    bool isTooHot(double cutoff) const;
    bool isCoolEnough(double restore) const;

    double getMaxCtTemp() const;
    double getMaxGfciTemp() const;
    double getMaxMitmTemp() const;
    double getMaxDornel7Temp() const;
    double getMaxDornel5Temp() const;
    double getMaxDornel5HeaterTemp() const; // heaters 1 to 6 only

    bool operator==(const DromilTemperatures& other) const;
    bool operator!=(const DromilTemperatures& other) const { return !(*this == other); }

    double som = noReading;
    double battery = noReading;
    double adc0 = noReading;
    double adc1 = noReading;
    double gps = noReading;
    JArray<double, 4> ct{noReading};       // phases A, B, C, then the DC sensor
    JArray<double, 10> gfci{noReading};
    JArray<double, 3> mitm{noReading};
    JArray<double, 3> dornel7{noReading};  // heater, regulator, ambient
    JArray<double, 8> dornel5{noReading};  // heaters 1 to 6, regulator, ambient
};

Q_DECLARE_METATYPE(DromilTemperatures)
