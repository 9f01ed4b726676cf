#pragma once

#include "Common/structs/MetCalibration_2_0_1.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Projects/Kevaru/MetCalPointOld.h"
#include "Projects/Kevaru/MetTempCorOld.h"

#include <QJsonObject>

// The calibration of one input in the legacy layout: a raw gain and offset,
// an 8 x 16 grid of level corrections and two temperature tables.
class MetChanCalibrationOld : public I_Jsonable
{
public:
    static constexpr int gridRows = 8;
    static constexpr int gridColumns = 16;
    static constexpr int tempPoints = 16;
    using GridRow = JArray<MetCalPointOld, gridColumns>;

    MetChanCalibrationOld() = default;
    explicit MetChanCalibrationOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // index is the channel's position: 0-2 voltages, 3-5 currents, 6-8
    // probes, 9 admittance. The grid is taken unchecked.
    MetCalibration_2_0_1::MetChanCalibration toMetChanCalibrationNew(qint32 index) const;
    // The legacy rule for a usable grid.
    bool isPwlValid() const;

    bool operator==(const MetChanCalibrationOld& other) const;
    bool operator!=(const MetChanCalibrationOld& other) const { return !(*this == other); }

    qint32 chanEna = 0;
    qint32 offsetCorr = 0;
    quint32 gainCorr = 2000000000;
    double phaseCorr = 0;
    double engCallFactor = 1;
    qint32 usePiecewise = 0;
    JArray<GridRow, gridRows> calPts;
    JArray<MetTempCorOld, tempPoints> mbTempPts;
    JArray<MetTempCorOld, tempPoints> ctTempPts;
};
