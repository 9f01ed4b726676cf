/*
 * Turns each incoming request into a line of text that a test can read back, and replies through
 * the request's own callback. The request slots pass their name and a short form of their
 * arguments to one private helper, which stores the line, looks up the reply set for that name and
 * hands it to the callback. Notifications without a callback are only stored, and device errors go
 * to a list of their own. One mutex guards calls, replies and device errors, and readers get
 * copies. A reply has to be set before the request it is meant for arrives.
 */
#pragma once

#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Vt.h"
#include "Projects/Yarlo/SerialCommActiveBurdenStatus.h"
#include "Projects/Yarlo/SerialCommActiveCompStatus.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "workers/SerialComm.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// A scripted stand-in for the console's core: the broadcasts and the print
// request it sends, and the request slots the client connections and the
// serial worker reach, each of which records its call ("name arguments") and
// answers with the error scripted for its name (success by default). Used
// from any thread; the stand-in itself lives on the test's thread.
class CoreStandIn : public ThreadedWorker
{
    Q_OBJECT

public:
    CoreStandIn() : ThreadedWorker(QStringLiteral("Core")) {}

    // Keyed by the bare slot name, without arguments. A second answer for the same name replaces
    // the first, and it holds for later calls too, because looking it up does not remove it.
    void script(const QString& slot, const ErrorCodeString& answer)
    {
        QMutexLocker locker(&mutex);
        answers.insert(slot, answer);
    }
    QStringList calls() const
    {
        QMutexLocker locker(&mutex);
        return received;
    }
    // Matches the name alone or followed by a space, so a longer name with the same beginning is
    // not counted. The call "setCtInfo 123 0" is counted for "setCtInfo" and for "setCtInfo 123",
    // but not for "setCt".
    int count(const QString& slot) const
    {
        QMutexLocker locker(&mutex);
        int n = 0;
        for (const QString& call : received)
            n += call == slot || call.startsWith(slot + QLatin1Char(' '));
        return n;
    }
    QList<QPair<ErrorCodeString, SerialComm::SCM_BOARD>> deviceErrors() const
    {
        QMutexLocker locker(&mutex);
        return errors;
    }

signals:
    void systemStatusChanged(YarloStatus status);
    void userPrefChanged(YarloPreferences prefs);
    void configChanged(YarloConfig config, YarloFixedConfig fixedConfig);
    void sendData(YarloBoralt boralt, eLambda retLambda);

public slots:
    void gotoNormalMode(eLambda retLambda) { answer("gotoNormalMode", retLambda); }
    void goto1ARefMode(eLambda retLambda) { answer("goto1ARefMode", retLambda); }
    void gotoDemagMode(eLambda retLambda) { answer("gotoDemagMode", retLambda); }
    void gotoRatioMisMatchMode(eLambda retLambda) { answer("gotoRatioMisMatchMode", retLambda); }
    void gotoExternalCalMode(eLambda retLambda) { answer("gotoExternalCalMode", retLambda); }
    void gotoExternalCal1AMode(eLambda retLambda) { answer("gotoExternalCal1AMode", retLambda); }
    void startHoldAndMeasure(qint32 seconds, eLambda retLambda)
    {
        answer("startHoldAndMeasure", retLambda, QString::number(seconds));
    }
    void stopHoldAndMeasure(eLambda retLambda) { answer("stopHoldAndMeasure", retLambda); }
    void setDateTime(QDateTime dateTime, QString timeZone, eLambda retLambda)
    {
        // Written in UTC so that the text does not depend on the sender's zone: 14:00 at UTC+2 is
        // recorded as 12:00:00Z, followed by the zone text as given. Fractions of a second are
        // dropped.
        answer("setDateTime", retLambda, dateTime.toUTC().toString(Qt::ISODate) + QLatin1Char(' ') + timeZone);
    }
    void setUserPreferences(YarloPreferences prefs, eLambda retLambda)
    {
        answer("setUserPreferences", retLambda, QString::number(prefs.holdAndMeasureSeconds));
    }
    void setConfiguration(YarloConfig config, eLambda retLambda)
    {
        answer("setConfiguration", retLambda, config.mainBoardSN.toString());
    }
    void setCtInfo(Ct ct, int ratioIndex, eLambda retLambda)
    {
        answer("setCtInfo", retLambda, ct.ctSerial + QLatin1Char(' ') + QString::number(ratioIndex));
    }
    void setVtInfo(Vt vt, int ratioIndex, eLambda retLambda)
    {
        answer("setVtInfo", retLambda, vt.vtSerial + QLatin1Char(' ') + QString::number(ratioIndex));
    }
    void userInputContinue(eLambda retLambda) { answer("userInputContinue", retLambda); }
    void infoPopupClosed(eLambda retLambda) { answer("infoPopupClosed", retLambda); }
    void errorPopupClosed(eLambda retLambda) { answer("errorPopupClosed", retLambda); }
    void yesNoPopupClosed(bool reply, eLambda retLambda)
    {
        answer("yesNoPopupClosed", retLambda, reply ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void intInputPopupClosed(qint32 reply, eLambda retLambda)
    {
        answer("intInputPopupClosed", retLambda, QString::number(reply));
    }
    void doubleInputPopupClosed(double reply, eLambda retLambda)
    {
        // Six significant digits are kept, so 1234.5678 is recorded as 1234.57.
        answer("doubleInputPopupClosed", retLambda, QString::number(reply));
    }
    void textInputPopupClosed(QString reply, eLambda retLambda) { answer("textInputPopupClosed", retLambda, reply); }
    void beep() { record("beep"); }

    // Bypasses the call record, so count() for this name stays 0; deviceErrors() returns these.
    void deviceError(ErrorCodeString err, SerialComm::SCM_BOARD board)
    {
        QMutexLocker locker(&mutex);
        errors.append({err, board});
    }
    void criticalBoardError(ErrorCodeString err, SerialComm::SCM_BOARD)
    {
        record("criticalBoardError", err.toString());
    }
    void newSerialCommActiveCompStatus(SerialCommActiveCompStatus status)
    {
        record("newSerialCommActiveCompStatus",
               SerialCommActiveCompStatus::aCompStateToStringMap.name(status.state, QString()));
    }
    void newSerialCommActiveBurdenStatus(SerialCommActiveBurdenStatus status)
    {
        record("newSerialCommActiveBurdenStatus",
               SerialCommActiveBurdenStatus::aBurdenStateToStringMap.name(status.state, QString()));
    }

protected:
    void _initialize() override {}

private:
    void record(const QString& slot, const QString& arguments = QString())
    {
        QMutexLocker locker(&mutex);
        // Without arguments the line is the bare name with no trailing space, so an empty text
        // reply is recorded as just "textInputPopupClosed".
        received << (arguments.isEmpty() ? slot : slot + QLatin1Char(' ') + arguments);
    }
    // Records first, so a test woken by the callback already finds the call in calls().
    void answer(const QString& slot, const eLambda& retLambda, const QString& arguments = QString())
    {
        record(slot, arguments);
        ErrorCodeString result;
        {
            // The lock ends with this block, before the callback runs. The mutex is not recursive,
            // so a callback that reads calls() or makes another request on the same thread would
            // otherwise deadlock.
            QMutexLocker locker(&mutex);
            result = answers.value(slot);
        }
        callReturnLambda(result, retLambda);
    }

    mutable QMutex mutex;
    QMap<QString, ErrorCodeString> answers;
    QStringList received;
    QList<QPair<ErrorCodeString, SerialComm::SCM_BOARD>> errors;
};
