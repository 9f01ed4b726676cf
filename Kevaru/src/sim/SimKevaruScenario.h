#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimScenarioBase.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>

// What the simulated field tester finds around it: the service at its
// inputs (voltages, the CT secondaries of the customer's load, the primaries
// the CTs carry), the clamp-on probes on its ports, the meter under test and
// the unit's own sensors, and the faults of its simulated devices
// (SimKevaruFaults). Read from the JSON file given with --scenario; every key
// is optional, an absent one keeps the default below (a 4-Wire Wye
// service at 120 V and 60 Hz, 2.5 A per phase through 200:5 CTs, three
// calibrated "R57-1946" probes, a meter of Kt 1.8 Wh registering +0.20 %,
// current amplifiers as the default generator calibration expects them).
class SimKevaruScenario : public SimScenarioBase
{
public:
    struct Phasor
    {
        double rms = 0;
        double degrees = 0;
    };

    struct Ct
    {
        double primary = 200;
        double secondary = 5;
        double ratioErrorPercent = 0; // the secondary reads this much high
        double phaseErrorDegrees = 0; // the secondary leads by this much
        // Both errors grow with the burden in the secondary loop.
        double ratioErrorPercentPerOhm = 0;
        double phaseErrorDegreesPerOhm = 0;
        // The loop's admittance at the 1575 Hz tone; a bypassed CT's is high.
        double admittanceMilliSiemens = 50;
        bool bypassed = false;
        static constexpr double bypassedMilliSiemens = 5000;
        double loopMilliSiemens() const { return bypassed ? bypassedMilliSiemens : admittanceMilliSiemens; }
    };

    struct Probe
    {
        bool present = true;
        QString model = QStringLiteral("R57-1946");
        QString serial;
        bool calibrated = true;
        double conversionFactor = 1000; // primary amperes per unit at the converter
        int phase = 0;                  // the primary it clamps
        int turns = 1;                  // 2 for a conductor wrapped twice
    };

    struct Meter
    {
        double kt = 1.8;              // Wh per pulse
        double errorPercent = 0.20;   // registers this much more than flows
        int pulseInput = 0;           // status input of the pulse pick-up
        double pulseWidthMs = 10;
    };

    // One of the generator's current amplifiers and the loop it drives: the
    // amplitude counts it turns into one ampere RMS, how late its output is,
    // and what can go wrong with it.
    struct Amplifier
    {
        double countsPerAmpere = 9659.02107492927;
        double phaseErrorDegrees = 0; // the output lags the DAC by this much
        double gainErrorPercent = 0;  // the output is this much off its counts
        double noiseAmps = 0;         // RMS of white noise on the output
        bool open = false;            // the current loop is open: nothing flows
    };

    struct Unit
    {
        double somDegC = 45;
        double burdenDegC = 30;
        double adc0DegC = 38;
        double adc1DegC = 37;
        double gpsDegC = 35;
        std::array<double, 3> ctDegC{32, 32, 32};
        bool batteryPresent = true;
        double batteryPercent = 80;
        double batteryMilliamps = -600; // negative while discharging
        double latitude = 45.5017;
        double longitude = -73.5673;
        bool dhcp = true;
        int lightSensorRaw = 2048;
        QString macAddress = QStringLiteral("00:1E:C0:4A:7B:21"); // of eth0
        QString usbDrive; // name of the USB drive plugged in ("sda1"), empty for none
    };

    SimKevaruScenario();
    SimKevaruScenario(const SimKevaruScenario&) = default;
    SimKevaruScenario& operator=(const SimKevaruScenario&) = default;

    // Keys absent from the object keep their defaults; an object or a file
    // that is refused gives its error and the default scenario.
    static SimKevaruScenario fromJson(const QJsonObject& object, ErrorCodeString* error = nullptr);
    static SimKevaruScenario fromFile(const QString& path, ErrorCodeString* error);
    QJsonObject toJson() const { return writeJson(); }
    const SimFaultCatalogue& faultCatalogue() const override;

    // The secondary current of phase p as the customer's CT delivers it.
    Phasor secondaryCurrent(int phase) const { return currents[size_t(phase)]; }
    // The primary current the CT of phase p carries for that secondary.
    Phasor primaryCurrent(int phase) const;

    QString service = QStringLiteral("4-Wire Wye");
    double frequency = 60;
    std::array<Phasor, 3> voltages{{{120, 0}, {120, -120}, {120, 120}}};
    std::array<Phasor, 3> currents{{{2.5, 0}, {2.5, -120}, {2.5, 120}}};
    std::array<Ct, 3> cts;
    std::array<Probe, 3> probes;
    Meter meter;
    std::array<Amplifier, 3> amplifiers; // IA, IB, IC
    Unit unit;
    // The burden calibration's adapter on IB and probe port A in place of a
    // CT: IB's output through the burden network and its own resistance per
    // code, the current on channel 3, the voltage on channel 6.
    bool burdenAdapter = false;

protected:
    QVector<SimScenarioMember> members() override;
};
