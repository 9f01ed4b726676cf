/*
 * Holds the table of console models and converts a model to and from JSON. The rows are gathered
 * into a vector, the vector into a map keyed by model name, and the map's keys into the list of
 * names, so these three definitions depend on their order. Construction by name copies a complete
 * row out of the map, while construction from JSON starts at the member defaults and never
 * consults the table.
 */
#include "YarloModel.h"

#include "Common/structs/jsonable/EnumNameMap.h"
#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/staticStructs/StaticTable.h"

namespace {
const EnumNameMap<YarloModel::BORX_TYPE>& borxTypeValMap()
{
    // Built on the first call and then shared by both conversions of the comparator type, so
    // writing and reading use the same names.
    static const EnumNameMap<YarloModel::BORX_TYPE> names = {
        {YarloModel::UnknownComparator, "UnknownComparator"},
        {YarloModel::CurrentComparator, "CurrentComparator"},
        {YarloModel::VoltageComparator, "VoltageComparator"},
    };
    return names;
}
}

// clang-format off
// Channels: reference, error, transformer under test, burden/compensation 1 and 2.
//                     row function        name           type               ref err tut c1 c2  maxRef maxErr hamMinRef zeroPoint fullScale options
STATIC_ROW(YarloModel, model_Boralt_A1,   "Boralt-A1",   CurrentComparator, 3,  4,  5,  0, 1,  21,    2,     0.025,    0.0005,   5,        AutoRundown | ErrorSignal)
STATIC_ROW(YarloModel, model_Boralt_A1_1, "Boralt-A1-1", CurrentComparator, 3,  4,  5,  0, 1,  21,    2,     0.025,    0.0005,   5,        AutoRundown | ErrorSignal | Relay5A1A)
STATIC_ROW(YarloModel, model_Boralt_A1X,  "Boralt-A1X",  CurrentComparator, 3,  4,  5,  0, 1,  21,    0.25,  0.025,    0.0005,   5,        AutoRundown | ErrorSignal | ActiveCompensation | ActiveBurden)
STATIC_ROW(YarloModel, model_Boralt_E1,   "Boralt-E1",   VoltageComparator, 0,  1,  2,  3, 4,  120,   2,     0.1,      0.001,    120,      AutoRundown | ErrorSignal | RatioMismatchRelay)
// clang-format on

namespace {
// A new model needs an entry here as well as its row above, or lookup by name will not find it and
// falls back to Boralt-A1.
const QVector<YarloModel> allRows = {
    YarloModel::model_Boralt_A1(),
    YarloModel::model_Boralt_A1_1(),
    YarloModel::model_Boralt_A1X(),
    YarloModel::model_Boralt_E1(),
};
}

// Initialised after allRows and before the name list, following the order of definition in this
// file.
const QMap<QString, YarloModel> YarloModel::allYarloModelMap = StaticTable::mapOf(allRows, &YarloModel::model);
const QStringList YarloModel::allYarloModelNames = allYarloModelMap.keys();

// Copies all members of the row, including those the JSON form leaves out. Needs the map to be
// initialised, so it must not run from a static object of another source file that may be set up
// earlier.
YarloModel::YarloModel(const QString& model)
{
    *this = allYarloModelMap.value(model, model_Boralt_A1());
}

// The arguments follow the columns of the table. Each option flag is one bit of the mask:
// Boralt-A1X passes 1 + 2 + 16 + 32 = 51, and 51 & 16 is nonzero, so active compensation is on,
// while 51 & 4 is 0, so the 5A/1A relay is off.
YarloModel::YarloModel(const QString& model, BORX_TYPE borxType, int refIndex, int errIndex, int tutIndex,
                       int burdenCompIndex, int burdenCompIndex2, double maxRefRms, double maxErrRms,
                       double hamMinRef, double zeroPointRms, double fullScaleRms, unsigned options)
    : m_model(model), m_borxType(borxType), m_refIndex(refIndex), m_errIndex(errIndex), m_tutIndex(tutIndex),
      m_burdenCompIndex(burdenCompIndex), m_burdenCompIndex2(burdenCompIndex2), m_maxRefRms(maxRefRms),
      m_maxErrRms(maxErrRms), m_hamMinRef(hamMinRef), m_zeroPointRms(zeroPointRms), m_fullScaleRms(fullScaleRms),
      m_hasAutoRundown(options & AutoRundown), m_hasErrorSignal(options & ErrorSignal),
      m_has5A1Arelay(options & Relay5A1A), m_hasRatioMismatchRelay(options & RatioMismatchRelay),
      m_hasActiveCompensation(options & ActiveCompensation), m_hasActiveBurden(options & ActiveBurden),
      m_hasWexa(options & Wexa), m_hasFineInput(options & FineInput)
{
}

