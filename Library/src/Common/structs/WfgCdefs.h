/*
 * Carries the six waveforms as one JSON object with the single key "chan"; conversion and
 * comparison are left to the fixed-size array and the channels in it.
 */
#pragma once

#include "Common/structs/WfgChannelData.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>

// Waveform definitions of the six generator channels.
class WfgCdefs : public I_Jsonable
{
public:
    WfgCdefs() = default;
    explicit WfgCdefs(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const WfgCdefs& other) const { return chan == other.chan; }
    bool operator!=(const WfgCdefs& other) const { return !(*this == other); }

    JArray<WfgChannelData, 6> chan;
};
