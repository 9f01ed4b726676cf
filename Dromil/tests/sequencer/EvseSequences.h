/*
 * Builds sequences in two steps: setup or load fills one TestSetup, and of wraps a list of them
 * into a Sequence, so a test spells out just the values it cares about. For example, of({load(1,
 * 10)}) is a single load test of one iteration with a target of 10 seconds.
 */
#pragma once

#include "Common/structs/db/Sequence.h"

// Small charger sequences for the sequencer's tests.
namespace EvseSequences {

inline TestSetup setup(TestSetup::TestType type, qint32 iterations, double seconds = 1, double energyWh = 0)
{
    TestSetup s;
    s.testType = type;
    s.testIterations = iterations;
    s.evseSimTestName = QStringLiteral("FL");
    s.evseSimTargetCurrent = -100; // percent of the charger's maximum
    s.evseSimTargetSeconds = seconds;
    s.evseSimTargetEnergy = energyWh;
    s.evseTolerance = 1.0;
    return s;
}

inline TestSetup load(qint32 iterations, double seconds = 1, double energyWh = 0)
{
    return setup(TestSetup::EvseSimulation, iterations, seconds, energyWh);
}

inline Sequence of(const QVector<TestSetup>& setups, double tolerance = -1, const QString& service = QStringLiteral("AC"))
{
    Sequence s;
    s.sequenceName = QStringLiteral("Site check");
    s.deviceType = Sequence::FEXO1;
    s.service = service;
    s.tolerance = tolerance;
    s.setups = setups;
    return s;
}

}
