#pragma once

#include "Common/structs/db/I_WfgChannelRecord.h"

#include <QMetaType>

class Service;
class WfgTarget;

// One operating point of the waveform generator. A test setup embeds one, and
// stores it as a row of its own for the load point "ADV"; for the other load
// points the cores build it from the meter and its service.
class WfgSetup : public I_WfgChannelRecord
{
public:
    WfgSetup() = default;
    explicit WfgSetup(const QJsonValue& json) : I_WfgChannelRecord(json) {}
    explicit WfgSetup(const KeyValues& row) : I_WfgChannelRecord(row) {}
    // The service's nominal channels; currents stay in units of test current
    // (-1), and a series-parallel service leaves Vb and Vc off.
    explicit WfgSetup(const Service& service);
    // The channels of a load point ("FL", "PFL", ...) for a meter of that form,
    // rated voltage and test current on the service; the default setup when the
    // form cannot run the service.
    WfgSetup(int32_t meterForm, double meterVoltage, double meterTA, const QString& loadType,
             const Service& service);
    // The target's channels and frequency under new-record base fields.
    explicit WfgSetup(const WfgTarget& target);

    ErrorCodeString isValid(bool checkRecordKey) const override;
    // Which channels the service has, and the rules of series-parallel units.
    ErrorCodeString isValid(bool checkRecordKey, const Service& service) const;
    QString getTableName() const override { return QStringLiteral("WfgSetup"); }

    WfgSetup clearedVoltages() const;
    WfgSetup clearedCurrents() const;

    // The service's nominal channels with the power-factor phase shift.
    static WfgSetup PF(const Service& service);

    bool operator==(const WfgSetup& other) const { return I_WfgChannelRecord::operator==(other); }
    bool operator!=(const WfgSetup& other) const { return !(*this == other); }

private:
    void setRatedVoltages(int32_t meterForm, double meterVoltage, const Service& service);
    void applyLoadType(const QString& loadType, const Service& service);
    ErrorCodeString seriesParallelRules(int index) const;
    ErrorCodeString waveformKindRule(int index) const;
};

Q_DECLARE_METATYPE(WfgSetup)
