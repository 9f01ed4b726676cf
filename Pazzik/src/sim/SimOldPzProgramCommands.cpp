/*
 * Answers the older protocol's program commands from an in-memory device record and two stored
 * images. execute() takes the mutex and hands jumps to jump() and flash packets to flash(). A
 * paged upload is a start, data packets and an end with a CRC, gathered in a staging buffer, while
 * the one-step command brings version and image together. Both ways finish in commit(), which
 * writes the program that is not running, so a jump is needed before the new version shows in the
 * identity.
 */
#include "SimOldPzProgramCommands.h"

#include "drivers/deviceDrivers/OldPzCommands.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/ErrorCodes.h"
#include "Projects/Pazzik/WireBody.h"

#include <QMutexLocker>

#include <cstring>

namespace {
SimMcAnswer refusal(const char* text)
{
    return SimMcAnswer::error(ERR_BAD_DATA, QString::fromLatin1(text));
}

// Copied byte by byte, since a packet body need not be aligned for the struct. The caller must
// have checked that the body holds at least a whole version.
OLD_PZ_Version versionOf(const QByteArray& bytes)
{
    OLD_PZ_Version rev;
    std::memcpy(&rev, bytes.constData(), sizeof rev);
    return rev;
}
}

SimOldPzProgramCommands::SimOldPzProgramCommands(const QString& devName, quint8 address,
                                                 const OLD_PZ_Version& bootLoader, const OLD_PZ_Version& mainApp,
                                                 Program running)
    : name(devName), myAddress(address), current(running)
{
    data.rev = OLD_PZ_Version(1, 0, 0);
    data.bootLoaderInfo.appRev = bootLoader;
    data.mainAppInfo.appRev = mainApp;
}

void SimOldPzProgramCommands::setIdentity(const PartNumber& partNumber, const SerialNumber& serialNumber)
{
    QMutexLocker locker(&mutex);
    data.partNumber = partNumber;
    data.serialNumber = serialNumber;
}

bool SimOldPzProgramCommands::handles(quint8 cmd0) const
{
    switch (cmd0) {
    case OLD_PZ_MC_CMN_EXTRA_COM_CHECK:
    case OLD_PZ_MC_CMN_EXTRA_GET_SW_REV_INFO:
    case OLD_PZ_MC_CMN_READ_DEVICE_DATA:
    case OLD_PZ_MC_CMN_JUMP_TO_APP:
    case OLD_PZ_MC_CMN_FLASH_APP_START:
    case OLD_PZ_MC_CMN_FLASH_APP_DATA:
    case OLD_PZ_MC_CMN_FLASH_APP_END:
    case OLD_PZ_MC_CMN_FLASH_ONE_STEP: return true;
    default: return false;
    }
}

SimMcAnswer SimOldPzProgramCommands::execute(const BppFrame& request, SimMcBoardState&)
{
    QMutexLocker locker(&mutex);
    switch (request.cmd0) {
    case OLD_PZ_MC_CMN_EXTRA_COM_CHECK: return SimMcAnswer::ok();
    case OLD_PZ_MC_CMN_EXTRA_GET_SW_REV_INFO: {
        // identity() locks the same mutex, which is not recursive, so keeping it locked here would
        // deadlock.
        locker.unlock();
        return SimMcAnswer::withReply(WireBody::bytes(identity()));
    }
    case OLD_PZ_MC_CMN_READ_DEVICE_DATA: return SimMcAnswer::withReply(WireBody::bytes(data));
    case OLD_PZ_MC_CMN_JUMP_TO_APP: return jump();
    // Only the four flash commands get this far, given what handles() accepts. Another command
    // added there needs its own case here, or flash() would treat it as an end packet.
    default: return flash(request);
    }
}

// Called with the mutex held, as are flash(), commit() and entry().
SimMcAnswer SimOldPzProgramCommands::jump()
{
    if (current == BootLoader && stuck)
        return SimMcAnswer::ok(); // says yes, and stays
    current = current == BootLoader ? MainApp : BootLoader;
    return SimMcAnswer::ok();
}

