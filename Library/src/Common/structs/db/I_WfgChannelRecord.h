#pragma once

#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/SynthWaveform.h"
#include "Common/structs/db/WChanSetup.h"
#include "Common/structs/db/WChanSetup_const.h"

class Service;

// What a waveform-generator setup and target share: six output channels
// (0 Va, 1 Vb, 2 Vc, 3 Ia, 4 Ib, 5 Ic), each an rms amplitude, a phase in
// degrees relative to Va and a wave shape, and one frequency. An amplitude of
// 0 means the channel is off; phases are kept as given, in no fixed range.
// Rows keep each waveform by its name only.
class I_WfgChannelRecord : public I_DbRecord
{
public:
    static constexpr int channelCount = 6;
    // Channels from this one on are currents.
    static constexpr int firstCurrent = 3;

    I_WfgChannelRecord() = default;
    explicit I_WfgChannelRecord(const QJsonValue& json);
    explicit I_WfgChannelRecord(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;

    // Channels 0 to 5; see WChanSetup for the parts a channel does not hold.
    WChanSetup chan(int32_t index);
    WChanSetup_const chan(int32_t index) const;

    void clearVoltages();
    void clearCurrents();
    // All six amplitudes exactly 0.
    bool isEmpty() const;

    // "VA" ... "IC".
    static QString channelName(int index);

    bool operator==(const I_WfgChannelRecord& other) const;
    bool operator!=(const I_WfgChannelRecord& other) const { return !(*this == other); }

    double rmsVa = 0;
    SynthWaveform waveformVa;
    double rmsVb = 0;
    double phaseVb = 0;
    SynthWaveform waveformVb;
    double rmsVc = 0;
    double phaseVc = 0;
    SynthWaveform waveformVc;
    double rmsIa = 0;
    double phaseIa = 0;
    SynthWaveform waveformIa;
    double rmsIb = 0;
    double phaseIb = 0;
    SynthWaveform waveformIb;
    double rmsIc = 0;
    double phaseIc = 0;
    SynthWaveform waveformIc;
    double frequency = 60;

protected:
    I_WfgChannelRecord(const I_WfgChannelRecord&) = default;
    I_WfgChannelRecord& operator=(const I_WfgChannelRecord&) = default;

    // The amplitudes and phases of the service's table, Vb and Vc only when asked.
    void takeServiceChannels(const Service& service, bool withVbAndVc);
    // The channels and frequency of another record; the base fields stay.
    void copyChannels(const I_WfgChannelRecord& other);
    // Fails when the channel has an amplitude where the service has none.
    ErrorCodeString channelAvailableIn(int index, const Service& service) const;
    void clearChannels(int first, int last);
};
