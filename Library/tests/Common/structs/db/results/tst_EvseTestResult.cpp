/*
 * Checks one EVSE result record that serves several kinds of test: which keys each kind writes,
 * how missing or empty row columns are read, how a load is judged and which values are refused.
 * The key lists are put together per test type for the round trips, and load() builds the
 * simulation results for the assessment, sales, naming and validity cases. An assessment writes
 * its outcome into the result itself, so the cases call it first and then look at the fields.
 * Expected warnings have to be announced before that call.
 */
#include "Common/structs/db/results/EvseTestResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {
// Written for simulation and man-in-the-middle results. Ground-fault results share just seconds,
// avgVoltage and avgCurrent and spell them out themselves.
const QStringList energyKeys = {"seconds",         "measuredEnergy",      "evseEnergyReading", "pricePerKWh",
                                "computedSalesAmount", "evseSalesAmount", "avgVoltage",        "avgCurrent",
                                "avgPower",        "maxRatedVoltage",     "maxRatedCurrent"};
const QStringList assessmentKeys = {"tolerance", "energyErr", "salesAmountErr"};
const QStringList simulationKeys = {"simTestName", "simTargetCurrent", "simTargetVoltage", "simTargetSeconds",
                                    "simTargetEnergy"};
// Shown with a result: kept in the row as well as in JSON.
const QStringList sessionKeys = {"simIs800Vdc",    "evseMaxCurrent", "evseMaxVoltage", "liveMaxCurrent",
                                 "liveMaxVoltage", "powerFactor",    "protocolUsed"};
// Written for man-in-the-middle results alone among the types listed below. Of the session keys,
// that type takes only powerFactor.
const QStringList observationKeys = {"voltageMeasurements", "currentMeasurements", "powerMeasurements",
                                     "timeStamps",          "vehicleVin",          "vehicleYear",
                                     "vehicleMake",         "vehicleModel",        "vehicleModelTrim"};

// The name selects the rule a simulation is judged by: NL, SL, LL, FL or ADV. Energies are in Wh,
// and the tolerance is a percentage, with a negative value meaning that none was given.
EvseTestResult load(const QString& name, double measured, double reading, double tolerance)
{
    EvseTestResult result;
    result.testType = TestSetup::EvseSimulation;
    result.simTestName = name;
    result.measuredEnergy = measured;
    result.evseEnergyReading = reading;
    result.tolerance = tolerance;
    // Turns the default verdict around, so an assessment that forgot to set passed would fail in
    // the cases that expect the default.
    result.passed = !result.passed;
    return result;
}
}

class tst_EvseTestResult : public QObject
{
    Q_OBJECT

private slots:
    void keysByType_data();
    void keysByType();
    void olderRowsKeepDefaults();
    void pub14();
    void fromSetup();
    void assessment_data();
    void assessment();
    void salesAmount();
    void otherKindsUntouched();
    void testNames();
    void isValid_data();
    void isValid();
};

// A new EVSE test type needs a row here with its exact keys. EvsePub14 has a test of its own
// because it writes no keys beyond the common ones.
void tst_EvseTestResult::keysByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("simulation") << "EvseSimulation" << simulationKeys + energyKeys + assessmentKeys + sessionKeys;
    QTest::newRow("man in the middle") << "EvseManInTheMiddle"
                                       << energyKeys + observationKeys + assessmentKeys + QStringList{"powerFactor"};
    QTest::newRow("ground fault") << "EvseGfci" << QStringList{"seconds", "avgVoltage", "avgCurrent", "tolerance"};
    QTest::newRow("diode") << "EvseDiode" << QStringList{"tolerance"};
}

// Both forms carry the same members, so a stored result reads back whole.
void tst_EvseTestResult::keysByType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, keys);
    // These two keys are written whatever the EVSE type; the row of the data table adds the rest.
    const QStringList own = QStringList{"evseSequenceResultKey", "testStatus"} + keys;
    // Ground-fault and diode results are alike whatever their tolerance.
    const QStringList notCompared = type == "EvseGfci" || type == "EvseDiode" ? QStringList{"tolerance"}
                                                                              : QStringList();
    ResultChecks::checkTypeForms<EvseTestResult>(type, own, own, QJsonObject(),
                                                 [](EvseTestResult&, const EvseTestResult&) {}, notCompared);
}

