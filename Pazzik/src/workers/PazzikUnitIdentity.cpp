/*
 * Collects what the serial modules report about themselves and turns it into the inputs of the
 * fixed configuration and the bus check. Two lists indexed by bus address run side by side: the
 * latest report, and the last one that carried a software name. Single reports and whole
 * discoveries update both, and build passes both on.
 */
#include "workers/PazzikUnitIdentity.h"

#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "drivers/deviceDrivers/PazzikFpga.h"
#include "workers/FixedConfigBuilder.h"
#include "workers/UnitChecks.h"

namespace {
// Each address sits at the index of the same number, 0 to 3, so a report can be stored by its
// address, and a silent module still has an entry.
QVector<SerialMcDeviceInfo> emptyModules()
{
    QVector<SerialMcDeviceInfo> modules;
    for (quint8 addr = 0; addr < PazzikUnitIdentity::socketModules; ++addr)
        modules << SerialMcDeviceInfo(addr);
    return modules;
}
}

PazzikUnitIdentity::PazzikUnitIdentity()
    : modules(emptyModules()), identifiedModules(emptyModules()), transformer(transformerBoardAddress)
{
}

void PazzikUnitIdentity::remember(const SerialMcDeviceInfo& info)
{
    // A report without a software name keeps the earlier identity, and the address test keeps the
    // index within the list.
    if (info.addr < socketModules && !info.runningAppSwName.isEmpty())
        identifiedModules[info.addr] = info;
}

void PazzikUnitIdentity::takeModule(const SerialMcDeviceInfo& info)
{
    if (info.addr < socketModules)
        modules[info.addr] = info;
    remember(info);
    // Address 175 fails the module tests above, so a transformer report changes only this member.
    if (info.addr == transformerBoardAddress)
        transformer = info;
}

void PazzikUnitIdentity::takeDiscovery(const QVector<SerialMcDeviceInfo>& found, const SerialMcDeviceInfo& board,
                                       const PazzikFixedConfig& unitFixedConfig)
{
    // A module absent from the discovery keeps its previous entry, while the transformer and the
    // generator unit are replaced each time.
    for (const SerialMcDeviceInfo& info : found) {
        if (info.addr < socketModules)
            modules[info.addr] = info;
        remember(info);
    }
    transformer = board;
    generatorUnit = unitFixedConfig;
}

PazzikFixedConfig PazzikUnitIdentity::build(const PazzikConfig& config, PazzikFpga& fpga,
                                            const MetCalibration_3_0_0& metCal, const WfgCalibration_1_0_0& wfgCal,
                                            const Version& dbSchemaRev)
{
    FixedConfigBuilder::Inputs in;
    in.config = config;
    // Only the text before the first null character is kept. An empty answer is stored too, so the
    // command is not run again.
    if (!linuxRev)
        linuxRev = QString::fromUtf8(ComplexSystemCommand::execute(QStringLiteral("uname"), {QStringLiteral("-r")}))
                       .section(QChar(0), 0, 0);
    in.linuxRev = *linuxRev;
    in.fpgaRev = fpga.getFpgaVersion();
    in.fpgaName = fpga.getModelName();
    in.fpgaNameRev = fpga.getFpgaNameRev();
    in.ludran3FixedConfig = generatorUnit;
    in.vrmDeviceInfos = modules;
    in.identifiedVrms = identifiedModules;
    in.xfrmDeviceInfo = transformer;
    in.metCal = metCal;
    in.wfgCal = wfgCal;
    in.dbSchemaRev = dbSchemaRev;
    return FixedConfigBuilder::build(in);
}

ErrorCodeString PazzikUnitIdentity::serialBusError(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) const
{
    // The latest reports are checked, not the remembered identities.
    return UnitChecks::serialBusError(modules, transformer, config, fixedConfig);
}
