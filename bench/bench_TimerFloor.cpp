// A bare thread on a precise 15 ms Qt timer and nothing else, for
// program_cpu.py to start beside the programs it measures: the floor under
// every 15 ms poll at the machine's load of the moment. Runs until it is
// ended (SIGTERM).
//
//   bench_TimerFloor

#include "TimerFloor.h"

#include <QCoreApplication>


int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TimerFloor floor;
    return app.exec();
}