void tst_EvseTestResult::olderRowsKeepDefaults()
{
    // The members whose columns are removed below get values other than their defaults, so a value
    // that leaked through would be seen.
    EvseTestResult result = load("FL", 1000, 1001, 1);
    result.powerFactor = 0.98;
    result.protocolUsed = QStringLiteral("ISO 15118-2");
    result.testStatus = QStringLiteral("Done");
    KeyValues row = result.toKeyValues();
    // Imitates a row stored without these columns. Reading it must give defaults rather than fail,
    // while tolerance, whose column stays, keeps its 1.
    for (const QString& added : sessionKeys + QStringList{"testStatus"})
        row.remove(added);
    const EvseTestResult read(row);
    QCOMPARE(read.powerFactor, 0.0);
    QVERIFY(read.protocolUsed.isEmpty());
    QVERIFY(read.testStatus.isEmpty());
    QCOMPARE(read.tolerance, 1.0);
    // A numeric column that is there but empty reads 0, not the default.
    row.insert("tolerance", QString());
    // The difference matters for tolerance: 0 is a usable value that demands an exact reading,
    // while a negative one is refused.
    QCOMPARE(EvseTestResult(row).tolerance, 0.0);
}

void tst_EvseTestResult::pub14()
{
    EvseTestResult result;
    result.testType = TestSetup::EvsePub14;
    // The tolerance is set to show that this type does not write it: the keys compared below do
    // not include it.
    result.tolerance = 3;
    QCOMPARE(ResultChecks::setOf(result.toJsonObj().keys()),
             ResultChecks::setOf(ResultChecks::testResultKeys() + QStringList{"evseSequenceResultKey", "testStatus"}));
    // A result of this type does not even equal its own copy, so equality cannot be used to
    // confirm that one was stored or copied correctly.
    QVERIFY(!(result == EvseTestResult(result)));
    DbRecordChecks::compareReason(result.isValid(false), "EvseTestResult", "Unknown EVSE testType");
}

void tst_EvseTestResult::fromSetup()
{
    // The simulation targets are copied although the type is ground fault, so the constructor does
    // not filter them by type. The negative current keeps its sign.
    TestSetup setup;
    setup.testType = TestSetup::EvseGfci;
    setup.evseTolerance = 2;
    setup.evseSimTestName = QStringLiteral("LL");
    setup.evseSimTargetCurrent = -50;
    setup.evseSimTargetVoltage = 400;
    setup.evseSimTargetSeconds = 60;
    setup.evseSimTargetEnergy = 250;
    setup.evseSimIs800Vdc = true;
    const EvseTestResult result(setup);
    QCOMPARE(result.tolerance, 2.0);
    QCOMPARE(result.simTestName, QStringLiteral("LL"));
    QCOMPARE(result.simTargetCurrent, -50.0);
    QCOMPARE(result.simTargetVoltage, 400.0);
    QCOMPARE(result.simTargetSeconds, 60.0);
    QCOMPARE(result.simTargetEnergy, 250.0);
    QVERIFY(result.simIs800Vdc);
}

