/*
 * Converts a transformer type to and from JSON and a database row, and checks and compares it. The
 * field tuples below drive this work: I_DbRecord handles the base part first, then RecordFields
 * adds the members listed. JSON carries the ratios and a row does not, so an entry built from a
 * row has an empty vtRatios until its caller fills it.
 */
#include "VtLibrary.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/TransformerRatios.h"

#include <cmath>
#include <limits>

namespace {
constexpr auto textFields = std::make_tuple(recordField("vtModel", &VtLibrary::vtModel),
                                            recordField("vtManufacturer", &VtLibrary::vtManufacturer));
constexpr auto indexField = std::make_tuple(recordField("vtDefaultRatioIndex", &VtLibrary::vtDefaultRatioIndex));
constexpr auto vtLibraryRatioField = std::make_tuple(recordField("vtRatios", &VtLibrary::vtRatios));
// JSON and equality use this full list, while rows use textFields and indexField. A field added to
// indexField is written to rows, but the row constructor must also be taught to read it.
constexpr auto jsonFields = std::tuple_cat(textFields, indexField, vtLibraryRatioField);

constexpr TransformerRatios::ListWording vtLibraryWording = {
    "ptDefaultRatioIndex should not be less than 0!", "There should be at least 1 pt ratio!",
    "One or more ptRatio is invalid: ", "ptDefaultRatioIndex not found in ptRatio list!"};

// A column of real type hands an integer back as "2.0".
qint32 integerOrIntegralReal(const QString& text)
{
    // "2" parses at once. "2.0" fails here and reaches 2 through the double below, while "2.5" and
    // "abc" give 0.
    bool ok = false;
    const qint32 integer = text.toInt(&ok, 10);
    if (ok)
        return integer;
    const double real = text.toDouble(&ok);
    // The range is tested before the cast because converting a double outside the qint32 range is
    // undefined behaviour. A NaN fails both comparisons.
    const bool fits = ok && real >= std::numeric_limits<qint32>::min() && real <= std::numeric_limits<qint32>::max();
    return fits && std::trunc(real) == real ? static_cast<qint32>(real) : 0;
}
}

VtLibrary::VtLibrary(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, jsonFields);
}

VtLibrary::VtLibrary(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, textFields);
    vtDefaultRatioIndex = integerOrIntegralReal(row.value(QStringLiteral("vtDefaultRatioIndex")));
}

QJsonObject VtLibrary::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, jsonFields);
    return object;
}

KeyValues VtLibrary::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, std::tuple_cat(textFields, indexField));
    return row;
}

ErrorCodeString VtLibrary::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    const QString reason = TransformerRatios::listProblem(vtRatios, &VtLibraryRatio::vtRatioIndex,
                                                          vtDefaultRatioIndex, checkRecordKey, vtLibraryWording);
    return reason.isEmpty() ? ErrorCodeString() : invalidEntry(reason);
}

bool VtLibrary::operator==(const VtLibrary& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, jsonFields);
}
