/*
 * Moves a CT type between object, JSON and database row and checks it. The table libraryFields
 * serves both forms, while the ratios join only for JSON and equality. An entry built from a row
 * therefore has an empty ratio list until its ratios are loaded separately.
 */
#include "CtLibrary.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/TransformerRatios.h"

namespace {
constexpr auto libraryFields = std::make_tuple(recordField("ctModel", &CtLibrary::ctModel),
                                               recordField("ctManufacturer", &CtLibrary::ctManufacturer),
                                               recordField("ctDefaultRatioIndex", &CtLibrary::ctDefaultRatioIndex));
constexpr auto ctLibraryRatioField = std::make_tuple(recordField("ctRatios", &CtLibrary::ctRatios));
}

CtLibrary::CtLibrary(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, std::tuple_cat(libraryFields, ctLibraryRatioField));
}

CtLibrary::CtLibrary(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, libraryFields);
}

QJsonObject CtLibrary::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, std::tuple_cat(libraryFields, ctLibraryRatioField));
    return object;
}

KeyValues CtLibrary::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, libraryFields);
    return row;
}

ErrorCodeString CtLibrary::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // Shares the list check and its messages with the installed CT; only the row type and its
    // index member differ. An empty reason means that the list passed.
    const QString reason = TransformerRatios::listProblem(ctRatios, &CtLibraryRatio::ctRatioIndex, ctDefaultRatioIndex,
                                                          checkRecordKey, TransformerRatios::ctListWording);
    return reason.isEmpty() ? ErrorCodeString() : invalidEntry(reason);
}

bool CtLibrary::operator==(const CtLibrary& other) const
{
    // Because the ratios count, an entry fresh from its row does not equal the full entry it was
    // saved from if that one had ratios.
    return I_DbRecord::operator==(other)
        && RecordFields::equal(*this, other, std::tuple_cat(libraryFields, ctLibraryRatioField));
}
