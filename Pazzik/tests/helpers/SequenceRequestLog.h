#pragma once

#include "ui/u_MainWindow.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// The running sequence's requests of the window (redo, skip, continue,
// cancel, the meter readings), recorded as text and answered a turn of the
// event loop later, as the core answers them, beside a ScriptedPazzikCore.
// An answer can be held until release(): the core has not taken it yet.
class SequenceRequestLog : public QObject
{
public:
    explicit SequenceRequestLog(u_MainWindow* window) : window(window)
    {
        using B = Iu_MainWindow;
        connect(window, &B::redoTestReq, this, [this](qint32 i, qint32 k, qint32 mode, quint8 phase, eLambda cb) {
            answer(QStringLiteral("redoTest %1 %2 %3 %4").arg(i).arg(k).arg(mode).arg(phase), cb);
        });
        connect(window, &B::skipCurrentTestReq, this, [this](eLambda cb) { answer(QStringLiteral("skipCurrentTest"), cb); });
        connect(window, &B::continuePressed, this, [this](eLambda cb) { answer(QStringLiteral("userInputContinue"), cb); });
        connect(window, &B::cancelSequenceReq, this, [this](ErrorCodeString reason, eLambda cb) {
            answer(QStringLiteral("cancelSequence ") + reason.toString(), cb);
        });
        connect(window, &u_MainWindow::meterReadingsConfirmed, this,
                [this](double a, double b, double c, double d, double e, double f, eLambda cb) {
                    answer(QStringLiteral("meterReadingsConfirmed %1 %2 %3 %4 %5 %6")
                               .arg(a).arg(b).arg(c).arg(d).arg(e).arg(f),
                           cb);
                });
    }

    void release()
    {
        const QVector<std::function<void()>> now = held;
        held.clear();
        for (const auto& call : now)
            call();
    }

    u_MainWindow* window;
    QStringList requests;
    // By the request's first word; success otherwise.
    QMap<QString, ErrorCodeString> results;
    bool holdAnswers = false;
    QVector<std::function<void()>> held;

private:
    void answer(const QString& name, const eLambda& cb)
    {
        requests << name;
        const ErrorCodeString result = results.value(name.section(QLatin1Char(' '), 0, 0));
        if (!cb)
            return;
        if (holdAnswers) {
            held << [cb, result] { cb(result); };
            return;
        }
        QTimer::singleShot(0, window, [cb, result] { cb(result); });
    }
};
