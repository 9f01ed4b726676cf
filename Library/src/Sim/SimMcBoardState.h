#pragma once

#include "Common/structs/mcStructs/McDeviceData.h"
#include "Sim/SimMcAnswer.h"

#include <QByteArray>

// What a simulated microcontroller board keeps between requests: its two
// programs in flash (boot loader and main application) with their entries in
// the identity record, which one runs, and the image being flashed. The
// running program flashes the other one; flashing first erases the target,
// so an interrupted update leaves no valid program there.
class SimMcBoardState
{
public:
    enum Program { Bootloader = 0, MainApp = 1 };
    enum FlashStage {
        FlashIdle,      // no image being received
        FlashReceiving, // started, pages arriving
    };
    // What drives the flashing sequence.
    enum FlashEvent { StartEvent, PageEvent, EndEvent, AbortEvent };

    // A board at the address with its page size, running an empty boot
    // loader that counts as valid: boards leave the factory with one.
    explicit SimMcBoardState(quint8 address = 0);

    // Puts a program into flash as if it had been flashed.
    void install(Program program, const McSwRevName& identity, const QByteArray& image);
    void setRunning(Program program);

    quint8 address() const { return myAddress; }
    quint32 pageSize() const { return pageBytes; }
    quint32 flashCapacity() const { return 256 * pageBytes; }
    Program running() const { return runningProgram; }
    FlashStage flashStage() const { return stage; }
    McSwRevName runningIdentity() const { return entry(runningProgram).appRevName; }
    // The identity record with its checksum.
    McDeviceData deviceData() const;
    QByteArray image(Program program) const { return images[program]; }
    bool isValid(Program program) const;

    SimMcAnswer jump();
    SimMcAnswer reset();
    SimMcAnswer setPartNumber(const PartNumber& partNumber);
    SimMcAnswer setSerialNumber(const SerialNumber& serialNumber);
    SimMcAnswer flashStart(const McApplicationInfo& info);
    SimMcAnswer flashPage(const QByteArray& page);
    SimMcAnswer flashEnd(const McApplicationInfo& info);
    SimMcAnswer flashOneStep(const McApplicationInfo& info, const QByteArray& image);
    // A page of the program that is not running (the one the running program
    // can flash).
    SimMcAnswer readFlashPage(quint8 page) const;

    // The last error the board reported, for its last-error command.
    void noteError(qint32 code, const QString& message);
    SimMcAnswer lastError() const;

private:
    Program target() const { return runningProgram == Bootloader ? MainApp : Bootloader; }
    McApplicationInfo& entry(Program program);
    const McApplicationInfo& entry(Program program) const;
    // The flashing state machine: the one place that moves between stages.
    SimMcAnswer flashTransition(FlashEvent event, const McApplicationInfo& info, const QByteArray& bytes);
    SimMcAnswer commit(const McApplicationInfo& info, const QByteArray& bytes);

    quint8 myAddress = 0;
    quint32 pageBytes = 1024;
    McDeviceData record;
    QByteArray images[2];
    Program runningProgram = Bootloader;
    FlashStage stage = FlashIdle;
    McApplicationInfo stagedInfo;
    QByteArray staged;
    qint32 lastErrorCode = 0;
    QString lastErrorMessage;
};
