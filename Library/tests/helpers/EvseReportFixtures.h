/*
 * Builds a charger and a finished run on it in memory, for tests that search a report for known
 * texts. The charger comes first, because the run copies its key, serial and first port name. Each
 * test result starts from one passing template, and the run then changes only the fields that make
 * a result failed, skipped or otherwise different. The same key builder should be passed to all
 * calls, as it stamps every record.
 */
#pragma once

// A charger with its site and ports and one run on it whose results are of
// every kind the charger report draws, with round values whose printed forms
// the report tests look for.

#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/results/EvseSequenceResult.h"

#include "helpers/ResultTreeBuilder.h"

namespace EvseReportFixtures {

inline EvseCharger charger(ResultTreeBuilder& keys, int ports = 2)
{
    EvseCharger result;
    // Stamped before the ports are made, since they copy the record key.
    keys.stamp(result);
    result.chargerSerial = QStringLiteral("EVSE-0042");
    result.chargerModel = QStringLiteral("Wallbox 80");
    result.chargerManufacturer = QStringLiteral("Voltline");
    result.chargerGfciRating = 0.02;
    result.customerName = QStringLiteral("City Parking");
    keys.stamp(result.site);
    result.site.siteName = QStringLiteral("Main Street Garage");
    // Has a space at each end, which shows up in any output that does not trim it.
    result.site.siteAddress = QStringLiteral(" 12 Main St ");
    result.site.siteCity = QStringLiteral("Springfield");
    result.site.siteState = QStringLiteral("IL");
    result.site.siteZipCode = QStringLiteral("62701");
    const PortType::PORT_TYPE types[] = {PortType::CCS1_AC, PortType::CCS1_DC, PortType::TESLA_AC, PortType::CHADEMO};
    for (int i = 0; i < ports; ++i) {
        // Indexes count from 0 and names from 1, and the types repeat after four: a fifth port is
        // "Bay 5" with the first type again.
        EvsePort port(i, QStringLiteral("Bay %1").arg(i + 1), types[i % 4]);
        port.evseChargerKey = result.recordKey;
        result.ports << port;
    }
    return result;
}

inline EvseTestResult test(ResultTreeBuilder& keys, const EvseSequenceResult& run, qint32 index, qint32 iteration,
                           TestSetup::TestType type, const QString& name = QStringLiteral("FL"))
{
    EvseTestResult result;
    keys.stamp(result);
    // The run must have its key before this is called; a later change to it would not reach the
    // result.
    result.evseSequenceResultKey = run.recordKey;
    result.testIndex = index;
    result.testIteration = iteration;
    result.testType = type;
    result.simTestName = name;
    result.tolerance = 2;
    // 1 hour, 2 minutes and 5.9 seconds, so rounding and cutting off the fraction print different
    // seconds.
    result.seconds = 3725.9;
    result.measuredEnergy = 500;
    result.evseEnergyReading = 501;
    // The figures agree with each other: 501 against 500 is 0.2 percent, within the tolerance of
    // 2. Nothing here recalculates them, so a changed reading needs its error and verdict changed
    // too.
    result.energyErr = 0.2;
    result.pricePerKWh = 0.3;
    result.computedSalesAmount = 0.15;
    result.evseSalesAmount = 0.1503;
    result.passed = true;
    return result;
}

// On the charger's first port: a passed and a failed iteration of a full-load
// test, a skipped one, a ground-fault and a diode test.
inline EvseSequenceResult run(ResultTreeBuilder& keys, const EvseCharger& charger)
{
    EvseSequenceResult result;
    keys.fillRun(result, QStringLiteral("Acceptance"));
    result.deviceModel = QStringLiteral("Dromil");
    result.deviceSerial = QStringLiteral("DR-0007");
    result.deviceSoftwareRev = Version(1, 4, 10, 'r');
    result.evseChargerKey = charger.recordKey;
    result.evseChargerSerial = charger.chargerSerial;
    // A charger built with no ports gives an empty port name here.
    result.evsePortName = charger.ports.value(0).portName;
    // Set after the run is filled in, so that this padded name is the one that stays.
    result.insertedBy = QStringLiteral(" Pat Lee ");
    result.results << test(keys, result, 0, 0, TestSetup::EvseSimulation, QStringLiteral("NL"));
    result.results << test(keys, result, 1, 0, TestSetup::EvseSimulation);
    EvseTestResult failed = test(keys, result, 1, 1, TestSetup::EvseSimulation);
    // 530 against 500 is 6 percent, beyond the tolerance of 2. The sales amounts keep the
    // template's values.
    failed.evseEnergyReading = 530;
    failed.energyErr = 6;
    failed.passed = false;
    result.results << failed;
    EvseTestResult skipped = test(keys, result, 2, 0, TestSetup::EvseSimulation);
    // Only the error text and the verdict mark it as skipped; the energy readings of the template
    // are still in it.
    skipped.testError = QStringLiteral("Skipped");
    skipped.passed = false;
    result.results << skipped;
    EvseTestResult gfci = test(keys, result, 3, 0, TestSetup::EvseGfci);
    gfci.tolerance = 2.5;
    result.results << gfci;
    result.results << test(keys, result, 4, 0, TestSetup::EvseDiode);
    return result;
}

}
