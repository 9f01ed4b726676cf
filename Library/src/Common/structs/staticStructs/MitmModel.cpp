#include "MitmModel.h"

#include "Common/structs/staticStructs/StaticTable.h"

// clang-format off
//                    row function          name              port thermistor max A  nom A  max temp
STATIC_ROW(MitmModel, model_CCS1_AC_Cable,  "CCS1_AC_Cable",  AC,  PTC,       80,    80,    80)
STATIC_ROW(MitmModel, model_CCS1_DC_Cable,  "CCS1_DC_Cable",  DC,  PTC,       350,   350,   80)
STATIC_ROW(MitmModel, model_Tesla_AC_Cable, "Tesla_AC_Cable", AC,  PTC,       80,    80,    80)
STATIC_ROW(MitmModel, model_Tesla_DC_Cable, "Tesla_DC_Cable", DC,  PTC,       400,   200,   80)
// clang-format on

namespace {
const QVector<MitmModel> mitmModelAllRows = {
    MitmModel::model_CCS1_AC_Cable(),
    MitmModel::model_CCS1_DC_Cable(),
    MitmModel::model_Tesla_AC_Cable(),
    MitmModel::model_Tesla_DC_Cable(),
};
}

const QMap<QString, MitmModel> MitmModel::allMitmModelsMap = StaticTable::mapOf(mitmModelAllRows, &MitmModel::model);
const QStringList MitmModel::allMitmModelNames = StaticTable::keysOf<QStringList>(mitmModelAllRows, &MitmModel::model);

MitmModel::MitmModel(const QString& model)
{
    *this = allMitmModelsMap.value(model, MitmModel());
}

MitmModel::MitmModel(const QString& model, PortType portType, ThermistorType thermType, double maxCurrent,
                     double nomCurrent, double maxTemp)
    : m_model(model), m_portType(portType), m_thermType(thermType), m_maxCurrent(maxCurrent),
      m_nomCurrent(nomCurrent), m_maxTemp(maxTemp)
{
}

bool MitmModel::operator==(const MitmModel& other) const
{
    return m_model == other.m_model && m_portType == other.m_portType && m_thermType == other.m_thermType
        && m_maxCurrent == other.m_maxCurrent && m_nomCurrent == other.m_nomCurrent && m_maxTemp == other.m_maxTemp;
}
