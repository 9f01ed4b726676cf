// The meter test board's simulated companion core per frame, in virtual
// time: the converters at 60 Hz (15,360 frames a second) on the scenario's
// source feeding the bench's meters, the generator's FIFO playing at 60 Hz
// (30,720 frames a second) or standing, stepped in blocks of 20 ms as the
// real-time thread steps it, the ring read after each block as the
// metrology engine reads it. Prints the core's time per frame and per block
// (the host's cost of one wake-up is apart), and a checksum of every word the
// ring took, the first meter's register and the pick-up's pulses: two builds
// whose physics agree bit for bit print the same.
//
//   bench_PazzikCompanionCore [--seconds N]     simulated seconds, 60 by default

#include "helpers/PazzikEngineRig.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
constexpr int blockMs = 20;

// Six channels of one sine cycle every 512 frames, 18-bit words: an
// amplitude frame, then the data frames.
void fillFifo(M4Shared& shared)
{
    const quint32 frames = 512 * 8;
    for (quint32 frame = 0; frame < frames; ++frame) {
        for (quint32 c = 0; c < 6; ++c) {
            const double point = std::sin(2 * M_PI * (frame % 512) / 512 + c);
            quint32 word = 0x10000 | quint32(std::lround(0x7FFF + 0x7000 * point));
            if (frame % 512 == 0)
                word = 0x20000 | 20000;
            shared.wfgDataBuffer[frame * 6 + c] = word;
        }
    }
    shared.wfgWordSize = 18;
    shared.wfgNumChannels = 6;
    shared.wfgBufferSize = frames * 6;
    shared.wfgEnabled = true;
}

void run(const char* name, bool fifo, int seconds)
{
    PazzikEngineRig rig;
    SimPazzikCompanionCore& core = rig.bench->companionCore();
    M4Shared& shared = rig.shared();
    fillFifo(shared);
    core.setWfgFrameRate([fifo] { return fifo ? 157286400.0 / 5120 : 0.0; });
    rig.bench->converters()->setAdcsEnabled(true);
    shared.meEnabled = true;

    QElapsedTimer timer;
    qint64 ns = 0;
    quint64 checksum = 14695981039346656037ull; // FNV-1a over the words read
    const auto take = [&checksum](quint64 word) {
        for (int b = 0; b < 8; ++b)
            checksum = (checksum ^ ((word >> (8 * b)) & 0xFF)) * 1099511628211ull;
    };
    const int blocks = seconds * 1000 / blockMs;
    for (int b = 0; b < blocks; ++b) {
        timer.start();
        core.advanceMs(blockMs);
        ns += timer.nsecsElapsed();
        const quint32 w = shared.meWriteDataIndex;
        for (quint32 r = shared.meReadDataIndex; r != w; r = (r + 1) % M4Shared::meRingWords)
            take(shared.meDataBuffer[r]);
        shared.meReadDataIndex = w;
    }
    const double kWh = core.registerKWh(0);
    quint64 bits = 0;
    std::memcpy(&bits, &kWh, sizeof kWh);
    take(bits);
    take(quint64(core.pickUpPulses()));
    const double frames = double(core.recordsWritten());
    std::printf("%-12s %8.0f frames  %7.1f ns a frame  %7.1f us a block  (%lld generator frames)  checksum %016llx\n",
                name, frames, double(ns) / frames, double(ns) / blocks / 1000, core.wfgFramesPlayed(),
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
    run("source", false, seconds);
    run("source, FIFO", true, seconds);
    return 0;
}
