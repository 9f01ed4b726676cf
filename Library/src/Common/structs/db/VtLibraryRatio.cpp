/*
 * Maps one ratio of a transformer type to and from JSON and a database row, and checks and
 * compares it. All conversions and the comparison run over one field tuple, and the validity rules
 * are shared with VtRatio through RatioRowRules, steered by a wording table.
 */
#include "VtLibraryRatio.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/RatioRowRules.h"
#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto ratioFields = std::make_tuple(recordField("vtLibraryKey", &VtLibraryRatio::vtLibraryKey),
                                             recordField("vtRatioIndex", &VtLibraryRatio::vtRatioIndex),
                                             recordField("priNoml", &VtLibraryRatio::priNoml),
                                             recordField("secNoml", &VtLibraryRatio::secNoml),
                                             recordField("accClass", &VtLibraryRatio::accClass),
                                             recordField("burdenClass", &VtLibraryRatio::burdenClass));

// The flag true makes a primary of 0 invalid; the table for VtRatio passes false there.
constexpr RatioRowRules::Wording vtLibraryRatioWording = {"vtKey should not be zero!", "vtRatioIndex must not be negative!", true,
                                            "priNoml should not be negative!", "secNoml should not be negative!"};
}

VtLibraryRatio::VtLibraryRatio(const QJsonValue& json) : I_DbMiniRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, ratioFields);
}

VtLibraryRatio::VtLibraryRatio(const KeyValues& row) : I_DbMiniRecord(row)
{
    RecordFields::readRow(row, *this, ratioFields);
}

QJsonObject VtLibraryRatio::toJsonObj() const
{
    QJsonObject object = I_DbMiniRecord::toJsonObj();
    RecordFields::writeJson(object, *this, ratioFields);
    return object;
}

KeyValues VtLibraryRatio::toKeyValues() const
{
    KeyValues row = I_DbMiniRecord::toKeyValues();
    RecordFields::writeRow(row, *this, ratioFields);
    return row;
}

ErrorCodeString VtLibraryRatio::isValid(bool checkRecordKey) const
{
    // The parent key is passed on its own because the two kinds of ratio row name it differently:
    // vtLibraryKey here, vtKey in VtRatio.
    return RatioRowRules::checkVtRow(*this, vtLibraryRatioWording, checkRecordKey, vtLibraryKey);
}

bool VtLibraryRatio::operator==(const VtLibraryRatio& other) const
{
    // The base part is not compared, so two rows with the same six fields are equal whatever
    // I_DbMiniRecord holds for them.
    return RecordFields::equal(*this, other, ratioFields);
}

void fromQJsonVal(const QJsonValue& json, QVector<VtLibraryRatio>& rows)
{
    ChildRows::readJson(json, rows);
}
