/*
 * Converts, checks, compares and judges the result of one charger test. The test type, read by the
 * base class, selects the field lists that evseTestResultForTypeFields passes to a visitor for
 * reading, writing or comparing. Lists are also split by age, so that rows written before a column
 * existed can still be read. For the two load tests, calculateAndAssessLoadResult turns the
 * readings into error figures and a verdict; it needs energies, price, sales amount and tolerance
 * set beforehand.
 */
#include "EvseTestResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/ResultRules.h"

#include <QDebug>

#include <cmath>

namespace {
using T = TestSetup;

constexpr auto evseTestResultKeyFields = std::make_tuple(recordField("evseSequenceResultKey", &EvseTestResult::evseSequenceResultKey));
// Carried by every type, but kept apart from the key because its column is read only when present.
constexpr auto statusFields = std::make_tuple(recordField("testStatus", &EvseTestResult::testStatus));
constexpr auto simTargetFields = std::make_tuple(
    recordField("simTestName", &EvseTestResult::simTestName), recordField("simTargetCurrent", &EvseTestResult::simTargetCurrent),
    recordField("simTargetVoltage", &EvseTestResult::simTargetVoltage), recordField("simTargetSeconds", &EvseTestResult::simTargetSeconds),
    recordField("simTargetEnergy", &EvseTestResult::simTargetEnergy));
// Apart from the other simulation targets because its column came later and needs the tolerant
// read.
constexpr auto highVoltageFields = std::make_tuple(recordField("simIs800Vdc", &EvseTestResult::simIs800Vdc));
// Shared by the simulation and man-in-the-middle tests, the two types that
// calculateAndAssessLoadResult handles.
constexpr auto energyFields = std::make_tuple(
    recordField("seconds", &EvseTestResult::seconds), recordField("measuredEnergy", &EvseTestResult::measuredEnergy),
    recordField("evseEnergyReading", &EvseTestResult::evseEnergyReading), recordField("pricePerKWh", &EvseTestResult::pricePerKWh),
    recordField("computedSalesAmount", &EvseTestResult::computedSalesAmount), recordField("evseSalesAmount", &EvseTestResult::evseSalesAmount),
    recordField("avgVoltage", &EvseTestResult::avgVoltage), recordField("avgCurrent", &EvseTestResult::avgCurrent),
    recordField("avgPower", &EvseTestResult::avgPower), recordField("maxRatedVoltage", &EvseTestResult::maxRatedVoltage),
    recordField("maxRatedCurrent", &EvseTestResult::maxRatedCurrent));
constexpr auto observationFields = std::make_tuple(
    recordField("voltageMeasurements", &EvseTestResult::voltageMeasurements),
    recordField("currentMeasurements", &EvseTestResult::currentMeasurements),
    recordField("powerMeasurements", &EvseTestResult::powerMeasurements), recordField("timeStamps", &EvseTestResult::timeStamps),
    recordField("vehicleVin", &EvseTestResult::vehicleVin), recordField("vehicleYear", &EvseTestResult::vehicleYear),
    recordField("vehicleMake", &EvseTestResult::vehicleMake), recordField("vehicleModel", &EvseTestResult::vehicleModel),
    recordField("vehicleModelTrim", &EvseTestResult::vehicleModelTrim));
constexpr auto assessmentFields = std::make_tuple(recordField("tolerance", &EvseTestResult::tolerance),
                                                  recordField("energyErr", &EvseTestResult::energyErr),
                                                  recordField("salesAmountErr", &EvseTestResult::salesAmountErr));
constexpr auto sessionFields = std::make_tuple(
    recordField("evseMaxCurrent", &EvseTestResult::evseMaxCurrent), recordField("evseMaxVoltage", &EvseTestResult::evseMaxVoltage),
    recordField("liveMaxCurrent", &EvseTestResult::liveMaxCurrent), recordField("liveMaxVoltage", &EvseTestResult::liveMaxVoltage),
    recordField("protocolUsed", &EvseTestResult::protocolUsed));
// Not part of sessionFields, because man-in-the-middle results carry the power factor but none of
// the session values.
constexpr auto powerFactorFields = std::make_tuple(recordField("powerFactor", &EvseTestResult::powerFactor));
// Uses the same members and column names as energyFields, so a ground-fault result fills a subset
// of the load test columns.
constexpr auto gfciFields = std::make_tuple(recordField("seconds", &EvseTestResult::seconds),
                                            recordField("avgVoltage", &EvseTestResult::avgVoltage),
                                            recordField("avgCurrent", &EvseTestResult::avgCurrent));
// operator== recognises this list by its address, so it must stay one object and reach visitors by
// reference; a copy would no longer be recognised.
constexpr auto toleranceFields = std::make_tuple(recordField("tolerance", &EvseTestResult::tolerance));

// Columns that older rows lack: the session values shown with a result. Read
// only when present, so such a row keeps the defaults.
enum class Columns { Original, Added };

// Calls visit(fields, columns) for each list of the type's own members in
// both forms. Returns false for a type without members of its own here.
template<typename Visit>
bool evseTestResultForTypeFields(T::TestType type, Visit&& visit)
{
    // The calls pass the lists themselves, not copies. Putting a later column under
    // Columns::Original would make older rows go through the plain read, which does not allow for
    // its absence.
    switch (type) {
    case T::EvseSimulation:
        visit(simTargetFields, Columns::Original);
        visit(energyFields, Columns::Original);
        visit(assessmentFields, Columns::Original);
        visit(highVoltageFields, Columns::Added);
        visit(sessionFields, Columns::Added);
        visit(powerFactorFields, Columns::Added);
        return true;
    case T::EvseManInTheMiddle:
        visit(energyFields, Columns::Original);
        visit(observationFields, Columns::Original);
        visit(assessmentFields, Columns::Original);
        visit(powerFactorFields, Columns::Added);
        return true;
    case T::EvseGfci:
        visit(gfciFields, Columns::Original);
        visit(toleranceFields, Columns::Original);
        return true;
    case T::EvseDiode:
        visit(toleranceFields, Columns::Original);
        return true;
    // EvsePub14 ends here too: its results carry only the base members, the key and the status.
    default:
        return false;
    }
}

template<typename Fields>
void readColumns(const KeyValues& row, EvseTestResult& result, const Fields& fields, Columns columns)
{
    // Decides per list, not per column, so old and new columns must not share a list.
    if (columns == Columns::Added)
        RecordFields::readPresentColumns(row, result, fields);
    else
        RecordFields::readRow(row, result, fields);
}
}

