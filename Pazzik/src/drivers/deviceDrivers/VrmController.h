#pragma once

#include "drivers/deviceDrivers/OldPzMcController.h"

#include "Projects/Pazzik/PazzikModuleEnums.h"
#include "Projects/Pazzik/currentModeFlags.h"

#include <QByteArray>

// A socket module (addresses 0 to 3): relays, forms, meter state, release
// button, current modes and auxiliary power. The two firmware generations
// differ in three commands, which each variant implements.
class VrmController : public OldPzMcController
{
    Q_OBJECT

public:
    static constexpr int relayCount = 1024;
    // The acknowledgement code of a release button that was pressed.
    static constexpr qint32 releasePressedCode = 105;

    VrmController(quint8 addr, QObject* parent = nullptr);

    virtual ErrorCodeString VRM_SetVxfrmSorP(quint8 nState) = 0;
    virtual ErrorCodeString VRM_SetSynthType(quint8 sType) = 0;
    virtual ErrorCodeString VRM_SetPLCForm(qint64 form, qint32 voltage) = 0;

    ErrorCodeString VRM_SetRelay(qint32 relay, quint8 nState);
    ErrorCodeString VRM_GetRelay(qint32 relay, qint32& nState);
    ErrorCodeString VRM_SetForm(quint8 form);
    ErrorCodeString VRM_ComCheck();
    ErrorCodeString VRM_GetSwRevInfo(OLD_PZ_McSwRevInfo& info);
    ErrorCodeString VRM_GetMeterConnected(MeterConnStatus& status);
    // Byte i is relay i's state, 255 where there is no relay i.
    ErrorCodeString VRM_GetAllRelays(QByteArray& relays);
    ErrorCodeString VRM_SetDisconnectForm(quint8 form);
    // Code 105 when the button was pressed, 0 when not.
    ErrorCodeString VRM_WasReleasePressed();
    ErrorCodeString VRM_SetCurrentMode(const currentModeFlags& flags);
    ErrorCodeString VRM_EnableAuxPower(quint8 enable);

protected:
    ErrorCodeString command(quint8 cmd0, quint8 cmd1, const QByteArray& body, qint32 timeout);
};
