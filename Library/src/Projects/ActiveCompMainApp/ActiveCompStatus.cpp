#include "Projects/ActiveCompMainApp/ActiveCompStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"

#include <QJsonArray>

#include <algorithm>
#include <tuple>

namespace {

// errQueue is read on its own: a short array still fills its first entries.
constexpr auto scalarFields = std::make_tuple(
    recordField("mainAmpEnabled", &ActiveCompStatus::mainAmpEnabled),
    recordField("secAmpEnabled", &ActiveCompStatus::secAmpEnabled),
    recordField("senseRlyEnabled", &ActiveCompStatus::senseRlyEnabled),
    recordField("compRlyEnabled", &ActiveCompStatus::compRlyEnabled),
    recordField("clipPlusSenseOn", &ActiveCompStatus::clipPlusSenseOn),
    recordField("clipMinusSenseOn", &ActiveCompStatus::clipMinusSenseOn),
    recordField("mainAmpErrSenseOn", &ActiveCompStatus::mainAmpErrSenseOn),
    recordField("secAmpErrSenseOn", &ActiveCompStatus::secAmpErrSenseOn),
    recordField("senseVoltResults", &ActiveCompStatus::senseVoltResults),
    recordField("compCurrResults", &ActiveCompStatus::compCurrResults),
    recordField("compVoltResults", &ActiveCompStatus::compVoltResults),
    recordField("temperature1", &ActiveCompStatus::temperature1),
    recordField("temperature2", &ActiveCompStatus::temperature2),
    recordField("operatingMode", &ActiveCompStatus::operatingMode),
    recordField("subState", &ActiveCompStatus::subState),
    recordField("tickCnt", &ActiveCompStatus::tickCnt),
    recordField("boardRevLevel", &ActiveCompStatus::boardRevLevel),
    recordField("lastErrCode", &ActiveCompStatus::lastErrCode),
    recordField("intErrCode", &ActiveCompStatus::intErrCode),
    recordField("intErrRetry", &ActiveCompStatus::intErrRetry),
    recordField("isOverheating", &ActiveCompStatus::isOverheating));

constexpr auto allFields = std::tuple_cat(scalarFields, std::make_tuple(recordField("errQueue", &ActiveCompStatus::errQueue)));

constexpr auto activeCompStatusWire = std::make_tuple(
    wireField(0, &ActiveCompStatus::mainAmpEnabled),
    wireField(1, &ActiveCompStatus::secAmpEnabled),
    wireField(2, &ActiveCompStatus::senseRlyEnabled),
    wireField(3, &ActiveCompStatus::compRlyEnabled),
    wireField(4, &ActiveCompStatus::clipPlusSenseOn),
    wireField(5, &ActiveCompStatus::clipMinusSenseOn),
    wireField(6, &ActiveCompStatus::mainAmpErrSenseOn),
    wireField(7, &ActiveCompStatus::secAmpErrSenseOn),
    wireField(8, &ActiveCompStatus::senseVoltResults),
    wireField(32, &ActiveCompStatus::compCurrResults),
    wireField(56, &ActiveCompStatus::compVoltResults),
    wireField(80, &ActiveCompStatus::temperature1),
    wireField(84, &ActiveCompStatus::temperature2),
    wireField(88, &ActiveCompStatus::operatingMode),
    wireField(92, &ActiveCompStatus::subState),
    wireField(96, &ActiveCompStatus::tickCnt),
    wireField(104, &ActiveCompStatus::boardRevLevel),
    wireField(108, &ActiveCompStatus::lastErrCode),
    wireField(112, &ActiveCompStatus::intErrCode),
    wireField(116, &ActiveCompStatus::intErrRetry),
    wireField(120, &ActiveCompStatus::errQueue),
    wireField(200, &ActiveCompStatus::isOverheating));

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
    return McWireFields::decode(bytes, wireSize, *this, activeCompStatusWire);
}

QByteArray ActiveCompStatus::toWire() const
{
    return McWireFields::encode(wireSize, *this, activeCompStatusWire);
}

bool ActiveCompStatus::hasCriticalError() const
{
    return std::find(std::begin(criticalCodes), std::end(criticalCodes), lastErrCode) != std::end(criticalCodes);
}

bool ActiveCompStatus::operator==(const ActiveCompStatus& other) const
{
    return RecordFields::equal(*this, other, allFields);
}
