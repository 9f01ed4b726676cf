/*
 * Maps one ratio of an installed transformer to and from JSON and a database row, and checks and
 * compares it. The same field tuple serves both formats and the comparison, so a field added to it
 * takes part in all of them.
 */
#include "VtRatio.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/RatioRowRules.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto vtRatioFields = std::make_tuple(recordField("vtKey", &VtRatio::vtKey),
                                             recordField("vtRatioIndex", &VtRatio::vtRatioIndex),
                                             recordField("priNoml", &VtRatio::priNoml),
                                             recordField("secNoml", &VtRatio::secNoml),
                                             recordField("accClass", &VtRatio::accClass),
                                             recordField("burdenClass", &VtRatio::burdenClass));

// The flag false accepts a primary of 0, which is also what a default-constructed VtRatio holds.
// VtLibraryRatio passes true.
constexpr RatioRowRules::Wording vtRatioWording = {"vtKey should not be zero!", "vtRatioIndex must not be negative!", false,
                                            "priNoml should not be negative!", "secNoml should be greater than 0!"};
}

VtRatio::VtRatio(const QJsonValue& json) : I_DbMiniRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, vtRatioFields);
}

VtRatio::VtRatio(const KeyValues& row) : I_DbMiniRecord(row)
{
    RecordFields::readRow(row, *this, vtRatioFields);
}

QJsonObject VtRatio::toJsonObj() const
{
    QJsonObject object = I_DbMiniRecord::toJsonObj();
    RecordFields::writeJson(object, *this, vtRatioFields);
    return object;
}

KeyValues VtRatio::toKeyValues() const
{
    KeyValues row = I_DbMiniRecord::toKeyValues();
    RecordFields::writeRow(row, *this, vtRatioFields);
    return row;
}

ErrorCodeString VtRatio::isValid(bool checkRecordKey) const
{
    return RatioRowRules::checkVtRow(*this, vtRatioWording, checkRecordKey, vtKey);
}

bool VtRatio::operator==(const VtRatio& other) const
{
    // Only the listed fields count, not the base part. Since vtKey is one of them, the same ratio
    // stored under two VT rows compares unequal.
    return RecordFields::equal(*this, other, vtRatioFields);
}

void fromQJsonVal(const QJsonValue& json, QVector<VtRatio>& rows)
{
    ChildRows::readJson(json, rows);
}
