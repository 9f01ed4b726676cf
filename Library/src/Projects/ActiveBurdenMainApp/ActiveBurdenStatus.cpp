/*
 * Carries the active burden board's status between members, JSON and a fixed wire body, and
 * derives from it what an operator is told. As in the comparator status, one table serves JSON and
 * equality and another the wire layout. The small predicates on mode, sub-state and configured
 * burden index feed an ordered list of texts, in which the first row that applies gives the
 * displayed state. The predicates work on the received values and keep nothing of their own, so
 * their answers follow the last status read.
 */
#include "Projects/ActiveBurdenMainApp/ActiveBurdenStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// A member left out here disappears from JSON and is also ignored by the equality operator.
constexpr auto statusFields = std::make_tuple(
    recordField("targetBurdenPolar", &ActiveBurdenStatus::targetBurdenPolar),
    recordField("compBurdenInstPolar", &ActiveBurdenStatus::compBurdenInstPolar),
    recordField("compAdmitInstRect", &ActiveBurdenStatus::compAdmitInstRect),
    recordField("compBurdenAvgPolar", &ActiveBurdenStatus::compBurdenAvgPolar),
    recordField("compBurdenStdPolar", &ActiveBurdenStatus::compBurdenStdPolar),
    recordField("compAdmitAvgRect", &ActiveBurdenStatus::compAdmitAvgRect),
    recordField("compAdmitStdRect", &ActiveBurdenStatus::compAdmitStdRect),
    recordField("compBurdenAvgPolar_2", &ActiveBurdenStatus::compBurdenAvgPolar_2),
    recordField("compBurdenStdPolar_2", &ActiveBurdenStatus::compBurdenStdPolar_2),
    recordField("compAdmitAvgRect_2", &ActiveBurdenStatus::compAdmitAvgRect_2),
    recordField("compAdmitStdRect_2", &ActiveBurdenStatus::compAdmitStdRect_2),
    recordField("selfTestSenseOn", &ActiveBurdenStatus::selfTestSenseOn),
    recordField("upperTravel1SenseOn", &ActiveBurdenStatus::upperTravel1SenseOn),
    recordField("lowerTravel1SenseOn", &ActiveBurdenStatus::lowerTravel1SenseOn),
    recordField("operatingMode", &ActiveBurdenStatus::operatingMode),
    recordField("subState", &ActiveBurdenStatus::subState),
    recordField("tickCnt", &ActiveBurdenStatus::tickCnt),
    recordField("boardRevLevel", &ActiveBurdenStatus::boardRevLevel),
    recordField("lastErrCode", &ActiveBurdenStatus::lastErrCode),
    recordField("selectedBurdenIndex", &ActiveBurdenStatus::selectedBurdenIndex),
    recordField("configuredBurdenIndex", &ActiveBurdenStatus::configuredBurdenIndex),
    recordField("resistorIndex", &ActiveBurdenStatus::resistorIndex),
    recordField("inductorIndex", &ActiveBurdenStatus::inductorIndex),
    recordField("compStatus", &ActiveBurdenStatus::compStatus),
    recordField("unitTooHot", &ActiveBurdenStatus::unitTooHot),
    recordField("isAl6On", &ActiveBurdenStatus::isAl6On),
    recordField("currentConductance", &ActiveBurdenStatus::currentConductance),
    recordField("temperature0", &ActiveBurdenStatus::temperature0),
    recordField("temperature1", &ActiveBurdenStatus::temperature1),
    recordField("temperature2", &ActiveBurdenStatus::temperature2),
    recordField("temperature3", &ActiveBurdenStatus::temperature3));

