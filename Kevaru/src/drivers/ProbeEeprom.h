#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Linux/drivers/linuxDrivers/I2C.h"

#include <memory>

// The memory of a clamp-on probe: 512 bytes in two 256-byte banks at two
// consecutive addresses, holding the probe's calibration record. Read in one
// transaction, written in 16-byte pages.
class ProbeEeprom
{
public:
    static constexpr int bankSize = 256;
    static constexpr int pageSize = 16;
    static constexpr qint64 pageWriteMs = 4;

    ProbeEeprom(quint8 bus, quint8 upperAddr, std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    // The first bank answers.
    bool ping();
    // An unusable record (blank, corrupt, an older layout that cannot be
    // upgraded) reads as a default, uncalibrated record with success; only a
    // bus failure is an error, and it leaves probeCal as it was.
    ErrorCodeString readMemory(ProbeCalStruct_1_1_1& probeCal);
    // Refuses a record that is not a valid 1.1.1r record before any transfer.
    ErrorCodeString writMemory(const ProbeCalStruct_1_1_1& probeCal);

private:
    ErrorCodeString writeBank(I2C& bank, const quint8* bytes);

    I2C firstBank;
    I2C secondBank;
    std::shared_ptr<I_Clock> clock;
};
