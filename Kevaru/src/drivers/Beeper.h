#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class MBoardFpga;

// The unit's beep: a main-board design after 1.1.0r beeps by itself; an
// older one has its buzzer toggled in half periods of 30 ms, a few beeps
// queued at most.
class Beeper : public QObject
{
public:
    Beeper(MBoardFpga& board, QObject* parent) : QObject(parent), board(board) {}

    void beep();

private:
    void tick();

    MBoardFpga& board;
    QPointer<QTimer> timer;
    qint32 halfPeriods = 0;
};