// Offsets are fixed by the board's layout and are not contiguous: bytes 250 to 255, for example,
// belong to no field. The embedded compStatus takes 32 bytes from 216, so the next field starts at
// 248; a change of its wire size would move everything behind it.
constexpr auto statusWire = std::make_tuple(
    wireField(0, &ActiveBurdenStatus::targetBurdenPolar),
    wireField(16, &ActiveBurdenStatus::compBurdenInstPolar),
    wireField(32, &ActiveBurdenStatus::compAdmitInstRect),
    wireField(48, &ActiveBurdenStatus::compBurdenAvgPolar),
    wireField(64, &ActiveBurdenStatus::compBurdenStdPolar),
    wireField(80, &ActiveBurdenStatus::compAdmitAvgRect),
    wireField(96, &ActiveBurdenStatus::compAdmitStdRect),
    wireField(112, &ActiveBurdenStatus::compBurdenAvgPolar_2),
    wireField(128, &ActiveBurdenStatus::compBurdenStdPolar_2),
    wireField(144, &ActiveBurdenStatus::compAdmitAvgRect_2),
    wireField(160, &ActiveBurdenStatus::compAdmitStdRect_2),
    wireField(176, &ActiveBurdenStatus::selfTestSenseOn),
    wireField(177, &ActiveBurdenStatus::upperTravel1SenseOn),
    wireField(178, &ActiveBurdenStatus::lowerTravel1SenseOn),
    wireField(179, &ActiveBurdenStatus::operatingMode),
    wireField(180, &ActiveBurdenStatus::subState),
    wireField(184, &ActiveBurdenStatus::tickCnt),
    wireField(192, &ActiveBurdenStatus::boardRevLevel),
    wireField(196, &ActiveBurdenStatus::lastErrCode),
    wireField(200, &ActiveBurdenStatus::selectedBurdenIndex),
    wireField(201, &ActiveBurdenStatus::configuredBurdenIndex),
    wireField(204, &ActiveBurdenStatus::resistorIndex),
    wireField(208, &ActiveBurdenStatus::inductorIndex),
    wireField(216, &ActiveBurdenStatus::compStatus),
    wireField(248, &ActiveBurdenStatus::unitTooHot),
    wireField(249, &ActiveBurdenStatus::isAl6On),
    wireField(256, &ActiveBurdenStatus::currentConductance),
    wireField(264, &ActiveBurdenStatus::temperature0),
    wireField(268, &ActiveBurdenStatus::temperature1),
    wireField(272, &ActiveBurdenStatus::temperature2),
    wireField(276, &ActiveBurdenStatus::temperature3));

// Looks at the configured index, not the selected one, so the predicates built on it describe the
// burden that is in place.
bool indexIn(const ActiveBurdenStatus& s, std::initializer_list<int> indexes)
{
    return std::find(indexes.begin(), indexes.end(), s.configuredBurdenIndex) != indexes.end();
}

// First match wins.
struct StatusText
{
    // A plain function pointer, so the lambdas in the table must not capture anything.
    bool (*applies)(const ActiveBurdenStatus&);
    const char* text;
};

// The order carries meaning. Calibration and passive modes come before the tolerance rows, which
// would otherwise claim them, and the narrower passive row precedes the general one. Index 1
// counts as within tolerance, so FIXED has to stand ahead of those rows. Hold beats stable and
// adjusting. The last row applies to everything, so a row added after it would never be reached.
const StatusText statusTexts[] = {
    {[](const ActiveBurdenStatus& s) { return s.operatingMode == ActiveBurdenStatus::InductorCalMode; }, "CAL MODE: INDUCTORS"},
    {[](const ActiveBurdenStatus& s) { return s.operatingMode == ActiveBurdenStatus::ResistorCalMode; }, "CAL MODE: RESISTORS"},
    {[](const ActiveBurdenStatus& s) { return s.operatingMode == ActiveBurdenStatus::PassiveMode && s.isNotValidBurden(); }, "EXTERNAL MODE"},
    {[](const ActiveBurdenStatus& s) { return s.operatingMode == ActiveBurdenStatus::PassiveMode; }, "PASSIVE MODE"},
    {[](const ActiveBurdenStatus& s) { return s.configuredBurdenIndex == 1; }, "FIXED"},
    {[](const ActiveBurdenStatus& s) { return s.isWithinTolerance() && s.compStatus.stopAdjusting; }, "IN TOLERANCE (HOLD)"},
    {[](const ActiveBurdenStatus& s) { return s.isWithinTolerance() && s.isStable(); }, "IN TOLERANCE (STABLE)"},
    {[](const ActiveBurdenStatus& s) { return s.isWithinTolerance() && s.isAdjusting(); }, "IN TOLERANCE (ADJUSTING)"},
    {[](const ActiveBurdenStatus& s) { return !s.isWithinTolerance() && s.compStatus.stopAdjusting; }, "HOLD"},
    {[](const ActiveBurdenStatus& s) { return !s.isWithinTolerance() && s.isStable(); }, "OUT OF TOLERANCE"},
    {[](const ActiveBurdenStatus&) { return true; }, "ADJUSTING"},
};

