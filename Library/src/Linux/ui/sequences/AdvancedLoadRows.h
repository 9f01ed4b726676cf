#pragma once

#include "Common/structs/db/SynthWaveform.h"
#include "Common/structs/db/WfgSetup.h"

#include <QVector>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QObject;
class QStringList;
class Service;
struct TestSetupFields;

// The rows of the user-defined load ("ADV") on a test setup form: for each
// current phase of the service its rms (or a multiple of the test amps,
// "@k TA", a negative rms when stored), its phase angle and the waveform it
// plays (the first entry is the plain sine). A phase the service has no
// current on has no row and no channel in the load.
class AdvancedLoadRows
{
public:
    using WaveformOf = std::function<SynthWaveform(const QString& name)>;

    explicit AdvancedLoadRows(TestSetupFields& form);

    // Ticking a phase's TA box starts it at @1 TA, unticking at 2.5 A.
    void connectTestAmps(QObject* context);
    // Shows the rows of the service's current phases at its own values,
    // each offering the waveforms after the plain sine.
    void showServicePhases(const Service& service, const QStringList& waveforms);
    // The service's own currents (2.5 times its rms, or its test amps),
    // angles and plain sines.
    void showServiceLoad(const Service& service);
    // A stored load on the rows of the service's phases.
    void show(const WfgSetup& load, const Service& service);
    // The load of the rows; waveformOf gives the waveform of a chosen name.
    WfgSetup read(const Service& service, const WaveformOf& waveformOf) const;

    static bool hasCurrent(const Service& service, int phase);
    // The channels, waveforms and frequency alike, whatever record identity either has.
    static bool sameLoad(WfgSetup built, const WfgSetup& stored);
    static constexpr int phaseCount = 3;

private:
    void showCurrent(int phase, double rms);
    void startCurrent(int phase, bool testAmps);

    QVector<QDoubleSpinBox*> spnIrms;
    QVector<QDoubleSpinBox*> spnIph;
    QVector<QComboBox*> cmbHarm;
    QVector<QCheckBox*> chkUseTa;
};
