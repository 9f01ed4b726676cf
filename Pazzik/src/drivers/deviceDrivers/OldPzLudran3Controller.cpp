#include "OldPzLudran3Controller.h"

#include "drivers/deviceDrivers/Ludran3FileUpload.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OldPzCommands.h"

namespace {
const Ludran3FileUpload::Commands kOldUpload{OLD_PZ_UPLOAD_FILE_START, OLD_PZ_UPLOAD_FILE_DATA, OLD_PZ_UPLOAD_FILE_END,
                                         100, 100, 1000};
}

OldPzLudran3Controller::OldPzLudran3Controller(QObject* parent)
    : PazzikSerialClient(QStringLiteral("/dev/ttymxc0"), 115200, 92, LUDRAN3_ADDRESS, parent)
{
    setMSleepAfterSendRecieve(5);
}

ErrorCodeString OldPzLudran3Controller::uploadFileProcess(const QString& fileName, const QByteArray& data)
{
    // Ends whatever upload the unit may still be in; its answer does not matter.
    send(OLD_PZ_UPLOAD_FILE_END, 0, QByteArray(2, '\0'), 1000);
    return Ludran3FileUpload::run(*this, kOldUpload, fileName, data);
}