EvseTestResult::EvseTestResult(const QJsonValue& json) : I_TestResult(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, evseTestResultKeyFields);
    RecordFields::readJson(object, *this, statusFields);
    // The age of a column plays no part in JSON; only rows make the distinction.
    evseTestResultForTypeFields(testType, [&](const auto& fields, Columns) { RecordFields::readJson(object, *this, fields); });
}

EvseTestResult::EvseTestResult(const KeyValues& row) : I_TestResult(row)
{
    RecordFields::readRow(row, *this, evseTestResultKeyFields);
    RecordFields::readPresentColumns(row, *this, statusFields);
    evseTestResultForTypeFields(testType, [&](const auto& fields, Columns columns) { readColumns(row, *this, fields, columns); });
}

// Copies the simulation targets and the tolerance whatever the test type. Those that do not belong
// to the type stay in memory but never reach a form.
EvseTestResult::EvseTestResult(const TestSetup& setup)
    : I_TestResult(setup), simTestName(setup.evseSimTestName), simTargetCurrent(setup.evseSimTargetCurrent),
      simTargetVoltage(setup.evseSimTargetVoltage), simTargetSeconds(setup.evseSimTargetSeconds),
      simTargetEnergy(setup.evseSimTargetEnergy), simIs800Vdc(setup.evseSimIs800Vdc), tolerance(setup.evseTolerance)
{
}

QJsonObject EvseTestResult::toJsonObj() const
{
    QJsonObject object = I_TestResult::toJsonObj();
    RecordFields::writeJson(object, *this, evseTestResultKeyFields);
    RecordFields::writeJson(object, *this, statusFields);
    evseTestResultForTypeFields(testType, [&](const auto& fields, Columns) { RecordFields::writeJson(object, *this, fields); });
    return object;
}

KeyValues EvseTestResult::toKeyValues() const
{
    KeyValues row = I_TestResult::toKeyValues();
    RecordFields::writeRow(row, *this, evseTestResultKeyFields);
    RecordFields::writeRow(row, *this, statusFields);
    evseTestResultForTypeFields(testType, [&](const auto& fields, Columns) { RecordFields::writeRow(row, *this, fields); });
    return row;
}

void EvseTestResult::calculateAndAssessLoadResult()
{
    // Other types keep the verdict and error values they already have.
    if (testType != T::EvseSimulation && testType != T::EvseManInTheMiddle)
        return;
    // The division by 1000 takes the energy from Wh to the kWh of the price. At 0.30 per kWh,
    // 12000 Wh gives 3.60; if the charger asked 3.75, salesAmountErr becomes 0.15, positive
    // because it asked too much. The computed amount itself is not rounded, only the difference.
    computedSalesAmount = pricePerKWh * measuredEnergy / 1000;
    // std::round takes halves away from zero.
    salesAmountErr = std::round((evseSalesAmount - computedSalesAmount) * 100) / 100;
    // Leaves before the name checks, since these results are judged by tolerance alone. The sales
    // error does not affect the verdict in either test type.
    if (testType == T::EvseManInTheMiddle) {
        assessAgainstTolerance();
        return;
    }
    // Judged on absolute readings, because a percentage of an energy near zero would mean little.
    // Readings of 0.4 and 0 pass, while a charger reading of exactly 1 fails.
    if (simTestName == QLatin1String("NL")) {
        energyErr = 0;
        passed = measuredEnergy < 1 && evseEnergyReading < 1;
    } else if (simTestName == QLatin1String("SL")) {
        // This test has a fixed limit of 25 percent and ignores tolerance. With 200 measured, a
        // charger reading of 250 gives 25 and still passes; 260 gives 30 and fails.
        energyErr = (evseEnergyReading - measuredEnergy) / measuredEnergy * 100;
        passed = std::fabs(energyErr) <= 25;
    } else if (simTestName == QLatin1String("LL") || simTestName == QLatin1String("FL")
               || simTestName == QLatin1String("ADV")) {
        assessAgainstTolerance();
    } else {
        // Any name other than the five above fails, with the energy error reset so that no figure
        // from an earlier call remains.
        qWarning() << Q_FUNC_INFO << "Simulation test name is blank";
        energyErr = 0;
        passed = false;
    }
}

