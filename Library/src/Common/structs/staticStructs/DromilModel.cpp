/*
 * Defines the tester models and the two ways to find them, a map by name and a list of names. Both
 * are derived from the same private row list during static initialization. The constructor that
 * takes a name reads the map, so it must not run before the map has been built.
 */
#include "DromilModel.h"

#include "Common/structs/staticStructs/StaticTable.h"

// clang-format off
//                      row function  name     DC unit  max AC V  max AC A  nom AC A  max DC V  max DC A  nom DC A
STATIC_ROW(DromilModel, model_Fexo1,  "Fexo1", true,    600,      100,      100,      1100,     220,      220)
STATIC_ROW(DromilModel, model_Fexo2,  "Fexo2", true,    600,      100,      100,      1100,     700,      350)
// clang-format on

namespace {
// A new model has to be added here as well as in the table above; the map and the name list see
// only these rows. It also has to stay above both, since they read it while being initialized.
const QVector<DromilModel> allRows = {DromilModel::model_Fexo1(), DromilModel::model_Fexo2()};
}

const QMap<QString, DromilModel> DromilModel::allDromilModelsMap = StaticTable::mapOf(allRows, &DromilModel::model);
// Keeps the order of allRows, while the map iterates in sorted key order.
const QStringList DromilModel::allDromilModelNames = StaticTable::keysOf<QStringList>(allRows, &DromilModel::model);

DromilModel::DromilModel(const QString& model)
{
    *this = allDromilModelsMap.value(model, model_Fexo1());
}

DromilModel::DromilModel(const QString& model, bool supportDcUnit, double maxAcVoltage, double maxAcCurrent,
                         double nomAcCurrent, double maxDcVoltage, double maxDcCurrent, double nomDcCurrent)
    : m_model(model), m_supportDcUnit(supportDcUnit), m_maxAcVoltage(maxAcVoltage), m_maxAcCurrent(maxAcCurrent),
      m_nomAcCurrent(nomAcCurrent), m_maxDcVoltage(maxDcVoltage), m_maxDcCurrent(maxDcCurrent),
      m_nomDcCurrent(nomDcCurrent)
{
}

// The doubles are compared exactly, which works for copies of a table row because their values are
// carried over unchanged.
bool DromilModel::operator==(const DromilModel& other) const
{
    return m_model == other.m_model && m_supportDcUnit == other.m_supportDcUnit
        && m_maxAcVoltage == other.m_maxAcVoltage && m_maxAcCurrent == other.m_maxAcCurrent
        && m_nomAcCurrent == other.m_nomAcCurrent && m_maxDcVoltage == other.m_maxDcVoltage
        && m_maxDcCurrent == other.m_maxDcCurrent && m_nomDcCurrent == other.m_nomDcCurrent;
}
