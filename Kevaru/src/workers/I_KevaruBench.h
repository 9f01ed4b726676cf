#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/workers/I_TestBench.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <QVector>

#include <functional>

// The field tester's bench: its published status, its CT board (relays,
// burden network, admittance path), the metrology it reads into a meter
// test's result, and the calibrations its calibration modes write.
class I_KevaruBench : public I_TestBench
{
public:
    using Answer = eLambda;

    virtual KevaruStatus& unitStatus() = 0;
    virtual const KevaruPreferences1_0_1& preferences() const = 0;
    virtual const KevaruConfig_2_0_0& configuration() const = 0;

    // The CT board's relays.
    virtual void relaysToCustomer() = 0;
    virtual void relaysToFullDrive() = 0;
    // Every phase driven from the generator, the burden relay open.
    virtual void relaysToDrive() = 0;
    virtual void relaysToTransition(qint32 phase, bool burdenRelay) = 0;
    virtual void relaysToBurden(qint32 phase, bool burdenRelay) = 0;
    // A phase driven where the target has current, else on customer load.
    virtual void relaysPerPhase(const WfgTarget& target) = 0;
    virtual bool relaysInCustomerState() const = 0;
    // One phase's relays alone, whatever the others do.
    virtual void setPhaseRelays(quint8 phase, quint8 relayState) = 0;
    virtual void setAdmittanceEnabled(bool enabled) = 0;

    // The burden network.
    virtual void rampToBurden(double ohms) = 0;
    virtual void rampToRdac(quint8 code) = 0;
    virtual bool burdenRamping() const = 0;
    virtual void setBurdenEnabled(bool enabled) = 0;
    virtual void setRdac(quint8 code) = 0;
    virtual QVector<quint8> rdacList() const = 0;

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
