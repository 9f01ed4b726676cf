/*
 * Reads, writes, compares and checks a test sequence. The plain fields pass through one field list
 * for JSON, row and equality, while the tests are handled beside it, since a row has no column for
 * them. Validation goes from the base record to the device type, service and limits, then to each
 * test. The device type steers both the service rules and the test rules, so it is checked before
 * either. The conversions at the end let it travel through the field list by name instead of
 * number.
 */
#include "Sequence.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/jsonable/EnumNameMap.h"
#include "Common/structs/staticStructs/Service.h"

#include <algorithm>

namespace {
using S = Sequence;

// Rows and JSON hold these texts, so changing one makes stored records with the old text read as
// PAZZIK_SERIES_PARALLEL. They need not match the enumerators: FEXO19 is stored as "FEXO. 19".
const EnumNameMap<S::SEQUENCE_DEVICE_TYPE>& devTypeStr()
{
    static const EnumNameMap<S::SEQUENCE_DEVICE_TYPE> names = {
        {S::PAZZIK_SERIES_PARALLEL, "PazzikSeriesParallel"},
        {S::PAZZIK_THREE_PHASE, "PazzikThreePhase"},
        {S::YARLO, "Yarlo"},
        {S::FEXO19, "FEXO. 19"},
        {S::FEXO1, "Fexo1"},
        {S::BORALT3, "Boralt3"},
    };
    return names;
}

// A member added here is written, read and compared at once. setups stays out because the row
// functions use this list too.
constexpr auto sequenceFields = std::make_tuple(recordField("sequenceName", &S::sequenceName),
                                                recordField("deviceType", &S::deviceType),
                                                recordField("service", &S::service),
                                                recordField("tolerance", &S::tolerance),
                                                recordField("iterations", &S::iterations),
                                                recordField("sequenceReason", &S::sequenceReason),
                                                recordField("testReason", &S::testReason),
                                                recordField("preTestNotes", &S::preTestNotes));
const char setupsKey[] = "setups";

bool failed(const ErrorCodeString& result)
{
    return result.errorCode != ERR_NONE;
}

bool isMeterBoard(S::SEQUENCE_DEVICE_TYPE type)
{
    return type == S::PAZZIK_SERIES_PARALLEL || type == S::PAZZIK_THREE_PHASE;
}

bool ofType(const TestSetup& setup, TestSetup::TestType type)
{
    return setup.testType == type;
}
}

// isValid refuses a device type absent from this list, so a new enumerator needs an entry here as
// well as in devTypeStr.
const QVector<Sequence::SEQUENCE_DEVICE_TYPE> Sequence::allSequenceDevices = {
    PAZZIK_SERIES_PARALLEL, PAZZIK_THREE_PHASE, YARLO, FEXO19, FEXO1, BORALT3,
};

Sequence::Sequence(const QJsonValue& json) : I_DbRecord(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, sequenceFields);
    readJsonKey(object, setupsKey, setups);
    // Stable, so tests with the same testIndex keep their JSON order: indexes 2, 1, 1 come out as
    // 1, 1, 2 with the two 1s as they stood. Order also matters to equality, which compares setups
    // by position.
    std::stable_sort(setups.begin(), setups.end(),
                     [](const TestSetup& a, const TestSetup& b) { return a.testIndex < b.testIndex; });
}

Sequence::Sequence(const KeyValues& row) : I_DbRecord(row)
{
    // A missing column is read as empty text and replaces the member's default: tolerance becomes
    // 0, not -1, iterations 0, not 1, and deviceType PAZZIK_SERIES_PARALLEL, not FEXO19. The JSON
    // constructor keeps the defaults for missing keys.
    RecordFields::readRow(row, *this, sequenceFields);
}

QJsonObject Sequence::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, sequenceFields);
    object.insert(QLatin1String(setupsKey), toQJsonValue(setups));
    return object;
}

KeyValues Sequence::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, sequenceFields);
    return row;
}

ErrorCodeString Sequence::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); failed(base))
        return base;
    if (sequenceName.isEmpty())
        return invalidEntry(QStringLiteral("sequenceName should not be empty!"));
    if (!allSequenceDevices.contains(deviceType))
        return invalidEntry(QStringLiteral("Unsupported deviceType!"));
    if (ErrorCodeString serviceResult = serviceRules(); failed(serviceResult))
        return serviceResult;
    if (iterations < 1)
        return invalidEntry(QStringLiteral("iterations should be at least 1!"));
    const bool meterTolerance = isMeterBoard(deviceType) || deviceType == FEXO19;
    // Written as !(tolerance > 0) so that NaN fails too: 0.5 and -1 pass; 0, -0.5 and NaN do not.
    // YARLO, FEXO1 and BORALT3 sequences skip the rule.
    if (meterTolerance && !(tolerance > 0) && tolerance != -1)
        return invalidEntry(QStringLiteral("tolerance should greater than 0 or equal to -1!"));
    // A deletion row may have lost its tests.
    if (setups.isEmpty() && !dirty)
        return invalidEntry(QStringLiteral("There should be at least 1 test setup!"));
    for (const TestSetup& setup : setups) {
        if (ErrorCodeString setupResult = setupRules(setup, checkRecordKey); failed(setupResult))
            return setupResult;
    }
    return ErrorCodeString();
}

