#include "SocketModuleModes.h"

#include "drivers/deviceDrivers/VrmController.h"
#include "drivers/deviceDrivers/XfrmController.h"

#include "Common/structs/ErrorCodes.h"

#include <QDebug>
#include <QThread>

namespace {
constexpr qint32 kVaEnablePin = 108;
constexpr qint32 kVaSeriesParallelPin = 114;
constexpr qint32 kIbReversePin = 111;
constexpr qint32 kIcReversePin = 176;
constexpr qint32 kLudran2AuxPins[3] = {59, 109, 110};

bool allParallel(const AmpXfrmState& state)
{
    return state.enabled && state.spVA && state.spVB && state.spVC;
}

const AuxXfrmState kAuxOff(auxXformSourceNone, 0, 0);
const AmpXfrmState kAmpOff(false, series, series, series);
}

SocketModuleModes::SocketModuleModes(const std::array<VrmController*, socketCount>& vrms, XfrmController& xfrm)
    : vrms(vrms), xfrm(xfrm), sleep([](qint32 ms) { QThread::msleep(ulong(ms)); })
{
    for (int addr = 0; addr < socketCount; ++addr)
        localVrmStatus.append(VrmStatus(addr));
    for (size_t index = 0; index < ludran2AuxXfrm.size(); ++index)
        ludran2AuxXfrm[index] = std::make_unique<GPIO>(kLudran2AuxPins[index]);
}

SocketModuleModes::~SocketModuleModes() = default;

void SocketModuleModes::setSettleWait(qint32 ms, Sleeper sleeper)
{
    settleMs = ms;
    sleep = std::move(sleeper);
}

void SocketModuleModes::initializeOutputs()
{
    if (!isModel("Ludran2"))
        return;
    for (auto& pin : ludran2AuxXfrm) {
        pin->setDirection(GPIO_OUT);
        pin->setValue(0);
    }
}

int SocketModuleModes::socketsInUse() const
{
    return qBound(0, int(fixedConfig.numExpectedSockets), socketCount);
}

void SocketModuleModes::settle()
{
    if (settleMs > 0 && sleep)
        sleep(settleMs);
}

void SocketModuleModes::writeOutput(qint32 pin, bool high)
{
    GPIO gpio(pin);
    gpio.setDirection(GPIO_OUT);
    gpio.setValue(high ? 1 : 0);
}

bool SocketModuleModes::isAuxXfrmAlreadyEnabled() const
{
    if (fixedConfig.hasXfrmBoard)
        return localXfrmStatus.auxileryXfrmState.source != auxXformSourceNone;
    if (isModel("Ludran2")) {
        for (const auto& pin : ludran2AuxXfrm)
            if (pin->getValue() != 0)
                return true;
        return false;
    }
    if (isModel("Ludran1"))
        return false;
    for (int addr = 0; addr < socketsInUse(); ++addr)
        if (localVrmStatus.at(addr).auxXfrmEnabled)
            return true;
    return false;
}

ErrorCodeString SocketModuleModes::setFormSafe(quint8 form, bool disc, double plcVoltage, bool force)
{
    if (form == 0) {
        force = true;
        disc = false;
        plcVoltage = 0;
    }
    const bool plc = plcVoltage != 0 && !disc;
    for (int addr = 0; addr < socketsInUse(); ++addr) {
        VrmStatus& cached = localVrmStatus[addr];
        if (!force && cached.socketForm == form && cached.disconnectMode == disc && cached.plcMode == plc)
            continue;
        VrmController* vrm = vrms[size_t(addr)];
        ErrorCodeString result;
        if (disc)
            result = vrm->VRM_SetDisconnectForm(form);
        else if (plc)
            result = vrm->VRM_SetPLCForm(form, qint32(plcVoltage));
        else
            result = vrm->VRM_SetForm(form);
        if (result.errorCode != 0)
            return result;
        cached.socketForm = form;
        cached.disconnectMode = disc;
        cached.plcMode = plc;
        cached.currentModes = currentModeFlags();
        cached.ampXfrmSorP = series;
    }
    return ErrorCodeString();
}

