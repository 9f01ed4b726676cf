#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class YarloFpga;

// One beep: the FPGA's own from image 2.0.0r, before it the buzzer
// switched on and off by the core's timer.
class ConsoleBeeper
{
public:
    ConsoleBeeper(YarloFpga& fpga, QObject* owner) : fpga(fpga), owner(owner) {}

    void beep();

private:
    void tick();

    YarloFpga& fpga;
    QObject* owner;
    QPointer<QTimer> timer;
    qint32 loops = 0;
};