template<typename Test>
bool anyTemperature(const ActiveBurdenStatus& s, Test test)
{
    return test(s.temperature0) || test(s.temperature1) || test(s.temperature2) || test(s.temperature3);
}
}

ActiveBurdenStatus::ActiveBurdenStatus(const QJsonValue& json)
{
    // Anything but a JSON object leaves the member defaults.
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, statusFields);
}

QJsonObject ActiveBurdenStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, statusFields);
    return object;
}

ErrorCodeString ActiveBurdenStatus::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, statusWire);
}

QByteArray ActiveBurdenStatus::toWire() const
{
    return McWireFields::encode(wireSize, *this, statusWire);
}

bool ActiveBurdenStatus::isNotValidBurden() const
{
    return indexIn(*this, {0, 12, 13});
}

bool ActiveBurdenStatus::hasElectronicBurdenConfigured() const
{
    return indexIn(*this, {1, 2});
}

// Not the opposite of isStable: with a valid burden outside active mode both are false, and with
// index 0 in active mode before settling both are true.
bool ActiveBurdenStatus::isAdjusting() const
{
    return operatingMode == ActiveMode && subState != settledSubState;
}

bool ActiveBurdenStatus::isStable() const
{
    return isNotValidBurden() || (operatingMode == ActiveMode && subState == settledSubState);
}

bool ActiveBurdenStatus::isWithinTolerance() const
{
    // These indexes count as within tolerance without a measurement. Leaving here also keeps them
    // away from the division by the target.
    if (indexIn(*this, {0, 1, 12, 13}))
        return true;
    const double target = std::abs(targetBurdenPolar.a);
    // Deviation of the averaged burden from the target magnitude in percent. A target of 0 gives
    // infinity or NaN, and both fail the range test below.
    const double x = (std::abs(compBurdenAvgPolar.a) - target) / target * 100;
    // The condition groups as (tight or index above 4), then 5, else 10. With a target of 2, an
    // average of 2.08 is 4 percent up and passes either way; 2.16 is 8 percent up and passes only
    // with the limit of 10.
    const double limit = compStatus.useTightTol || configuredBurdenIndex > 4 ? 5 : 10;
    // The band runs from the target upwards: an average below it gives a negative x and is out of
    // tolerance.
    return x >= 0 && x <= limit;
}

// One sensor above the cutoff is enough; a reading equal to it does not count.
bool ActiveBurdenStatus::isTooHot(float thermalCutoff) const
{
    return anyTemperature(*this, [thermalCutoff](float t) { return t > thermalCutoff; });
}

// All four sensors must be below the restore level. With a cutoff of 70 and a restore level of 50,
// a reading of 60 is neither too hot nor cool enough, which lets a caller avoid switching back and
// forth. The negated comparison makes a NaN reading count as not cool.
bool ActiveBurdenStatus::isCoolEnough(float thermalRestore) const
{
    return !anyTemperature(*this, [thermalRestore](float t) { return !(t < thermalRestore); });
}

// Admittance is the inverse of the burden: the magnitude is inverted and the angle changes sign,
// so 2 at angle 60 becomes 0.5 at angle -60 before the conversion to real and imaginary parts. The
// target magnitude must not be 0.
Complex ActiveBurdenStatus::getTargetAdmitRect() const
{
    return Complex(1 / targetBurdenPolar.a, -targetBurdenPolar.b).toRealImaginary();
}

QString ActiveBurdenStatus::getActiveBurdenStatus() const
{
    for (const StatusText& row : statusTexts) {
        if (row.applies(*this))
            return QString::fromLatin1(row.text);
    }
    // Not reached while the table ends with the row that always applies.
    return QString();
}

// tickCnt is among the compared fields, so two reports that differ in nothing but the tick count
// are unequal.
bool ActiveBurdenStatus::operator==(const ActiveBurdenStatus& other) const
{
    return RecordFields::equal(*this, other, statusFields);
}
