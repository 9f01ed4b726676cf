/*
 * Reads, writes and compares a test step whose stored fields depend on its kind. Each of these
 * passes takes commonFields first, then meterFields if isMeterTest() holds, then the lists
 * forKindFields picks for testType. The constructors must keep that order, since the fields read
 * first decide what is read next. Members outside the chosen lists are not written, so they do not
 * survive a round trip. Validity rules and display texts are delegated to TestSetupRules and
 * TestSetupText.
 */
#include "TestSetup.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/TestSetupRules.h"
#include "Common/structs/db/TestSetupText.h"
#include "Common/structs/jsonable/EnumNameMap.h"

namespace {
using T = TestSetup;

// The one source for turning test types into text and back, and for allTestTypes. A type without
// an entry is written as "Unknown" and reads back as TestTypeUnknown, so a new enumerator needs a
// line here. The spellings are stored in records; changing one makes existing records unreadable
// for that type.
const EnumNameMap<T::TestType>& testTypeNames()
{
    static const EnumNameMap<T::TestType> names = {
        {T::MeterAccuracy, "MeterAccuracy"},
        {T::MeterDrive, "MeterDrive"},
        {T::MeterTimeRun, "MeterTimeRun"},
        {T::MeterTimedRegister, "MeterTimedRegister"},
        {T::MeterEnergyDelivery, "MeterEnergyDelivery"},
        {T::MeterDemand, "MeterDemand"},
        {T::MeterReadings, "MeterReadings"},
        {T::CtAdmittance, "CtAdmittance"},
        {T::CtRatio, "CtRatio"},
        {T::CtBurden, "CtBurden"},
        {T::CtRatioAndBurden, "CtRatioAndBurden"},
        {T::CtDemagnetization, "CtDemagnetization"},
        {T::CtVerification, "CtVerification"},
        {T::VtRatioAndBurden, "VtRatioAndBurden"},
        {T::VtVerification, "VtVerification"},
        {T::SiteScanSimple, "SiteScanSimple"},
        {T::SiteScanPlus, "SiteScanPlus"},
        {T::EvseSimulation, "EvseSimulation"},
        {T::EvseManInTheMiddle, "EvseManInTheMiddle"},
        {T::EvsePub14, "EvsePub14"},
        {T::EvseGfci, "EvseGfci"},
        {T::EvseDiode, "EvseDiode"},
    };
    return names;
}

const EnumNameMap<T::MeasureType>& measureTypeNames()
{
    static const EnumNameMap<T::MeasureType> names = {{T::Wh, "Wh"}, {T::VARh, "VARh"}, {T::VAh, "VAh"}};
    return names;
}

// The setup name that makes a meter test carry its own wfgSetup; it must stay the same as the
// entry in allValidWfgSetupNames.
const QString advance = QStringLiteral("ADV");
// JSON holds the whole setup under the first key; a row holds only the setup's record key under
// the second.
const char wfgSetupKey[] = "wfgSetup";
const char wfgSetupRowKey[] = "wfgSetupKey";

// Holds testType, which forKindFields switches on, so this list is read before the kind's own
// lists.
constexpr auto commonFields = std::make_tuple(recordField("sequenceKey", &T::sequenceKey),
                                              recordField("testIndex", &T::testIndex),
                                              recordField("testIterations", &T::testIterations),
                                              recordField("testType", &T::testType));
// Holds wfgSetupName, which carriesSetup tests, so this list has to be read before asking whether
// a setup follows.
constexpr auto meterFields = std::make_tuple(recordField("mtTag", &T::mtTag), recordField("mtWeight", &T::mtWeight),
                                             recordField("mtTolerance", &T::mtTolerance),
                                             recordField("mtMeasureType", &T::mtMeasureType),
                                             recordField("wfgSetupName", &T::wfgSetupName));
constexpr auto pulseFields = std::make_tuple(recordField("mtTargetPulses", &T::mtTargetPulses));
constexpr auto secondsFields = std::make_tuple(recordField("mtTargetSeconds", &T::mtTargetSeconds));
constexpr auto energyFields = std::make_tuple(recordField("mtTargetEnergyDeliver", &T::mtTargetEnergyDeliver));
constexpr auto demandFields = std::make_tuple(recordField("mtTargetIntervalSeconds", &T::mtTargetIntervalSeconds),
                                              recordField("mtTargetSubIntervalSeconds",
                                                          &T::mtTargetSubIntervalSeconds),
                                              recordField("mtSyncToClock", &T::mtSyncToClock));
constexpr auto transformerFields = std::make_tuple(recordField("xfrmTargetBurden", &T::xfrmTargetBurden),
                                                   recordField("xfrmTargetSec", &T::xfrmTargetSec));
// Tolerance, seconds and energy are the same members that observationFields uses; the test name
// and current belong to this list alone.
constexpr auto simulationFields = std::make_tuple(recordField("evseTolerance", &T::evseTolerance),
                                                  recordField("evseSimTestName", &T::evseSimTestName),
                                                  recordField("evseSimTargetCurrent", &T::evseSimTargetCurrent),
                                                  recordField("evseSimTargetSeconds", &T::evseSimTargetSeconds),
                                                  recordField("evseSimTargetEnergy", &T::evseSimTargetEnergy));
// Kept apart from simulationFields so that this one column can be treated as Added while the
// others are read as Original.
constexpr auto highVoltageFields = std::make_tuple(recordField("evseSimIs800Vdc", &T::evseSimIs800Vdc));
constexpr auto observationFields = std::make_tuple(recordField("evseTolerance", &T::evseTolerance),
                                                   recordField("evseSimTargetSeconds", &T::evseSimTargetSeconds),
                                                   recordField("evseSimTargetEnergy", &T::evseSimTargetEnergy));
// Read from the rows of observation tests although they never hold it.
constexpr auto simulationNameFields = std::make_tuple(recordField("evseSimTestName", &T::evseSimTestName));

// Columns that rows of older schemas lack: read only when present, so such a
// row keeps the defaults rather than the values of an empty text.
enum class Columns { Original, Added };

// Calls visit(fields, columns) for each field list of the kind's own parameters.
template<typename Visit>
void forKindFields(T::TestType type, Visit&& visit)
{
    // Each list is a tuple of a different type, so visit has to be a generic callable. It may run
    // once, twice or not at all, and callers must not count on a call. A parameter missing from
    // the lists chosen here is neither stored nor compared.
    switch (type) {
    case T::MeterAccuracy:
        visit(pulseFields, Columns::Original);
        break;
    case T::MeterDrive:
    case T::MeterTimeRun:
    case T::MeterTimedRegister:
        visit(secondsFields, Columns::Original);
        break;
    case T::MeterEnergyDelivery:
        visit(energyFields, Columns::Original);
        break;
    case T::MeterDemand:
        visit(demandFields, Columns::Original);
        break;
    case T::CtRatioAndBurden:
    case T::VtRatioAndBurden:
        // Only the combined ratio and burden tests have these targets; CtRatio and CtBurden alone
        // fall to the default branch.
        visit(transformerFields, Columns::Added);
        break;
    case T::EvseSimulation:
        visit(simulationFields, Columns::Original);
        // The second call for the same kind: an older row without this column still has its other
        // simulation fields read in the normal way.
        visit(highVoltageFields, Columns::Added);
        break;
    case T::EvseManInTheMiddle:
        visit(observationFields, Columns::Original);
        break;
    // Kinds such as CtVerification or EvseGfci have no parameters of their own, so the common
    // fields are all they store.
    default:
        break;
    }
}

// Decides in both constructors, both writers and the comparison whether wfgSetup counts. The name
// match is exact and case-sensitive, so "adv" carries no setup.
bool carriesSetup(const TestSetup& setup)
{
    return setup.isMeterTest() && setup.wfgSetupName == advance;
}

}

