#pragma once

#include "drivers/deviceDrivers/OLD_PZ_McDeviceData.h"
#include "drivers/deviceDrivers/OLD_PZ_McSwRevInfo.h"
#include "drivers/deviceDrivers/OLD_PZ_Version.h"

#include "Common/structs/ErrorCodeString.h"
#include "drivers/deviceDrivers/PazzikSerialClient.h"

#include <QByteArray>
#include <QString>

// Client of the older microcontroller-board protocol of the socket modules and
// the transformer board: link check, identity, device data, jump to the
// application and the firmware update from Intel HEX images. Every command
// goes once; the board's acknowledgement decides the result.
class OldPzMcController : public PazzikSerialClient
{
    Q_OBJECT

public:
    // Below this, an image and its 12-byte version go in one packet.
    static constexpr int oneStepLimit = 4096;
    static constexpr int flashPageSize = 1024;

    OldPzMcController(const QString& portName, qint32 baud, qint32 txPin, quint8 addr, QObject* parent = nullptr);

    ErrorCodeString MC_ComCheck();
    ErrorCodeString MC_GetSwRevInfo(OLD_PZ_McSwRevInfo& info);
    ErrorCodeString MC_ReadDeviceData(OLD_PZ_McDeviceData& data);
    ErrorCodeString MC_JumpToApp();
    ErrorCodeString MC_FlashAppStart(const OLD_PZ_Version& rev);
    ErrorCodeString MC_FlashAppData(const QByteArray& data);
    ErrorCodeString MC_FlashAppEnd(quint16 crc);
    ErrorCodeString MC_FlashOneStep(const OLD_PZ_Version& rev, const QByteArray& data);

    // Writes the image of one Intel HEX file (a resource, or a system path
    // resolved under the root) tagged with rev. Nothing is sent unless the
    // whole file reads as a non-empty image.
    ErrorCodeString MC_FlashAppSafe(const OLD_PZ_Version& rev, const QString& hexFilePath);
    // Brings the board to boot loader revBL and application revMA from the
    // images "<devName>-BootLoader.hex" and "<devName>-MainApp.hex".
    ErrorCodeString MC_UpdateDevice(const QString& devName, const OLD_PZ_Version& revBL, const OLD_PZ_Version& revMA);

    // The flat image a HEX file holds, as the boards are flashed with it.
    static ErrorCodeString readHexImage(const QString& hexFilePath, QByteArray& image);

    // Where the images are: the compiled-in ":/MC_Devices/Objects/" unless a
    // test or a service tool says otherwise.
    void setImageFolder(const QString& folder) { imageFolder = folder; }
    // The boards' own pauses: after a jump, and before a start packet is tried again.
    void setPauses(qint32 jumpSettle, qint32 startRetry);

private:
    ErrorCodeString command(quint8 cmd0, const QByteArray& body, qint32 timeout);
    ErrorCodeString identify(const QString& devName, OLD_PZ_McSwRevInfo& info, OLD_PZ_McDeviceData& data);
    ErrorCodeString flashPaged(const OLD_PZ_Version& rev, const QByteArray& image);
    // A jump that, when refused, flashes the image and jumps once more.
    ErrorCodeString jumpOrReflash(const OLD_PZ_Version& rev, const QString& image);
    QString imagePath(const QString& devName, const char* program) const;
    void pause(qint32 ms) const;

    QString imageFolder = QStringLiteral(":/MC_Devices/Objects/");
    qint32 jumpSettleMs = 200;
    qint32 startRetryMs = 100;
};
