#pragma once

#include "ui/u_MainWindow.h"

#include <QObject>
#include <QTimer>
#include <QVector>

// The sequences the pages hand to the core, each answered a turn of the
// event loop later with `answer` (success unless set), as the core does.
class SequenceRequests : public QObject
{
public:
    explicit SequenceRequests(u_MainWindow* window)
    {
        connect(window, &Iu_MainWindow::gotoSequenceModeReq, this, [this, window](Sequence sequence, eLambda cb) {
            sent << sequence;
            const ErrorCodeString reply = answer;
            if (cb)
                QTimer::singleShot(0, window, [cb, reply] { cb(reply); });
        });
    }

    QVector<Sequence> sent;
    ErrorCodeString answer;
};
