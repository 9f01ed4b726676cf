/*
 * Sounds one beep, in hardware where the FPGA image can, otherwise by timed buzzer switching.
 */
#include "workers/ConsoleBeeper.h"

#include "drivers/deviceDrivers/YarloFpga.h"

namespace {
constexpr qint32 beepTickMs = 30;
}

void ConsoleBeeper::beep()
{
    if (fpga.getFpgaVersion() >= Version(2, 0, 0, 'r')) {
        fpga.beep();
        return;
    }
    if (!timer) {
        timer = new QTimer(owner);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, owner, [this] { tick(); });
    }
    loops = 2;
    timer->start(beepTickMs);
}

void ConsoleBeeper::tick()
{
    if (loops == 0) {
        timer->stop();
        return;
    }
    // From loops = 2: on at about 30 ms, off at 60 ms, timer stopped at 90 ms.
    const bool even = loops % 2 == 0;
    --loops;
    fpga.setBuzzerEnabled(even);
}
