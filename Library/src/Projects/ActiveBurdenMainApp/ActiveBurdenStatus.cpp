#include "Projects/ActiveBurdenMainApp/ActiveBurdenStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
using S = ActiveBurdenStatus;

constexpr auto statusFields = std::make_tuple(
    recordField("targetBurdenPolar", &S::targetBurdenPolar),
    recordField("compBurdenInstPolar", &S::compBurdenInstPolar),
    recordField("compAdmitInstRect", &S::compAdmitInstRect),
    recordField("compBurdenAvgPolar", &S::compBurdenAvgPolar),
    recordField("compBurdenStdPolar", &S::compBurdenStdPolar),
    recordField("compAdmitAvgRect", &S::compAdmitAvgRect),
    recordField("compAdmitStdRect", &S::compAdmitStdRect),
    recordField("compBurdenAvgPolar_2", &S::compBurdenAvgPolar_2),
    recordField("compBurdenStdPolar_2", &S::compBurdenStdPolar_2),
    recordField("compAdmitAvgRect_2", &S::compAdmitAvgRect_2),
    recordField("compAdmitStdRect_2", &S::compAdmitStdRect_2),
    recordField("selfTestSenseOn", &S::selfTestSenseOn),
    recordField("upperTravel1SenseOn", &S::upperTravel1SenseOn),
    recordField("lowerTravel1SenseOn", &S::lowerTravel1SenseOn),
    recordField("operatingMode", &S::operatingMode),
    recordField("subState", &S::subState),
    recordField("tickCnt", &S::tickCnt),
    recordField("boardRevLevel", &S::boardRevLevel),
    recordField("lastErrCode", &S::lastErrCode),
    recordField("selectedBurdenIndex", &S::selectedBurdenIndex),
    recordField("configuredBurdenIndex", &S::configuredBurdenIndex),
    recordField("resistorIndex", &S::resistorIndex),
    recordField("inductorIndex", &S::inductorIndex),
    recordField("compStatus", &S::compStatus),
    recordField("unitTooHot", &S::unitTooHot),
    recordField("isAl6On", &S::isAl6On),
    recordField("currentConductance", &S::currentConductance),
    recordField("temperature0", &S::temperature0),
    recordField("temperature1", &S::temperature1),
    recordField("temperature2", &S::temperature2),
    recordField("temperature3", &S::temperature3));

constexpr auto statusWire = std::make_tuple(
    wireField(0, &S::targetBurdenPolar),
    wireField(16, &S::compBurdenInstPolar),
    wireField(32, &S::compAdmitInstRect),
    wireField(48, &S::compBurdenAvgPolar),
    wireField(64, &S::compBurdenStdPolar),
    wireField(80, &S::compAdmitAvgRect),
    wireField(96, &S::compAdmitStdRect),
    wireField(112, &S::compBurdenAvgPolar_2),
    wireField(128, &S::compBurdenStdPolar_2),
    wireField(144, &S::compAdmitAvgRect_2),
    wireField(160, &S::compAdmitStdRect_2),
    wireField(176, &S::selfTestSenseOn),
    wireField(177, &S::upperTravel1SenseOn),
    wireField(178, &S::lowerTravel1SenseOn),
    wireField(179, &S::operatingMode),
    wireField(180, &S::subState),
    wireField(184, &S::tickCnt),
    wireField(192, &S::boardRevLevel),
    wireField(196, &S::lastErrCode),
    wireField(200, &S::selectedBurdenIndex),
    wireField(201, &S::configuredBurdenIndex),
    wireField(204, &S::resistorIndex),
    wireField(208, &S::inductorIndex),
    wireField(216, &S::compStatus),
    wireField(248, &S::unitTooHot),
    wireField(249, &S::isAl6On),
    wireField(256, &S::currentConductance),
    wireField(264, &S::temperature0),
    wireField(268, &S::temperature1),
    wireField(272, &S::temperature2),
    wireField(276, &S::temperature3));

bool indexIn(const S& s, std::initializer_list<int> indexes)
{
    return std::find(indexes.begin(), indexes.end(), s.configuredBurdenIndex) != indexes.end();
}

// First match wins.
struct StatusText
{
    bool (*applies)(const S&);
    const char* text;
};

const StatusText statusTexts[] = {
    {[](const S& s) { return s.operatingMode == S::InductorCalMode; }, "CAL MODE: INDUCTORS"},
    {[](const S& s) { return s.operatingMode == S::ResistorCalMode; }, "CAL MODE: RESISTORS"},
    {[](const S& s) { return s.operatingMode == S::PassiveMode && s.isNotValidBurden(); }, "EXTERNAL MODE"},
    {[](const S& s) { return s.operatingMode == S::PassiveMode; }, "PASSIVE MODE"},
    {[](const S& s) { return s.configuredBurdenIndex == 1; }, "FIXED"},
    {[](const S& s) { return s.isWithinTolerance() && s.compStatus.stopAdjusting; }, "IN TOLERANCE (HOLD)"},
    {[](const S& s) { return s.isWithinTolerance() && s.isStable(); }, "IN TOLERANCE (STABLE)"},
    {[](const S& s) { return s.isWithinTolerance() && s.isAdjusting(); }, "IN TOLERANCE (ADJUSTING)"},
    {[](const S& s) { return !s.isWithinTolerance() && s.compStatus.stopAdjusting; }, "HOLD"},
    {[](const S& s) { return !s.isWithinTolerance() && s.isStable(); }, "OUT OF TOLERANCE"},
    {[](const S&) { return true; }, "ADJUSTING"},
};

template<typename Test>
bool anyTemperature(const S& s, Test test)
{
    return test(s.temperature0) || test(s.temperature1) || test(s.temperature2) || test(s.temperature3);
}
}

ActiveBurdenStatus::ActiveBurdenStatus(const QJsonValue& json)
{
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
    if (indexIn(*this, {0, 1, 12, 13}))
        return true;
    const double target = std::abs(targetBurdenPolar.a);
    const double x = (std::abs(compBurdenAvgPolar.a) - target) / target * 100;
    const double limit = compStatus.useTightTol || configuredBurdenIndex > 4 ? 5 : 10;
    return x >= 0 && x <= limit;
}

bool ActiveBurdenStatus::isTooHot(float thermalCutoff) const
{
    return anyTemperature(*this, [thermalCutoff](float t) { return t > thermalCutoff; });
}

bool ActiveBurdenStatus::isCoolEnough(float thermalRestore) const
{
    return !anyTemperature(*this, [thermalRestore](float t) { return !(t < thermalRestore); });
}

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
    return QString();
}

bool ActiveBurdenStatus::operator==(const ActiveBurdenStatus& other) const
{
    return RecordFields::equal(*this, other, statusFields);
}
