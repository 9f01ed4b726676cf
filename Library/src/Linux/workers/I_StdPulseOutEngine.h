#pragma once

#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/StdPulseParams.h"

#include <QPointer>

class I_MetrologyEngine;

// The standard-pulse output: a pulse train whose rate follows one quantity
// the instrument measures, one pulse per pulseConstant of it (a negative
// constant asks for |pulseConstant| pulses a second). Each frequency-domain
// result becomes the number of pulses due in its span, which the program's
// subclass hands to its pulse generator. The output stays off until a valid
// metrology calibration has arrived. Runs in its own thread.
class I_StdPulseOutEngine : public ThreadedWorker
{
    Q_OBJECT

public:
    static constexpr double cyclesPerFd = 4; // fundamental cycles in one result
    static I_StdPulseOutEngine* getInstance();
    ~I_StdPulseOutEngine() override;

    // The pulses one result asks for, by the parameters' metric and phase;
    // a metric counting one sign only counts the other as 0.
    static double pulsesFor(const StdPulseParams& params, const MetFdResults& results, double fundamentalFrequency);

    // The metrology engine's calibrations and acquisitions, queued to this
    // engine's slots; its frequency-domain results only while the output is
    // on: one that is off costs neither thread a copy or a wakeup 15 times a
    // second. Called once, from any thread.
    void takeResultsFrom(I_MetrologyEngine* met);

public slots:
    ErrorCodeString setStdOutPulse(const StdPulseParams& nParam, const eLambda& retLambda);
    void newMetCal(const MetCalibration& nCal);
    void newAcquire(const MetAcquire& nAcquire);
    void newFdMeasurement(const MetFdResults& results);

protected:
    I_StdPulseOutEngine();

    void _initialize() override;
    virtual void _setStdOutPulseEnabled(bool enabled) = 0;
    virtual void _setStdOutPulseRate(double numPulses, double fundamentalFrequency) = 0;

    void restartPulseOut();
    bool isOutputOn() const { return metCalibrated && pulseOutParams.pulseConstant != 0; }

    StdPulseParams pulseOutParams;
    double fundamentalFrequency = 60.0;
    bool metCalibrated = false;

private:
    void linkResults();

    static I_StdPulseOutEngine* singleton;
    QPointer<I_MetrologyEngine> results;
    QMetaObject::Connection fdLink;
};
