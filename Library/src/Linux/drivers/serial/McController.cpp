#include "McController.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "Common/structs/mcStructs/McRawBytes.h"
#include "Linux/drivers/serial/BppAck.h"
#include "Linux/drivers/serial/IntelHexReader.h"

#include <QThread>

#include <cstring>

namespace {
struct CommandTiming
{
    qint32 timeoutMs;
    qint32 attempts;
};

// Indexed by MC_COMMANDS.
constexpr std::array<CommandTiming, MC_CMN_COMMAND_COUNT> kTimings = {{
    {100, 3},  // MC_CMN_ECHO
    {30, 1},   // MC_CMN_COM_CHECK
    {100, 3},  // MC_CMN_GET_SW_REV_INFO
    {1000, 1}, // MC_CMN_GET_DEVICE_DATA
    {1000, 1}, // MC_CMN_SET_PART_NUM
    {1000, 1}, // MC_CMN_SET_SERIAL_NUM
    {1000, 1}, // MC_CMN_SYSTEM_RESET
    {1000, 1}, // MC_CMN_JUMP_TO_APP
    {300, 1},  // MC_CMN_FLASH_APP_START
    {300, 1},  // MC_CMN_FLASH_APP_PAGE
    {300, 1},  // MC_CMN_FLASH_APP_END
    {5000, 1}, // MC_CMN_FLASH_APP_ONE_STEP
    {30, 1},   // MC_CMN_READ_FLASH_DATA
    {30, 1},   // MC_CMN_GET_LAST_ERR
}};

// Pages are at most this long; a longer reply is refused.
constexpr qint32 kFlashReadBuffer = 2048;

ErrorCodeString unknownDevice(qint32 code, const McSwRevName& running)
{
    return ErrorCodeString(code, QStringLiteral("Error unknown device %1, %2")
                                     .arg(running.getSwName(), running.rev.toString()));
}

bool holds(const McApplicationInfo& entry, const Version& rev, const QString& name)
{
    return entry.appRevName.rev == rev && entry.appRevName.getSwName() == name;
}
}

McController::McController(const QString& portName, qint32 baud, qint32 txPin, quint8 addr, QObject* parent)
    : SerialPacketController(portName, baud, txPin, addr, parent)
{
    for (size_t i = 0; i < timeouts.size(); ++i)
        timeouts[i] = kTimings[i].timeoutMs;
}

quint32 McController::flashPageSize() const
{
    return mcFlashPageSize(getMyAddress());
}

void McController::setCommandTimeout(MC_COMMANDS command, qint32 ms)
{
    if (command < MC_CMN_COMMAND_COUNT)
        timeouts[command] = ms;
}

qint32 McController::commandTimeout(MC_COMMANDS command) const
{
    return command < MC_CMN_COMMAND_COUNT ? timeouts[command] : 0;
}

void McController::setTimeoutScale(qint32 newScale)
{
    const qint32 factor = qMax(1, newScale);
    for (int command = 0; command < MC_CMN_COMMAND_COUNT; ++command) {
        const auto common = MC_COMMANDS(command);
        setCommandTimeout(common, commandTimeout(common) / scale * factor);
    }
    scale = factor;
}

ErrorCodeString McController::command(MC_COMMANDS cmd0, quint8 cmd1, const QByteArray& request, void* reply,
                                      qint32 expectedReply, qint32 replyCapacity)
{
    if (request.size() > maxBodyLength)
        return ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, QStringLiteral("Packet is too large. SendPacket canceled"));
    return sendRecievePacket(cmd0, cmd1, request.constData(), quint16(request.size()), reply, expectedReply,
                             commandTimeout(cmd0), kTimings[cmd0].attempts, replyCapacity);
}

ErrorCodeString McController::MC_Echo(const QByteArray& data)
{
    if (data.isEmpty())
        return command(MC_CMN_ECHO, 0, data);
    QByteArray echoed(data.size(), '\0');
    const ErrorCodeString result = command(MC_CMN_ECHO, 0, data, echoed.data(), data.size());
    if (result.errorCode == 0 && echoed != data)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Echo command failed. Data does not match"));
    return result;
}

ErrorCodeString McController::MC_ComCheck()
{
    return command(MC_CMN_COM_CHECK, 0, QByteArray());
}

ErrorCodeString McController::MC_GetSwRevInfo(McSwRevName& info)
{
    return command(MC_CMN_GET_SW_REV_INFO, 0, QByteArray(), &info, sizeof(McSwRevName));
}

ErrorCodeString McController::MC_ReadDeviceData(McDeviceData& data)
{
    return command(MC_CMN_GET_DEVICE_DATA, 0, QByteArray(), &data, sizeof(McDeviceData));
}

ErrorCodeString McController::MC_SetPartNum(const PartNumber& partNumber)
{
    return command(MC_CMN_SET_PART_NUM, 0, McRawBytes::of(partNumber));
}

ErrorCodeString McController::MC_SetSerialNum(const SerialNumber& serialNumber)
{
    return command(MC_CMN_SET_SERIAL_NUM, 0, McRawBytes::of(serialNumber));
}

ErrorCodeString McController::MC_SystemReset()
{
    return command(MC_CMN_SYSTEM_RESET, 0, QByteArray());
}

ErrorCodeString McController::MC_JumpToApp()
{
    return command(MC_CMN_JUMP_TO_APP, 0, QByteArray());
}

ErrorCodeString McController::MC_FlashAppStart(const McApplicationInfo& appInfo)
{
    return command(MC_CMN_FLASH_APP_START, 0, McRawBytes::of(appInfo));
}

