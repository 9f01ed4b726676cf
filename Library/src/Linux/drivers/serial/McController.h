#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/Version.h"
#include "Common/structs/mcStructs/McApplicationInfo.h"
#include "Common/structs/mcStructs/McCommands.h"
#include "Common/structs/mcStructs/McDeviceData.h"
#include "Common/structs/mcStructs/McSwRevName.h"
#include "Linux/drivers/serial/SerialPacketController.h"

#include <QByteArray>
#include <QString>

#include <array>

// The commands every microcontroller board answers, boot loader and main
// application alike, and the firmware update that brings a board to a given
// boot loader and main application from Intel HEX images. Each board's own
// controller derives from it and adds its commands from 100 up. The board's
// state lives only on the board: every operation asks it anew.
class McController : public SerialPacketController
{
    Q_OBJECT

public:
    // How long a board gets to start the program it jumped to.
    static constexpr qint32 defaultJumpSettleMs = 1000;

    McController(const QString& portName, qint32 baud, qint32 txPin, quint8 addr, QObject* parent = nullptr);

    ErrorCodeString MC_Echo(const QByteArray& data);
    ErrorCodeString MC_ComCheck();
    ErrorCodeString MC_GetSwRevInfo(McSwRevName& info);
    ErrorCodeString MC_ReadDeviceData(McDeviceData& data);
    ErrorCodeString MC_SetPartNum(const PartNumber& partNumber);
    ErrorCodeString MC_SetSerialNum(const SerialNumber& serialNumber);
    ErrorCodeString MC_SystemReset();
    ErrorCodeString MC_JumpToApp();
    ErrorCodeString MC_FlashAppStart(const McApplicationInfo& appInfo);
    ErrorCodeString MC_FlashAppData(const QByteArray& page);
    ErrorCodeString MC_FlashAppEnd(const McApplicationInfo& appInfo);
    ErrorCodeString MC_FlashOneStep(const McApplicationInfo& appInfo, const QByteArray& data);
    // Appends the page to data on success.
    ErrorCodeString MC_ReadFlashData(quint8 page, QByteArray& data);
    // The link's result; the board's last internal error goes to coreErr.
    ErrorCodeString MC_GetCoreError(ErrorCodeString& coreErr);

    ErrorCodeString MC_FlashAppSafe(Version rev, const QString& name, const QString& hexFilePath);
    ErrorCodeString jumpToApp(Version appRev, const QString& appName, const QString& appHexFile);
    ErrorCodeString MC_UpdateDevice(Version revBL, const QString& nameBL, const QString& hexFileBL, Version revMA,
                                    const QString& nameMA, const QString& hexFileMA);

    quint32 flashPageSize() const;

    // The boards' documented time-outs are the defaults; a test or a slow
    // line may set others.
    void setCommandTimeout(MC_COMMANDS command, qint32 ms);
    qint32 commandTimeout(MC_COMMANDS command) const;
    void setJumpSettleTime(qint32 ms) { jumpSettleMs = ms; }
    // Stretches every time-out of the board's exchanges, the common
    // commands' and (through ownCommand) the board's own; a simulation on a
    // loaded host needs it, the instrument not. Below 1 counts as 1.
    void setTimeoutScale(qint32 scale);
    qint32 timeoutScale() const { return scale; }

protected:
    // One of the board's own commands with its documented time-out, stretched
    // by the timeout scale.
    ErrorCodeString ownCommand(quint8 cmd0, quint8 cmd1, const void* body, quint16 length, void* reply,
                               qint32 replyLength, qint32 timeoutMs, qint32 attempts)
    {
        return sendRecievePacket(cmd0, cmd1, body, length, reply, replyLength, timeoutMs * scale, attempts);
    }

private:
    // One common command with its time-out and attempts. A request over the
    // largest body is refused here, before its length is narrowed.
    ErrorCodeString command(MC_COMMANDS cmd0, quint8 cmd1, const QByteArray& request, void* reply = nullptr,
                            qint32 expectedReply = 0, qint32 replyCapacity = -1);
    ErrorCodeString switchProgram(const QString& appName, bool& arrived);

    std::array<qint32, MC_CMN_COMMAND_COUNT> timeouts;
    qint32 jumpSettleMs = defaultJumpSettleMs;
    qint32 scale = 1;
};
