/*
 * Gives the pages their common access to the core: requests leave as signals of the main window,
 * and decisions are based on the last status it holds. Most requests that would disturb a running
 * sequence first check the operating mode and quietly do nothing. The two longer flows are
 * cancelTest, which skips a test and continues only if the same wait is still showing, and
 * verifyTestSession, which settles what happens to existing results before a test may start.
 * Database access, phase naming and the keys for the live views are shared here too.
 */
#include "u_Page.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"
#include "ui/popups/u_FlexOptionMessageBox.h"
#include "KevaruTheme.h"
#include "u_MainWindow.h"

#include <QDebug>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <cmath>

const QString u_Page::sessionQuestionTitle = QStringLiteral("PRE-TEST PROCEDURE");
const QString u_Page::sessionQuestion = QStringLiteral("Test Session detected. What do you want to do? ");
const QString u_Page::cancelQuestion = QStringLiteral("Would you like to cancel the current test or whole sequence?");

const QVector<double> u_Page::burdensList = {0, 0.05, 0.1, 0.15, 0.2, 0.35, 0.5, 1, 2, 4, 8};
const QVector<qint32> u_Page::meterClassesList = {20, 10, 2};
const QColor u_Page::mintGreen(226, 239, 218);
const QColor u_Page::pink(255, 194, 193);
const QColor u_Page::yellow(255, 230, 153);
const QColor u_Page::blue(189, 215, 238);
const QFont u_Page::fontHeader = KevaruTheme::look().font(QStringLiteral("tableHeader"));
const QFont u_Page::fontBoldContent = KevaruTheme::look().font(QStringLiteral("tableContent"));
const QFont u_Page::fontSmallBoldContent = KevaruTheme::look().font(QStringLiteral("tableSmallContent"));

namespace {
// How long the session question waits for the core to answer a save.
constexpr int saveAnswerLimitMs = 30000;

QString errorText(const ErrorCodeString& error)
{
    return QStringLiteral("Error Code: %1. Error Message: %2.").arg(error.errorCode).arg(error.errorString);
}

bool sessionHoldsResults(const MeterStationSequenceResult& session)
{
    // One result is enough, from the meter, the site scan or either transformer type on one of the
    // three phases. A session with a station but no results counts as empty.
    if (!session.meterSequenceResult.results.isEmpty() || !session.ssResults.isEmpty())
        return true;
    for (int phase = 0; phase < 3; ++phase) {
        if (!session.ctSequenceResult[phase].results.isEmpty() || !session.vtSequenceResult[phase].results.isEmpty())
            return true;
    }
    return false;
}
}

u_Page::u_Page(u_MainWindow* window)
    : Iu_PageOf(window, *window), myWindow(window)
{
}

u_Page::~u_Page()
{
    qInfo() << "virtual u_Page::~u_Page()" << objectName();
}

