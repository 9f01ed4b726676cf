#include "Projects/ActiveCompMainApp/ActiveCompStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"

#include <QJsonArray>

#include <algorithm>
#include <tuple>

namespace {
using S = ActiveCompStatus;

// errQueue is read on its own: a short array still fills its first entries.
constexpr auto scalarFields = std::make_tuple(
    recordField("mainAmpEnabled", &S::mainAmpEnabled),
    recordField("secAmpEnabled", &S::secAmpEnabled),
    recordField("senseRlyEnabled", &S::senseRlyEnabled),
    recordField("compRlyEnabled", &S::compRlyEnabled),
    recordField("clipPlusSenseOn", &S::clipPlusSenseOn),
    recordField("clipMinusSenseOn", &S::clipMinusSenseOn),
    recordField("mainAmpErrSenseOn", &S::mainAmpErrSenseOn),
    recordField("secAmpErrSenseOn", &S::secAmpErrSenseOn),
    recordField("senseVoltResults", &S::senseVoltResults),
    recordField("compCurrResults", &S::compCurrResults),
    recordField("compVoltResults", &S::compVoltResults),
    recordField("temperature1", &S::temperature1),
    recordField("temperature2", &S::temperature2),
    recordField("operatingMode", &S::operatingMode),
    recordField("subState", &S::subState),
    recordField("tickCnt", &S::tickCnt),
    recordField("boardRevLevel", &S::boardRevLevel),
    recordField("lastErrCode", &S::lastErrCode),
    recordField("intErrCode", &S::intErrCode),
    recordField("intErrRetry", &S::intErrRetry),
    recordField("isOverheating", &S::isOverheating));

constexpr auto allFields = std::tuple_cat(scalarFields, std::make_tuple(recordField("errQueue", &S::errQueue)));

constexpr auto statusWire = std::make_tuple(
    wireField(0, &S::mainAmpEnabled),
    wireField(1, &S::secAmpEnabled),
    wireField(2, &S::senseRlyEnabled),
    wireField(3, &S::compRlyEnabled),
    wireField(4, &S::clipPlusSenseOn),
    wireField(5, &S::clipMinusSenseOn),
    wireField(6, &S::mainAmpErrSenseOn),
    wireField(7, &S::secAmpErrSenseOn),
    wireField(8, &S::senseVoltResults),
    wireField(32, &S::compCurrResults),
    wireField(56, &S::compVoltResults),
    wireField(80, &S::temperature1),
    wireField(84, &S::temperature2),
    wireField(88, &S::operatingMode),
    wireField(92, &S::subState),
    wireField(96, &S::tickCnt),
    wireField(104, &S::boardRevLevel),
    wireField(108, &S::lastErrCode),
    wireField(112, &S::intErrCode),
    wireField(116, &S::intErrRetry),
    wireField(120, &S::errQueue),
    wireField(200, &S::isOverheating));

constexpr qint32 criticalCodes[] = {
    ERR_ACTIVE_COMP_CLIP_PLUS_ERR, ERR_ACTIVE_COMP_CLIP_MINUS_ERR, ERR_ACTIVE_COMP_MAIN_AMP_ERR,
    ERR_ACTIVE_COMP_SEC_AMP_ERR,   ERR_ACTIVE_COMP_OVERHEAT_ERR,   ERR_ACTIVE_COMP_SENSEV_LOW_ERR,
};
}

ActiveCompStatus::ActiveCompStatus(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, scalarFields);
    const auto queue = object.constFind(QLatin1String("errQueue"));
    if (queue == object.constEnd() || !queue->isArray())
        return;
    const QJsonArray entries = queue->toArray();
    for (int i = 0; i < errQueueLength; ++i) {
        qint32 code = 0;
        if (i < entries.size())
            fromQJsonVal(entries.at(i), code);
        errQueue[i] = code;
    }
}

QJsonObject ActiveCompStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, allFields);
    return object;
}

ErrorCodeString ActiveCompStatus::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, statusWire);
}

QByteArray ActiveCompStatus::toWire() const
{
    return McWireFields::encode(wireSize, *this, statusWire);
}

bool ActiveCompStatus::hasCriticalError() const
{
    return std::find(std::begin(criticalCodes), std::end(criticalCodes), lastErrCode) != std::end(criticalCodes);
}

bool ActiveCompStatus::operator==(const ActiveCompStatus& other) const
{
    return RecordFields::equal(*this, other, allFields);
}