YarloModel::YarloModel(const QJsonValue& json)
{
    // Null, an array or a plain string leaves a default model: empty name, current comparator,
    // channels 0, 1 and 2.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    fromQJsonVal(object.value("model"), m_model);
    // A missing key yields an undefined value, which is not a string, so the type stays
    // CurrentComparator; a string with an unknown name sets UnknownComparator instead.
    fromQJsonVal(object.value("borxType"), m_borxType);
    fromQJsonVal(object.value("refIndex"), m_refIndex);
    fromQJsonVal(object.value("errIndex"), m_errIndex);
    fromQJsonVal(object.value("tutIndex"), m_tutIndex);
    fromQJsonVal(object.value("maxRefRms"), m_maxRefRms);
    fromQJsonVal(object.value("maxErrRms"), m_maxErrRms);
    fromQJsonVal(object.value("hamMinRef"), m_hamMinRef);
    fromQJsonVal(object.value("zeroPointRms"), m_zeroPointRms);
    fromQJsonVal(object.value("fullScaleRms"), m_fullScaleRms);
    fromQJsonVal(object.value("hasAutoRundown"), m_hasAutoRundown);
    fromQJsonVal(object.value("hasErrorSignal"), m_hasErrorSignal);
    fromQJsonVal(object.value("has5A1Arelay"), m_has5A1Arelay);
    fromQJsonVal(object.value("hasRatioMismatchRelay"), m_hasRatioMismatchRelay);
}

QJsonObject YarloModel::toJsonObj() const
{
    // The keys must match those read by the JSON constructor letter for letter, since a key it
    // does not find leaves the default in place without an error.
    return {
        {"model", toQJsonValue(m_model)},
        {"borxType", toQJsonValue(m_borxType)},
        {"refIndex", toQJsonValue(m_refIndex)},
        {"errIndex", toQJsonValue(m_errIndex)},
        {"tutIndex", toQJsonValue(m_tutIndex)},
        {"maxRefRms", toQJsonValue(m_maxRefRms)},
        {"maxErrRms", toQJsonValue(m_maxErrRms)},
        {"hamMinRef", toQJsonValue(m_hamMinRef)},
        {"zeroPointRms", toQJsonValue(m_zeroPointRms)},
        {"fullScaleRms", toQJsonValue(m_fullScaleRms)},
        {"hasAutoRundown", toQJsonValue(m_hasAutoRundown)},
        {"hasErrorSignal", toQJsonValue(m_hasErrorSignal)},
        {"has5A1Arelay", toQJsonValue(m_has5A1Arelay)},
        {"hasRatioMismatchRelay", toQJsonValue(m_hasRatioMismatchRelay)},
    };
}

// Doubles are compared exactly, without a tolerance. Two models that differ only in their burden
// channels, or in the compensation, active burden, Wexa or fine input flags, count as equal.
bool YarloModel::operator==(const YarloModel& other) const
{
    return m_model == other.m_model && m_borxType == other.m_borxType && m_refIndex == other.m_refIndex
        && m_errIndex == other.m_errIndex && m_tutIndex == other.m_tutIndex && m_maxRefRms == other.m_maxRefRms
        && m_maxErrRms == other.m_maxErrRms && m_hamMinRef == other.m_hamMinRef
        && m_zeroPointRms == other.m_zeroPointRms && m_fullScaleRms == other.m_fullScaleRms
        && m_hasAutoRundown == other.m_hasAutoRundown && m_hasErrorSignal == other.m_hasErrorSignal
        && m_has5A1Arelay == other.m_has5A1Arelay && m_hasRatioMismatchRelay == other.m_hasRatioMismatchRelay;
}

QJsonValue toQJsonValue(YarloModel::BORX_TYPE type)
{
    return borxTypeValMap().toJson(type, YarloModel::UnknownComparator);
}

void fromQJsonVal(const QJsonValue& json, YarloModel::BORX_TYPE& type)
{
    borxTypeValMap().fromJson(json, type, YarloModel::UnknownComparator);
}