DatabaseHandle& u_Page::myDB()
{
    // Created on the first call and then shared by all pages, since a function-local static exists
    // once for the program.
    static DatabaseHandle handle(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")), false);
    return handle;
}

const MeterStation& u_Page::getMeterStationInfo() const
{
    return myWindow->getPrevSystemStatus().stationInfo;
}

void u_Page::setUserPreferences(const KevaruPreferences1_0_1& prefs, eLambda retLambda)
{
    emit myWindow->setUserPreferencesReq(prefs, retLambda);
}

// Probes sit on the channels after the six of the service: PA 6, PB 7, PC 8.
void u_Page::setProbeRange(quint8 probe, quint8 range)
{
    // During a sequence the request is dropped without a message, so callers cannot tell from here
    // that the range stayed as it was.
    if (getPrevSystemStatus().operatingMode == KevaruStatus::ZV_MODE_SEQUENCE)
        return;
    emit myWindow->setProbeRange(quint8(probe + 6), range);
}

void u_Page::saveTestSession()
{
    if (getPrevSystemStatus().operatingMode == KevaruStatus::ZV_MODE_SEQUENCE)
        return;
    // The result is only logged. Code that must know whether the save succeeded, as
    // verifyTestSession does, has to send the request with its own callback.
    emit myWindow->saveTestResultsReq([](ErrorCodeString error) {
        if (error.errorCode != 0)
            qWarning() << "void u_Page::saveTestSession()" << "Failed to save Test Session: " << error.toString();
    });
}

void u_Page::newTestSession()
{
    if (getPrevSystemStatus().operatingMode == KevaruStatus::ZV_MODE_SEQUENCE)
        return;
    emit myWindow->newTestSessionReq([](ErrorCodeString error) {
        if (error.errorCode != 0)
            qWarning() << "void u_Page::newTestSession()" << "Failed to create new Test Session: "
                       << error.toString();
    });
}

void u_Page::continueNextTest(eLambda retLambda)
{
    // Anything but idle means the core may be waiting for CONTINUE. When it is idle the summary is
    // shown instead, and retLambda is not called.
    if (getPrevSystemStatus().operatingMode != KevaruStatus::ZV_MODE_IDLE) {
        emit myWindow->continuePressed(retLambda);
        return;
    }
    showSequenceSummary();
}

void u_Page::showSequenceSummary()
{
    gotoPage(QStringLiteral("u_SequenceSummary"), true);
    // The page is looked up after gotoPage has brought it up. The call goes by name, so the
    // summary class need not be known here, but the method must stay invokable with one bool: a
    // mismatch shows up at run time, not when building.
    if (QWidget* summary = getPageWidget(QStringLiteral("u_SequenceSummary")))
        QMetaObject::invokeMethod(summary, "showCurrentSequenceResults", Q_ARG(bool, true));
}

void u_Page::cancelTest()
{
    // With no sequence running there is nothing to ask; the user simply returns to the page from
    // which the last one was started.
    if (getPrevSystemStatus().operatingMode != KevaruStatus::ZV_MODE_SEQUENCE) {
        gotoPage(getSeqReturnPage(), false);
        return;
    }
    // Reply 1 ends the whole sequence, 0 skips the current test, and any other value leaves
    // everything running.
    switch (showCancelTestMsg(cancelQuestion)) {
    case 1:
        cancelSequence(eLambda());
        showSequenceSummary();
        break;
    case 0: {
        skipCurrentTest(eLambda());
        // The CONTINUE that follows the skip may only end the wait the user
        // saw when choosing: by then the next test may already pause on a
        // question of its own, which it must not answer unseen.
        const KevaruStatus& seen = getPrevSystemStatus();
        // Copies are taken because the timer fires later, when the stored status may already
        // describe another test.
        const TestSetup seenTest = seen.activeTestSetup;
        const KevaruStatus::ZV_USER_WAIT_STATE seenWait = seen.userInputState;
        const QString seenMessage = seen.userInputStateMsg;
        // With this as the context object, the timer does not call the lambda if the page has been
        // destroyed by then.
        QTimer::singleShot(continueAfterSkipMs, this, [this, seenTest, seenWait, seenMessage] {
            const KevaruStatus& now = getPrevSystemStatus();
            // If the user chose during a delay and the core is now paused, the wait differs and no
            // CONTINUE is sent. The same holds for equal waits with different messages, and for a
            // choice made while a real question was open.
            const bool sameWait = (now.userInputState == KevaruStatus::ZV_WAIT_DELAY
                                   || now.userInputState == KevaruStatus::ZV_WAIT_PAUSED)
                                  && now.userInputState == seenWait && now.userInputStateMsg == seenMessage;
            // All three values are needed: the same test repeated for another phase or iteration
            // has the same index.
            const bool sameTest = now.activeTestSetup.testIndex == seenTest.testIndex
                                  && now.activeTestSetup.testIterations == seenTest.testIterations
                                  && now.activeTestSetup.phase == seenTest.phase;
            // The mode is checked too, because in idle continueNextTest would open the summary
            // instead of continuing a test.
            if (now.operatingMode == KevaruStatus::ZV_MODE_SEQUENCE && sameWait && sameTest)
                continueNextTest(eLambda());
            else
                qInfo() << "void u_Page::cancelTest()" << "No CONTINUE after the skip: the wait shown has ended";
        });
        break;
    }
    default:
        break;
    }
}

bool u_Page::verifyTestSession()
{
    const MeterStationSequenceResult& session = getPrevSystemStatus().stationSequenceResults;
    // Without a station or results there is nothing to lose, so the test may start without a
    // question.
    if (session.meterStationKey == 0 || !sessionHoldsResults(session))
        return true;

    const QVector<QPair<OptionKey, QString>> options = {
        {KEY_F1, QStringLiteral("Use current Test Session")},
        {KEY_F2, QStringLiteral("Create new Test Session (Save current results)")},
        {KEY_F3, QStringLiteral("Create new Test Session (Discard current results)")},
        {KEY_F4, QStringLiteral("Cancel Test")},
    };
    u_FlexOptionMessageBox box(sessionQuestionTitle, sessionQuestion, options, this);
    box.setPopupIcon(u_FlexOptionMessageBox::POPUP_ICON_WARNING);
    connect(&box, &Iu_Popup::keyPressed, myWindow, &u_MainWindow::executePopupKeyPress);
    // True means the test may start. A box closed without a choice counts as a cancel.
    if (box.exec() != QDialog::Accepted)
        return false;

    switch (box.getSelectedOption()) {
    case KEY_F1:
        return true;
    case KEY_F2: {
        // The new session is asked for only once the results are stored: a
        // refused save keeps them, and the test does not start.
        if (getPrevSystemStatus().operatingMode == KevaruStatus::ZV_MODE_SEQUENCE)
            return false;
        // The answer arrives through a callback, so a local event loop keeps the interface running
        // until then.
        QEventLoop wait;
        // An answer later than the time limit finds this pointer null and returns before touching
        // saved, which no longer exists once the function has left this block.
        QPointer<QEventLoop> waiting(&wait);
        // Preset to a timeout, so that if the timer ends the loop first, the check below treats
        // the missing answer as a failed save.
        ErrorCodeString saved(ERR_TIMEOUT, QStringLiteral("No answer to the save request"));
        emit myWindow->saveTestResultsReq([waiting, &saved](ErrorCodeString error) {
            if (!waiting)
                return;
            saved = error;
            waiting->quit();
        });
        // The loop is the context object, so a timer still pending after a quick answer ends with
        // it. The limit of 30000 ms is 30 seconds.
        QTimer::singleShot(saveAnswerLimitMs, &wait, &QEventLoop::quit);
        wait.exec();
        if (saved.errorCode != 0) {
            qWarning() << Q_FUNC_INFO << "Failed to save Test Session: " << saved.toString();
            showErrorMsg(errorText(saved), 0);
            return false;
        }
        // The request is sent without waiting for its answer; a failure here is logged by
        // newTestSession and does not hold back the test.
        newTestSession();
        return true;
    }
    case KEY_F3:
        newTestSession();
        return true;
    case KEY_F4:
        return false;
    default:
        return true;
    }
}

bool u_Page::isCustomerLoad() const
{
    const QVector<MetFdChanStat>& chans = getPrevSystemStatus().metResultsFd.chanAvg;
    for (int chan = 3; chan <= 5; ++chan) {
        // One channel from 3 to 5 at or above the limit is enough. The size check covers a status
        // with few or no averages, which gives false when nothing qualifies.
        if (chan < chans.size() && chans.at(chan).acRms >= customerLoadAmps)
            return true;
    }
    return false;
}

// A negative second channel is the older form of an added one; otherwise
// the pair's own flag says whether the second voltage is subtracted, so a
// subtracted VA (channel 0) reads "B-A", not "B+A".
QString u_Page::getVoltagePhaseString(const MetPowerPair& pair)
{
    static const QString letters = QStringLiteral("ABC");
    const auto letter = [](qint32 chan) {
        // A channel outside 0 to 2 becomes "?", so a bad pair shows up in the text instead of
        // reading past the letters.
        return chan >= 0 && chan < 3 ? QString(letters.at(chan)) : QStringLiteral("?");
    };
    if (pair.v1 == NA)
        return QStringLiteral("NA");
    // NA is tested before the sign, so that the marker for a missing channel is not taken for a
    // channel number. A pair with v1 = 0 and no second channel reads "A-N".
    if (pair.v2 == NA)
        return letter(pair.v1) + QStringLiteral("-N");
    // With v1 = 1, a v2 of -2 gives "B+C" whatever the flag says. With v2 = 2 the flag decides
    // between "B-C" and "B+C".
    const bool added = pair.v2 < 0 || !pair.subV;
    return letter(pair.v1) + (added ? QStringLiteral("+") : QStringLiteral("-")) + letter(std::abs(pair.v2));
}

bool u_Page::_keyPressEvent(QKeyEvent* event)
{
    static const QMap<int, QString> views = {
        {Qt::Key_F7, QStringLiteral("u_Metrology")},
        {Qt::Key_F8, QStringLiteral("u_Phasors")},
        {Qt::Key_F9, QStringLiteral("u_Waveforms")},
        {Qt::Key_F10, QStringLiteral("u_Harmonics")},
    };
    const auto view = views.constFind(event->key());
    // False tells the caller that the key was not used here.
    if (view == views.constEnd())
        return false;
    // The same key opens and closes a view: F8 brings up the phasors, and F8 pressed there returns
    // to the previous page.
    if (getCurrentPage() == view.value())
        gotoPage(getPrevPage(), false);
    else
        gotoPage(view.value(), false);
    return true;
}
