#pragma once

#include "Linux/ui/Iu_Popup.h"
#include "ui/u_MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Beside ScriptedKevaruCore for the settings and calibration pages: records
// the requests those pages send (preferences, pulse output, date and zone,
// calibration date, the admittance and burden calibrations) and answers each
// a turn of the event loop later, success unless a result is set for its
// name. An accepted preferences record is broadcast before the answer, as
// the core does.
class PageRequests : public QObject
{
public:
    explicit PageRequests(u_MainWindow* window) : window(window)
    {
        connect(window, &u_MainWindow::setUserPreferencesReq, this, [this](KevaruPreferences1_0_1 p, eLambda cb) {
            prefs << p;
            const bool accepted = results.value(QStringLiteral("setUserPreferences")).errorCode == 0;
            if (accepted && broadcastPrefs)
                QTimer::singleShot(0, this->window, [this, p] { this->window->userPrefUpdated(p); });
            answer(QStringLiteral("setUserPreferences"), cb);
        });
        connect(window, &u_MainWindow::setPulseParamsReq, this, [this](const StdPulseParams& p, eLambda cb) {
            pulses << p;
            answer(QStringLiteral("setPulseParams"), cb);
        });
        connect(window, &Iu_MainWindow::setDateTimeReq, this, [this](QDateTime dt, QString zone, eLambda cb) {
            dateTimes << dt;
            zones << zone;
            answer(QStringLiteral("setDateTime"), cb);
        });
        connect(window, &Iu_MainWindow::resetCalDateReq, this, [this](QDate date, QString user, eLambda cb) {
            resets << qMakePair(date, user);
            answer(QStringLiteral("resetCalDate"), cb);
        });
        connect(window, &u_MainWindow::gotoAdmCalibrationReq, this,
                [this](eLambda cb) { answer(QStringLiteral("gotoAdmCalibration"), cb); });
        connect(window, &u_MainWindow::gotoBurdenCalibrationReq, this,
                [this](eLambda cb) { answer(QStringLiteral("gotoBurdenCalibration"), cb); });
    }

    int count(const QString& name) const { return requests.count(name); }

    // Answers the modal popups as they open: answer gets each one once (with
    // the text of its labels) and returns true when no further one is
    // expected. Polls, so that it never nests an event loop inside the page's.
    static void whenModal(const std::function<bool(QWidget*, const QString&)>& answer)
    {
        auto* poll = new QTimer(qApp);
        auto* last = new QPointer<QWidget>();
        QObject::connect(poll, &QTimer::timeout, [poll, last, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!qobject_cast<Iu_Popup*>(modal) || modal == *last || !modal->isVisible())
                return;
            // As a technician would: keys once the popup has the keyboard (a yes/no
            // box reads Return by the button in focus; on a loaded machine the focus
            // comes a moment after the box).
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || !(focus == modal || modal->isAncestorOf(focus)))
                return;
            *last = modal;
            QStringList texts;
            for (const QLabel* label : modal->findChildren<QLabel*>())
                texts << label->text();
            if (answer(modal, texts.join(QLatin1Char('\n')))) {
                poll->stop();
                poll->deleteLater();
                delete last;
            }
        });
        poll->start(10);
    }

    u_MainWindow* window;
    bool broadcastPrefs = true;
    QStringList requests;
    QMap<QString, ErrorCodeString> results;
    QVector<KevaruPreferences1_0_1> prefs;
    QVector<StdPulseParams> pulses;
    QVector<QDateTime> dateTimes;
    QStringList zones;
    QVector<QPair<QDate, QString>> resets;

private:
    void answer(const QString& name, const eLambda& cb)
    {
        requests << name;
        const ErrorCodeString result = results.value(name);
        if (cb)
            QTimer::singleShot(0, window, [cb, result] { cb(result); });
    }
};
