#include "OldPzMcController.h"

#include "drivers/deviceDrivers/OldPzCommands.h"

#include "Common/drivers/CRC16.h"
#include "Common/drivers/RootPath.h"
#include "Linux/drivers/serial/IntelHexReader.h"
#include "Projects/Pazzik/WireBody.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cstring>

namespace {
constexpr qint32 kMcShortTimeout = 30;
constexpr qint32 kMcFlashTimeout = 100;
constexpr qint32 kMcLongTimeout = 1000;

bool matches(const QString& pattern, const QString& text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}
}

OldPzMcController::OldPzMcController(const QString& portName, qint32 baud, qint32 txPin, quint8 addr,
                                     QObject* parent)
    : PazzikSerialClient(portName, baud, txPin, addr, parent)
{
}

void OldPzMcController::setPauses(qint32 jumpSettle, qint32 startRetry)
{
    jumpSettleMs = jumpSettle;
    startRetryMs = startRetry;
}

void OldPzMcController::pause(qint32 ms) const
{
    if (ms > 0)
        QThread::msleep(quint32(ms));
}

ErrorCodeString OldPzMcController::command(quint8 cmd0, const QByteArray& body, qint32 timeout)
{
    return send(cmd0, 0, body, timeout);
}

ErrorCodeString OldPzMcController::MC_ComCheck()
{
    return command(OLD_PZ_MC_CMN_EXTRA_COM_CHECK, QByteArray(), kMcShortTimeout);
}

ErrorCodeString OldPzMcController::MC_GetSwRevInfo(OLD_PZ_McSwRevInfo& info)
{
    QByteArray reply;
    const ErrorCodeString result = request(OLD_PZ_MC_CMN_EXTRA_GET_SW_REV_INFO, 0,
                                                           QByteArray(), reply, int(sizeof info), kMcShortTimeout);
    if (result.errorCode == 0)
        std::memcpy(&info, reply.constData(), sizeof info);
    return result;
}

ErrorCodeString OldPzMcController::MC_ReadDeviceData(OLD_PZ_McDeviceData& data)
{
    QByteArray reply;
    const ErrorCodeString result = request(OLD_PZ_MC_CMN_READ_DEVICE_DATA, 0, QByteArray(),
                                                           reply, int(sizeof data), kMcLongTimeout);
    if (result.errorCode == 0)
        std::memcpy(&data, reply.constData(), sizeof data);
    return result;
}

ErrorCodeString OldPzMcController::MC_JumpToApp()
{
    return command(OLD_PZ_MC_CMN_JUMP_TO_APP, QByteArray(), kMcLongTimeout);
}

ErrorCodeString OldPzMcController::MC_FlashAppStart(const OLD_PZ_Version& rev)
{
    return command(OLD_PZ_MC_CMN_FLASH_APP_START, WireBody::bytes(rev), kMcFlashTimeout);
}

ErrorCodeString OldPzMcController::MC_FlashAppData(const QByteArray& data)
{
    if (data.size() > flashPageSize)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Flash data is larger than a page"));
    return command(OLD_PZ_MC_CMN_FLASH_APP_DATA, data, kMcFlashTimeout);
}

ErrorCodeString OldPzMcController::MC_FlashAppEnd(quint16 crc)
{
    return command(OLD_PZ_MC_CMN_FLASH_APP_END, WireBody::bytes(crc), kMcFlashTimeout);
}

ErrorCodeString OldPzMcController::MC_FlashOneStep(const OLD_PZ_Version& rev, const QByteArray& data)
{
    return command(OLD_PZ_MC_CMN_FLASH_ONE_STEP, WireBody::bytes(rev) + data, kMcLongTimeout);
}