// FEXO1 takes its two names exactly as spelled; YARLO and BORALT3 accept any text, even an empty
// one. The rest go through Service, and the name it gives back, not the stored text, is looked up.
ErrorCodeString Sequence::serviceRules() const
{
    if (deviceType == FEXO1) {
        const QStringList fexo1Services = {QStringLiteral("AC"), QStringLiteral("DC")};
        if (!fexo1Services.contains(service))
            return invalidEntry(QStringLiteral("service value should be ") + fexo1Services.join(QLatin1Char(','))
                                + QStringLiteral(" for Fexo1 device!"));
        return ErrorCodeString();
    }
    if (deviceType == YARLO || deviceType == BORALT3)
        return ErrorCodeString();
    const QString name = Service(service).serviceName();
    if (name.isEmpty())
        return invalidEntry(QStringLiteral("service should not be empty!"));
    // FEXO19 shares the three-phase list with PAZZIK_THREE_PHASE. The universal service passes for
    // all three types, whether or not the list names it.
    const QStringList& allowed =
        deviceType == PAZZIK_SERIES_PARALLEL ? Service::allSpServiceNames : Service::all3PhaseServiceNames;
    if (name != Service::service_Univeral().serviceName() && !allowed.contains(name))
        return invalidEntry(QStringLiteral("Invalid service"));
    return ErrorCodeString();
}

ErrorCodeString Sequence::setupRules(const TestSetup& setup, bool checkRecordKey) const
{
    if (ErrorCodeString own = setup.isValid(checkRecordKey); failed(own))
        return own;
    if (checkRecordKey && setup.sequenceKey != recordKey)
        return invalidEntry(QStringLiteral("testSetup.sequenceKey should be equal to that of Sequence key!"));
    // No default label, so a compiler that warns about unhandled enumerators points here when a
    // device type is added. YARLO takes any test that passed the checks above.
    switch (deviceType) {
    case PAZZIK_SERIES_PARALLEL:
    case PAZZIK_THREE_PHASE:
        if (!setup.isMeterTest())
            return invalidEntry(QStringLiteral("Pazzik device test should only be a Meter test!"));
        return setup.isValidBasedOnService(service);
    case FEXO19:
        if (setup.isMeterTest())
            return setup.isValidBasedOnService(service);
        if (setup.isCtTest() || setup.isVtTest() || setup.isSiteScanTest())
            return ErrorCodeString();
        return invalidEntry(QStringLiteral("Fexo. 19 device test should either be a Meter, CT, VT or Site Scan test!"));
    case FEXO1:
        if (!setup.isEvseTest())
            return invalidEntry(QStringLiteral("Invalid test for Fexo1 device!"));
        return setup.isValidBasedOnService(service);
    case BORALT3:
        if (!setup.isCtTest())
            return invalidEntry(QStringLiteral("Boralt3 device test should only be a CT test!"));
        return ErrorCodeString();
    case YARLO:
        break;
    }
    return ErrorCodeString();
}

bool Sequence::compatibleWithBypassMeters() const
{
    // all_of is true for an empty list, so a meter board sequence without tests counts as
    // compatible.
    return isMeterBoard(deviceType)
        && std::all_of(setups.begin(), setups.end(),
                       [](const TestSetup& s) { return ofType(s, TestSetup::MeterDrive); });
}

bool Sequence::hasVtVerificationTests() const
{
    return std::any_of(setups.begin(), setups.end(),
                       [](const TestSetup& s) { return ofType(s, TestSetup::VtVerification); });
}

bool Sequence::onlyContainsVtVerificationTests() const
{
    // The empty check is needed because all_of also holds when there are no tests.
    return !setups.isEmpty()
        && std::all_of(setups.begin(), setups.end(),
                       [](const TestSetup& s) { return ofType(s, TestSetup::VtVerification); });
}

QString Sequence::toDeviceTypeString(SEQUENCE_DEVICE_TYPE type)
{
    return devTypeStr().name(type, QString());
}

Sequence::SEQUENCE_DEVICE_TYPE Sequence::toDeviceType(const QString& name)
{
    return devTypeStr().value(name, PAZZIK_SERIES_PARALLEL);
}

bool Sequence::operator==(const Sequence& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, sequenceFields)
        && setups == other.setups;
}

QString toQString(Sequence::SEQUENCE_DEVICE_TYPE type) { return Sequence::toDeviceTypeString(type); }
void fromQString(const QString& text, Sequence::SEQUENCE_DEVICE_TYPE& type) { type = Sequence::toDeviceType(text); }
QJsonValue toQJsonValue(Sequence::SEQUENCE_DEVICE_TYPE type) { return Sequence::toDeviceTypeString(type); }

void fromQJsonVal(const QJsonValue& json, Sequence::SEQUENCE_DEVICE_TYPE& type)
{
    // A number or null leaves the type as it was; a string that names no device type sets
    // PAZZIK_SERIES_PARALLEL.
    if (json.isString())
        type = Sequence::toDeviceType(json.toString());
}
