// The field tester's simulated companion core per record, in virtual time:
// the converters at 60 Hz (15,360 records a second) and the generator's FIFO
// playing, stepped in blocks of 20 ms as the real-time thread steps it, the
// ring read after each block as the metrology engine reads it. Two cases:
// the site (every phase on its customer CT) and IA driven by the generator's
// amplifier from a sine in the FIFO, and that again with the amplifier's
// noise and a test channel played in place of VB. Prints the core's time per record and
// per block (the host's cost of one wake-up is apart), and a checksum of
// every word the ring took and of the meter's register: two builds whose
// physics agree bit for bit print the same.
//
//   bench_KevaruCompanionCore [--seconds N]     simulated seconds, 60 by default

#include "helpers/SimUnitFixture.h"

#include "Linux/workers/WfgSynthesis.h"
#include "Linux/workers/WfgDacLayout.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int blockMs = 20;

// Every cycle of the FIFO plays one sine cycle on IA.
void fillRing(M4Shared* shared)
{
    QVector<double> shape = WfgSynthesis::synthesizePureSineWave(0, 512);
    WfgSynthesis::normalizeData(shape);
    const WfgDacLayout layout;
    const QVector<quint32> words = WfgSynthesis::convertToDacData(shape, layout.dacMaxWaveAmplitude, layout);
    for (quint32 frame = 0; frame < M4Shared::wfgWords / 6; ++frame) {
        for (quint32 c = 0; c < 6; ++c) {
            quint32 word = c == 3 ? words.at(int(frame % 512)) : 0x17FFF;
            if (frame % 512 == 0)
                word = c == 3 ? 0x20000 | 19318 : 0x20000;
            shared->wfgDataBuffer[frame * 6 + c] = word;
        }
    }
}

void run(const char* name, bool driveIa, bool extras, bool cold, int seconds)
{
    SimKevaruScenario scenario;
    if (extras)
        scenario.amplifiers[0].noiseAmps = 0.01;
    SimUnitFixture fixture(scenario);
    fixture.startUp();
    fixture.setUpGenerator(60, true, true);
    SimKevaruCompanionCore& core = fixture.unit->companionCore();
    M4Shared* shared = core.sharedMemory();
    fillRing(shared);
    CtBoardFpga ct(fixture.clock);
    ct.setAmplifierEnabled(3, driveIa);
    if (driveIa)
        ct.setRelayControlReg(0, CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX);
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(3);
    fpga.writeReg(MBoardFpga::controlReg, 0x18);
    shared->meEnabled = true;
    if (extras) {
        MetHarmonics harmonics;
        harmonics[1].a = 100;
        harmonics[3].a = 5;
        harmonics[3].b = 30;
        core.setSimChannel(1, 10, harmonics, 50);
    }

    // Between two blocks the host's other threads run: the core finds its
    // data out of the caches, as the real-time thread does after each sleep.
    std::vector<char> otherWork(cold ? 8 << 20 : 0);
    const int blocks = seconds * 1000 / blockMs;
    QElapsedTimer timer;
    qint64 ns = 0;
    quint64 checksum = 14695981039346656037ull; // FNV-1a over the words read
    const auto take = [&checksum](quint32 word) {
        for (int b = 0; b < 4; ++b)
            checksum = (checksum ^ ((word >> (8 * b)) & 0xFF)) * 1099511628211ull;
    };
    for (int b = 0; b < blocks; ++b) {
        timer.start();
        core.advanceMs(blockMs);
        ns += timer.nsecsElapsed();
        for (quint32 r = shared->meReadDataIndex; r != shared->meWriteDataIndex; r = (r + 1) % M4Shared::ringWords)
            take(shared->meDataBuffer[r]);
        shared->meReadDataIndex = shared->meWriteDataIndex;
        for (size_t i = 0; i < otherWork.size(); i += 64)
            otherWork[i] = char(otherWork[i] + 1);
    }
    const double records = double(core.recordsWritten());
    const double wh = core.meterRegisteredWh();
    quint64 whBits = 0;
    std::memcpy(&whBits, &wh, sizeof wh);
    take(quint32(whBits));
    take(quint32(whBits >> 32));
    std::printf("%-24s %8.0f records  %7.1f ns a record  %7.1f us a block  (%lld dropped)  checksum %016llx\n", name,
                records, double(ns) / records, double(ns) / blocks / 1000, core.recordsDropped(),
                (unsigned long long)checksum);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int seconds = 60;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::max(1, std::atoi(argv[i + 1]));
    }
    run("site", false, false, false, seconds);
    run("site, cold", false, false, true, seconds);
    run("drive IA", true, false, false, seconds);
    run("IA, cold", true, false, true, seconds);
    run("IA, noise, test channel", true, true, false, seconds);
    return 0;
}