TestSetup::TestSetup(const QJsonValue& json) : I_DbRecord(json)
{
    // A value that is not an object gives an empty one here, so the reads below find no keys.
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, commonFields);
    if (isMeterTest()) {
        RecordFields::readJson(object, *this, meterFields);
        if (carriesSetup(*this))
            readJsonKey(object, wfgSetupKey, wfgSetup);
    }
    // The Columns argument is ignored: the distinction between original and added columns is made
    // only when reading rows.
    forKindFields(testType, [&](const auto& fields, Columns) { RecordFields::readJson(object, *this, fields); });
}

TestSetup::TestSetup(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, commonFields);
    if (isMeterTest()) {
        RecordFields::readRow(row, *this, meterFields);
        // The database layer puts the stored setup of that key in its place.
        if (carriesSetup(*this))
            fromQString(row.value(QLatin1String(wfgSetupRowKey)), wfgSetup.recordKey);
    }
    forKindFields(testType, [&](const auto& fields, Columns columns) {
        if (columns == Columns::Added)
            RecordFields::readPresentColumns(row, *this, fields);
        else
            RecordFields::readRow(row, *this, fields);
    });
    // The name is read into the member only; toKeyValues and operator== use observationFields,
    // which lacks it, so it is neither written back nor compared.
    if (testType == EvseManInTheMiddle)
        RecordFields::readRow(row, *this, simulationNameFields);
}

