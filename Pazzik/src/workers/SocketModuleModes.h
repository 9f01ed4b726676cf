#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/AuxXfrmState.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/VrmStatus.h"
#include "Projects/Pazzik/XfrmStatus.h"
#include "Projects/Pazzik/currentModeFlags.h"

#include <QVector>

#include <array>
#include <functional>
#include <memory>

class VrmController;
class XfrmController;

// The socket modules' and transformers' modes as the bus worker sets them:
// each setter sends only to a module whose last successful setting differs
// (unless forced) and remembers what it sent, so repeating a mode costs no
// byte on the bus. The model's own outputs ("Ludran1" transformer and current
// reversal, "Ludran2" auxiliary switches) are driven here too. Runs on the bus
// worker's thread only.
class SocketModuleModes
{
public:
    static constexpr int socketCount = 4;
    using Sleeper = std::function<void(qint32 ms)>;

    // vrms: the bus worker's client in use per address, read at each call.
    SocketModuleModes(const std::array<VrmController*, socketCount>& vrms, XfrmController& xfrm);
    ~SocketModuleModes();

    void setFixedConfig(const PazzikFixedConfig& config) { fixedConfig = config; }
    // The wait that lets a transformer settle (30 ms on the instrument).
    void setSettleWait(qint32 ms, Sleeper sleeper);
    // "Ludran2": its auxiliary switches become outputs at 0.
    void initializeOutputs();

    VrmStatus vrmStatus(int addr) const { return localVrmStatus.at(addr); }
    VrmStatus& vrmStatusRef(int addr) { return localVrmStatus[addr]; }
    XfrmStatus xfrmStatus() const { return localXfrmStatus; }
    void resetVrmStatus(int addr) { localVrmStatus[addr] = VrmStatus(addr); }

    ErrorCodeString formNone();
    ErrorCodeString externalCalMode();
    ErrorCodeString normalMode(quint8 form, const currentModeFlags& iModeTop, const currentModeFlags& iModeBottom,
                               const AmpXfrmState& ampXfrmState, const AuxXfrmState& auxXfrmState);
    ErrorCodeString disconnectMode(quint8 form, const currentModeFlags& iMode);
    ErrorCodeString plcMode(quint8 form, qint32 voltage, const currentModeFlags& iMode);

    bool isAuxXfrmAlreadyEnabled() const;
    ErrorCodeString setFormSafe(quint8 form, bool disc, double plcVoltage, bool force);
    ErrorCodeString setiModeSafe(const currentModeFlags& iModeTop, const currentModeFlags& iModeBottom, bool force);
    ErrorCodeString setAmplifierTransformerSorPSafe(const AmpXfrmState& ampXfrmState, bool force);
    ErrorCodeString setAuxTransformerStateSafe(const AuxXfrmState& auxXfrmState, bool force);

private:
    bool isModel(const char* name) const { return fixedConfig.mainBoardFpgaName == QLatin1String(name); }
    bool drivesAmplifierTransformer() const { return fixedConfig.hasXfrmBoard || isModel("Ludran1"); }
    int socketsInUse() const;
    void settle();
    void writeOutput(qint32 pin, bool high);

    const std::array<VrmController*, socketCount>& vrms;
    XfrmController& xfrm;
    PazzikFixedConfig fixedConfig;
    QVector<VrmStatus> localVrmStatus;
    XfrmStatus localXfrmStatus;
    std::array<std::unique_ptr<GPIO>, 3> ludran2AuxXfrm;
    qint32 settleMs = 30;
    Sleeper sleep;
};