ErrorCodeString McController::MC_FlashAppData(const QByteArray& page)
{
    return command(MC_CMN_FLASH_APP_PAGE, 0, page);
}

ErrorCodeString McController::MC_FlashAppEnd(const McApplicationInfo& appInfo)
{
    return command(MC_CMN_FLASH_APP_END, 0, McRawBytes::of(appInfo));
}

ErrorCodeString McController::MC_FlashOneStep(const McApplicationInfo& appInfo, const QByteArray& data)
{
    return command(MC_CMN_FLASH_APP_ONE_STEP, 0, McRawBytes::of(appInfo) + data);
}

ErrorCodeString McController::MC_ReadFlashData(quint8 page, QByteArray& data)
{
    QByteArray buffer(kFlashReadBuffer, '\0');
    const ErrorCodeString result = command(MC_CMN_READ_FLASH_DATA, page, QByteArray(), buffer.data(), -1,
                                           buffer.size());
    if (result.errorCode == 0)
        data.append(buffer.constData(), getLengthOfLastResponse());
    return result;
}

ErrorCodeString McController::MC_GetCoreError(ErrorCodeString& coreErr)
{
    QByteArray buffer(ackBufferSize, '\0');
    const ErrorCodeString result = command(MC_CMN_GET_LAST_ERR, 0, QByteArray(), buffer.data(), -1);
    if (result.errorCode == 0)
        coreErr = BppAck::fromBody(buffer.left(getLengthOfLastResponse())).toError(getMyAddress());
    return result;
}

ErrorCodeString McController::MC_FlashAppSafe(Version rev, const QString& name, const QString& hexFilePath)
{
    QByteArray image;
    const ErrorCodeString read = IntelHexReader::readFile(hexFilePath, image);
    if (read.errorCode != 0)
        return read;
    const int pageSize = int(flashPageSize());
    if (image.size() % pageSize != 0)
        image.append(pageSize - image.size() % pageSize, '\0');

    McApplicationInfo info;
    info.appRevName = McSwRevName(name.toUtf8().constData(), rev);
    info.appSize = quint32(image.size());
    info.appCrc16 = CRC16(image.constData(), quint32(image.size()));
    info.padding = 0;

    if (image.isEmpty() || image.size() + int(sizeof(McApplicationInfo)) < maxBodyLength)
        return MC_FlashOneStep(info, image);

    ErrorCodeString result = MC_FlashAppStart(info);
    for (int at = 0; result.errorCode == 0 && at < image.size(); at += pageSize)
        result = MC_FlashAppData(image.mid(at, pageSize));
    if (result.errorCode == 0)
        result = MC_FlashAppEnd(info);
    return result;
}

// One jump, then the board is given time to start and asked who it is.
ErrorCodeString McController::switchProgram(const QString& appName, bool& arrived)
{
    if (jumpSettleMs > 0)
        QThread::msleep(quint32(jumpSettleMs));
    McSwRevName running;
    const ErrorCodeString result = MC_GetSwRevInfo(running);
    arrived = result.errorCode == 0 && running.getSwName() == appName;
    return result;
}

ErrorCodeString McController::jumpToApp(Version appRev, const QString& appName, const QString& appHexFile)
{
    ErrorCodeString result = MC_JumpToApp();
    if (result.errorCode == ERR_MC_INVALID_APP) {
        result = MC_FlashAppSafe(appRev, appName, appHexFile);
        if (result.errorCode == 0)
            result = MC_JumpToApp();
    }
    if (result.errorCode != 0)
        return result;

    bool arrived = false;
    result = switchProgram(appName, arrived);
    if (result.errorCode != 0 || arrived)
        return result;

    result = MC_JumpToApp();
    if (result.errorCode != 0)
        return result;
    result = switchProgram(appName, arrived);
    if (result.errorCode != 0 || arrived)
        return result;
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Failed to jump to the target app"));
}

ErrorCodeString McController::MC_UpdateDevice(Version revBL, const QString& nameBL, const QString& hexFileBL,
                                              Version revMA, const QString& nameMA, const QString& hexFileMA)
{
    McSwRevName running;
    McDeviceData data;
    ErrorCodeString result = MC_GetSwRevInfo(running);
    if (result.errorCode != 0)
        return result;
    if (running.getSwName() != nameBL && running.getSwName() != nameMA)
        return unknownDevice(ERR_MC_FLASH_FAILED, running);
    result = MC_ReadDeviceData(data);
    if (result.errorCode != 0)
        return result;

    if (running.getSwName() == nameBL) {
        if (!holds(data.mainAppInfo, revMA, nameMA))
            result = MC_FlashAppSafe(revMA, nameMA, hexFileMA);
        if (result.errorCode == 0)
            result = jumpToApp(revMA, nameMA, hexFileMA);
        if (result.errorCode == 0)
            result = MC_GetSwRevInfo(running);
        if (result.errorCode == 0)
            result = MC_ReadDeviceData(data);
        if (result.errorCode != 0)
            return result;
    }
    if (running.getSwName() != nameMA)
        return unknownDevice(ERR_INTERNAL, running);

    if (!holds(data.bootLoaderInfo, revBL, nameBL)) {
        result = MC_FlashAppSafe(revBL, nameBL, hexFileBL);
        if (result.errorCode != 0)
            return result;
    }
    if (holds(data.mainAppInfo, revMA, nameMA))
        return ErrorCodeString();

    result = jumpToApp(revBL, nameBL, hexFileBL);
    if (result.errorCode == 0)
        result = MC_FlashAppSafe(revMA, nameMA, hexFileMA);
    if (result.errorCode == 0)
        result = jumpToApp(revMA, nameMA, hexFileMA);
    return result;
}
