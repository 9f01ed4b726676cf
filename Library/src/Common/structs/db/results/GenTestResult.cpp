/*
 * Wraps one result record, whose class is picked at run time from the test type, and gives access
 * to its fields without a cast. Constructors turn the type into a Kind and the Kind into a
 * concrete record; a type outside the four kinds is logged and becomes a meter drive record, so
 * construction ends with a record in place. Field accessors hand a condition and a member pointer
 * to served, which returns either the record's member or a stand-by of the wrapper. Copying and
 * comparing instead try the concrete classes one after another. After a move the source holds no
 * record, and even testType() must not be called on it.
 */
#include "GenTestResult.h"

#include <QDebug>

#include <optional>

namespace {
using T = TestSetup;

// Both ends count. The comparison uses enum values, so reordering TestType changes what the
// callers' ranges cover.
bool inRange(T::TestType type, T::TestType first, T::TestType last)
{
    return type >= first && type <= last;
}

// Which record a test type selects.
enum class Kind { Meter, Ct, Vt, SiteScan, Outside };

// Both ways of building a record from a type switch on this result. A new kind needs a value here,
// a case in both switches, and an entry in copyOf and in operator==; without the copyOf entry,
// copies would turn into empty drive results.
Kind kindOf(T::TestType type)
{
    // The meter readings test is a meter result like any other: its readings
    // must survive the wrapper.
    if (T::isMeterTest(type))
        return Kind::Meter;
    if (T::isCtTest(type))
        return Kind::Ct;
    if (T::isVtTest(type))
        return Kind::Vt;
    if (T::isSiteScanTest(type))
        return Kind::SiteScan;
    return Kind::Outside;
}

// Only the type is overwritten, so index, iteration and whatever else was read from the source
// survive. `function` is the caller's Q_FUNC_INFO, which makes the log name the constructor and
// not this helper.
std::unique_ptr<I_TestResult> meterDrive(MeterTestResult result, const char* function)
{
    qWarning() << function << "Unknown test type";
    result.testType = T::MeterDrive;
    return std::make_unique<MeterTestResult>(std::move(result));
}

// The record of the kind of `type`, built from `source` with the kind's own
// constructor; outside the kinds, a meter result of it turned into a drive.
template<typename Source>
std::unique_ptr<I_TestResult> recordOfKind(T::TestType type, const Source& source, const char* function)
{
    switch (kindOf(type)) {
    case Kind::Meter:
        return std::make_unique<MeterTestResult>(source);
    case Kind::Ct:
        return std::make_unique<CtTestResult>(source);
    case Kind::Vt:
        return std::make_unique<VtTestResult>(source);
    case Kind::SiteScan:
        return std::make_unique<SiteScanTestResult>(source);
    // Listed in place of a default label, so that compilers can warn when a Kind has no case.
    case Kind::Outside:
        break;
    }
    return meterDrive(MeterTestResult(source), function);
}

// Null when the record is not a Rec, which lets copyOf go on to the next class. The copy is a
// plain Rec: members added by a class derived from Rec would be cut off.
template<typename Rec>
std::unique_ptr<I_TestResult> copyAs(const I_TestResult& record)
{
    const auto* own = dynamic_cast<const Rec*>(&record);
    return own ? std::make_unique<Rec>(*own) : nullptr;
}

std::unique_ptr<I_TestResult> copyOf(const I_TestResult& record)
{
    // The object's real class decides here, not testType, so a record whose type field does not
    // fit its class is still copied whole.
    std::unique_ptr<I_TestResult> copy = copyAs<MeterTestResult>(record);
    if (!copy)
        copy = copyAs<CtTestResult>(record);
    if (!copy)
        copy = copyAs<VtTestResult>(record);
    if (!copy)
        copy = copyAs<SiteScanTestResult>(record);
    return copy;
}

// Empty when either record is not of class Rec.
template<typename Rec>
std::optional<bool> equalAs(const I_TestResult& a, const I_TestResult& b)
{
    const auto* ownA = dynamic_cast<const Rec*>(&a);
    const auto* ownB = dynamic_cast<const Rec*>(&b);
    if (!ownA || !ownB)
        return std::nullopt;
    // Compares as Rec because the operator of I_TestResult is not virtual: called through the base
    // it would look at the common fields alone.
    return *ownA == *ownB;
}
}

GenTestResult::GenTestResult() : resultPtr(std::make_unique<MeterTestResult>())
{
    // The type has to be set by hand, since the accessors test it before they look at the record's
    // class.
    resultPtr->testType = T::MeterDrive;
}

// The record's testType is taken over unchecked. If it belongs to another kind, the accessors
// return stand-bys although the class would have the member.
GenTestResult::GenTestResult(const MeterTestResult& result) : resultPtr(std::make_unique<MeterTestResult>(result)) {}
GenTestResult::GenTestResult(const CtTestResult& result) : resultPtr(std::make_unique<CtTestResult>(result)) {}
GenTestResult::GenTestResult(const SiteScanTestResult& result)
    : resultPtr(std::make_unique<SiteScanTestResult>(result))
{
}