void tst_EvseTestResult::assessment_data()
{
    QTest::addColumn<EvseTestResult>("result");
    QTest::addColumn<double>("energyErr");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("warning");
    // Marks the rows whose energy error cannot be a finite number; assessment() then accepts
    // either NaN or infinity.
    const double nan = std::nan("");
    // No load is judged by the reading alone and ignores the tolerance: -1 raises no warning here,
    // and 5 does not rescue a reading of exactly 1 Wh in the next row. The energy error stays 0,
    // since a percentage of almost nothing would say little.
    QTest::newRow("no load below 1 Wh") << load("NL", 0.99, 0.5, -1) << 0.0 << true << "";
    QTest::newRow("no load reading 1 Wh") << load("NL", 0.99, 1.0, 5) << 0.0 << false << "";
    // Startup load has a fixed limit of 25 %, also independent of the tolerance. (1250 - 1000) /
    // 1000 is 25 % and passes; 1251 gives 25.1 % and fails even with a tolerance of 100.
    QTest::newRow("startup 25 %") << load("SL", 1000, 1250, -1) << 25.0 << true << "";
    QTest::newRow("startup 25.1 %") << load("SL", 1000, 1251, 100) << 25.1 << false << "";
    // A tolerance of 0 is valid and demands an exact match, so the 0.05 % of the next row already
    // fails.
    QTest::newRow("light load exact") << load("LL", 1000, 1000, 0) << 0.0 << true << "";
    QTest::newRow("light load off") << load("LL", 1000, 1000.5, 0) << 0.05 << false << "";
    // (1990 - 2000) / 2000 is -0.5 %. The sign is kept in energyErr, but the size is what is
    // compared, and an error equal to the tolerance passes.
    QTest::newRow("full load within") << load("FL", 2000, 1990, 0.5) << -0.5 << true << "";
    QTest::newRow("advance outside") << load("ADV", 2000, 2011, 0.5) << 0.55 << false << "";
    QTest::newRow("no tolerance given") << load("LL", 1000, 1000, -1) << 0.0 << false << "Invalid tolerance type";
    // Names are matched by case, and an unknown one is treated like a blank one. The error of 0
    // shows that no ratio is taken, as 0 / 0 would give NaN.
    QTest::newRow("name in other case") << load("nl", 0, 0, 1) << 0.0 << false << "Simulation test name is blank";
    QTest::newRow("blank name") << load("", 1000, 1000, 1) << 0.0 << false << "Simulation test name is blank";
    // With nothing measured, 5 / 0 is infinite and 0 / 0 in the next row is NaN. Both must fail
    // without a warning.
    QTest::newRow("nothing measured") << load("FL", 0, 5, 1) << nan << false << "";
    QTest::newRow("nothing at all") << load("SL", 0, 0, 1) << nan << false << "";
    // The blank name is harmless here because this type is judged by its tolerance alone: (505 -
    // 500) / 500 is 1 %, exactly the limit.
    EvseTestResult mitm = load("", 500, 505, 1);
    mitm.testType = TestSetup::EvseManInTheMiddle;
    QTest::newRow("man in the middle") << mitm << 1.0 << true << "";
    // The row above already holds its own copy, so this change affects just the next one. The
    // error is still computed as 1 % although the verdict is a failure.
    mitm.tolerance = -2;
    QTest::newRow("man in the middle without tolerance") << mitm << 1.0 << false << "Invalid tolerance type";
}

void tst_EvseTestResult::assessment()
{
    QFETCH(EvseTestResult, result);
    QFETCH(double, energyErr);
    QFETCH(bool, passed);
    QFETCH(QString, warning);
    // Has to be registered before the call that warns. QTest also fails the case if the announced
    // message never arrives.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning + "$"));
    result.calculateAndAssessLoadResult();
    if (std::isnan(energyErr))
        QVERIFY(!std::isfinite(result.energyErr));
    else
        QVERIFY(std::fabs(result.energyErr - energyErr) < 1e-9);
    QCOMPARE(result.passed, passed);
}

// The sale error is rounded to cents, halves away from zero, and never
// decides the verdict.
void tst_EvseTestResult::salesAmount()
{
    // 12345 Wh is 12.345 kWh, which at 0.30 costs 3.7035. That amount is kept unrounded; the error
    // 3.69 - 3.7035 = -0.0135 is what gets rounded, to -0.01.
    EvseTestResult result = load("FL", 12345, 12345, 1);
    result.pricePerKWh = 0.30;
    result.evseSalesAmount = 3.69;
    result.calculateAndAssessLoadResult();
    QVERIFY(std::fabs(result.computedSalesAmount - 3.7035) < 1e-12);
    QCOMPARE(result.salesAmountErr, -0.01);
    QVERIFY(result.passed);

    // Exact halves: a sale of 1 against 1.125 and 0.875.
    result.measuredEnergy = 1000;
    result.pricePerKWh = 1;
    result.evseSalesAmount = 1.125;
    result.calculateAndAssessLoadResult();
    QCOMPARE(result.salesAmountErr, 0.13);
    result.evseSalesAmount = 0.875;
    result.calculateAndAssessLoadResult();
    QCOMPARE(result.salesAmountErr, -0.13);

    // Updated even when the name is unusable.
    EvseTestResult blank = load("", 1000, 1000, 1);
    blank.pricePerKWh = 1;
    blank.evseSalesAmount = 2;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Simulation test name is blank$"));
    blank.calculateAndAssessLoadResult();
    QCOMPARE(blank.computedSalesAmount, 1.0);
    QCOMPARE(blank.salesAmountErr, 1.0);
}

