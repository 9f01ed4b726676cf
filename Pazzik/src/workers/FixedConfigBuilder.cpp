/*
 * Assembles the unit's fixed configuration from its identities, module reports, calibrations and
 * settings. build fills the result step by step, and later steps read earlier ones: the socket
 * count feeds the transformer board test, and the counts and auxiliary source feed the form lists.
 * A meter form is offered only if every expected module takes it, so one unknown module empties
 * the lists.
 */
#include "workers/FixedConfigBuilder.h"

#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "workers/PazzikVersion.h"

#include <QRegularExpression>

#include <array>

const QVector<quint8> FixedConfigBuilder::formsA{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14,
                                                 15, 16, 17, 25, 26, 29, 35, 36, 39, 45, 56, 66, 76};
// Holds all of formsA plus 32 and the forms from 103 up, so a unit with modules of both kinds ends
// up with exactly formsA.
const QVector<quint8> FixedConfigBuilder::formsB{1,  2,  3,  4,  5,  6,  8,   9,   10,  11,  12,  13,  14,
                                                 15, 16, 17, 25, 26, 29, 32,  35,  36,  39,  45,  56,  66,
                                                 76, 103, 106, 109, 112, 116, 125, 135, 136, 145, 166};
const QVector<quint8> FixedConfigBuilder::disconnectForms{1, 2, 12};
const QVector<quint8> FixedConfigBuilder::noModuleForms{0, 1, 2, 9, 16};

namespace {
const QString ludran4 = QStringLiteral("Ludran4");
const QString fexo16 = QStringLiteral("Fexo16");

// Meter, disconnect and PLC forms of one socket module.
using ModuleForms = std::array<QVector<quint8>, 3>;

// Chooses by the name of the running application, then for VRM-MA by part number. An empty
// application name matches neither kind and gives three empty lists.
ModuleForms formsOfModule(const SerialMcDeviceInfo& module)
{
    static const QRegularExpression olderMa(QStringLiteral("846-0023-....-0D.."));
    const QString partNumber = module.partNumber.toString();
    if (module.runningAppSwName.contains(QLatin1String("VRM-MA"))) {
        if (olderMa.match(partNumber).hasMatch())
            return {FixedConfigBuilder::formsA, FixedConfigBuilder::disconnectForms, FixedConfigBuilder::formsA};
        // A VRM-MA without a readable part number could be of either age, so it takes no forms at
        // all.
        if (!partNumber.isEmpty())
            return {FixedConfigBuilder::formsB, FixedConfigBuilder::disconnectForms, FixedConfigBuilder::formsB};
        return {};
    }
    if (module.runningAppSwName.contains(QLatin1String("VRM-MB")))
        return {FixedConfigBuilder::formsB, FixedConfigBuilder::disconnectForms, FixedConfigBuilder::formsB};
    return {};
}

// Module 0's order, less what any other module lacks.
QVector<quint8> intersection(const QVector<QVector<quint8>>& lists)
{
    // Guards first() below, which must not be called on an empty list.
    if (lists.isEmpty())
        return {};
    QVector<quint8> kept = lists.first();
    // With formsB first and formsA second, 32 and the forms from 103 up are removed. An empty list
    // at any position leaves nothing.
    for (int i = 1; i < lists.size(); ++i)
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](quint8 form) { return !lists.at(i).contains(form); }),
                   kept.end());
    return kept;
}
}

