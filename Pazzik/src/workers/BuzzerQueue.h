#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Short buzzer sounds queued on one timer: each sound is one step of buzzer
// and one step of silence, the first starting a step after the request. At
// most four sounds wait; a request beyond them is dropped, so a burst of
// pulses cannot keep the buzzer going for long. Lives on its owner's thread.
class BuzzerQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxPendingSteps = 8;

    // switchBuzzer turns the buzzer on or off.
    BuzzerQueue(std::function<void(bool on)> switchBuzzer, int stepMs, QObject* parent = nullptr);

    void beep();
    int pendingSteps() const { return loops; }

private:
    void step();

    const std::function<void(bool)> switchBuzzer;
    QTimer timer;
    int loops = 0;
};
