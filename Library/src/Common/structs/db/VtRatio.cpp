#include "VtRatio.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/RatioRowRules.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto ratioFields = std::make_tuple(recordField("vtKey", &VtRatio::vtKey),
                                             recordField("vtRatioIndex", &VtRatio::vtRatioIndex),
                                             recordField("priNoml", &VtRatio::priNoml),
                                             recordField("secNoml", &VtRatio::secNoml),
                                             recordField("accClass", &VtRatio::accClass),
                                             recordField("burdenClass", &VtRatio::burdenClass));

constexpr RatioRowRules::Wording wording = {"vtKey should not be zero!", "vtRatioIndex must not be negative!", false,
                                            "priNoml should not be negative!", "secNoml should be greater than 0!"};
}

VtRatio::VtRatio(const QJsonValue& json) : I_DbMiniRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, ratioFields);
}

VtRatio::VtRatio(const KeyValues& row) : I_DbMiniRecord(row)
{
    RecordFields::readRow(row, *this, ratioFields);
}

QJsonObject VtRatio::toJsonObj() const
{
    QJsonObject object = I_DbMiniRecord::toJsonObj();
    RecordFields::writeJson(object, *this, ratioFields);
    return object;
}

KeyValues VtRatio::toKeyValues() const
{
    KeyValues row = I_DbMiniRecord::toKeyValues();
    RecordFields::writeRow(row, *this, ratioFields);
    return row;
}

ErrorCodeString VtRatio::isValid(bool checkRecordKey) const
{
    return RatioRowRules::checkVtRow(*this, wording, checkRecordKey, vtKey);
}

bool VtRatio::operator==(const VtRatio& other) const
{
    return RecordFields::equal(*this, other, ratioFields);
}

void fromQJsonVal(const QJsonValue& json, QVector<VtRatio>& rows)
{
    ChildRows::readJson(json, rows);
}
