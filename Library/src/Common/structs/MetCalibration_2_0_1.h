/*
 * Holds a calibration in the 2.0.1r layout between its JSON form and its conversion to the current
 * one. Each channel turns an ADC code into engineering units as (code + offsetCorr) *
 * engCallFactor and carries a correction grid and two temperature lists. The fields are public and
 * nothing is checked on assignment, so isValid must be called before the values are relied on.
 */
#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVector>

// Previous layout of the metrology calibration, revision 2.0.1r. Kept only to
// read older files and messages (upgrading 2.0.0r on the way) and to convert
// them to MetCalibration_3_0_0.
class MetCalibration_2_0_1 : public I_Jsonable
{
public:
    static constexpr quint8 sMajor = 2;
    static constexpr quint8 sMinor = 0;
    static constexpr quint8 sBuild = 1;
    static constexpr char sPatch = 'r';
    static Version layoutRev() { return Version(sMajor, sMinor, sBuild, sPatch); }

    // These numbers are the stored form of the type, and conversion casts them straight to the
    // enum of the 3.0.0r layout. Renumbering them would misread existing files and mismatch the
    // two enums.
    enum ChannelType : quint32 {
        MetUnknownChannel = 0,
        MetVoltageChannel = 1,
        MetCurrentChannel = 2,
        MetProbeChannel = 3,
        MetAdmittanceChannel = 4,
    };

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
        double rmsCorr = 1.0;
        double phaseCorr = 0;
    };

    // temp is in degrees Celsius: the check of a list starts at -273.15. Points must be kept in
    // order of temperature, though equal neighbours are allowed.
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
        double rmsCorr = 1.0;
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
        // _chanIndex and calPtsChan take no part.
        bool operator==(const MetChanCalibration& other) const;
        bool operator!=(const MetChanCalibration& other) const { return !(*this == other); }

        ChannelType chanType = MetUnknownChannel;
        qint32 _chanIndex = 0;
        // Applied after offsetCorr. It becomes engCoef[1] on conversion, where exactly 1.0 counts
        // as not calibrated.
        double engCallFactor = 1.0;
        double phaseCorr = 0;
        // Counted in ADC codes, not engineering units, because it is added before the gain is
        // applied.
        double offsetCorr = 0;
        qint32 calPtsChan = 0;
        // The outer index selects the rmsX row and the inner one the rmsY column. Rows must have
        // equal length and repeat the same rmsY values.
        QVector<QVector<MetCalPoint>> calPts;
        QVector<MetTempCor> adcTempPts;
        QVector<MetTempCor> ctTempPts;
        double seriesResistance = 0;
    };

    MetCalibration_2_0_1() = default;
    explicit MetCalibration_2_0_1(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    ErrorCodeString isValid() const;

    bool operator==(const MetCalibration_2_0_1& other) const;
    bool operator!=(const MetCalibration_2_0_1& other) const { return !(*this == other); }

    Version rev = layoutRev();
    QDateTime calDate;
    QString technician;
    QString model;
    QString serialNo;
    QString standardModel;
    QString standardSerialNo;
    QVector<MetChanCalibration> chan;
    double calibratedFrequency = 60.0;
    bool calibratedWithMeteringPhasors = true;

private:
    // Flips signs without looking at rev, so the caller must have found 2.0.0r first. A second
    // call would undo the sign changes of the first.
    void upgradeFrom_2_0_0();
};

// The channel type of this layout travels as a JSON integer.
QJsonValue toQJsonValue(MetCalibration_2_0_1::ChannelType value);
void fromQJsonVal(const QJsonValue& json, MetCalibration_2_0_1::ChannelType& value);
