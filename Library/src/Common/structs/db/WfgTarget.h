#pragma once

#include "Common/structs/db/I_WfgChannelRecord.h"

#include <QMetaType>

class Service;
class WfgSetup;

using WChanTarget = WChanSetup;
using WChanTarget_const = WChanSetup_const;

// The generator operating point a meter test ran with, kept with its result
// as a row of its own. Unlike a setup it judges only which channels a service
// has: no series-parallel or waveform rules.
class WfgTarget : public I_WfgChannelRecord
{
public:
    WfgTarget() = default;
    explicit WfgTarget(const QJsonValue& json) : I_WfgChannelRecord(json) {}
    explicit WfgTarget(const KeyValues& row) : I_WfgChannelRecord(row) {}
    // Every channel of the service's table, Vb and Vc of series-parallel
    // services included; currents stay in units of test current (-1).
    explicit WfgTarget(const Service& service);
    // The setup's channels and frequency under new-record base fields.
    explicit WfgTarget(const WfgSetup& setup);

    // The base check only; the waveforms are not looked at.
    ErrorCodeString isValid(bool checkRecordKey) const override { return I_DbRecord::isValid(checkRecordKey); }
    ErrorCodeString isValid(bool checkRecordKey, const Service& service) const;
    QString getTableName() const override { return QStringLiteral("WfgTarget"); }

    WfgTarget clearedVoltages() const;
    WfgTarget clearedCurrents() const;

    bool operator==(const WfgTarget& other) const { return I_WfgChannelRecord::operator==(other); }
    bool operator!=(const WfgTarget& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(WfgTarget)
