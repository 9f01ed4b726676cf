/*
 * Connects the request signals of a main window to lambdas that all end in answer(), which logs
 * the request as text, picks a result and passes it to the window's callback. Traffic the other
 * way, such as status, preferences and configuration, goes by direct calls on the window. A test
 * usually prepares the window with startWindow(), builds this object on it, acts on the window,
 * calls settle() and then reads the log. The first word of each logged line is also the key under
 * which a test scripts that request's result.
 */
#pragma once

#include "ui/u_MainWindow.h"
#include "workers/PazzikMetaTypes.h"

#include <QApplication>
#include <QEventLoop>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Stands in for the meter test board's core beside a real main window: it
// connects the request signals the core takes (under the names of its
// slots), records each request (name and arguments as text), answers it from
// a script (success unless a result is set for the name) a turn of the event
// loop later on the GUI thread, as the core does, and sends the broadcasts a
// test gives.
class ScriptedPazzikCore : public QObject
{
public:
    // Requests are seen only from here on; whatever the window emitted before this object existed
    // is not in the log.
    explicit ScriptedPazzikCore(u_MainWindow* window) : window(window)
    {
        using W = u_MainWindow;
        using B = Iu_MainWindow;
        // Makes the handler for a signal whose only argument is the callback. The handler keeps
        // the bare pointer, so the name must be a string literal or otherwise outlive the
        // connection.
        const auto plain = [this](const char* name) {
            return [this, name](eLambda cb) { answer(QLatin1String(name), cb); };
        };
        connect(window, &B::gotoIdleModeReq, this, plain("gotoIdleMode"));
        connect(window, &B::infoPopupClosed, this, plain("infoPopupClosed"));
        connect(window, &B::errorPopupClosed, this, plain("errorPopupClosed"));
        connect(window, &W::gotoWfgCalModeReq, this, plain("gotoWfgCalMode"));
        // A bool is formatted as a number, so yes is logged as "yesNoPopupClosed 1" and no as
        // "yesNoPopupClosed 0".
        connect(window, &B::yesNoPopupClosed, this,
                [this](bool v, eLambda cb) { answer(QStringLiteral("yesNoPopupClosed %1").arg(v), cb); });
        connect(window, &B::intInputPopupClosed, this,
                [this](qint32 v, eLambda cb) { answer(QStringLiteral("intInputPopupClosed %1").arg(v), cb); });
        // Doubles take arg()'s default format of six significant digits: 120.0 is logged as "120"
        // and 1234567.0 as "1.23457e+06". Expected strings have to be written that way.
        connect(window, &B::doubleInputPopupClosed, this,
                [this](double v, eLambda cb) { answer(QStringLiteral("doubleInputPopupClosed %1").arg(v), cb); });
        connect(window, &B::textInputPopupClosed, this,
                [this](QString v, eLambda cb) { answer(QStringLiteral("textInputPopupClosed ") + v, cb); });
        // The logged name differs from the signal's, so a result is scripted under
        // "gotoDriveMode". The generator setup is left out of the text; only load name and service
        // can be checked.
        connect(window, &W::gotoMeterDriveModeReq, this, [this](QString name, WfgSetup, QString service, eLambda cb) {
            answer(QStringLiteral("gotoDriveMode ") + name + QLatin1Char(' ') + service, cb);
        });
        connect(window, &W::gotoPulseAlignModeReq, this, [this](QString name, WfgSetup, QString service, eLambda cb) {
            answer(QStringLiteral("gotoPulseAlignMode ") + name + QLatin1Char(' ') + service, cb);
        });
        connect(window, &W::gotoDisconnectModeReq, this, [this](double current, bool back, eLambda cb) {
            answer(QStringLiteral("gotoDisconnectMode %1 %2").arg(current).arg(back), cb);
        });
        connect(window, &W::gotoPlcModeReq, this, [this](double voltage, double current, eLambda cb) {
            answer(QStringLiteral("gotoPlcMode %1 %2").arg(voltage).arg(current), cb);
        });
        // The text holds the name alone; the values sent are kept in `preferences`, one entry per
        // request.
        connect(window, &W::setUserPreferencesReq, this, [this](PazzikPreferences p, eLambda cb) {
            preferences << p;
            answer(QStringLiteral("setUserPreferences"), cb);
        });
        // The zone comes before the time in the text, the reverse of the signal's arguments.
        connect(window, &B::setDateTimeReq, this, [this](QDateTime when, QString zone, eLambda cb) {
            answer(QStringLiteral("setDateTime ") + zone + QLatin1Char(' ') + when.toString(Qt::ISODate), cb);
        });
        connect(window, &W::setNetworkInfoReq, this, [this](Network primary, Network secondary, eLambda cb) {
            answer(QStringLiteral("setNetworkInfo ") + primary.toString() + QLatin1Char(' ') + secondary.toString(), cb);
        });
        // Logs the number of meters, the form of the first and the service, as in "setMeterInfo 2
        // 9 4-Wire, Wye". value(0) yields a default Meter for an empty list, so that case is
        // logged too. The full list goes to `meterLists`.
        connect(window, &W::setMeterInfoReq, this, [this](QVector<Meter> meters, QString service, eLambda cb) {
            meterLists << meters;
            answer(QStringLiteral("setMeterInfo %1 %2 ").arg(meters.size()).arg(meters.value(0).meterForm) + service,
                   cb);
        });
        connect(window, &W::unmountFlashDriveReq, this,
                [this](QString folder, eLambda cb) { answer(QStringLiteral("reqUnmountFlashDrive ") + folder, cb); });
        connect(window, &W::backupDbReq, this,
                [this](QString path, eLambda cb) { answer(QStringLiteral("reqBackupDb ") + path, cb); });
        connect(window, &B::resetCalDateReq, this, [this](QDate date, QString user, eLambda cb) {
            answer(QStringLiteral("resetCalDate ") + date.toString(Qt::ISODate) + QLatin1Char(' ') + user, cb);
        });
    }

