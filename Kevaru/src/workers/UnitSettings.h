#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/Version.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Linux/workers/I_TestBench.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

// The field tester's settings and the calibrations its engines report: a
// configuration or preferences checked, stamped with who and when and
// written to their file only when they differ from the current ones; the
// calibrations' verdicts; and the fixed configuration the unit reports of
// itself, made again whenever what it shows may have changed. Lives on the
// core's thread; the records it hands out by reference outlive their readers.
class UnitSettings : public QObject
{
    Q_OBJECT

public:
    // The fixed configuration for a metrology calibration (the boards' and
    // the database's revisions are the unit's).
    using FixedConfigOf = std::function<KevaruFixedConfig(const MetCalibration_3_0_0&)>;

    UnitSettings(const KevaruConfig_2_0_0& config, const KevaruPreferences1_0_1& prefs, FixedConfigOf fixedConfigOf,
                 QObject* parent = nullptr);

    const KevaruConfig_2_0_0& config() const { return configRecord; }
    const KevaruPreferences1_0_1& prefs() const { return prefsRecord; }
    const KevaruFixedConfig& fixed() const { return fixedRecord; }
    // The calibrations as the calibration modes edit them before storing.
    MetCalibration_3_0_0& metCalibration() { return metCal; }
    WfgCalibration_1_0_0& wfgCalibration() { return wfgCal; }
    const MetCalibration_3_0_0& metCalibration() const { return metCal; }
    const WfgCalibration_1_0_0& wfgCalibration() const { return wfgCal; }
    const ErrorCodeString& metVerdict() const { return metCalError; }
    const ErrorCodeString& wfgVerdict() const { return wfgCalError; }
    // What a sequence takes of the preferences, and the unit it runs on.
    I_TestBench::SequenceSettings sequenceSettings() const;
    SequencePlan::Device device() const;

    ErrorCodeString applyConfiguration(const KevaruConfig_2_0_0& next, const QDateTime& now);
    ErrorCodeString applyPreferences(const KevaruPreferences1_0_1& next, const QDateTime& now);
    // The metrology engine's calibration; one that fails its verdict leaves
    // the fixed configuration as it was.
    void takeMetCalibration(const MetCalibration_3_0_0& cal);
    void takeWfgCalibration(const WfgCalibration_1_0_0& cal);

    static ErrorCodeString takeConfig(KevaruConfig_2_0_0& next, const KevaruConfig_2_0_0& current,
                                      const QString& userName, const QDateTime& now);
    static ErrorCodeString takePrefs(KevaruPreferences1_0_1& next, const KevaruPreferences1_0_1& current,
                                     const QDateTime& now);
    static KevaruFixedConfig fixedConfig(const Version& mbFpgaRev, const Version& ctFpgaRev,
                                         const Version& dbSchemaRev, const MetCalibration_3_0_0& metCal);

signals:
    void configChanged(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig);
    void prefsChanged(const KevaruPreferences1_0_1& prefs);
    // The configuration's default line frequency changed.
    void lineFrequencyChanged();

private:
    void refreshFixedConfig();

    FixedConfigOf fixedConfigOf;
    KevaruConfig_2_0_0 configRecord;
    KevaruPreferences1_0_1 prefsRecord;
    KevaruFixedConfig fixedRecord;
    MetCalibration_3_0_0 metCal;
    WfgCalibration_1_0_0 wfgCal;
    ErrorCodeString metCalError;
    ErrorCodeString wfgCalError;
};