ErrorCodeString SocketModuleModes::setiModeSafe(const currentModeFlags& iModeTop, const currentModeFlags& iModeBottom,
                                                bool force)
{
    const int count = socketsInUse();
    for (int addr = 0; addr < count; ++addr) {
        const currentModeFlags& wanted = addr == count - 1 ? iModeBottom : iModeTop;
        VrmStatus& cached = localVrmStatus[addr];
        if (!force && cached.currentModes == wanted)
            continue;
        const ErrorCodeString result = vrms[size_t(addr)]->VRM_SetCurrentMode(wanted);
        if (result.errorCode != 0)
            return result;
        cached.currentModes = wanted;
    }
    if (isModel("Ludran1")) {
        writeOutput(kIbReversePin, (iModeBottom.modeB & currentInvert) != 0);
        writeOutput(kIcReversePin, (iModeBottom.modeC & currentInvert) != 0);
    }
    return ErrorCodeString();
}

ErrorCodeString SocketModuleModes::setAmplifierTransformerSorPSafe(const AmpXfrmState& ampXfrmState, bool force)
{
    if (fixedConfig.hasXfrmBoard) {
        if (!force && !(ampXfrmState != localXfrmStatus.amplifierXfrmState))
            return ErrorCodeString();
        const ErrorCodeString result = xfrm.XFRM_SetAmpXfrmState(ampXfrmState);
        if (result.errorCode == 0)
            localXfrmStatus.amplifierXfrmState = ampXfrmState;
        return result;
    }
    if (isModel("Ludran1")) {
        writeOutput(kVaEnablePin, ampXfrmState.enabled);
        writeOutput(kVaSeriesParallelPin, allParallel(ampXfrmState));
        return ErrorCodeString();
    }
    const SorP wanted = allParallel(ampXfrmState) ? parallel : series;
    for (int addr = 0; addr < socketsInUse(); ++addr) {
        VrmStatus& cached = localVrmStatus[addr];
        if (!force && cached.ampXfrmSorP == wanted)
            continue;
        const ErrorCodeString result = vrms[size_t(addr)]->VRM_SetVxfrmSorP(quint8(wanted));
        if (result.errorCode != 0)
            return result;
        cached.ampXfrmSorP = wanted;
    }
    return ErrorCodeString();
}

ErrorCodeString SocketModuleModes::setAuxTransformerStateSafe(const AuxXfrmState& auxXfrmState, bool force)
{
    if (fixedConfig.hasXfrmBoard) {
        if (!force && !(auxXfrmState != localXfrmStatus.auxileryXfrmState))
            return ErrorCodeString();
        const ErrorCodeString result = xfrm.XFRM_SetAuxXfrmState(auxXfrmState);
        if (result.errorCode == 0)
            localXfrmStatus.auxileryXfrmState = auxXfrmState;
        return result;
    }
    const bool on = auxXfrmState.source != auxXformSourceNone;
    if (isModel("Ludran2")) {
        for (auto& pin : ludran2AuxXfrm) {
            pin->setDirection(GPIO_OUT);
            pin->setValue(on ? 1 : 0);
        }
        return ErrorCodeString();
    }
    if (isModel("Ludran1"))
        return ErrorCodeString();
    for (int addr = 0; addr < socketsInUse(); ++addr) {
        VrmStatus& cached = localVrmStatus[addr];
        if (!force && cached.auxXfrmEnabled == on)
            continue;
        const ErrorCodeString result = vrms[size_t(addr)]->VRM_EnableAuxPower(on ? 1 : 0);
        if (result.errorCode != 0)
            return result;
        cached.auxXfrmEnabled = on;
    }
    return ErrorCodeString();
}

ErrorCodeString SocketModuleModes::formNone()
{
    const bool auxWasOn = isAuxXfrmAlreadyEnabled();
    const ErrorCodeString auxResult = setAuxTransformerStateSafe(kAuxOff, true);
    if (auxResult.errorCode != 0) {
        if (drivesAmplifierTransformer())
            setAmplifierTransformerSorPSafe(kAmpOff, true);
        setFormSafe(0, false, 0, true);
        return auxResult;
    }
    if (drivesAmplifierTransformer()) {
        const ErrorCodeString ampResult = setAmplifierTransformerSorPSafe(kAmpOff, true);
        if (ampResult.errorCode != 0) {
            setFormSafe(0, false, 0, true);
            return ampResult;
        }
    }
    if (auxWasOn)
        settle();
    return setFormSafe(0, false, 0, true);
}

