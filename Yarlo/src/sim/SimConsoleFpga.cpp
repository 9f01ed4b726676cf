/*
 * Fills the readable registers with a fixed identity at construction and derives the sample rate,
 * line frequency and buzzer state from writable register 0 on each call.
 */
#include "sim/SimConsoleFpga.h"

namespace {
constexpr int readableCount = 9;
constexpr int writableCount = 10;
constexpr quint8 identity[readableCount] = {1, 3, 4, 'Q', 'M', '5', '8', 'V', 'D'};
// Master clocks by clock-source selection: 7.86, 15.73, 6.55 and 13.11 MHz.
constexpr double sampleRates[] = {60.0 * 256, 60.0 * 512, 50.0 * 256, 50.0 * 512};
}

SimConsoleFpga::SimConsoleFpga()
    : SimFpgaRegisterFile(readableCount, writableCount)
{
    for (int reg = 0; reg < readableCount; ++reg)
        setReadable(quint8(reg), identity[reg]);
}

quint8 SimConsoleFpga::control() const
{
    return quint8(writableRegisters().at(0));
}

double SimConsoleFpga::converterSampleRate() const
{
    // Bits 2 and 3 choose the entry: control 0x08 gives index 2, so 50.0 * 256 = 12800 samples per
    // second.
    return sampleRates[(control() >> 2) & 0x3];
}

double SimConsoleFpga::lineFrequency() const
{
    return (control() & 0x10) ? 50.0 : 60.0;
}

bool SimConsoleFpga::buzzerOn() const
{
    return control() & 0x80;
}