QJsonObject TestSetup::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, commonFields);
    if (isMeterTest()) {
        RecordFields::writeJson(object, *this, meterFields);
        // The setup is embedded in full, so the JSON can be read without looking the setup up by
        // key.
        if (carriesSetup(*this))
            object.insert(QLatin1String(wfgSetupKey), wfgSetup.toJsonVal());
    }
    forKindFields(testType, [&](const auto& fields, Columns) { RecordFields::writeJson(object, *this, fields); });
    return object;
}

KeyValues TestSetup::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, commonFields);
    if (isMeterTest()) {
        RecordFields::writeRow(row, *this, meterFields);
        // Only the reference is stored: changes to the setup itself are not part of this row and
        // have to be saved separately.
        if (carriesSetup(*this))
            row.insert(QLatin1String(wfgSetupRowKey), toQString(wfgSetup.recordKey));
    }
    forKindFields(testType, [&](const auto& fields, Columns) { RecordFields::writeRow(row, *this, fields); });
    return row;
}

ErrorCodeString TestSetup::isValid(bool checkRecordKey) const
{
    return TestSetupRules::isValid(*this, checkRecordKey);
}

ErrorCodeString TestSetup::isValidBasedOnService(const QString& service) const
{
    return TestSetupRules::isValidBasedOnService(*this, service);
}

QString TestSetup::getDefaultTag() const
{
    return TestSetupText::defaultTag(*this);
}

QString TestSetup::getDescription() const
{
    return TestSetupText::description(*this);
}

// Puts test parameters back to their starting values while the base fields and commonFields stay,
// so the step keeps its key, type, place in the sequence and iterations. Members are reset one by
// one; a new parameter keeps its old value until a line is added here.
void TestSetup::clearTestParameters()
{
    // A default-constructed setup supplies the starting values, so those numbers live only in the
    // member initializers.
    const TestSetup defaults;
    mtTag.clear();
    wfgSetupName.clear();
    mtMeasureType = Wh;
    mtTolerance = -1;
    mtWeight = defaults.mtWeight;
    mtTargetPulses = defaults.mtTargetPulses;
    mtTargetSeconds = defaults.mtTargetSeconds;
    mtTargetEnergyDeliver = defaults.mtTargetEnergyDeliver;
    mtTargetIntervalSeconds = defaults.mtTargetIntervalSeconds;
    mtTargetSubIntervalSeconds = defaults.mtTargetSubIntervalSeconds;
    mtSyncToClock = false;
    // This drops the setup's record key as well, so the step no longer refers to a stored setup.
    wfgSetup = WfgSetup();
    evseTolerance = defaults.evseTolerance;
    evseSimTestName.clear();
    evseSimTargetCurrent = defaults.evseSimTargetCurrent;
    evseSimTargetSeconds = defaults.evseSimTargetSeconds;
    evseSimTargetEnergy = defaults.evseSimTargetEnergy;
    evseSimIs800Vdc = false;
}