void EvseTestResult::assessAgainstTolerance()
{
    // Signed: positive when the charger reports more than was measured. It is set before the
    // tolerance check, so the figure is there even when no verdict can be given.
    energyErr = (evseEnergyReading - measuredEnergy) / measuredEnergy * 100;
    if (ResultRules::below(tolerance, 0)) {
        qWarning() << Q_FUNC_INFO << "Invalid tolerance type";
        passed = false;
        return;
    }
    // The limit itself passes. With a tolerance of 2 and 5000 measured, a reading of 5080 gives
    // 1.6 and passes, and 5150 gives 3 and fails. A NaN error fails, as any comparison with NaN is
    // false.
    passed = std::fabs(energyErr) <= tolerance;
}

QString EvseTestResult::getEvseTestNameStr() const
{
    switch (testType) {
    case T::EvseSimulation:
        // Returns the load name, such as "FL", rather than a fixed label, so it is empty when no
        // name was set.
        return simTestName;
    case T::EvseManInTheMiddle:
        return QStringLiteral("MITM");
    case T::EvsePub14:
        return QStringLiteral("PUB14");
    case T::EvseGfci:
        return QStringLiteral("GFCI");
    case T::EvseDiode:
        return QStringLiteral("DIODE");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

ErrorCodeString EvseTestResult::isValid(bool checkRecordKey) const
{
    using ResultRules::below;
    if (ErrorCodeString base = I_TestResult::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // Keeps a result with a CT test type, for example, from being accepted as a charger result.
    if (!TestSetup::isEvseTest(testType))
        return invalidEntry(QStringLiteral("testType should be that of an EVSE test!"));
    // The link to the sequence run is required only when keys are checked, so a result can be
    // validated before its run has a key.
    if (checkRecordKey && evseSequenceResultKey == 0)
        return invalidEntry(QStringLiteral("Sequence result key should not be empty!"));
    switch (testType) {
    case T::EvseSimulation:
        if (simTestName.isEmpty())
            return invalidEntry(QStringLiteral("simTestName should not be empty!"));
        if (below(simTargetSeconds, 0))
            return invalidEntry(QStringLiteral("simTargetSeconds cannot be less than 0!"));
        if (below(simTargetEnergy, 0))
            return invalidEntry(QStringLiteral("simTargetEnergy should be not less than 0!"));
        // The same bound that assessAgainstTolerance applies, so a tolerance refused there is
        // refused here as well. Zero is allowed and demands an exact match.
        if (below(tolerance, 0))
            return invalidEntry(QStringLiteral("Invalid tolerance!"));
        break;
    case T::EvseManInTheMiddle:
        if (below(tolerance, 0))
            return invalidEntry(QStringLiteral("Invalid tolerance!"));
        break;
    // Refused whatever its members hold.
    case T::EvsePub14:
        return invalidEntry(QStringLiteral("Unknown EVSE testType"));
    // Ground-fault and diode results have no rules beyond those above; their tolerance is not
    // checked.
    default:
        break;
    }
    return ErrorCodeString();
}

bool EvseTestResult::operator==(const EvseTestResult& other) const
{
    // Session values, power factor and status are compared for every type, including types whose
    // forms do not carry the first two.
    if (!I_TestResult::operator==(other) || !RecordFields::equal(*this, other, evseTestResultKeyFields)
        || !RecordFields::equal(*this, other, sessionFields) || !RecordFields::equal(*this, other, powerFactorFields)
        || !RecordFields::equal(*this, other, statusFields))
        return false;
    bool same = true;
    // The lists have different tuple types, so their addresses are compared as void pointers. Only
    // the separate tolerance list is skipped; load tests hold their tolerance in assessmentFields,
    // where it does count.
    const bool known = evseTestResultForTypeFields(testType, [&](const auto& fields, Columns) {
        // Ground-fault and diode results are alike whatever their tolerance.
        const bool compared = static_cast<const void*>(&fields) != static_cast<const void*>(&toleranceFields);
        same = same && (!compared || RecordFields::equal(*this, other, fields));
    });
    // A type without lists of its own gives false even when everything compared so far was equal.
    return known && same;
}
