#pragma once

#include "Common/structs/jsonable/JArray.h"
#include "Projects/Kevaru/KevaruPreferences_1_0_0.h"

#include <QMetaType>

// The current preferences: revision 1.0.0 plus the station-list filters and
// four testing options. A 1.0.0 file reads without conversion (the new
// fields keep their defaults) and is stored as 1.0.1 next time.
class KevaruPreferences1_0_1 : public KevaruPreferences_1_0_0
{
public:
    enum StationFilter : qint32 { FilterByStationID, FilterByMeterSerial, FilterBySiteName, FilterNone };

    KevaruPreferences1_0_1() = default;
    explicit KevaruPreferences1_0_1(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The 1.0.0 checks, then the filters.
    ErrorCodeString isValid() const;

    bool operator==(const KevaruPreferences1_0_1& other) const;
    bool operator!=(const KevaruPreferences1_0_1& other) const { return !(*this == other); }

    Version rev{1, 0, 1, 'r'}; // hides the base's, which stays 1.0.0r
    JArray<StationFilter, 3> stationFilters{std::array<StationFilter, 3>{FilterByStationID, FilterNone, FilterNone}};
    bool captureTestNotes = false;
    bool probesAsCurrentChans = false;
    bool pauseBetweenCtPhases = false;
    bool set5sAnd45sPowerPairV2ToVb = false;
};

using KevaruPreferences = KevaruPreferences1_0_1;

// By name; a name matching none (the empty one included) reads FilterNone.
QJsonValue toQJsonValue(KevaruPreferences1_0_1::StationFilter value);
void fromQJsonVal(const QJsonValue& json, KevaruPreferences1_0_1::StationFilter& value);

Q_DECLARE_METATYPE(KevaruPreferences1_0_1)
