#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVector>

// Calibration of a waveform generator, one entry per output channel; kept by
// the generator engines as their JSON calibration file.
class WfgCalibration_1_0_0 : public I_Jsonable
{
public:
    static constexpr quint8 sMajor = 1;
    static constexpr quint8 sMinor = 0;
    static constexpr quint8 sBuild = 0;
    static constexpr char sPatch = 'r';

    class WfgChanCalibration : public I_Jsonable
    {
    public:
        enum WfgChannelTypes : quint32 {
            WfgEmptyChannel = 0,
            WfgVoltageChannel = 1,
            WfgCurrentChannel = 2,
            WfgParallelCurrentChannel = 3,
        };
        // A parallel-current channel drives a current as well.
        static bool isCurrent(WfgChannelTypes type)
        {
            return type == WfgCurrentChannel || type == WfgParallelCurrentChannel;
        }

        WfgChanCalibration() = default;
        explicit WfgChanCalibration(const QJsonValue& json);

        QJsonObject toJsonObj() const;
        QJsonValue toJsonVal() const override { return toJsonObj(); }

        ErrorCodeString isValid() const;

        bool operator==(const WfgChanCalibration& other) const;
        bool operator!=(const WfgChanCalibration& other) const { return !(*this == other); }

        WfgChannelTypes type = WfgEmptyChannel;
        // Target value (V or A) to generator amplitude units.
        double engUnits = 1.0;
        // Degrees added to the channel's phase before synthesis.
        double phaseCorrection = 0.0;
        // Position in chan of the current channel that a parallel-current channel works with.
        qint32 priCurrentChan = 0;
    };

    WfgCalibration_1_0_0() = default;
    explicit WfgCalibration_1_0_0(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    ErrorCodeString isValid() const;

    bool operator==(const WfgCalibration_1_0_0& other) const;
    bool operator!=(const WfgCalibration_1_0_0& other) const { return !(*this == other); }

    Version rev{sMajor, sMinor, sBuild, sPatch};
    QString board;
    QString model;
    QString serial;
    QVector<WfgChanCalibration> chan; // position = generator channel
    QDateTime calDateTime;
    bool calibrated = false;
};

using WfgCalibration = WfgCalibration_1_0_0;

// Channel types travel as their integer value, unchecked; isValid judges them.
QJsonValue toQJsonValue(WfgCalibration_1_0_0::WfgChanCalibration::WfgChannelTypes value);
void fromQJsonVal(const QJsonValue& json, WfgCalibration_1_0_0::WfgChanCalibration::WfgChannelTypes& value);

Q_DECLARE_METATYPE(WfgCalibration_1_0_0)
