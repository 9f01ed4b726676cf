#include "Vt.h"

#include "Common/structs/db/ChildRows.h"
#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/TransformerRatios.h"

namespace {
constexpr auto vtFields = std::make_tuple(recordField("vtSerial", &Vt::vtSerial),
                                          recordField("vtModel", &Vt::vtModel),
                                          recordField("vtManufacturer", &Vt::vtManufacturer),
                                          recordField("vtDefaultRatioIndex", &Vt::vtDefaultRatioIndex),
                                          recordField("isRef", &Vt::isRef),
                                          recordField("vtNotes", &Vt::vtNotes),
                                          recordField("vtRetired", &Vt::vtRetired),
                                          recordField("modificationNum", &Vt::modificationNum),
                                          recordField("revReason", &Vt::revReason),
                                          recordField("previousKey", &Vt::previousKey));
// Not in the row: the ratios are rows of their own.
constexpr auto ratioField = std::make_tuple(recordField("vtRatios", &Vt::vtRatios));

// The VT's own reasons carry no table prefix.
constexpr TransformerRatios::ListWording wording = {
    "vtDefaultRatioIndex should be positive", "There should be at least 1 vt ratio!",
    "One or more VtRatio is invalid: ", "vtDefaultRatioIndex not found in VtRatio list!"};
}

Vt::Vt(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, std::tuple_cat(vtFields, ratioField));
}

Vt::Vt(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, vtFields);
}

QJsonObject Vt::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, std::tuple_cat(vtFields, ratioField));
    return object;
}

KeyValues Vt::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, vtFields);
    return row;
}

ErrorCodeString Vt::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (checkRecordKey && vtSerial.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("vtSerial should not be empty!"));
    const QString reason = TransformerRatios::listProblem(vtRatios, &VtRatio::vtRatioIndex, vtDefaultRatioIndex,
                                                          checkRecordKey, wording);
    return reason.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_BAD_DATA, reason);
}

VtRatio Vt::getvtRatio(qint32 ratioIndex) const
{
    return findVtRatio(ratioIndex).value_or(VtRatio());
}

VtRatio Vt::getvtRatio(double priNoml, double secNoml) const
{
    return findVtRatio(priNoml, secNoml).value_or(VtRatio());
}

std::optional<VtRatio> Vt::findVtRatio(qint32 ratioIndex) const
{
    return TransformerRatios::findByIndex(vtRatios, &VtRatio::vtRatioIndex, ratioIndex);
}

std::optional<VtRatio> Vt::findVtRatio(double priNoml, double secNoml) const
{
    return TransformerRatios::findByNominal(vtRatios, priNoml, secNoml);
}

qint32 Vt::getRatioIndex(double priNoml, double secNoml) const
{
    return TransformerRatios::positionByNominal(vtRatios, priNoml, secNoml);
}

bool Vt::isSameExceptRatios(const Vt& other) const
{
    return vtSerial == other.vtSerial && vtModel == other.vtModel && vtManufacturer == other.vtManufacturer
        && isRef == other.isRef && vtRetired == other.vtRetired && vtNotes == other.vtNotes;
}

bool Vt::hasMajorChangeWith(const Vt& other) const
{
    return vtSerial != other.vtSerial
        || !ChildRows::sameRowsRekeyed(vtRatios, other.vtRatios, &VtRatio::vtKey, recordKey);
}

bool Vt::operator==(const Vt& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, std::tuple_cat(vtFields, ratioField));
}
