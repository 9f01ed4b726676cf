/*
 * Moves one ratio of a CT type between object, JSON and database row through the single table
 * ratioFields, and reads whole lists of them for the parent's JSON. The link ctLibraryKey is an
 * ordinary field of that table, so it travels in both forms and counts in equality.
 */
#include "CtLibraryRatio.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/RatioRowRules.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto ratioFields = std::make_tuple(recordField("ctLibraryKey", &CtLibraryRatio::ctLibraryKey),
                                             recordField("ctRatioIndex", &CtLibraryRatio::ctRatioIndex),
                                             recordField("priNoml", &CtLibraryRatio::priNoml),
                                             recordField("secNoml", &CtLibraryRatio::secNoml),
                                             recordField("accClass", &CtLibraryRatio::accClass),
                                             recordField("burdenClass", &CtLibraryRatio::burdenClass),
                                             recordField("ratingFactor", &CtLibraryRatio::ratingFactor),
                                             recordField("maxTestBurden", &CtLibraryRatio::maxTestBurden));

// The true makes the check refuse a primary of 0 as well as a negative one; the rows of an
// installed CT pass false.
constexpr RatioRowRules::Wording wording = {"ctKey should not be zero!", "ctRatioIndex must not be negative!", true,
                                            "priNoml should not be negative!", "secNoml should not be negative!"};
}

CtLibraryRatio::CtLibraryRatio(const QJsonValue& json) : I_DbMiniRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, ratioFields);
}

CtLibraryRatio::CtLibraryRatio(const KeyValues& row) : I_DbMiniRecord(row)
{
    RecordFields::readRow(row, *this, ratioFields);
}

QJsonObject CtLibraryRatio::toJsonObj() const
{
    QJsonObject object = I_DbMiniRecord::toJsonObj();
    RecordFields::writeJson(object, *this, ratioFields);
    return object;
}

KeyValues CtLibraryRatio::toKeyValues() const
{
    KeyValues row = I_DbMiniRecord::toKeyValues();
    RecordFields::writeRow(row, *this, ratioFields);
    return row;
}

ErrorCodeString CtLibraryRatio::isValid(bool checkRecordKey) const
{
    // The parent key is handed over separately because the two kinds of CT row keep it in
    // differently named members.
    return RatioRowRules::checkCtRow(*this, wording, checkRecordKey, ctLibraryKey);
}

bool CtLibraryRatio::operator==(const CtLibraryRatio& other) const
{
    // Whatever the base record holds is left out; only the members in ratioFields decide.
    return RecordFields::equal(*this, other, ratioFields);
}

void fromQJsonVal(const QJsonValue& json, QVector<CtLibraryRatio>& rows)
{
    ChildRows::readJson(json, rows);
}
