#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/workers/I_TestBench.h"
#include "workers/I_CtBoard.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <QVector>

#include <functional>

// The field tester's bench: its published status and settings, its CT
// board, the waveforms and acquisitions for the station's meter, and the
// calibrations its calibration modes write.
class I_KevaruBench : public I_TestBench
{
public:
    using Answer = eLambda;

    virtual KevaruStatus& unitStatus() = 0;
    virtual const KevaruPreferences1_0_1& preferences() const = 0;
    virtual const KevaruConfig_2_0_0& configuration() const = 0;

    virtual I_CtBoard& ctBoard() = 0;

    // Acquisition and the generator's waveforms for the station's meter.
    virtual void startAdmittanceAcquire(qint32 phase, qint32 seconds) = 0;
    virtual WfgTarget admittanceTestTone() const = 0;
    virtual void resetConverters() = 0;
    virtual Service stationService() const = 0;
    virtual void prepareWfgSetup(const QString& name, WfgSetup& setup, const Service& service) const = 0;
    virtual ErrorCodeString checkWfgSetup(const QString& name, const WfgSetup& setup) const = 0;
    virtual double totalPower(const WfgSetup& setup, TestSetup::MeasureType measureType) const = 0;
    virtual double secondsPerPulse(const WfgTarget& target, TestSetup::MeasureType measureType) const = 0;

    // Calibrations: the verdicts and the unit's copies that a mode edits
    // and then hands to its engine to store.
    virtual const QVector<ErrorCodeString>& initializationErrors() const = 0;
    virtual const ErrorCodeString& metCalibrationVerdict() const = 0;
    virtual const ErrorCodeString& wfgCalibrationVerdict() const = 0;
    virtual MetCalibration_3_0_0& metCalibrationToEdit() = 0;
    virtual WfgCalibration_1_0_0& wfgCalibrationToEdit() = 0;
    virtual WfgCalibration_1_0_0 emptyWfgCalibration() const = 0;
    virtual quint32 generatorDatapointMask() const = 0;
    virtual void storeMetCalibration(const MetCalibration_3_0_0& cal, const Answer& answer) = 0;
    virtual void storeWfgCalibration(const WfgCalibration_1_0_0& cal, const Answer& answer) = 0;
    // No station: a calibration runs on none.
    virtual void clearStation() = 0;
};
