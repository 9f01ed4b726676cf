/*
 * Defines the calibration record that the rest of the metrology code uses under the name
 * MetCalibration, with conversions from JSON and from the 2.0.1r layout. Channels refer to each
 * other by position in chan, both for the companion of a correction grid and for the neutral
 * currents, so reordering that list means updating those indices. Construction and assignment
 * check nothing; isValid tests the revision, the channels and these cross references.
 */
#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/EnumNameMap.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <functional>

// A forward declaration is enough because the older layout appears here only as a reference
// parameter. Sources that build or inspect an older record include its header themselves.
class MetCalibration_2_0_1;

// Calibration of the metrology front end, layout 3.0.0r: per ADC channel the
// code-to-engineering-units polynomial, phase correction, correction grid,
// temperature corrections and series resistances.
class MetCalibration_3_0_0 : public I_Jsonable
{
public:
    static constexpr quint8 sMajor = 3;
    static constexpr quint8 sMinor = 0;
    static constexpr quint8 sBuild = 0;
    static constexpr char sPatch = 'r';
    static Version layoutRev() { return Version(sMajor, sMinor, sBuild, sPatch); }

    // The numbers must stay equal to those of the older layout, whose values are cast to this
    // enum. A new type also needs a name in MetCal_3_0_0_chanTypeMap and a higher upper bound in
    // the channel's isValid.
    enum ChannelType : quint32 {
        MetUnknownChannel = 0,
        MetVoltageChannel = 1,
        MetCurrentChannel = 2,
        MetProbeChannel = 3,
        MetAdmittanceChannel = 4,
    };

    // One point of the correction grid: row rmsX (this channel), column rmsY
    // (the companion channel calPtsChan).
    class MetCalPoint : public I_Jsonable
    {
    public:
        MetCalPoint() = default;
        explicit MetCalPoint(const QJsonValue& json);
        QJsonObject toJsonObj() const;
        QJsonValue toJsonVal() const override { return toJsonObj(); }
        bool operator==(const MetCalPoint& other) const;
        bool operator!=(const MetCalPoint& other) const { return !(*this == other); }

        double rmsX = 0;
        double rmsY = 0;
        double amplCorr = 1.0;
        double phaseCorr = 0;
    };

    // One correction at a temperature in degrees Celsius. Used for both the ADC board and the CT,
    // whose lists are checked separately.
    class MetTempCor : public I_Jsonable
    {
    public:
        MetTempCor() = default;
        explicit MetTempCor(const QJsonValue& json);
        QJsonObject toJsonObj() const;
        QJsonValue toJsonVal() const override { return toJsonObj(); }
        bool operator==(const MetTempCor& other) const;
        bool operator!=(const MetTempCor& other) const { return !(*this == other); }

        double temp = 0;
        double amplCorr = 1.0;
        double phaseCorr = 0;
    };

    class MetChanCalibration : public I_Jsonable
    {
    public:
        MetChanCalibration() = default;
        explicit MetChanCalibration(const QJsonValue& json);
        QJsonObject toJsonObj() const;
        QJsonValue toJsonVal() const override { return toJsonObj(); }
        ErrorCodeString isValid() const;
        // _chanIndex takes no part: the engine renumbers channels at will.
        bool operator==(const MetChanCalibration& other) const;
        bool operator!=(const MetChanCalibration& other) const { return !(*this == other); }

        ChannelType chanType = MetUnknownChannel;
        qint32 _chanIndex = 0;
        // Index 0 is the offset in engineering units and index 1 the gain per ADC code. The
        // default {0, 1} passes a code through unchanged and leaves the channel counted as not
        // calibrated.
        JArray<double, 2> engCoef = JArray<double, 2>(std::array<double, 2>{0.0, 1.0});
        double phaseCorr = 0;
        // Position in chan of the channel that supplies the rmsY axis of pwlPts. It must be a
        // valid index even while the grid is empty.
        qint32 calPtsChan = 0;
        // Indexed as [rmsX row][rmsY column], with both axes strictly ascending.
        QVector<QVector<MetCalPoint>> pwlPts;
        QVector<MetTempCor> adcTempPts;
        QVector<MetTempCor> ctTempPts;
        double seriesResistanceLine = 0;
        double seriesResistanceNeutral = 0;
    };

    MetCalibration_3_0_0() = default;
    explicit MetCalibration_3_0_0(const QJsonValue& json);
    explicit MetCalibration_3_0_0(const MetCalibration_2_0_1& older);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    ErrorCodeString isValid() const;
    bool isFullyCalibrated() const;

    bool operator==(const MetCalibration_3_0_0& other) const;
    bool operator!=(const MetCalibration_3_0_0& other) const { return !(*this == other); }

    // A new record starts with the current revision; conversion of an unusable older record
    // replaces it to make isValid fail.
    Version rev = layoutRev();
    QDateTime calDate;
    QString technician;
    QString model;
    QString serialNo;
    QString standardModel;
    QString standardSerialNo;
    QVector<MetChanCalibration> chan;
    // Positions in chan, each of which must be a channel of type MetCurrentChannel.
    QVector<qint32> neutralCurrentChans;
    double calibratedFrequency = 60.0;
    bool meteringPhasors = true;
};

extern const EnumNameMap<MetCalibration_3_0_0::ChannelType> MetCal_3_0_0_chanTypeMap;

// By name; an unknown value writes "unknown", an unknown name reads as
// MetUnknownChannel and a value that is not a string is not taken.
QJsonValue toQJsonValue(MetCalibration_3_0_0::ChannelType value);
void fromQJsonVal(const QJsonValue& json, MetCalibration_3_0_0::ChannelType& value);

using MetCalibration = MetCalibration_3_0_0;
using MetCalLambda = std::function<void(MetCalibration_3_0_0)>;

// Registration with Qt's meta-type system lets the record travel in a QVariant. It relies on the
// public default constructor and on the record being copyable.
Q_DECLARE_METATYPE(MetCalibration_3_0_0)
Q_DECLARE_METATYPE(MetCalLambda)