ErrorCodeString SocketModuleModes::externalCalMode()
{
    const bool auxWasOn = isAuxXfrmAlreadyEnabled();
    ErrorCodeString result = setAuxTransformerStateSafe(kAuxOff, true);
    if (result.errorCode == 0 && drivesAmplifierTransformer())
        result = setAmplifierTransformerSorPSafe(kAmpOff, true);
    if (result.errorCode != 0)
        return result;
    if (auxWasOn)
        settle();
    result = setFormSafe(9, false, 0, false);
    if (result.errorCode != 0)
        return result;
    const currentModeFlags external(currentExternal, currentExternal, currentExternal);
    return setiModeSafe(external, external, false);
}

ErrorCodeString SocketModuleModes::normalMode(quint8 form, const currentModeFlags& iModeTop,
                                              const currentModeFlags& iModeBottom, const AmpXfrmState& ampXfrmState,
                                              const AuxXfrmState& auxXfrmState)
{
    if (!fixedConfig.applicableMeterForms.contains(form)) {
        qWarning() << Q_FUNC_INFO << "This should never happen" << form;
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid socket form"));
    }
    ErrorCodeString result = setFormSafe(form, false, 0, false);
    if (result.errorCode == 0)
        result = setiModeSafe(iModeTop, iModeBottom, false);
    if (result.errorCode == 0)
        result = setAmplifierTransformerSorPSafe(ampXfrmState, false);
    if (result.errorCode != 0)
        return result;
    if (isAuxXfrmAlreadyEnabled() != (auxXfrmState.source != auxXformSourceNone))
        settle();
    return setAuxTransformerStateSafe(auxXfrmState, false);
}

ErrorCodeString SocketModuleModes::disconnectMode(quint8 form, const currentModeFlags& iMode)
{
    if (!fixedConfig.applicableDisconnectForms.contains(form)) {
        qWarning() << Q_FUNC_INFO << "This should never happen" << form;
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid disconnect form"));
    }
    if (fixedConfig.auxSource == auxXformSourceNone) {
        qWarning() << Q_FUNC_INFO << "This should never happen";
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("This device cannot enter disconnect mode!"));
    }
    ErrorCodeString result = setFormSafe(form, true, 0, false);
    if (result.errorCode == 0)
        result = setiModeSafe(iMode, iMode, false);
    if (result.errorCode == 0 && drivesAmplifierTransformer())
        result = setAmplifierTransformerSorPSafe(kAmpOff, true);
    if (result.errorCode != 0)
        return result;
    if (!isAuxXfrmAlreadyEnabled())
        settle();
    AuxXfrmState state = kAuxOff;
    if (form == 1) {
        state = AuxXfrmState(fixedConfig.auxSource, 120, 120);
    } else if (form == 2 || form == 12) {
        state = AuxXfrmState(fixedConfig.auxSource, 120, 240);
    } else {
        qWarning() << Q_FUNC_INFO << "This should never happen!";
    }
    return setAuxTransformerStateSafe(state, false);
}

ErrorCodeString SocketModuleModes::plcMode(quint8 form, qint32 voltage, const currentModeFlags& iMode)
{
    if (!fixedConfig.applicablePlcForms.contains(form)) {
        qWarning() << Q_FUNC_INFO << "This should never happen" << form;
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid PLC form"));
    }
    if (fixedConfig.auxSource != auxXformSourceAuto) {
        qWarning() << Q_FUNC_INFO << "This should never happen";
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("This device cannot enter PLC mode. No auto transformer!"));
    }
    ErrorCodeString result = setFormSafe(form, false, double(voltage), false);
    if (result.errorCode == 0)
        result = setiModeSafe(iMode, iMode, false);
    if (result.errorCode == 0 && drivesAmplifierTransformer())
        result = setAmplifierTransformerSorPSafe(kAmpOff, true);
    if (result.errorCode != 0)
        return result;
    if (!isAuxXfrmAlreadyEnabled())
        settle();
    return setAuxTransformerStateSafe(AuxXfrmState(fixedConfig.auxSource, 120, voltage), false);
}
