#pragma once

#include "ui/u_MainWindow.h"
#include "workers/DromilMetaTypes.h"

#include <QApplication>
#include <QEventLoop>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Stands in for the charger tester's core beside a real main window: it
// connects the request signals the core and the serial worker take (under
// the names of their slots), records each request (name and arguments as
// text), answers it from a script (success unless a result is set for the
// name) a turn of the event loop later on the GUI thread, as the core does,
// and sends the broadcasts a test gives.
class ScriptedDromilCore : public QObject
{
public:
    explicit ScriptedDromilCore(u_MainWindow* window) : window(window)
    {
        using W = u_MainWindow;
        using B = Iu_MainWindow;
        const auto plain = [this](const char* name) {
            return [this, name](eLambda cb) { answer(QLatin1String(name), cb); };
        };
        connect(window, &B::gotoIdleModeReq, this, plain("gotoIdleMode"));
        connect(window, &B::saveTestResultsReq, this, plain("saveTestResults"));
        connect(window, &B::infoPopupClosed, this, plain("infoPopupClosed"));
        connect(window, &B::errorPopupClosed, this, plain("errorPopupClosed"));
        connect(window, &W::gotoDornel7CalModeReq, this, plain("gotoDornel7CalMode"));
        connect(window, &B::yesNoPopupClosed, this,
                [this](bool v, eLambda cb) { answer(QStringLiteral("yesNoPopupClosed %1").arg(v), cb); });
        connect(window, &B::intInputPopupClosed, this,
                [this](qint32 v, eLambda cb) { answer(QStringLiteral("intInputPopupClosed %1").arg(v), cb); });
        connect(window, &B::doubleInputPopupClosed, this,
                [this](double v, eLambda cb) { answer(QStringLiteral("doubleInputPopupClosed %1").arg(v), cb); });
        connect(window, &B::textInputPopupClosed, this,
                [this](QString v, eLambda cb) { answer(QStringLiteral("textInputPopupClosed ") + v, cb); });
        connect(window, &W::testResultPopupClosed, this, [this](double price, double kwh, double sale, eLambda cb) {
            answer(QStringLiteral("testResultPopupClosed %1 %2 %3").arg(price).arg(kwh).arg(sale), cb);
        });
        connect(window, &W::testVehiclePopupClosed, this, [this](CompanyVehicleLibrary v, eLambda cb) {
            answer(QStringLiteral("testVehiclePopupClosed ") + v.vehicleMake, cb);
        });
        connect(window, &W::setUserPreferencesReq, this, [this](DromilPreferences p, eLambda cb) {
            preferences << p;
            answer(QStringLiteral("setUserPreferences"), cb);
        });
        connect(window, &B::setDateTimeReq, this, [this](QDateTime when, QString zone, eLambda cb) {
            answer(QStringLiteral("setDateTime ") + zone + QLatin1Char(' ') + when.toString(Qt::ISODate), cb);
        });
        connect(window, &W::setEvseChargerReq, this, [this](EvseCharger charger, QString port, eLambda cb) {
            chargers << charger;
            answer(QStringLiteral("setEvseCharger ") + charger.chargerSerial + QLatin1Char(' ') + port, cb);
        });
        connect(window, &W::setConfigurationReq, this,
                [this](DromilConfig, eLambda cb) { answer(QStringLiteral("setConfiguration"), cb); });
        connect(window, &W::passFailEvsePortResultReq, this,
                [this](qint32 index, qint32 iteration, double price, double wh, double sale, eLambda cb) {
                    answer(QStringLiteral("passFailEvseTestResult %1 %2 %3 %4 %5")
                               .arg(index).arg(iteration).arg(price).arg(wh).arg(sale), cb);
                });
        // The serial worker's requests, under its slots' names.
        connect(window, &W::gfciSetGfciProxReq, this,
                [this](GfciProxStruct, eLambda cb) { answer(QStringLiteral("gfciSetGfciProx"), cb); });
        connect(window, &W::gfciSetGroundFaultReq, this,
                [this](GfciGroundFaultParams, eLambda cb) { answer(QStringLiteral("gfciSetGroundFaultTest"), cb); });
        connect(window, &W::gfciSetDiagControlReq, this, [this](qint32 index, bool on, eLambda cb) {
            answer(QStringLiteral("gfciSetDiagControl %1 %2").arg(index).arg(on), cb);
        });
        connect(window, &W::mitmSetProductInfoReq, this,
                [this](MitmProductInfo, eLambda cb) { answer(QStringLiteral("mitmSetProductInfo"), cb); });
        connect(window, &W::mitmSetProxSwitchBtnReq, this,
                [this](bool on, eLambda cb) { answer(QStringLiteral("mitmSetProxSwitchBtn %1").arg(on), cb); });
        connect(window, &W::setMcDeviceSerialPartNumberReq, this,
                [this](quint8 address, PartNumber, SerialNumber, eLambda cb) {
                    answer(QStringLiteral("setMcDeviceSerialPartNumber %1").arg(address), cb);
                });
        connect(window, &B::continuePressed, this, plain("continueNextTest"));
        connect(window, &B::skipCurrentTestReq, this, plain("skipCurrentTest"));
        connect(window, &B::cancelSequenceReq, this, [this](ErrorCodeString reason, eLambda cb) {
            answer(QStringLiteral("cancelSequence ") + reason.toString(), cb);
        });
        connect(window, &B::redoTestReq, this, [this](qint32 index, qint32 iteration, qint32 mode, quint8 phase, eLambda cb) {
            answer(QStringLiteral("redoTest %1 %2 %3 %4").arg(index).arg(iteration).arg(mode).arg(phase), cb);
        });
        connect(window, &B::gotoSequenceModeReq, this, [this](Sequence sequence, eLambda cb) {
            sequences << sequence;
            answer(QStringLiteral("gotoSequenceMode ") + sequence.sequenceName, cb);
        });
    }

    // The window as the program has it once the core has initialised.
    static u_MainWindow* startWindow()
    {
        DromilMetaTypes::registerAll();
        u_MainWindow* window = u_MainWindow::getInstance();
        u_MainWindow::setLoginToastShown(false);
        window->initialize();
        window->show();
        QApplication::processEvents();
        // The start-up refresh would otherwise come 300 ms on, into a page a
        // loaded machine's test is still driving.
        window->refreshNowIfDue();
        return window;
    }

    void status(const DromilStatus& s) { window->systemStatusUpdated(s); }
    void prefs(const DromilPreferences& p) { window->userPrefUpdated(p); }
    void config(const DromilConfig& c, const DromilFixedConfig& f = DromilFixedConfig())
    {
        window->configUpdated(c, f);
    }
    // Lets what is already on its way arrive: posted calls, the answers and
    // the key reports a popup sends a millisecond after the key. Each round
    // ends at a timer started behind them; three rounds cover an answer that
    // leads to another request and its answer.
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
    QVector<DromilPreferences> preferences;
    QVector<EvseCharger> chargers;
    QVector<Sequence> sequences;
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