SimMcAnswer SimOldPzProgramCommands::flash(const BppFrame& request)
{
    const int versionSize = int(sizeof(OLD_PZ_Version));
    switch (request.cmd0) {
    case OLD_PZ_MC_CMN_FLASH_ONE_STEP:
        if (request.body.size() < versionSize)
            return refusal("Missing version");
        return commit(versionOf(request.body), request.body.mid(versionSize));
    case OLD_PZ_MC_CMN_FLASH_APP_START:
        // The start packet is the version and nothing else. A new start during an upload drops
        // what was gathered before.
        if (request.body.size() != versionSize)
            return refusal("Bad start packet");
        receiving = true;
        stagedRev = versionOf(request.body);
        staged.clear();
        return SimMcAnswer::ok();
    case OLD_PZ_MC_CMN_FLASH_APP_DATA:
        // The limit is per packet, not per image: 1024 bytes pass, 1025 are refused, and a refusal
        // leaves the staged bytes as they were.
        if (!receiving || request.body.size() > 1024)
            return refusal("Unexpected flash data");
        staged += request.body;
        return SimMcAnswer::ok();
    default: {
        if (!receiving || request.body.size() != 2)
            return refusal("Unexpected flash end");
        // Cleared before the CRC is compared, so a mismatch ends the upload and a new start is
        // required. An end packet of the wrong size is refused earlier and leaves the upload open.
        receiving = false;
        quint16 crc = 0;
        std::memcpy(&crc, request.body.constData(), sizeof crc);
        if (crc != CRC16(staged.constData(), quint32(staged.size())))
            return SimMcAnswer::error(ERR_BPP_CRC, QStringLiteral("Image CRC mismatch"));
        return commit(stagedRev, staged);
    }
    }
}

SimMcAnswer SimOldPzProgramCommands::commit(const OLD_PZ_Version& rev, const QByteArray& bytes)
{
    // The running program is never overwritten: with the application running, the boot loader is
    // the target. The enum values 0 and 1 index the images.
    const Program target = current == BootLoader ? MainApp : BootLoader;
    images[target] = bytes;
    OLD_PZ_McAppInfo& info = entry(target);
    info.appRev = rev;
    info.appSize = quint32(bytes.size());
    // Computed from the stored bytes, so the device data describes the image in one-step flashing
    // too, where no CRC is checked.
    info.appCrc16 = CRC16(bytes.constData(), quint32(bytes.size()));
    return SimMcAnswer::ok();
}

// The reference points into the shared device data, so it must not be used after the mutex is
// released.
OLD_PZ_McAppInfo& SimOldPzProgramCommands::entry(Program program)
{
    return program == BootLoader ? data.bootLoaderInfo : data.mainAppInfo;
}

SimOldPzProgramCommands::Program SimOldPzProgramCommands::running() const
{
    QMutexLocker locker(&mutex);
    return current;
}

// Sets the program directly, even on a board whose jumps are stuck.
void SimOldPzProgramCommands::setRunning(Program program)
{
    QMutexLocker locker(&mutex);
    current = program;
}

OLD_PZ_McSwRevInfo SimOldPzProgramCommands::identity() const
{
    QMutexLocker locker(&mutex);
    OLD_PZ_McSwRevInfo info;
    // Cut to the size of the field, so a long device name cannot make the copy run past it.
    const QByteArray type = (name + (current == BootLoader ? "-BL" : "-MA")).toLatin1().left(int(sizeof info.devType));
    std::memcpy(info.devType, type.constData(), size_t(type.size()));
    info.address = myAddress;
    info.version = current == BootLoader ? data.bootLoaderInfo.appRev : data.mainAppInfo.appRev;
    return info;
}

OLD_PZ_McDeviceData SimOldPzProgramCommands::deviceData() const
{
    QMutexLocker locker(&mutex);
    return data;
}

QByteArray SimOldPzProgramCommands::image(Program program) const
{
    QMutexLocker locker(&mutex);
    return images[program];
}

void SimOldPzProgramCommands::setStuckInBootLoader(bool value)
{
    QMutexLocker locker(&mutex);
    stuck = value;
}
