#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/deviceDrivers/XO2DevList.h"
#include "Linux/drivers/linuxDrivers/I2C.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Programs a MachXO2's configuration and user flash through its I2C
// configuration port (sysCONFIG commands): erase, program and read back page
// by page, then reload the FPGA from flash. The quiet time that a command asks
// for before the next one is kept for the whole process, so programming runs
// must not overlap.
class FpgaProgrammer : public I2C
{
public:
    static constexpr quint32 kBusyTimeoutMs = 10000;
    // An erase that leaves the device busy for no longer than this did not
    // take place, and is sent again.
    static constexpr qint32 kMinEraseMs = 99;
    static constexpr int kMaxEraseAttempts = 10;
    static constexpr int kPageAttempts = 5;

    // The clock times the quiet times, the busy polls and the erase; a
    // simulated one makes the seconds of an erase cost nothing.
    FpgaProgrammer(quint8 port, quint8 address, std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    ErrorCodeString flashFPGA(const QString& jedFileName);

    // One command as one transaction: cmd, the first numOps (0-3) operand
    // bytes, then wrData; then, when lenRet is not 0, a read of lenRet bytes
    // into ret. sleep_ms is the quiet time before the next command.
    ErrorCodeString XO2ECAcmd(quint8* ret, quint32 lenRet, quint8 cmd, quint8 op0, quint8 op1, quint8 op2,
                              qint32 numOps, const quint8* wrData, quint32 lenWrData, quint32 sleep_ms);

    ErrorCodeString noopCommand() { return XO2ECAcmd(nullptr, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, nullptr, 0, 0); }
    ErrorCodeString readBusyFlag(quint8* flag) { return XO2ECAcmd(flag, 1, 0xF0, 0, 0, 0, 3, nullptr, 0, 0); }
    // Over I2C this command takes two operand bytes only.
    ErrorCodeString enterOfflineMode() { return XO2ECAcmd(nullptr, 0, 0xC6, 0x08, 0x00, 0, 2, nullptr, 0, 0); }
    ErrorCodeString eraseCfgSector() { return XO2ECAcmd(nullptr, 0, 0x0E, 0x04, 0, 0, 3, nullptr, 0, 0); }
    ErrorCodeString eraseUfmSector() { return XO2ECAcmd(nullptr, 0, 0x0E, 0x08, 0, 0, 3, nullptr, 0, 0); }
    ErrorCodeString writeCfgPage(const quint8* page) { return XO2ECAcmd(nullptr, 0, 0x70, 0, 0, 0x01, 3, page, 16, 0); }
    ErrorCodeString writeUfmPage(const quint8* page) { return XO2ECAcmd(nullptr, 0, 0xC9, 0, 0, 0x01, 3, page, 16, 0); }
    ErrorCodeString setDoneFlag() { return XO2ECAcmd(nullptr, 0, 0x5E, 0, 0, 0, 3, nullptr, 0, 4); }
    // Two operand bytes over I2C, as the MachXO2 programming guide gives the
    // command for this port.
    ErrorCodeString refreshFPGA() { return XO2ECAcmd(nullptr, 0, 0x79, 0, 0, 0, 2, nullptr, 0, 4); }

    // Polls every millisecond until the busy flag clears; timeSlept gets the
    // milliseconds waited. Ten read errors in a row end the wait.
    ErrorCodeString waitBusyFlag(quint32 maxTime_ms, qint32* timeSlept);
    ErrorCodeString setCfgAddress(quint16 pageNum) { return setAddress(CFG_SECTOR, pageNum); }
    ErrorCodeString setUfmAddress(quint16 pageNum) { return setAddress(UFM_SECTOR, pageNum); }
    ErrorCodeString setAddress(XO2SectorMode_t mode, quint16 pageNum);
    ErrorCodeString readCfgFlash(QByteArray& data) { return readPage(CFG_SECTOR, data); }
    ErrorCodeString readUfmFlash(QByteArray& data) { return readPage(UFM_SECTOR, data); }

private:
    ErrorCodeString readPage(XO2SectorMode_t mode, QByteArray& data);
    ErrorCodeString writePage(XO2SectorMode_t mode, const QByteArray& page);
    ErrorCodeString eraseSector(XO2SectorMode_t mode);
    ErrorCodeString flashSector(XO2SectorMode_t mode, const QByteArray& image);
    ErrorCodeString flashPage(XO2SectorMode_t mode, quint16 pageNum, const QByteArray& page);
    ErrorCodeString writeAndReadBack(XO2SectorMode_t mode, quint16 pageNum, const QByteArray& page, QByteArray& readBack);

    std::shared_ptr<I_Clock> clock;
};