    // The window as the program has it once the core has initialised, with
    // the configuration and preferences the core broadcast before that.
    static u_MainWindow* startWindow(const PazzikConfig& config = PazzikConfig(),
                                     const PazzikFixedConfig& fixed = defaultFixed(),
                                     const PazzikPreferences& prefs = PazzikPreferences())
    {
        // The types are registered before the window is used, and configuration and preferences
        // are handed over before initialize(), so that it runs with them already set.
        PazzikMetaTypes::registerAll();
        u_MainWindow* window = u_MainWindow::getInstance();
        window->configUpdated(config, fixed);
        window->userPrefUpdated(prefs);
        window->initialize();
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Stands in wherever startWindow() or config() is called without a fixed configuration, so a
    // changed value here reaches the tests that rely on the default.
    static PazzikFixedConfig defaultFixed()
    {
        PazzikFixedConfig fixed;
        fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
        fixed.numExpectedSockets = 2;
        fixed.applicableMeterForms = {2, 9, 12, 16};
        return fixed;
    }

    // These three call the window directly on the caller's thread, with no queued signal between.
    void status(const PazzikStatus& s) { window->systemStatusUpdated(s); }
    void prefs(const PazzikPreferences& p) { window->userPrefUpdated(p); }
    void config(const PazzikConfig& c, const PazzikFixedConfig& f = defaultFixed()) { window->configUpdated(c, f); }

    // Lets what is already on its way arrive: posted calls and the answers.
    static void settle()
    {
        // One arrival can post the next: a posted call raises a request, whose answer waits for a
        // later turn, whose callback may post again. Each round runs the loop for about a
        // millisecond to let such a chain move on.
        for (int round = 0; round < 3; ++round) {
            QEventLoop loop;
            QTimer::singleShot(1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    int count(const QString& prefix) const
    {
        // Matches by prefix, so "gotoP" counts both pulse alignment and PLC requests, and an empty
        // prefix counts everything logged.
        int n = 0;
        for (const QString& r : requests)
            n += r.startsWith(prefix);
        return n;
    }

    // Not owned: this class never deletes it.
    u_MainWindow* window;
    QStringList requests;
    QVector<PazzikPreferences> preferences;
    QVector<QVector<Meter>> meterLists;
    // Keyed by the first word of the logged text. An entry is not used up; it applies to each
    // later request of that name until the test removes it.
    QMap<QString, ErrorCodeString> results;
    // Answers held back until release(): the core has not taken them yet.
    bool holdAnswers = false;
    QVector<std::function<void()>> held;

    void release()
    {
        for (const auto& call : held)
            call();
        held.clear();
    }

private:
    void answer(const QString& name, const eLambda& cb)
    {
        requests << name;
        // "gotoDriveMode FL Universal" is looked up as "gotoDriveMode"; a name without an entry
        // gets a default ErrorCodeString.
        const ErrorCodeString result = results.value(name.section(QLatin1Char(' '), 0, 0));
        // A request without a callback is still logged, but there is nothing to answer.
        if (!cb)
            return;
        // The result is already fixed here, so changing `results` while an answer is held does not
        // alter it.
        if (holdAnswers) {
            held << [cb, result] { cb(result); };
            return;
        }
        // With the window as context, the callback runs on the window's thread and is dropped if
        // the window is destroyed first.
        QTimer::singleShot(0, window, [cb, result] { cb(result); });
    }
};