PazzikFixedConfig FixedConfigBuilder::build(const Inputs& in)
{
    PazzikFixedConfig fixed;
    fixed.mainBoardSoftwareRev = PazzikVersion::software();
    fixed.mainBoardLinuxRev = in.linuxRev;
    fixed.mainBoardFpgaRev = in.fpgaRev;
    fixed.mainBoardFpgaName = in.fpgaName;
    fixed.mainBoardFpgaNameRev = in.fpgaNameRev;
    // Without the second board its revision fields keep their defaults, even if the inputs carry
    // values for it.
    fixed.hasLudran3Board = in.fpgaName == ludran4 && in.config.synthType == PazzikConfig::ThreePhaseUnit;
    if (fixed.hasLudran3Board) {
        fixed.ludran3BoardSoftwareRev = in.ludran3FixedConfig.mainBoardSoftwareRev;
        fixed.ludran3BoardLinuxRev = in.ludran3FixedConfig.mainBoardLinuxRev;
        fixed.ludran3BoardFpgaRev = in.ludran3FixedConfig.mainBoardFpgaRev;
        fixed.ludran3BoardFpgaName = in.ludran3FixedConfig.mainBoardFpgaName;
        fixed.ludran3BoardFpgaNameRev = in.ludran3FixedConfig.mainBoardFpgaNameRev;
    }
    fixed.numExpectedSockets = in.config.socketSerials.size();
    // Counted from the configured serials before the single-socket rule below changes the socket
    // count: two serials and no socketless modules on that model give two expected modules but one
    // socket.
    fixed.numExpectedVrms = fixed.numExpectedSockets + in.config.numSocketlessVRMs;
    // The single-socket model has one socket whatever the configuration
    // lists; kept here so that every rebuild keeps it.
    if (in.metCal.model == fexo16)
        fixed.numExpectedSockets = 1;
    fixed.vrmMcDeviceInfos = in.vrmDeviceInfos;
    // Bounded by both counts, since the reported list may be shorter or longer than expected. A
    // module without an application name has not been found.
    for (int i = 0; i < fixed.numExpectedVrms && i < in.vrmDeviceInfos.size(); ++i) {
        if (!in.vrmDeviceInfos.at(i).runningAppSwName.isEmpty())
            ++fixed.foundVrms;
    }
    fixed.hasXfrmBoard = hasTransformerBoard(in, fixed.numExpectedSockets);
    fixed.xfrmMcDeviceInfo = in.xfrmDeviceInfo;
    // PLC capability takes precedence over disconnect capability. This must be settled before
    // setApplicableForms, which drops forms according to the source.
    if (in.config.plcCapable)
        fixed.auxSource = auxXformSourceAuto;
    else if (in.config.disconnectCapable)
        fixed.auxSource = auxXformSourceIso;
    else
        fixed.auxSource = auxXformSourceNone;
    setApplicableForms(in, fixed);
    fixed.thermalCutoff = 70.0;
    fixed.thermalRestore = 50.0;
    fixed.deviceModel = in.metCal.model;
    fixed.deviceSerial = in.metCal.serialNo;
    fixed.deviceCalDate = in.metCal.calDate;
    fixed.isWfgCalibrated = in.wfgCal.calibrated;
    fixed.dbSchemaRev = in.dbSchemaRev;
    fixed.buildDate = PazzikVersion::buildDate();
    fixed.buildTime = PazzikVersion::buildTime();
    return fixed;
}

// One suitable module among the first socket positions is enough. Without one, the model name
// decides, except on Ludran1, which is ruled out before anything else is looked at.
bool FixedConfigBuilder::hasTransformerBoard(const Inputs& in, qint32 sockets)
{
    if (in.fpgaName == QLatin1String("Ludran1"))
        return false;
    for (int i = 0; i < sockets && i < in.vrmDeviceInfos.size(); ++i) {
        const SerialMcDeviceInfo& module = in.vrmDeviceInfos.at(i);
        const PartNumber& pn = module.partNumber;
        // Part number 0030 counts in any revision, 0023 only in revision 0H.
        if (module.runningAppSwName.contains(QLatin1String("VRM-MA"))
            && (pn.idMatch("0030", 4) || (pn.idMatch("0023", 4) && pn.revMatch("0H", 2))))
            return true;
    }
    return in.metCal.model == fexo16;
}

void FixedConfigBuilder::setApplicableForms(const Inputs& in, PazzikFixedConfig& fixed)
{
    QVector<QVector<quint8>> meter, disconnect, plc;
    // With no modules expected the loop below adds nothing, so the socketless forms are entered
    // here as the only list and pass through intersection unchanged.
    if (fixed.numExpectedVrms == 0) {
        meter << noModuleForms;
        disconnect << QVector<quint8>();
        plc << QVector<quint8>();
    }
    for (int i = 0; i < fixed.numExpectedVrms; ++i) {
        // value(i) gives a default module past the end of the list, so a missing module and one
        // that reported no name both fall back to the last known identity.
        SerialMcDeviceInfo module = in.vrmDeviceInfos.value(i);
        if (module.runningAppSwName.isEmpty() && i < in.identifiedVrms.size())
            module = in.identifiedVrms.at(i);
        const ModuleForms forms = formsOfModule(module);
        meter << forms[0];
        disconnect << forms[1];
        plc << forms[2];
    }
    fixed.applicableMeterForms = intersection(meter);
    fixed.applicableDisconnectForms = intersection(disconnect);
    fixed.applicablePlcForms = intersection(plc);
    // Needs both the capability and a socket; PLC forms go together with the disconnect forms,
    // whatever the modules take.
    if (!in.config.disconnectCapable || fixed.numExpectedSockets == 0) {
        fixed.applicableDisconnectForms.clear();
        fixed.applicablePlcForms.clear();
    }
    // Meter forms that need auxiliary power cannot be served without a source, so they are taken
    // out after the modules have had their say.
    if (fixed.auxSource == auxXformSourceNone) {
        auto& forms = fixed.applicableMeterForms;
        forms.erase(std::remove_if(forms.begin(), forms.end(),
                                   [](quint8 form) { return MeterFormInfo(form).hasAuxPower(); }),
                    forms.end());
    }
}