bool TestSetup::operator==(const TestSetup& other) const
{
    // Equal commonFields mean equal test types, so the checks below may pick their lists from this
    // side alone. phase is in none of the field lists and has to be compared by hand.
    if (!I_DbRecord::operator==(other) || !RecordFields::equal(*this, other, commonFields) || phase != other.phase)
        return false;
    if (isMeterTest()) {
        if (!RecordFields::equal(*this, other, meterFields))
            return false;
        // The setup names are equal by now, so testing this side is enough. A setup left over
        // under another name does not count.
        if (carriesSetup(*this) && wfgSetup != other.wfgSetup)
            return false;
    }
    // forKindFields returns nothing, so the result is gathered here. Once one list differs, the
    // later ones are skipped; a kind without lists stays equal.
    bool same = true;
    forKindFields(testType, [&](const auto& fields, Columns) {
        same = same && RecordFields::equal(*this, other, fields);
    });
    return same;
}

const QVector<TestSetup::TestType>& TestSetup::allTestTypes()
{
    // Built from the name table on the first call and kept until the program ends, so the returned
    // reference stays valid. TestTypeUnknown has no entry in the table and is not listed.
    static const QVector<TestType> types = testTypeNames().values().toVector();
    return types;
}

const QVector<TestSetup::MeasureType>& TestSetup::allMeasureTypes()
{
    static const QVector<MeasureType> types = measureTypeNames().values().toVector();
    return types;
}

const QStringList& TestSetup::allValidWfgSetupNames()
{
    static const QStringList names = {"CL",  "FL",   "LL",  "PF",  "PFL", "RFL",  "RLL", "ADV", "CR",  "AFL", "ALL",
                                      "APF", "APFL", "BFL", "BLL", "BPF", "BPFL", "CFL", "CLL", "CPF", "CPFL"};
    return names;
}

QString TestSetup::toTestTypeString(const TestType& type)
{
    // The fallback is not a name in the table, so toTestType turns it back into TestTypeUnknown.
    return testTypeNames().name(type, QStringLiteral("Unknown"));
}

TestSetup::TestType TestSetup::toTestType(const QString& text)
{
    return testTypeNames().value(text, TestTypeUnknown);
}

QString TestSetup::toMeasureTypeString(const MeasureType& type)
{
    // As with test types, the fallback text has no table entry and reads back as
    // MeasureTypeUnknown.
    return measureTypeNames().name(type, QStringLiteral("MeasureTypeUnknown"));
}

TestSetup::MeasureType TestSetup::toMeasureType(const QString& text)
{
    return measureTypeNames().value(text, MeasureTypeUnknown);
}

QString toQString(TestSetup::TestType type) { return TestSetup::toTestTypeString(type); }
// Always assigns: a text that is not in the table replaces the old type with TestTypeUnknown.
void fromQString(const QString& text, TestSetup::TestType& type) { type = TestSetup::toTestType(text); }
QJsonValue toQJsonValue(TestSetup::TestType type) { return TestSetup::toTestTypeString(type); }

// Only a string changes type; a number, null or missing value leaves what the caller had, while an
// unknown name still gives TestTypeUnknown.
void fromQJsonVal(const QJsonValue& json, TestSetup::TestType& type)
{
    if (json.isString())
        type = TestSetup::toTestType(json.toString());
}

QString toQString(TestSetup::MeasureType type) { return TestSetup::toMeasureTypeString(type); }
void fromQString(const QString& text, TestSetup::MeasureType& type) { type = TestSetup::toMeasureType(text); }
QJsonValue toQJsonValue(TestSetup::MeasureType type) { return TestSetup::toMeasureTypeString(type); }

// Same rule as for test types: without a string the measure type stays, for example at a default
// set beforehand.
void fromQJsonVal(const QJsonValue& json, TestSetup::MeasureType& type)
{
    if (json.isString())
        type = TestSetup::toMeasureType(json.toString());
}