GenTestResult::GenTestResult(TestSetup::TestType type)
{
    switch (kindOf(type)) {
    case Kind::Meter:
        resultPtr = std::make_unique<MeterTestResult>();
        break;
    case Kind::Ct:
        resultPtr = std::make_unique<CtTestResult>();
        break;
    case Kind::Vt:
        resultPtr = std::make_unique<VtTestResult>();
        break;
    case Kind::SiteScan:
        resultPtr = std::make_unique<SiteScanTestResult>();
        break;
    case Kind::Outside:
        resultPtr = meterDrive(MeterTestResult(), Q_FUNC_INFO);
        // Leaves before the assignment below, which would put the outside type back over
        // MeterDrive.
        return;
    }
    resultPtr->testType = type;
}

GenTestResult::GenTestResult(const TestSetup& setup) : resultPtr(recordOfKind(setup.testType, setup, Q_FUNC_INFO)) {}

GenTestResult::GenTestResult(const QJsonValue& json)
{
    if (!json.isObject()) {
        qWarning() << Q_FUNC_INFO << "Not a jsonObj";
        resultPtr = std::make_unique<MeterTestResult>();
        resultPtr->testType = T::MeterDrive;
        return;
    }
    // The type is read ahead of the rest only to choose the class; the chosen constructor then
    // reads the same JSON value itself. Starting from Unknown means that a type the conversion
    // leaves untouched ends as a meter drive.
    T::TestType type = T::TestTypeUnknown;
    fromQJsonVal(json.toObject().value(QStringLiteral("testType")), type);
    resultPtr = recordOfKind(type, json, Q_FUNC_INFO);
}

GenTestResult::GenTestResult(const GenTestResult& other) : I_Jsonable(), resultPtr(copyOf(*other.resultPtr))
{
    // Only a class derived elsewhere can get here; a drive result keeps the copy usable.
    if (!resultPtr) {
        qWarning() << Q_FUNC_INFO << "Unknown test type";
        resultPtr = std::make_unique<MeterTestResult>();
        resultPtr->testType = T::MeterDrive;
    }
}

// Stand-by members are not moved: they start fresh, as in a copy. Being noexcept lets containers
// move elements instead of copying them when they grow.
GenTestResult::GenTestResult(GenTestResult&& other) noexcept : I_Jsonable(), resultPtr(std::move(other.resultPtr)) {}

GenTestResult& GenTestResult::operator=(const GenTestResult& other)
{
    // Copies into a temporary first, then moves from it, so a copy that throws leaves this object
    // with its old record. The temporary selects the move assignment, so this does not call
    // itself.
    if (this != &other)
        *this = GenTestResult(other);
    return *this;
}

// Only the record changes hands; values in this wrapper's stand-by members stay. References that
// accessors gave out into the replaced record dangle afterwards.
GenTestResult& GenTestResult::operator=(GenTestResult&& other) noexcept
{
    if (this != &other)
        resultPtr = std::move(other.resultPtr);
    return *this;
}

GenTestResult::~GenTestResult() = default;

QJsonValue GenTestResult::toJsonVal() const
{
    // A value that was written to a stand-by member does not show up here.
    return resultPtr->toJsonVal();
}

bool GenTestResult::isCtBurdenAndOrRatioTestResult() const
{
    // Being a range, this also takes in whatever the enum places between the two types. It gates
    // accClassMultiplier and burdenAndRatioMeasurements.
    return inRange(testType(), T::CtRatio, T::CtRatioAndBurden);
}

bool GenTestResult::includeRatios() const
{
    return testType() == T::CtRatio || testType() == T::CtRatioAndBurden;
}

bool GenTestResult::includeBurdens() const
{
    return testType() == T::CtBurden || testType() == T::CtRatioAndBurden;
}

bool GenTestResult::hasMetrologyResults() const
{
    // Drive and readings tests use the meter record too, but are excluded here by type.
    return (isMeterTestResult() && testType() != T::MeterDrive && testType() != T::MeterReadings)
           || isSiteScanTestResult();
}

// Stand-bys exist per value type, not per accessor. On a CT result this key and
// meterSequenceResultKey both refer to dummyLongLong, so writing 5 through one reads back as 5
// through the other. The double accessors share dummyDouble in the same way.
qint64& GenTestResult::meterSiteSequenceResultKey()
{
    return served(isSiteScanTestResult(), &SiteScanTestResult::meterStationSequenceResultKey, dummyLongLong);
}

qint64& GenTestResult::meterSequenceResultKey()
{
    return served(isMeterTestResult(), &MeterTestResult::meterSequenceResultKey, dummyLongLong);
}

qint64& GenTestResult::ctSequenceResultKey()
{
    return served(isCtTestResult(), &CtTestResult::ctSequenceResultKey, dummyLongLong);
}

QString& GenTestResult::tag() { return served(isMeterTestResult(), &MeterTestResult::tag, dummyString); }
double& GenTestResult::weight() { return served(isMeterTestResult(), &MeterTestResult::weight, dummyDouble); }
double& GenTestResult::tolerance() { return served(isMeterTestResult(), &MeterTestResult::tolerance, dummyDouble); }

