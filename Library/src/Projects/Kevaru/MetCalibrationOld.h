#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Projects/Kevaru/MetAcquireStructOld.h"
#include "Projects/Kevaru/MetChanCalibrationOld.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// A whole metrology calibration file of the legacy layout. Read once at
// start-up when such a file is found and converted into the current record;
// nothing else uses it.
class MetCalibrationOld : public I_Jsonable
{
public:
    static constexpr int numChannels = 10;

    MetCalibrationOld() = default;
    explicit MetCalibrationOld(const QJsonValue& jsonVal);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Through the 2.0.1 layout and its own conversion: a record that fails
    // the 2.0.1 checks gives the default current record.
    MetCalibration_3_0_0 toMetCalibrationNew() const;

    bool operator==(const MetCalibrationOld& other) const;
    bool operator!=(const MetCalibrationOld& other) const { return !(*this == other); }

    JArray<MetChanCalibrationOld, numChannels> chan;
    MetAcquireStructOld acqStruc;
    QDateTime calDate;
    QString model;
    QString serialNo;
    double pulseTC = 0.02;
    double pulseConstant = 0.00001;
};
