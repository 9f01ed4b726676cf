#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>
#include <QMetaType>

// The field tester's internal temperatures in degrees Celsius, read once a
// second by the unit monitor. -273.15 marks a sensor not read (or not
// answering): it never makes the unit too hot nor keeps it from cooling.
class KevaruTemperatures : public I_Jsonable
{
public:
    static constexpr double notRead = -273.15;

    KevaruTemperatures() = default;
    // A present "ct" that is not an array of three gives zeros; an absent one
    // keeps -273.15.
    explicit KevaruTemperatures(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Some value strictly above the cut-off.
    bool isTooHot(double thermalCutoff) const;
    // Every value strictly below the restore limit.
    bool isCoolEnough(double thermalRestore) const;

    bool operator==(const KevaruTemperatures& other) const;
    bool operator!=(const KevaruTemperatures& other) const { return !(*this == other); }

    double som = notRead;
    double burden = notRead;
    double battery = notRead;
    double adc0 = notRead; // converter of channels 0 to 5
    double adc1 = notRead; // converter of channels 6 to 8
    double gps = notRead;
    JArray<double, 3> ct{notRead};

private:
    template<typename Predicate>
    bool anyValue(Predicate predicate) const;
};

Q_DECLARE_METATYPE(KevaruTemperatures)
