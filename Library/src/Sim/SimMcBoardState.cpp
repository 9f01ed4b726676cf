/*
 * Keeps a board's two program images with their identity entries and carries out the commands that
 * change them. Flashing passes through flashTransition(), which erases the program that is not
 * running, collects pages and leaves it to commit() to check and store the image. Jump and reset
 * abort a sequence before they switch programs, so the target cannot change while pages arrive.
 * Nothing here locks; SimMcBoard guards its copy with its own mutex.
 */
#include "SimMcBoardState.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "Linux/drivers/serial/BppAck.h"

namespace {
// Size and checksum come from the image itself, so isValid() accepts what install() stores unless
// the image is empty.
McApplicationInfo infoOf(const McSwRevName& identity, const QByteArray& image)
{
    McApplicationInfo info;
    info.appRevName = identity;
    info.appSize = quint32(image.size());
    info.appCrc16 = CRC16(image.constData(), quint32(image.size()));
    return info;
}
}

SimMcBoardState::SimMcBoardState(quint8 address)
    : myAddress(address), pageBytes(mcFlashPageSize(address))
{
    // One page of filler is enough, as isValid() rejects only an empty image or one that differs
    // from its entry. The main application starts out empty, so jump() fails until one is
    // installed or flashed.
    install(Bootloader, McSwRevName("SimBootLoader", Version(1, 0, 0, 'r')), QByteArray(int(pageBytes), '\xB0'));
}

void SimMcBoardState::install(Program program, const McSwRevName& identity, const QByteArray& image)
{
    images[program] = image;
    entry(program) = infoOf(identity, image);
}

// Changing the running program also changes the flash target, so a sequence in progress ends here.
// Unlike jump(), this does not ask whether the program is valid.
void SimMcBoardState::setRunning(Program program)
{
    runningProgram = program;
    stage = FlashIdle;
}

McApplicationInfo& SimMcBoardState::entry(Program program)
{
    return program == Bootloader ? record.bootLoaderInfo : record.mainAppInfo;
}

const McApplicationInfo& SimMcBoardState::entry(Program program) const
{
    return program == Bootloader ? record.bootLoaderInfo : record.mainAppInfo;
}

McDeviceData SimMcBoardState::deviceData() const
{
    // The checksum is worked out on a copy at each call, so the methods that change the record
    // need not keep it current.
    McDeviceData data = record;
    data.updateCRC16();
    return data;
}

bool SimMcBoardState::isValid(Program program) const
{
    const McApplicationInfo& info = entry(program);
    const QByteArray& image = images[program];
    return !image.isEmpty() && info.appSize == quint32(image.size())
           && info.appCrc16 == CRC16(image.constData(), quint32(image.size()));
}

SimMcAnswer SimMcBoardState::jump()
{
    // A sequence in progress is given up even if the jump then fails. After flashStart() the
    // target is already erased, so a jump in the middle of an update is refused.
    flashTransition(AbortEvent, McApplicationInfo(), QByteArray());
    const Program other = target();
    if (!isValid(other))
        return SimMcAnswer::error(ERR_MC_INVALID_APP, other == MainApp ? QStringLiteral("No valid main application")
                                                                       : QStringLiteral("No valid boot loader"));
    runningProgram = other;
    return SimMcAnswer::ok();
}

SimMcAnswer SimMcBoardState::reset()
{
    flashTransition(AbortEvent, McApplicationInfo(), QByteArray());
    runningProgram = Bootloader;
    return SimMcAnswer::ok();
}

SimMcAnswer SimMcBoardState::setPartNumber(const PartNumber& partNumber)
{
    record.partNumber = partNumber;
    return SimMcAnswer::ok();
}

SimMcAnswer SimMcBoardState::setSerialNumber(const SerialNumber& serialNumber)
{
    record.serialNumber = serialNumber;
    return SimMcAnswer::ok();
}

SimMcAnswer SimMcBoardState::flashStart(const McApplicationInfo& info)
{
    return flashTransition(StartEvent, info, QByteArray());
}

SimMcAnswer SimMcBoardState::flashPage(const QByteArray& page)
{
    return flashTransition(PageEvent, McApplicationInfo(), page);
}

SimMcAnswer SimMcBoardState::flashEnd(const McApplicationInfo& info)
{
    return flashTransition(EndEvent, info, QByteArray());
}

