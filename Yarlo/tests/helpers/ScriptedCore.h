#pragma once

#include "ui/u_Page.h"
#include "ui/u_MainWindow.h"

#include <QApplication>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Stands in for the console's core beside a real main window: sends the
// status, preference and configuration broadcasts a test scripts, records
// every request the window sends and answers each (on the GUI thread, a turn
// of the event loop later, as the core does) with a chosen result.
class ScriptedCore : public QObject
{
public:
    explicit ScriptedCore(u_MainWindow* window) : window(window)
    {
        auto record = [this](const QString& name) {
            return [this, name](eLambda retLambda) { answer(name, retLambda); };
        };
        connect(window, &u_MainWindow::gotoNormalModeReq, this, record(QStringLiteral("gotoNormalMode")));
        connect(window, &u_MainWindow::goto1ARefModeReq, this, record(QStringLiteral("goto1ARefMode")));
        connect(window, &u_MainWindow::gotoDemagModeReq, this, record(QStringLiteral("gotoDemagMode")));
        connect(window, &u_MainWindow::stopHoldAndMeasureReq, this, record(QStringLiteral("stopHoldAndMeasure")));
        connect(window, &u_MainWindow::sendSerialDataReq, this, [this](eLambda) {
            requests << QStringLiteral("sendSerialData");
        });
        connect(window, &u_MainWindow::startHoldAndMeasureReq, this, [this](qint32 seconds, eLambda retLambda) {
            holdSeconds = seconds;
            answer(QStringLiteral("startHoldAndMeasure"), retLambda);
        });
        connect(window, &u_MainWindow::setUserPreferencesReq, this,
                [this](YarloPreferences prefs, eLambda retLambda) {
                    sentPrefs << prefs;
                    answer(QStringLiteral("setUserPreferences"), retLambda);
                });
        connect(window, &u_MainWindow::getActiveCompADC1Buffer, this,
                [this](ACTIVE_COMP_ADC1 chan, ActiveCompAdcResultsBufferLambda retLambda) {
                    requests << QStringLiteral("getActiveCompADC1Buffer %1").arg(chan);
                    const ErrorCodeString result = results.value(QStringLiteral("getActiveCompADC1Buffer"));
                    const ActiveCompAdcResultsBuffer buffer = adcBuffer;
                    QTimer::singleShot(0, this->window, [retLambda, result, buffer] { retLambda(result, buffer); });
                });
        connect(window, &Iu_MainWindow::infoPopupClosed, this, record(QStringLiteral("infoPopupClosed")));
        connect(window, &Iu_MainWindow::errorPopupClosed, this, record(QStringLiteral("errorPopupClosed")));
        connect(window, &Iu_MainWindow::yesNoPopupClosed, this, [this](bool reply, eLambda retLambda) {
            answer(QStringLiteral("yesNoPopupClosed %1").arg(reply), retLambda);
        });
        connect(window, &Iu_MainWindow::intInputPopupClosed, this, [this](qint32 reply, eLambda retLambda) {
            answer(QStringLiteral("intInputPopupClosed %1").arg(reply), retLambda);
        });
    }

    // The window as the program has it once the core has initialised: main
    // page made, splash hidden, on screen at the console's size.
    static u_MainWindow* startWindow()
    {
        u_MainWindow::setMainPageSettleMs(0);
        u_MainWindow* window = u_MainWindow::getInstance();
        window->resize(u_MainWindow::screenWidth, u_MainWindow::screenHeight);
        window->initialize();
        window->show();
        QApplication::processEvents();
        return window;
    }

    void status(const YarloStatus& s) { window->systemStatusUpdated(s); }
    void prefs(const YarloPreferences& p) { window->userPrefUpdated(p); }
    void config(const YarloConfig& c, const YarloFixedConfig& f) { window->configUpdated(c, f); }
    void model(const YarloModel& m)
    {
        YarloFixedConfig fixed = window->fixedConfiguration();
        fixed.model = m;
        config(window->configuration(), fixed);
    }

    u_MainWindow* window;
    QStringList requests;
    QList<YarloPreferences> sentPrefs;
    qint32 holdSeconds = -1;
    // The answer per request name; success when none is set.
    QMap<QString, ErrorCodeString> results;
    ActiveCompAdcResultsBuffer adcBuffer;

private:
    void answer(const QString& name, const eLambda& retLambda)
    {
        requests << name;
        const ErrorCodeString result = results.value(name);
        if (retLambda)
            QTimer::singleShot(0, window, [retLambda, result] { retLambda(result); });
    }
};
