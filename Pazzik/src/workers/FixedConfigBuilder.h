#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/Version.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"

#include <QString>
#include <QVector>

// The fixed configuration made from what the unit found out about itself:
// the main board's identity, the generator unit's, the socket modules and
// the transformer board on the bus, the calibrations and the configuration.
// A pure function of its inputs, rebuilt whenever one of them changes.
class FixedConfigBuilder
{
public:
    struct Inputs
    {
        PazzikConfig config;
        QString linuxRev;
        Version fpgaRev;
        QString fpgaName; // the model, "Ludran1" to "Ludran4"
        QString fpgaNameRev;
        PazzikFixedConfig ludran3FixedConfig;
        QVector<SerialMcDeviceInfo> vrmDeviceInfos;
        // Each module's last identity, for its forms: a module a poll lost
        // for a while is reported again, its forms stay the unit's.
        QVector<SerialMcDeviceInfo> identifiedVrms;
        SerialMcDeviceInfo xfrmDeviceInfo;
        MetCalibration_3_0_0 metCal;
        WfgCalibration_1_0_0 wfgCal;
        Version dbSchemaRev;
    };

    // The meter forms a socket module takes, by module kind.
    static const QVector<quint8> formsA;
    static const QVector<quint8> formsB;
    static const QVector<quint8> disconnectForms;
    static const QVector<quint8> noModuleForms;

    FixedConfigBuilder() = delete;

    static PazzikFixedConfig build(const Inputs& in);

private:
    static bool hasTransformerBoard(const Inputs& in, qint32 sockets);
    static void setApplicableForms(const Inputs& in, PazzikFixedConfig& fixed);
};