ErrorCodeString OldPzMcController::readHexImage(const QString& hexFilePath, QByteArray& image)
{
    if (!matches(QStringLiteral("\\.hex$"), hexFilePath))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("File must be a hex file"));
    QFile file(RootPath::resolve(hexFilePath));
    if (!file.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Failed to open the hex file"));
    QByteArray text = file.readAll();
    // Lines that held only a carriage return are blank lines too.
    text.replace('\r', QByteArray());
    QByteArray parsed;
    const ErrorCodeString result = IntelHexReader::parse(text, parsed);
    if (result.errorCode != 0)
        return result;
    // A board flashed with nothing is left without a program.
    if (parsed.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Hex file holds no data"));
    image = parsed;
    return result;
}

ErrorCodeString OldPzMcController::MC_FlashAppSafe(const OLD_PZ_Version& rev, const QString& hexFilePath)
{
    QByteArray image;
    const ErrorCodeString read = readHexImage(hexFilePath, image);
    if (read.errorCode != 0)
        return read;
    if (image.size() + int(sizeof rev) < oneStepLimit)
        return MC_FlashOneStep(rev, image);
    return flashPaged(rev, image);
}

ErrorCodeString OldPzMcController::flashPaged(const OLD_PZ_Version& rev, const QByteArray& image)
{
    const quint16 crc = CRC16(image.constData(), quint32(image.size()));
    ErrorCodeString result = MC_FlashAppStart(rev);
    if (result.errorCode != 0) {
        pause(startRetryMs);
        result = MC_FlashAppStart(rev);
        if (result.errorCode != 0)
            return result;
    }
    for (int at = 0; at < image.size(); at += flashPageSize) {
        result = MC_FlashAppData(image.mid(at, flashPageSize));
        if (result.errorCode != 0)
            return result;
    }
    return MC_FlashAppEnd(crc);
}

QString OldPzMcController::imagePath(const QString& devName, const char* program) const
{
    return imageFolder + devName + QLatin1Char('-') + QLatin1String(program) + QStringLiteral(".hex");
}

ErrorCodeString OldPzMcController::identify(const QString& devName, OLD_PZ_McSwRevInfo& info,
                                            OLD_PZ_McDeviceData& data)
{
    ErrorCodeString result = MC_GetSwRevInfo(info);
    if (result.errorCode != 0)
        return result;
    if (!matches(QStringLiteral("^%1-(BL|MA), \\d+\\.\\d+\\.\\d+$").arg(devName), info.toString()))
        return ErrorCodeString(ERR_MC_UNKNOWN_BOARD, QStringLiteral("Error unknown device ") + info.toString());
    return MC_ReadDeviceData(data);
}

ErrorCodeString OldPzMcController::jumpOrReflash(const OLD_PZ_Version& rev, const QString& image)
{
    if (MC_JumpToApp().errorCode == 0)
        return ErrorCodeString();
    const ErrorCodeString flashed = MC_FlashAppSafe(rev, image);
    if (flashed.errorCode != 0)
        return flashed;
    return MC_JumpToApp();
}

ErrorCodeString OldPzMcController::MC_UpdateDevice(const QString& devName, const OLD_PZ_Version& revBL,
                                                   const OLD_PZ_Version& revMA)
{
    const QString bootLoaderImage = imagePath(devName, "BootLoader");
    const QString mainAppImage = imagePath(devName, "MainApp");
    OLD_PZ_McSwRevInfo info;
    OLD_PZ_McDeviceData data;
    ErrorCodeString result = identify(devName, info, data);
    if (result.errorCode != 0)
        return result;

    if (matches(QStringLiteral("^%1-BL, \\d+\\.\\d+\\.\\d+$").arg(devName), info.toString())) {
        if (data.mainAppInfo.appRev.toInt() != revMA.toInt()) {
            result = MC_FlashAppSafe(revMA, mainAppImage);
            if (result.errorCode != 0)
                return result;
        }
        result = jumpOrReflash(revMA, mainAppImage);
        if (result.errorCode != 0)
            return result;
        pause(jumpSettleMs);
        result = MC_GetSwRevInfo(info);
        if (result.errorCode == 0)
            result = MC_ReadDeviceData(data);
        if (result.errorCode != 0)
            return result;
    }

    if (!matches(QStringLiteral("^%1-MA, \\d+\\.\\d+\\.\\d+$").arg(devName), info.toString()))
        return ErrorCodeString(ERR_MC_UNKNOWN_BOARD, QStringLiteral("Error unknown device ") + info.toString());

    if (data.bootLoaderInfo.appRev.toInt() != revBL.toInt()) {
        result = MC_FlashAppSafe(revBL, bootLoaderImage);
        if (result.errorCode != 0)
            return result;
    }
    if (data.mainAppInfo.appRev.toInt() == revMA.toInt())
        return ErrorCodeString();
    // The application cannot rewrite itself: back to the boot loader first.
    result = jumpOrReflash(revBL, bootLoaderImage);
    if (result.errorCode != 0)
        return result;
    pause(jumpSettleMs);
    result = MC_FlashAppSafe(revMA, mainAppImage);
    if (result.errorCode == 0)
        result = MC_JumpToApp();
    if (result.errorCode != 0)
        return result;
    pause(jumpSettleMs);
    return ErrorCodeString();
}