void tst_EvseTestResult::otherKindsUntouched()
{
    for (const TestSetup::TestType type : {TestSetup::EvseGfci, TestSetup::EvseDiode, TestSetup::EvsePub14}) {
        // The reading is twice the measured energy and a price is set below, so an assessment that
        // ran for these types would visibly change the error and the amount.
        EvseTestResult result = load("FL", 1000, 2000, 1);
        result.testType = type;
        result.pricePerKWh = 1;
        const EvseTestResult before = result;
        result.calculateAndAssessLoadResult();
        QCOMPARE(result.passed, before.passed);
        QCOMPARE(result.energyErr, before.energyErr);
        QCOMPARE(result.computedSalesAmount, before.computedSalesAmount);
    }
}

void tst_EvseTestResult::testNames()
{
    EvseTestResult result = load("ADV", 0, 0, 0);
    QCOMPARE(result.getEvseTestNameStr(), QStringLiteral("ADV"));
    // A simulation is named by its own simTestName; other types have a fixed label. The name ADV
    // stays in the result throughout, so the type must take precedence, and a type that is not an
    // EVSE test gives UNKNOWN.
    const QVector<QPair<TestSetup::TestType, QString>> names = {{TestSetup::EvseManInTheMiddle, "MITM"},
                                                                {TestSetup::EvsePub14, "PUB14"},
                                                                {TestSetup::EvseGfci, "GFCI"},
                                                                {TestSetup::EvseDiode, "DIODE"},
                                                                {TestSetup::MeterDrive, "UNKNOWN"}};
    for (const auto& name : names) {
        result.testType = name.first;
        QCOMPARE(result.getEvseTestNameStr(), name.second);
    }
}

void tst_EvseTestResult::isValid_data()
{
    QTest::addColumn<EvseTestResult>("result");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("reason");
    using DbRecordChecks::changed;
    // Valid even with both energies at 0, so the measured values are not part of validation.
    const EvseTestResult simulation = load("FL", 0, 0, 1);
    QTest::newRow("valid") << simulation << false << "";
    QTest::newRow("default tolerance") << load("FL", 0, 0, -1) << false << "Invalid tolerance!";
    QTest::newRow("meter type") << changed(simulation, [](auto& r) { r.testType = TestSetup::MeterDrive; }) << false
                                << "testType should be that of an EVSE test!";
    // Needs checkRecordKey. The result gets its own recordKey, so the empty link to the sequence
    // is what remains to be reported.
    QTest::newRow("sequence key") << changed(simulation, [](auto& r) { r.recordKey = 1; }) << true
                                  << "Sequence result key should not be empty!";
    QTest::newRow("name") << load("", 0, 0, 1) << false << "simTestName should not be empty!";
    QTest::newRow("seconds") << changed(simulation, [](auto& r) { r.simTargetSeconds = -1; }) << false
                             << "simTargetSeconds cannot be less than 0!";
    // NaN < 0 is false, so a plain check for less than 0 would let NaN through; the condition has
    // to ask for a value of at least 0.
    QTest::newRow("energy") << changed(simulation, [](auto& r) { r.simTargetEnergy = std::nan(""); }) << false
                            << "simTargetEnergy should be not less than 0!";
    // A negative target current is accepted, in contrast to negative seconds.
    QTest::newRow("current not examined") << changed(simulation, [](auto& r) { r.simTargetCurrent = -80; }) << false
                                          << "";
    QTest::newRow("man in the middle") << changed(simulation, [](auto& r) {
        r.testType = TestSetup::EvseManInTheMiddle;
        r.tolerance = -1;
    }) << false << "Invalid tolerance!";
    // The tolerance is written for this type but not validated, so -1 passes here and is refused
    // for man in the middle.
    QTest::newRow("ground fault") << changed(simulation, [](auto& r) {
        r.testType = TestSetup::EvseGfci;
        r.tolerance = -1;
    }) << false << "";
}

void tst_EvseTestResult::isValid()
{
    QFETCH(EvseTestResult, result);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, reason);
    DbRecordChecks::compareReason(result.isValid(checkRecordKey), "EvseTestResult", reason);
}

ORVANE_TEST_GUILESS_MAIN(tst_EvseTestResult)
#include "tst_EvseTestResult.moc"
