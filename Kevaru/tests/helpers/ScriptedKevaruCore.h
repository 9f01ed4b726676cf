#pragma once

#include "ui/u_MainWindow.h"
#include "workers/KevaruMetaTypes.h"

#include <QApplication>
#include <QEventLoop>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Stands in for the field tester's core beside a real main window: it
// connects the request signals the core's connectUI wires, records each
// request (name and arguments as text), answers it from a script (success
// unless a result is set for the name) a turn of the event loop later on
// the GUI thread, as the core does, and sends the broadcasts a test gives.
class ScriptedKevaruCore : public QObject
{
public:
    explicit ScriptedKevaruCore(u_MainWindow* window) : window(window)
    {
        using W = u_MainWindow;
        using B = Iu_MainWindow;
        const auto plain = [this](const char* name) {
            return [this, name](eLambda cb) { answer(QLatin1String(name), cb); };
        };
        connect(window, &B::gotoIdleModeReq, this, plain("gotoIdleMode"));
        connect(window, &B::skipCurrentTestReq, this, plain("skipCurrentTest"));
        connect(window, &B::saveTestResultsReq, this, plain("saveTestResults"));
        connect(window, &B::continuePressed, this, plain("continue"));
        connect(window, &B::infoPopupClosed, this, plain("infoPopupClosed"));
        connect(window, &B::errorPopupClosed, this, plain("errorPopupClosed"));
        connect(window, &W::newTestSessionReq, this, plain("newTestSession"));
        connect(window, &W::gotoWfgCalibrationReq, this, plain("gotoWfgCalibration"));
        connect(window, &B::cancelSequenceReq, this,
                [this](ErrorCodeString e, eLambda cb) { answer(QStringLiteral("cancelSequence %1").arg(e.errorCode), cb); });
        connect(window, &B::yesNoPopupClosed, this,
                [this](bool v, eLambda cb) { answer(QStringLiteral("yesNoPopupClosed %1").arg(v), cb); });
        connect(window, &B::intInputPopupClosed, this,
                [this](qint32 v, eLambda cb) { answer(QStringLiteral("intInputPopupClosed %1").arg(v), cb); });
        connect(window, &B::doubleInputPopupClosed, this,
                [this](double v, eLambda cb) { answer(QStringLiteral("doubleInputPopupClosed %1").arg(v), cb); });
        connect(window, &B::textInputPopupClosed, this,
                [this](QString v, eLambda cb) { answer(QStringLiteral("textInputPopupClosed ") + v, cb); });
        connect(window, &B::multiOptionPopupClosed, this,
                [this](qint32 v, eLambda cb) { answer(QStringLiteral("multiOptionPopupClosed %1").arg(v), cb); });
        connect(window, &W::ratioVerificationPopupClosed, this,
                [this](qint32 r, qint32 p, qint32 s, bool all, eLambda cb) {
                    answer(QStringLiteral("ratioVerificationPopupClosed %1 %2 %3 %4").arg(r).arg(p).arg(s).arg(all), cb);
                });
        connect(window, &W::setProbeRange, this,
                [this](quint8 chan, quint8 range) { requests << QStringLiteral("setProbeRange %1 %2").arg(chan).arg(range); });
        connect(window, &W::setStationReq, this, [this](MeterStation station, eLambda cb) {
            stations << station;
            answer(QStringLiteral("setStation ") + station.meterStationId, cb);
        });
        connect(window, &W::gotoSequenceModeReq, this, [this](Sequence sequence, eLambda cb) {
            sequences << sequence;
            answer(QStringLiteral("gotoSequenceMode ") + sequence.sequenceName, cb);
        });
        connect(window, &W::gotoPulseAlignModeReq, this, [this](QString load, WfgSetup, eLambda cb) {
            answer(QStringLiteral("gotoPulseAlignMode ") + load, cb);
        });
    }

    // The window as the program has it once the core has initialised.
    static u_MainWindow* startWindow()
    {
        KevaruMetaTypes::registerAll();
        u_MainWindow* window = u_MainWindow::getInstance();
        window->initialize();
        window->show();
        QApplication::processEvents();
        return window;
    }

    void status(const KevaruStatus& s) { window->systemStatusUpdated(s); }
    void prefs(const KevaruPreferences1_0_1& p) { window->userPrefUpdated(p); }
    // Lets what is already on its way arrive: posted calls, the answers, and
    // the key reports a popup sends a millisecond after the key. Each round
    // ends at a timer started behind them, however long the loop takes to
    // get there; three rounds cover an answer that leads to another request
    // and its answer. Something that takes longer is awaited, not settled.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QEventLoop loop;
            QTimer::singleShot(1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& r : requests)
            n += r.startsWith(prefix);
        return n;
    }

    u_MainWindow* window;
    QStringList requests;
    QVector<MeterStation> stations;
    QVector<Sequence> sequences;
    QMap<QString, ErrorCodeString> results;

private:
    void answer(const QString& name, const eLambda& cb)
    {
        requests << name;
        const ErrorCodeString result = results.value(name.section(QLatin1Char(' '), 0, 0));
        if (cb)
            QTimer::singleShot(0, window, [cb, result] { cb(result); });
    }
};
