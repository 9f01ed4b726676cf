#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>

// The active compensation board's figures for one analogue channel, as the
// board computes them; the console shows and forwards them unscaled. On the
// wire six little-endian 32-bit floats in this order.
class AdcResults : public I_Jsonable
{
public:
    static constexpr int wireSize = 24;

    AdcResults() = default;
    // Zeros, then each key present that is a number.
    explicit AdcResults(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The wireSize bytes at offset of a body whose length the caller checked.
    static AdcResults readAt(const QByteArray& bytes, int offset);
    void writeAt(QByteArray& bytes, int offset) const;

    bool operator==(const AdcResults& other) const;
    bool operator!=(const AdcResults& other) const { return !(*this == other); }

    float dc = 0;
    float acRms = 0;
    float rmsFund = 0;
    float phase = 0;
    float acRmsHighFreq = 0;
    float thd = 0;
};

Q_DECLARE_METATYPE(AdcResults)
