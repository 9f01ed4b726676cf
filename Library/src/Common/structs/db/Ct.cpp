/*
 * Moves a CT between object, JSON and database row, checks it, finds its ratios and compares it
 * with other revisions. Two field tables split the work: ctFields takes part everywhere, the ratio
 * list only in JSON and equality. List checks and lookups are handed to TransformerRatios, which
 * works on the rows through member pointers.
 */
#include "Ct.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/TransformerRatios.h"

namespace {
constexpr auto ctFields = std::make_tuple(recordField("ctSerial", &Ct::ctSerial),
                                          recordField("ctModel", &Ct::ctModel),
                                          recordField("ctManufacturer", &Ct::ctManufacturer),
                                          recordField("ctDefaultRatioIndex", &Ct::ctDefaultRatioIndex),
                                          recordField("isRef", &Ct::isRef),
                                          recordField("ctRetired", &Ct::ctRetired),
                                          recordField("ctNotes", &Ct::ctNotes),
                                          recordField("modificationNum", &Ct::modificationNum),
                                          recordField("revReason", &Ct::revReason),
                                          recordField("previousKey", &Ct::previousKey));
// Not in the row: the ratios are rows of their own.
constexpr auto ratioField = std::make_tuple(recordField("ctRatios", &Ct::ctRatios));
}

Ct::Ct(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, std::tuple_cat(ctFields, ratioField));
}

// Afterwards ctRatios still holds the one default ratio from its initializer, not the stored ones.
// Appending loaded rows would leave that default in front of them.
Ct::Ct(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, ctFields);
}

QJsonObject Ct::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, std::tuple_cat(ctFields, ratioField));
    return object;
}

KeyValues Ct::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, ctFields);
    return row;
}

ErrorCodeString Ct::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // An empty serial is accepted when record keys are not being checked.
    if (checkRecordKey && ctSerial.isEmpty())
        return invalidEntry(QStringLiteral("ctSerialNum should not be empty!"));
    const QString reason = TransformerRatios::listProblem(ctRatios, &CtRatio::ctRatioIndex, ctDefaultRatioIndex,
                                                          checkRecordKey, TransformerRatios::ctListWording);
    return reason.isEmpty() ? ErrorCodeString() : invalidEntry(reason);
}

CtRatio Ct::getCtRatio(qint32 ratioIndex) const
{
    // An index that no row carries gives CtRatio(), with a primary of 0 and a secondary of 5.
    return findCtRatio(ratioIndex).value_or(CtRatio());
}

CtRatio Ct::getCtRatio(double priNoml, double secNoml) const
{
    return findCtRatio(priNoml, secNoml).value_or(CtRatio());
}

std::optional<CtRatio> Ct::findCtRatio(qint32 ratioIndex) const
{
    return TransformerRatios::findByIndex(ctRatios, &CtRatio::ctRatioIndex, ratioIndex);
}

std::optional<CtRatio> Ct::findCtRatio(double priNoml, double secNoml) const
{
    return TransformerRatios::findByNominal(ctRatios, priNoml, secNoml);
}

qint32 Ct::getRatioIndex(double priNoml, double secNoml) const
{
    return TransformerRatios::positionByNominal(ctRatios, priNoml, secNoml);
}

bool Ct::isSameExceptRatios(const Ct& other) const
{
    // Besides the ratios this leaves out ctDefaultRatioIndex and the revision fields, so CTs that
    // differ only in their default ratio still count as the same.
    return ctSerial == other.ctSerial && ctModel == other.ctModel && ctManufacturer == other.ctManufacturer
        && isRef == other.isRef && ctRetired == other.ctRetired && ctNotes == other.ctNotes;
}

bool Ct::hasMajorChangeWith(const Ct& other) const
{
    // With recordKey 12 here and 9 in other, a copy of other's rows gets ctKey 12 before the
    // comparison. This CT's rows must already carry its own recordKey, or unchanged ratios look
    // changed. Order matters too: the same ratios rearranged are a change.
    return ctSerial != other.ctSerial
        || !ChildRows::sameRowsRekeyed(ctRatios, other.ctRatios, &CtRatio::ctKey, recordKey);
}

bool Ct::operator==(const Ct& other) const
{
    // Stricter than the two comparisons above, since modificationNum, revReason and previousKey
    // count here.
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, std::tuple_cat(ctFields, ratioField));
}