TestSetup::MeasureType& GenTestResult::measureType()
{
    return served(isMeterTestResult(), &MeterTestResult::measureType, dummyMeterMeasureType);
}

double& GenTestResult::meterMeasured()
{
    return served(isMeterTestResult(), &MeterTestResult::meterMeasured, dummyDouble);
}

double& GenTestResult::percentError()
{
    return served(isMeterTestResult(), &MeterTestResult::percentError, dummyDouble);
}

WfgTarget& GenTestResult::waveformTarget()
{
    return served(isMeterTestResult(), &MeterTestResult::wfgTarget, dummyWaveformTarget);
}

MetrologyResult& GenTestResult::metrologyResult()
{
    // Two record classes have this member, so the class to look in must be settled first; both
    // paths fall back to the same stand-by.
    if (isSiteScanTestResult())
        return served(true, &SiteScanTestResult::metrologyResult, dummyMetrologyResult);
    return served(isMeterTestResult(), &MeterTestResult::metrologyResult, dummyMetrologyResult);
}

double& GenTestResult::stabalizingTimeRemaining()
{
    return served(isMeterTestResult(), &MeterTestResult::stabalizingTimeRemaining, dummyDouble);
}

double& GenTestResult::slewTimeRemaining()
{
    return served(isMeterTestResult(), &MeterTestResult::slewTimeRemaining, dummyDouble);
}

bool& GenTestResult::slewWaitingForFirstPulse()
{
    return served(isMeterTestResult(), &MeterTestResult::slewWaitingForFirstPulse, dummyBool);
}

bool& GenTestResult::waitingFor15MinInterval()
{
    return served(isMeterTestResult(), &MeterTestResult::waitingFor15MinInterval, dummyBool);
}

qint32& GenTestResult::pulses()
{
    // The condition is narrower than the record's class: a demand test has a MeterTestResult with
    // its own pulses member, yet gets the stand-by here.
    return served(isMeterAccuracyTestResult() || isMeterTimeRunTestResult(), &MeterTestResult::pulses, dummyInt);
}

double& GenTestResult::seconds()
{
    // Covers the meter types from MeterDrive to MeterTimedRegister in enum order; the other meter
    // types get the stand-by.
    return served(inRange(testType(), T::MeterDrive, T::MeterTimedRegister), &MeterTestResult::seconds, dummyDouble);
}

double& GenTestResult::energyDelivered()
{
    return served(isMeterEnergyDeliveryTestResult(), &MeterTestResult::energyDelivered, dummyDouble);
}

double& GenTestResult::subIntervalSeconds()
{
    return served(isMeterDemandTestResult(), &MeterTestResult::subIntervalSeconds, dummyDouble);
}

double& GenTestResult::intervalMeasured()
{
    return served(isMeterDemandTestResult(), &MeterTestResult::intervalMeasured, dummyDouble);
}

quint8& GenTestResult::phase()
{
    // VT and CT records each have their own phase; any other kind reads the stand-by, which is 0
    // unless written.
    if (isVtTestResult())
        return served(true, &VtTestResult::phase, dummyUint8);
    return served(isCtTestResult(), &CtTestResult::phase, dummyUint8);
}

quint8 GenTestResult::phase() const
{
    // The cast only reaches the other overload, which selects a reference and changes nothing.
    // Returning by value keeps callers of a const object from writing through it.
    return const_cast<GenTestResult*>(this)->phase();
}

double& GenTestResult::millisiemens()
{
    return served(isCtAdmittanceTestResult(), &CtTestResult::millisiemens, dummyDouble);
}

double& GenTestResult::accClassMultiplier()
{
    return served(isCtBurdenAndOrRatioTestResult(), &CtTestResult::accClassMultiplier, dummyDouble);
}

QVector<CtBurdenAndRatioMeasurement>& GenTestResult::burdenAndRatioMeasurements()
{
    return served(isCtBurdenAndOrRatioTestResult(), &CtTestResult::burdenAndRatioMeasurements, dummyMeasurements);
}

QVector<SiteScanChanResult>& GenTestResult::chanResults()
{
    return served(isSiteScanTestResult(), &SiteScanTestResult::chanResults, dummySiteScanChanResults);
}

QVector<double>& GenTestResult::measuredCurrent()
{
    return served(isCtDemagnetizationTestResult(), &CtTestResult::measuredCurrent, dummyMeasured);
}

bool GenTestResult::operator==(const GenTestResult& other) const
{
    // One class serves several test types, so equal classes alone do not settle it. Stand-by
    // members are left out of the comparison.
    if (testType() != other.testType())
        return false;
    for (const auto& equal : {equalAs<MeterTestResult>, equalAs<CtTestResult>, equalAs<VtTestResult>,
                              equalAs<SiteScanTestResult>}) {
        // Tests whether there is an answer, not what it is: a contained false also returns at
        // once, and only an empty optional moves on to the next class.
        if (const std::optional<bool> same = equal(*resultPtr, *other.resultPtr))
            return *same;
    }
    return false;
}
