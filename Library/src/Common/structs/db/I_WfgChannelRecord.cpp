#include "I_WfgChannelRecord.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/staticStructs/Service.h"

namespace {
using R = I_WfgChannelRecord;
constexpr auto channelFields = std::make_tuple(
    recordField("rmsVa", &R::rmsVa), recordField("waveformVa", &R::waveformVa),
    recordField("rmsVb", &R::rmsVb), recordField("phaseVb", &R::phaseVb), recordField("waveformVb", &R::waveformVb),
    recordField("rmsVc", &R::rmsVc), recordField("phaseVc", &R::phaseVc), recordField("waveformVc", &R::waveformVc),
    recordField("rmsIa", &R::rmsIa), recordField("phaseIa", &R::phaseIa), recordField("waveformIa", &R::waveformIa),
    recordField("rmsIb", &R::rmsIb), recordField("phaseIb", &R::phaseIb), recordField("waveformIb", &R::waveformIb),
    recordField("rmsIc", &R::rmsIc), recordField("phaseIc", &R::phaseIc), recordField("waveformIc", &R::waveformIc),
    recordField("frequency", &R::frequency));

const char* const channelNames[] = {"VA", "VB", "VC", "IA", "IB", "IC"};
}

I_WfgChannelRecord::I_WfgChannelRecord(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, channelFields);
}

I_WfgChannelRecord::I_WfgChannelRecord(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, channelFields);
}

QJsonObject I_WfgChannelRecord::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, channelFields);
    return object;
}

KeyValues I_WfgChannelRecord::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, channelFields);
    return row;
}

WChanSetup I_WfgChannelRecord::chan(int32_t index)
{
    switch (index) {
    case 0:
        return WChanSetup(rmsVa, waveformVa);
    case 1:
        return WChanSetup(rmsVb, phaseVb, waveformVb);
    case 2:
        return WChanSetup(rmsVc, phaseVc, waveformVc);
    case 3:
        return WChanSetup(rmsIa, phaseIa, waveformIa);
    case 4:
        return WChanSetup(rmsIb, phaseIb, waveformIb);
    case 5:
        return WChanSetup(rmsIc, phaseIc, waveformIc);
    default:
        return WChanSetup();
    }
}

WChanSetup_const I_WfgChannelRecord::chan(int32_t index) const
{
    switch (index) {
    case 0:
        return WChanSetup_const(rmsVa, waveformVa);
    case 1:
        return WChanSetup_const(rmsVb, phaseVb, waveformVb);
    case 2:
        return WChanSetup_const(rmsVc, phaseVc, waveformVc);
    case 3:
        return WChanSetup_const(rmsIa, phaseIa, waveformIa);
    case 4:
        return WChanSetup_const(rmsIb, phaseIb, waveformIb);
    case 5:
        return WChanSetup_const(rmsIc, phaseIc, waveformIc);
    default:
        return WChanSetup_const();
    }
}

void I_WfgChannelRecord::clearChannels(int first, int last)
{
    for (int i = first; i <= last; ++i)
        chan(i).clear();
}

void I_WfgChannelRecord::clearVoltages()
{
    clearChannels(0, firstCurrent - 1);
}

void I_WfgChannelRecord::clearCurrents()
{
    clearChannels(firstCurrent, channelCount - 1);
}

bool I_WfgChannelRecord::isEmpty() const
{
    for (int i = 0; i < channelCount; ++i) {
        if (chan(i).rms != 0)
            return false;
    }
    return true;
}

QString I_WfgChannelRecord::channelName(int index)
{
    return index >= 0 && index < channelCount ? QLatin1String(channelNames[index]) : QString();
}

bool I_WfgChannelRecord::operator==(const I_WfgChannelRecord& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, channelFields);
}

void I_WfgChannelRecord::takeServiceChannels(const Service& service, bool withVbAndVc)
{
    rmsVa = service.chan(0).rms();
    for (int i = withVbAndVc ? 1 : firstCurrent; i < channelCount; ++i) {
        WChanSetup channel = chan(i);
        channel.rms = service.chan(i).rms();
        channel.phase = service.chan(i).phase();
    }
}

void I_WfgChannelRecord::copyChannels(const I_WfgChannelRecord& other)
{
    RecordFields::copy(*this, other, channelFields);
}

ErrorCodeString I_WfgChannelRecord::channelAvailableIn(int index, const Service& service) const
{
    if (chan(index).rms != 0 && service.chan(index).rms() == 0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Channel %1 is not available in this service").arg(index));
    return ErrorCodeString();
}
