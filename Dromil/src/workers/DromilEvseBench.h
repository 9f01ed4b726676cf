/*
 * Declares the bench that lets charger tests run against the core while knowing only the
 * I_EvseBench interface. A test reaches its run control, the records and the prompt through the
 * getters, and asks the hardware workers for things through the request methods, most of which
 * take a lambda for the outcome. The core is held by reference and must therefore outlive the
 * bench.
 */
#pragma once

#include "workers/DromilBenchAccess.h"
#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/I_EvseBench.h"

#include <utility>

class DromilCore;

// The core as the charger tests' bench: its records and worker copies and
// its prompt through what the core lends, its requests through its signals.
// The bench holds the running tests' control and the engine they run on.
class DromilEvseBench : public I_EvseBench
{
public:
    // The access bundle is taken by value and moved into the member; inside the initialiser list
    // the name access means the parameter, so it must not be read again after the move.
    DromilEvseBench(DromilCore& core, DromilBenchAccess access) : core(core), access(std::move(access)) {}

    EvseRunControl& runControl() override { return control; }
    const EvseRunControl& runControl() const override { return control; }
    OperatorPrompt& operatorPrompt() override { return access.prompt; }
    DromilStatus& status() override;
    const DromilStatus& status() const override { return access.status; }
    const DromilPreferences& preferences() const override;
    const DromilConfig& configuration() const override;
    const DromilFixedConfig& fixedConfiguration() const override;
    const MetCalibration& calibration() const override;
    const ChargerControllerStatus& ccm() const override;
    const SerialComGfciStatus& gfci() const override;
    const SerialComPerifStatus& perif() const override;
    QDateTime now() const override;
    qint64 nowMs() const override;
    ErrorCodeString pendingStartError() const override;

    void setWaitState(DromilStatus::EV_USER_INPUT_STATE state, const QString& message) override;
    void clearWaitState() override;
    void askTryAgain(const QString& message) override;
    bool boolReply() const override;
    void enterIdle() override;
    void beep() override;
    void beginRunLogs() override;

    void setAndStartAcquire(bool dc, bool start) override;
    void stopAcquire() override;

    void ccmStartTest(const ChargeParameter& param, const eLambda& retLambda) override;
    void ccmStopTest(const eLambda& retLambda) override;
    void ccmExitError() override;
    void ccmUpdateChargeValues(double voltage, double current) override;
    void ccmSetBattPercent(qint32 percent) override;
    void perifInit(PortType::PORT_TYPE portType, const eLambda& retLambda) override;
    void perifStop(const eLambda& retLambda) override;
    void perifExitError() override;
    void gfciExitError() override;
    void gfciSetGfciTestingEnable(bool enable, const eLambda& retLambda) override;
    void gfciSetDiodeBypassEnable(bool enable, const eLambda& retLambda) override;
    void gfciSetCpState(EVSE_CP_STATE state, const eLambda& retLambda) override;
    void gfciSetActuatorLock(GFCI_ACTUATOR actuator, bool lock, const eLambda& retLambda) override;
    void gfciSetMode(GFCI_MODE mode, const eLambda& retLambda) override;
    void mitmSetProxSwitchBtn(bool pressed, const eLambda& retLambda) override;

private:
    // Only the core's public requests and signals.
    DromilCore& core;
    // Declared before the control, as members are built in declaration order: the control is given
    // this bench and may only find the core reference and the access ready because they come
    // first.
    DromilBenchAccess access;
    // Built from the bench itself while the bench is still under construction, and destroyed first
    // of the three members, so the core reference and access are still there while it is torn
    // down.
    EvseRunControl control{*this};
};
