/*
 * Holds the table of board models and turns a model name into its row. STATIC_ROW lines define row
 * functions that build their constant on first call; a vector copies the rows, and the name map
 * and name list are derived from that vector. The three are built in the order they stand here, so
 * the vector has to stay above the other two.
 */
#include "PazzikModel.h"

#include "Common/structs/staticStructs/StaticTable.h"

namespace {
using StaticTable::no;
using StaticTable::yes;
}

// clang-format off
//                      row function    name      synth  Ludran3 accuracy twax disconnect DC unit  met V met A gen V gen A
STATIC_ROW(PazzikModel, model_Fexo_3,  "Fexo3",  1,     no,     no,      yes, yes,       no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo_4,  "Fexo4",  2,     no,     yes,     yes, yes,       no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo5,   "Fexo5",  1,     no,     no,      yes, yes,       no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo6,   "Fexo6",  2,     no,     no,      yes, yes,       no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo7,   "Fexo7",  3,     yes,    no,      yes, yes,       no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo8,   "Fexo8",  2,     no,     yes,     yes, yes,       no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo9,   "Fexo9",  3,     yes,    yes,     yes, yes,       no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo10,  "Fexo10", 3,     yes,    yes,     yes, yes,       no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo11,  "Fexo11", 3,     yes,    yes,     yes, yes,       no,      350,  100,  350,  100)
STATIC_ROW(PazzikModel, model_Fexo12,  "Fexo12", 3,     yes,    yes,     yes, yes,       no,      350,  200,  350,  200)
STATIC_ROW(PazzikModel, model_Fexo13,  "Fexo13", 3,     yes,    no,      no,  no,        no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo14,  "Fexo14", 0,     no,     yes,     no,  no,        yes,     500,  200,  0,    0)
STATIC_ROW(PazzikModel, model_Fexo15,  "Fexo15", 0,     no,     yes,     no,  no,        yes,     500,  600,  0,    0)
STATIC_ROW(PazzikModel, model_Fexo16,  "Fexo16", 3,     yes,    yes,     no,  no,        no,      350,  100,  350,  100)
STATIC_ROW(PazzikModel, model_Fexo_17, "Fexo17", 2,     no,     yes,     no,  no,        no,      350,  50,   350,  50)
STATIC_ROW(PazzikModel, model_Fexo_18, "Fexo18", 3,     yes,    no,      yes, yes,       no,      350,  50,   350,  50)
// clang-format on

namespace {
// A row function left out here still works when called directly, but its model cannot be found by
// name and is missing from the name list.
const QVector<PazzikModel> pazzikModelAllRows = {
    PazzikModel::model_Fexo_3(), PazzikModel::model_Fexo_4(),  PazzikModel::model_Fexo5(),
    PazzikModel::model_Fexo6(),  PazzikModel::model_Fexo7(),   PazzikModel::model_Fexo8(),
    PazzikModel::model_Fexo9(),  PazzikModel::model_Fexo10(),  PazzikModel::model_Fexo11(),
    PazzikModel::model_Fexo12(), PazzikModel::model_Fexo13(),  PazzikModel::model_Fexo14(),
    PazzikModel::model_Fexo15(), PazzikModel::model_Fexo16(),  PazzikModel::model_Fexo_17(),
    PazzikModel::model_Fexo_18(),
};
}

// Keyed by the text in the name column, not by the function name: model_Fexo_3() is found under
// "Fexo3". Of two rows with the same name only the later would remain here, while the name list
// would show both.
const QMap<QString, PazzikModel> PazzikModel::allPazzikModelsMap = StaticTable::mapOf(pazzikModelAllRows, &PazzikModel::model);
const QStringList PazzikModel::allPazzikModelNames = StaticTable::keysOf<QStringList>(pazzikModelAllRows, &PazzikModel::model);

// The match is exact, and an unknown name is not kept: the result equals a default object. The map
// must already be built, so static initialisers of other units need the row functions instead.
PazzikModel::PazzikModel(const QString& model)
{
    *this = allPazzikModelsMap.value(model, PazzikModel());
}

// Takes the values in column order. Neighbouring arguments share a type, so a swapped pair still
// compiles. Fexo14, for example, sets accuracyTesting and dcUnit to true, met to 500 and 200, and
// wfg to 0 and 0.
PazzikModel::PazzikModel(const QString& model, int synthType, bool hasLudran3, bool accuracyTesting,
                         bool twaxCapable, bool disconnectCapable, bool dcUnit, double metVoltage,
                         double metCurrent, double wfgVoltage, double wfgCurrent)
    : m_model(model), m_synthType(synthType), m_hasLudran3(hasLudran3), m_accuracyTesting(accuracyTesting),
      m_twaxCapable(twaxCapable), m_disconnectCapable(disconnectCapable), m_dcUnit(dcUnit),
      m_metVoltage(metVoltage), m_metCurrent(metCurrent), m_wfgVoltage(wfgVoltage), m_wfgCurrent(wfgCurrent)
{
}

bool PazzikModel::operator==(const PazzikModel& other) const
{
    // The name has to take part: Fexo9 and Fexo10 agree in every other value. A new member must be
    // added here too, or models differing only in it compare equal.
    return m_model == other.m_model && m_synthType == other.m_synthType && m_hasLudran3 == other.m_hasLudran3
        && m_accuracyTesting == other.m_accuracyTesting && m_twaxCapable == other.m_twaxCapable
        && m_disconnectCapable == other.m_disconnectCapable && m_dcUnit == other.m_dcUnit
        && m_metVoltage == other.m_metVoltage && m_metCurrent == other.m_metCurrent
        && m_wfgVoltage == other.m_wfgVoltage && m_wfgCurrent == other.m_wfgCurrent;
}
