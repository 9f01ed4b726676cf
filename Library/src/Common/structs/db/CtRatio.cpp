/*
 * Moves one ratio of an installed CT between object, JSON and database row, with ctRatioFields as
 * the only list of its members. The row rules come from RatioRowRules, and the list reader at the
 * end serves the "ctRatios" array in a CT's JSON.
 */
#include "CtRatio.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/RatioRowRules.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto ctRatioFields = std::make_tuple(recordField("ctKey", &CtRatio::ctKey),
                                             recordField("ctRatioIndex", &CtRatio::ctRatioIndex),
                                             recordField("priNoml", &CtRatio::priNoml),
                                             recordField("secNoml", &CtRatio::secNoml),
                                             recordField("accClass", &CtRatio::accClass),
                                             recordField("burdenClass", &CtRatio::burdenClass),
                                             recordField("ratingFactor", &CtRatio::ratingFactor),
                                             recordField("maxTestBurden", &CtRatio::maxTestBurden));

// The false lets a primary of 0 through, which is also the value a default row starts with.
constexpr RatioRowRules::Wording ctRatioWording = {"ctKey should not be zero!", "ctRatioIndex must not be negative!", false,
                                            "Primary nominal value should not be less than 0",
                                            "Secondary nominal value should be greater than 0"};
}

CtRatio::CtRatio(const QJsonValue& json) : I_DbMiniRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, ctRatioFields);
}

CtRatio::CtRatio(const KeyValues& row) : I_DbMiniRecord(row)
{
    RecordFields::readRow(row, *this, ctRatioFields);
}

QJsonObject CtRatio::toJsonObj() const
{
    QJsonObject object = I_DbMiniRecord::toJsonObj();
    RecordFields::writeJson(object, *this, ctRatioFields);
    return object;
}

KeyValues CtRatio::toKeyValues() const
{
    KeyValues row = I_DbMiniRecord::toKeyValues();
    RecordFields::writeRow(row, *this, ctRatioFields);
    return row;
}

ErrorCodeString CtRatio::isValid(bool checkRecordKey) const
{
    return RatioRowRules::checkCtRow(*this, ctRatioWording, checkRecordKey, ctKey);
}

bool CtRatio::operator==(const CtRatio& other) const
{
    // ctKey counts, so the same ratio under two revisions of a CT is unequal;
    // Ct::hasMajorChangeWith re-keys the older rows for this reason. The base record's own content
    // does not count.
    return RecordFields::equal(*this, other, ctRatioFields);
}

void fromQJsonVal(const QJsonValue& json, QVector<CtRatio>& rows)
{
    // An array of 65 entries empties the list, while a value that is not an array leaves the rows
    // as they were.
    ChildRows::readJson(json, rows);
}