SimMcAnswer SimMcBoardState::flashOneStep(const McApplicationInfo& info, const QByteArray& image)
{
    // The start step checks the size and erases the target; the image then goes to commit()
    // directly and is never staged. If the start is refused, the old program stays.
    const SimMcAnswer started = flashTransition(StartEvent, info, QByteArray());
    return started.code == 0 ? commit(info, image) : started;
}

// Start and end use only the info, a page only the bytes, and an abort neither. An abort drops the
// staged pages but does not bring back the erased program.
SimMcAnswer SimMcBoardState::flashTransition(FlashEvent event, const McApplicationInfo& info,
                                             const QByteArray& bytes)
{
    switch (event) {
    case AbortEvent:
        stage = FlashIdle;
        staged.clear();
        return SimMcAnswer::ok();
    case StartEvent:
        // Checked before erasing, so an image that is too large costs neither the old program nor
        // a sequence in progress. The limit is 256 pages, as many as the 8-bit page number of
        // readFlashPage() can reach.
        if (info.appSize > flashCapacity())
            return SimMcAnswer::error(ERR_FILE_SIZE, QStringLiteral("Image does not fit the flash"));
        // Erasing comes first: from here on the target holds no valid program.
        images[target()].clear();
        entry(target()) = McApplicationInfo();
        stagedInfo = info;
        staged.clear();
        stage = FlashReceiving;
        return SimMcAnswer::ok();
    case PageEvent:
        if (stage != FlashReceiving)
            return SimMcAnswer::error(ERR_WRONG_STATE, QStringLiteral("No flashing in progress"));
        if (quint32(bytes.size()) != pageBytes)
            return SimMcAnswer::error(ERR_BPP_EXPECTED_LENGTH, QStringLiteral("Page must be %1 bytes").arg(pageBytes));
        // With 1024-byte pages and 2048 bytes announced, two pages fit and a third would make
        // 3072, so it is refused. A refused page leaves the sequence open with the pages received
        // so far.
        if (quint32(staged.size() + bytes.size()) > stagedInfo.appSize)
            return SimMcAnswer::error(ERR_FILE_SIZE, QStringLiteral("More pages than announced"));
        staged.append(bytes);
        return SimMcAnswer::ok();
    case EndEvent:
        if (stage != FlashReceiving)
            return SimMcAnswer::error(ERR_WRONG_STATE, QStringLiteral("No flashing in progress"));
        if (info != stagedInfo) {
            // The target was erased at the start, so after this it stays without a program until a
            // new start succeeds.
            flashTransition(AbortEvent, info, bytes);
            return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Application info differs from the start"));
        }
        return commit(info, staged);
    }
    return SimMcAnswer::ok();
}

SimMcAnswer SimMcBoardState::commit(const McApplicationInfo& info, const QByteArray& bytes)
{
    const bool intact = info.appSize == quint32(bytes.size())
                        && info.appCrc16 == CRC16(bytes.constData(), quint32(bytes.size()));
    // The bytes may be the staged buffer itself, which the abort on the next line clears; this
    // copy keeps the image alive.
    const QByteArray image = bytes;
    flashTransition(AbortEvent, info, bytes);
    // Failing here leaves the target erased, as the start left it.
    if (!intact)
        return SimMcAnswer::error(ERR_MC_FLASH_FAILED, QStringLiteral("CRC check failed"));
    images[target()] = image;
    entry(target()) = info;
    return SimMcAnswer::ok();
}

SimMcAnswer SimMcBoardState::readFlashPage(quint8 page) const
{
    const QByteArray& image = images[target()];
    // Page 2 of 1024 bytes starts at 2048. For an image of 2500 bytes it returns the last 452, and
    // page 3 at 3072 is refused, as is page 0 of an erased program.
    const qint64 at = qint64(page) * pageBytes;
    if (at >= image.size())
        return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Page %1 is not programmed").arg(page));
    return SimMcAnswer::withReply(image.mid(int(at), int(pageBytes)));
}

void SimMcBoardState::noteError(qint32 code, const QString& message)
{
    lastErrorCode = code;
    lastErrorMessage = message;
}

// The error travels in the body layout of an ACK. Reading does not clear it, and before the first
// error it holds code 0 and no message.
SimMcAnswer SimMcBoardState::lastError() const
{
    BppAck error;
    error.code = lastErrorCode;
    error.message = lastErrorMessage;
    return SimMcAnswer::withReply(error.toBody());
}
