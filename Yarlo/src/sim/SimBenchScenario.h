#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Sim/SimScenarioBase.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

// What stands on the simulated comparator bench: the transformer under test
// (nameplate, working point, ratio correction factor and phase angle in the
// console's conventions: RCF = reference secondary / TUT secondary, a positive
// phase angle is a TUT secondary leading the reference), its burden, the
// reference's secondary rating, the line frequency, harmonics of the primary,
// noise on the converters, and the simulated meter pulse.
//
// Read from a JSON file whose keys are the member names, plus "faults" for
// the console's simulated devices (SimConsoleFaults); a missing key keeps its
// default, and the defaults follow "transformer": a 200:5 CT at 5 A with
// RCF 1.0010, +3.0 minutes and a 0.5 ohm burden, or a 14400:120 VT at 115 V
// with RCF 0.9985, -5.0 minutes and a 144 ohm burden.
class SimBenchScenario : public SimScenarioBase, public I_Jsonable
{
public:
    struct Harmonic
    {
        qint32 order = 0;
        double percent = 0; // of the fundamental
        double phase = 0;   // degrees, against the fundamental
    };

    static constexpr qint32 maxNoise = 100000;
    static constexpr qint32 maxHarmonicOrder = 50;
    static constexpr int maxHarmonics = 64;

    SimBenchScenario() = default;
    SimBenchScenario(const SimBenchScenario&) = default;
    SimBenchScenario& operator=(const SimBenchScenario&) = default;
    // Unchecked: what a file gives goes through fromFile.
    explicit SimBenchScenario(const QJsonValue& json);
    static SimBenchScenario currentTransformer();
    static SimBenchScenario voltageTransformer();

    // The scenario of a file; a file that cannot be read or holds an invalid
    // scenario gives its error and leaves `scenario` as it was.
    static ErrorCodeString fromFile(const QString& path, SimBenchScenario& scenario);

    QJsonObject toJsonObj() const { return writeJson(); }
    QJsonValue toJsonVal() const override { return toJsonObj(); }
    // Every member in its range, and a model that compares this transformer.
    ErrorCodeString isValid() const;
    const SimFaultCatalogue& faultCatalogue() const override;
    bool isVt() const { return transformer == QLatin1String("VT"); }
    // The primary that gives the working point on the nameplate ratio.
    double primary() const { return secondary * ratedPrimary / ratedSecondary; }

    bool operator==(const SimBenchScenario& other) const;
    bool operator!=(const SimBenchScenario& other) const { return !(*this == other); }

    QString transformer = QStringLiteral("CT");
    QString model = QStringLiteral("Boralt-A1");
    double ratedPrimary = 200;
    double ratedSecondary = 5;
    double secondary = 5;          // working point, A or V
    double referenceSecondary = 5; // the reference's normal secondary rating
    double rcf = 1.0010;
    double phaseMinutes = 3.0;
    double frequency = 60;
    double burdenResistance = 0.5; // ohms
    double burdenInductance = 0;   // henries
    double demagResistance = 10;   // ohms, added to a CT's burden while demagnetising
    QVector<Harmonic> harmonics;
    qint32 noise = 0; // counts, uniform
    double meterPulsePeriod = 1.5;

protected:
    QVector<SimScenarioMember> members() override;
};
