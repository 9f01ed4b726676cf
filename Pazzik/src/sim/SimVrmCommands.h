#pragma once

#include "Projects/Pazzik/PazzikModuleEnums.h"
#include "Projects/Pazzik/currentModeFlags.h"
#include "Sim/I_SimMcCommandSet.h"

#include <QByteArray>
#include <QMutex>

// A socket module's own commands, in the current or the older firmware: its
// relays (a map of 1024, 255 where there is none), the meter in the socket,
// the release button, forms, synthesizer type, transformer wiring, current
// modes and auxiliary power. The older firmware chooses the PLC voltage by
// relay 201 and takes a four-byte body with the transformer wiring; a body
// of the other generation's shape is refused. Safe from any thread.
class SimVrmCommands : public I_SimMcCommandSet
{
public:
    static constexpr int relayCount = 1024;
    static constexpr quint8 noRelay = 255;
    static constexpr qint32 releasePressedCode = 105;

    explicit SimVrmCommands(bool newFirmware);

    bool handles(quint8 cmd0) const override;
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) override;

    // Relays 0 to count-1 exist, all off.
    void fitRelays(int count);
    QByteArray relays() const;
    void setMeter(MeterConnStatus status);
    // The next button question is answered "pressed", once.
    void pressRelease();

    quint8 form() const;
    quint8 disconnectForm() const;
    quint8 plcForm() const;
    qint32 plcVoltage() const; // as the new firmware was told it
    quint8 synthType() const;
    quint8 vxfrmSorP() const;
    currentModeFlags currentModes() const;
    bool auxPower() const;

private:
    SimMcAnswer relayCommand(const BppFrame& request);
    SimMcAnswer setting(const BppFrame& request);

    mutable QMutex mutex;
    const bool newer;
    QByteArray relayMap;
    MeterConnStatus meter = MTR_DISCONNECTED;
    bool released = false;
    quint8 socketForm = 0;
    quint8 disconnect = 0;
    quint8 plc = 0;
    qint32 voltage = 0;
    quint8 synth = 0;
    quint8 sorp = 0;
    currentModeFlags modes;
    bool aux = false;
};
