/*
 * Runs a results page inside a real main window while a scripted core feeds it statuses and
 * records the requests it sends. init gives each test a new window, core and page; a test pushes a
 * KevaruStatus through the core, calls the page and compares the recorded requests or the page now
 * showing. A popup holds up the call that opened it, so its answer has to be armed with whenModal
 * before that call. The option box tests build the box directly and use the window just as its
 * parent.
 */
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/TestRegistry.h"
#include "helpers/UiArtefacts.h"

#include "ui/popups/Ui_u_FlexOptionMessageBox.h"
#include "ui/u_Page.h"
#include "ui/results/u_SequenceSummary.h"
#include "ui/popups/u_FlexOptionMessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

using S = KevaruStatus;

class tst_u_PageBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The slots ending in _data feed the slot of the same name: QtTest runs that slot once per
    // row, with init and cleanup around each run.
    void fourOptionsInOneRow();
    void tenOptionsIgnoreKeys();
    void duplicateKeyStopsTheList();
    void focusHighlightsTheLine();

    void noQuestionWithoutResults_data();
    void noQuestionWithoutResults();
    void sessionQuestion_data();
    void sessionQuestion();
    void refusedSaveKeepsTheSession();
    void probeRangeChannel();
    void customerLoad_data();
    void customerLoad();
    void voltagePairLabel_data();
    void voltagePairLabel();
    void cancelOutsideSequenceReturns();
    void continueWhenIdleOpensSummary();
    void continueAfterSkipOnlyEndsTheWaitSeen_data();
    void continueAfterSkipOnlyEndsTheWaitSeen();
    void viewKeysToggle();

private:
    // Answers the popups as they open: answer gets each modal popup once and
    // returns true when no further popup is expected. Polls, so that it never
    // nests an event loop inside the page's own.
    static void whenModal(const std::function<bool(QWidget*)>& answer)
    {
        // Parented to the application because it has to go on firing after whenModal has returned.
        // It stops when answer returns true, so whatever answer captures by reference must live
        // until the last expected popup.
        auto* poll = new QTimer(qApp);
        // On the heap because the timer's lambda holds a copy of the pointer and has to remember
        // the popup between ticks. A QPointer turns null when its popup is destroyed, so a later
        // popup at the same address still counts as new.
        auto* last = new QPointer<QWidget>();
        QObject::connect(poll, &QTimer::timeout, [poll, last, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            // The same popup stays open over several ticks; comparing it with *last keeps it from
            // being answered twice.
            if (!qobject_cast<Iu_Popup*>(modal) || modal == *last || !modal->isVisible())
                return;
            // Answered once it has the keyboard, as a user sees it.
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || !modal->isAncestorOf(focus))
                return;
            *last = modal;
            // The popup is noted as seen before answer runs, since answer may close it and let the
            // page open the next one.
            if (answer(modal)) {
                poll->stop();
                // deleteLater rather than delete: this code runs inside the timer's own signal,
                // and deleting the timer here would destroy the lambda being executed.
                poll->deleteLater();
                delete last;
            }
        });
        poll->start(10);
    }
    // The least that makes verifyTestSession ask its question: a station key other than 0 and one
    // result. noQuestionWithoutResults takes away one of the two at a time.
    static MeterStationSequenceResult sessionWithResult()
    {
        MeterStationSequenceResult session;
        session.meterStationKey = 42;
        session.meterSequenceResult.results << MeterTestResult();
        return session;
    }

    // cleanup deletes the window and the core. The page is looked up in the window by name and is
    // not deleted here.
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    u_Page* page = nullptr;
};

void tst_u_PageBase::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    window->gotoPage(QStringLiteral("u_MeterTestResult"), false);
    page = qobject_cast<u_Page*>(window->getPageWidget(QStringLiteral("u_MeterTestResult")));
    // A failed check in init makes QtTest skip the test function, so the tests use page without
    // checking it again.
    QVERIFY(page);
}

void tst_u_PageBase::cleanup()
{
    // The core was built on the window, so it goes first. The events still queued are then run, to
    // keep them out of the next test.
    delete core;
    delete window;
    QApplication::processEvents();
}

// Up to four options share row 0 in the order given, and each line reads as key name, dash, text.
// A key that belongs to no option leaves the box open.
void tst_u_PageBase::fourOptionsInOneRow()
{
    u_FlexOptionMessageBox box(QStringLiteral("PRE-TEST PROCEDURE"), QStringLiteral("What now?"),
                               {{KEY_F1, QStringLiteral("One")}, {KEY_F2, QStringLiteral("Two")},
                                {KEY_F3, QStringLiteral("Three")}, {KEY_F4, QStringLiteral("Four")}},
                               window);
    QCOMPARE(box.optionButtons().size(), 4);
    for (int i = 0; i < 4; ++i) {
        // getItemPosition leaves its outputs alone for an index outside the layout, so starting
        // from -1 makes a button missing from the grid fail the comparison.
        int row = -1, column = -1, rs, cs;
        const int index = box.form()->optionGrid->indexOf(box.optionButtons()[i]);
        box.form()->optionGrid->getItemPosition(index, &row, &column, &rs, &cs);
        QCOMPARE(row, 0);
        QCOMPARE(column, i);
    }
    QCOMPARE(box.optionLabel(box.optionButtons()[2])->text(), QStringLiteral("F3 - Three"));
    box.show();
    QTest::keyClick(&box, Qt::Key_F5);
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_F3);
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(box.getSelectedOption(), KEY_F3);
}

// With ten options the grid wraps, so index 7 starts the second row, and the option keys no longer
// choose. Focus and Return are then the way to pick.
void tst_u_PageBase::tenOptionsIgnoreKeys()
{
    QVector<QPair<OptionKey, QString>> options;
    const OptionKey keys[] = {KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5};
    for (OptionKey key : keys)
        options << qMakePair(key, QStringLiteral("Option"));
    u_FlexOptionMessageBox box(QStringLiteral("T"), QStringLiteral("M"), options, window);
    int row = -1, column = -1, rs, cs;
    box.form()->optionGrid->getItemPosition(box.form()->optionGrid->indexOf(box.optionButtons()[7]), &row, &column,
                                            &rs, &cs);
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);
    QCOMPARE(box.form()->optionGrid->rowCount(), 2);
    box.show();
    // Both keys are in the list, F2 at index 1 and 3 at index 7, so it is the number of options
    // and not an unknown key that keeps the box open.
    QTest::keyClick(&box, Qt::Key_F2);
    QTest::keyClick(&box, Qt::Key_3);
    QVERIFY(box.isVisible());
    // F1 to F5 take indexes 0 to 4 and the digits follow, so index 8 is KEY_4.
    box.optionButtons()[8]->setFocus();
    QTest::keyClick(box.optionButtons()[8], Qt::Key_Return);
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(box.getSelectedOption(), KEY_4);
}

// The list ends at the first repeated key: of a, b, c and d just a and b get buttons, and d is
// dropped too although its F3 is free.
void tst_u_PageBase::duplicateKeyStopsTheList()
{
    // Has to come before the box is built, because the constructor already warns. QtTest also
    // fails the test if the announced message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Duplicate key detected!")));
    u_FlexOptionMessageBox box(QStringLiteral("T"), QStringLiteral("M"),
                               {{KEY_F1, QStringLiteral("a")}, {KEY_F2, QStringLiteral("b")},
                                {KEY_F2, QStringLiteral("c")}, {KEY_F3, QStringLiteral("d")}},
                               window);
    QCOMPARE(box.optionButtons().size(), 2);
}

void tst_u_PageBase::focusHighlightsTheLine()
{
    u_FlexOptionMessageBox box(QStringLiteral("T"), QStringLiteral("M"),
                               {{KEY_F1, QStringLiteral("a")}, {KEY_F2, QStringLiteral("b")}}, window);
    box.show();
    // Widgets get the keyboard focus in the active window only, so without this setFocus would
    // send no focus event and the marker would not change.
    QApplication::setActiveWindow(&box);
    box.optionButtons()[0]->setFocus();
    QTRY_COMPARE(box.optionLabel(box.optionButtons()[0])->property("styleSheetMarker").toString(),
                 QStringLiteral("option-sel"));
    box.optionButtons()[1]->setFocus();
    // Focus changes arrive through the event loop, hence the retrying comparison. Once the first
    // line has gone back to plain, the second can be compared at once.
    QTRY_COMPARE(box.optionLabel(box.optionButtons()[0])->property("styleSheetMarker").toString(),
                 QStringLiteral("option"));
    QCOMPARE(box.optionLabel(box.optionButtons()[1])->property("styleSheetMarker").toString(),
             QStringLiteral("option-sel"));
    QTest::keyClick(&box, Qt::Key_Escape);
    QCOMPARE(box.result(), int(QDialog::Rejected));
}

void tst_u_PageBase::noQuestionWithoutResults_data()
{
    QTest::addColumn<qint64>("stationKey");
    QTest::addColumn<bool>("withResult");
    // Both conditions are needed for the question: a result without a station key, or a station
    // without a result, lets the test start straight away.
    QTest::newRow("no station") << qint64(0) << true;
    QTest::newRow("station, no result") << qint64(42) << false;
}

void tst_u_PageBase::noQuestionWithoutResults()
{
    QFETCH(qint64, stationKey);
    QFETCH(bool, withResult);
    KevaruStatus s;
    s.stationSequenceResults.meterStationKey = stationKey;
    if (withResult)
        s.stationSequenceResults.ctSequenceResult[2].results << CtTestResult();
    core->status(s);
    // No popup answer is armed, so the call has to return by itself. An empty request list shows
    // that nothing was saved or discarded on the way.
    QVERIFY(page->verifyTestSession());
    QVERIFY(core->requests.isEmpty());
}

void tst_u_PageBase::sessionQuestion_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QStringList>("requests");
    // The requests are listed in the order they must be sent. F1 and F4 both send nothing and
    // differ in the return value: F1 lets the test start, F4 does not.
    QTest::newRow("F1 keeps the session") << int(Qt::Key_F1) << true << QStringList();
    QTest::newRow("F2 saves, then a new one") << int(Qt::Key_F2) << true
                                              << QStringList{"saveTestResults", "newTestSession"};
    QTest::newRow("F3 discards") << int(Qt::Key_F3) << true << QStringList{"newTestSession"};
    QTest::newRow("F4 cancels") << int(Qt::Key_F4) << false << QStringList();
    QTest::newRow("closed") << int(Qt::Key_Escape) << false << QStringList();
}

void tst_u_PageBase::sessionQuestion()
{
    QFETCH(int, key);
    QFETCH(bool, goesOn);
    QFETCH(QStringList, requests);
    KevaruStatus s;
    s.stationSequenceResults = sessionWithResult();
    core->status(s);
    QString title;
    QStringList lines;
    whenModal([&title, &lines, key](QWidget* modal) {
        auto* box = qobject_cast<u_FlexOptionMessageBox*>(modal);
        // A popup of another kind ends the polling with title and lines left empty, which the
        // comparisons below then report.
        if (!box)
            return true;
        title = box->form()->lblTitle->text();
        for (QPushButton* button : box->optionButtons())
            lines << box->optionLabel(button)->text();
        // The picture is taken in one row of the data, before the key closes the box.
        if (key == Qt::Key_F1)
            UiArtefacts::save(modal->window(), QStringLiteral("kevaru_option_box"));
        QTest::keyClick(modal, Qt::Key(key));
        return true;
    });
    // verifyTestSession returns after the box has been answered, so title and lines are filled by
    // then.
    QCOMPARE(page->verifyTestSession(), goesOn);
    // An expected empty list would match at once. Settling first gives a request that should not
    // be there the time to show up.
    ScriptedKevaruCore::settle();
    QCOMPARE(title, QStringLiteral("PRE-TEST PROCEDURE"));
    QCOMPARE(lines.first(), QStringLiteral("F1 - Use current Test Session"));
    QCOMPARE(lines.last(), QStringLiteral("F4 - Cancel Test"));
    QTRY_COMPARE(core->requests, requests);
}

// F2: the new session is asked for only once the save succeeded; a refused
// save is shown and the test does not start.
void tst_u_PageBase::refusedSaveKeepsTheSession()
{
    KevaruStatus s;
    s.stationSequenceResults = sessionWithResult();
    core->status(s);
    // Scripts the answer to saveTestResults as error code 7. It has to be set before the page
    // asks.
    core->results.insert(QStringLiteral("saveTestResults"),
                         ErrorCodeString(7, QStringLiteral("Device is busy! Cannot save sequence data")));
    QString shown;
    whenModal([&shown](QWidget* modal) {
        if (qobject_cast<u_FlexOptionMessageBox*>(modal)) {
            QTest::keyClick(modal, Qt::Key_F2);
            // False keeps the polling alive, because the refused save opens a second popup with
            // the error.
            return false;
        }
        shown = modal->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
        QTest::keyClick(modal, Qt::Key_Return);
        return true;
    });
    QVERIFY(!page->verifyTestSession());
    ScriptedKevaruCore::settle();
    // newTestSession is missing from the list: the old results are still unsaved, and a new
    // session would follow on a save that failed.
    QTRY_COMPARE(core->requests, QStringList{QStringLiteral("saveTestResults")});
    QCOMPARE(shown, QStringLiteral("Error Code: 7. Error Message: Device is busy! Cannot save sequence data."));
}

// Argument 1 goes out as channel 7 while range 2 stays as it is. Once a sequence is running, the
// page sends neither a range change nor a save nor a new session, so the first request stays
// alone.
void tst_u_PageBase::probeRangeChannel()
{
    page->setProbeRange(1, 2);
    KevaruStatus s;
    s.operatingMode = S::ZV_MODE_SEQUENCE;
    s.activeTestResult = GenTestResult(TestSetup::MeterAccuracy);
    core->status(s);
    page->setProbeRange(0, 1);
    page->saveTestSession();
    page->newTestSession();
    QCOMPARE(core->requests, QStringList{QStringLiteral("setProbeRange 7 2")});
}

// 0.025 A already counts as load and 0.0249 A does not. Channel 6 carries 5 A, far above that
// limit, and is still left out.
void tst_u_PageBase::customerLoad_data()
{
    QTest::addColumn<int>("chan");
    QTest::addColumn<double>("amps");
    QTest::addColumn<bool>("load");
    QTest::newRow("0.025 A on IB") << 4 << 0.025 << true;
    QTest::newRow("0.0249 A on IC") << 5 << 0.0249 << false;
    QTest::newRow("probe channel does not count") << 6 << 5.0 << false;
}

void tst_u_PageBase::customerLoad()
{
    QFETCH(int, chan);
    QFETCH(double, amps);
    QFETCH(bool, load);
    KevaruStatus s;
    // The average starts without a usable entry for chan; ten entries make the indexes 4 to 6
    // valid.
    s.metResultsFd.chanAvg.resize(10);
    s.metResultsFd.chanAvg[chan].acRms = amps;
    core->status(s);
    QCOMPARE(page->isCustomerLoad(), load);
}

// Channel 0 reads as A and 1 as B; NA in second place gives N, in first place the whole label is
// NA. A negative second channel means added, so 0 and -1 give A+B even with subtract set. Channel
// 0 has no negative, so adding it takes the flag: 1 and 0 with subtract false give B+A.
void tst_u_PageBase::voltagePairLabel_data()
{
    QTest::addColumn<int>("v1");
    QTest::addColumn<int>("v2");
    QTest::addColumn<bool>("subtract");
    QTest::addColumn<QString>("label");
    QTest::newRow("no channel") << int(NA) << 1 << true << "NA";
    QTest::newRow("to neutral") << 1 << int(NA) << true << "B-N";
    QTest::newRow("subtracted B") << 0 << 1 << true << "A-B";
    QTest::newRow("added, older form") << 0 << -1 << true << "A+B";
    QTest::newRow("subtracted VA") << 1 << 0 << true << "B-A";
    QTest::newRow("added VA") << 1 << 0 << false << "B+A";
}

void tst_u_PageBase::voltagePairLabel()
{
    QFETCH(int, v1);
    QFETCH(int, v2);
    QFETCH(bool, subtract);
    QFETCH(QString, label);
    MetPowerPair pair(true, v1, v2, subtract, 3, NA, true, 1.0);
    QCOMPARE(u_Page::getVoltagePhaseString(pair), label);
}

// With no sequence running, cancelling asks nothing and sends nothing. It goes to u_MainMenu even
// though u_SystemMenu was the page shown before.
void tst_u_PageBase::cancelOutsideSequenceReturns()
{
    window->gotoPage(QStringLiteral("u_SystemMenu"), false);
    window->gotoPage(QStringLiteral("u_MeterTestResult"), false);
    page->cancelTest();
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MainMenu"));
    QVERIFY(core->requests.isEmpty());
}

void tst_u_PageBase::continueWhenIdleOpensSummary()
{
    bool called = false;
    // The callback is for the answer to a continue request. Idle, the page sends none and opens
    // the summary, so called has to stay false.
    page->continueNextTest([&called](ErrorCodeString) { called = true; });
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSummary"));
    // In live mode, on the status' sequence result.
    auto* summary = qobject_cast<u_SequenceSummary*>(window->getPageWidget(QStringLiteral("u_SequenceSummary")));
    QVERIFY(summary);
    QVERIFY(!summary->isFromDatabase());
    // Buttons count from 0, so this is the fifth one.
    QCOMPARE(window->getButtonText(4), QStringLiteral("SAVE"));
    QVERIFY(!called);
    QVERIFY(core->requests.isEmpty());
}

void tst_u_PageBase::continueAfterSkipOnlyEndsTheWaitSeen_data()
{
    QTest::addColumn<bool>("nextTestPauses");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("the wait shown goes on") << false << QStringList{"skipCurrentTest", "continue"};
    QTest::newRow("the next test pauses") << true << QStringList{"skipCurrentTest"};
}

// Skip the current test, then CONTINUE 140 ms later, but only into the wait
// the user saw: a pause of the next test is not answered unseen.
void tst_u_PageBase::continueAfterSkipOnlyEndsTheWaitSeen()
{
    QFETCH(bool, nextTestPauses);
    QFETCH(QStringList, requests);
    // A sequence paused in test 1 with a message. Test index and message are what changes below
    // when the next test takes over.
    KevaruStatus s;
    s.operatingMode = S::ZV_MODE_SEQUENCE;
    s.activeTestResult = GenTestResult(TestSetup::MeterAccuracy);
    s.activeTestSetup.testIndex = 1;
    s.userInputState = S::ZV_WAIT_PAUSED;
    s.userInputStateMsg = QStringLiteral("Press CONTINUE");
    core->status(s);
    whenModal([](QWidget* modal) {
        // "SKIP TEST": cancel the current test only.
        modal->findChild<QPushButton*>(QStringLiteral("btnCancelTest"))->click();
        return true;
    });
    // Returns with the skip sent and the page's delayed CONTINUE still to come, so a status pushed
    // now arrives before the page decides.
    page->cancelTest();
    if (nextTestPauses) {
        s.activeTestSetup.testIndex = 2;
        s.userInputStateMsg = QStringLiteral("Verify probe setup");
        core->status(s);
    }
    // In this row the expected list is complete right after the skip, so the comparison below
    // would pass before a wrong continue could be sent. In the other row it waits for continue by
    // itself.
    if (nextTestPauses) {
        // Started after the page's own: once it fires, the page has decided on the CONTINUE.
        bool decided = false;
        QTimer::singleShot(u_Page::continueAfterSkipMs, Qt::PreciseTimer, [&decided] { decided = true; });
        QTRY_VERIFY(decided);
    }
    QTRY_COMPARE(core->requests, requests);
}

void tst_u_PageBase::viewKeysToggle()
{
    QTest::keyClick(page, Qt::Key_F7);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Metrology"));
    // The second key goes to the page now showing; sent to the hidden results page it would not
    // test the way back.
    QTest::keyClick(window->getPageWidget(QStringLiteral("u_Metrology")), Qt::Key_F7);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterTestResult"));
}

// A Q_OBJECT class defined in a .cpp needs its generated .moc included at the end of that same
// file, or its slots do not link.
ORVANE_TEST_MAIN(tst_u_PageBase)
#include "tst_u_PageBase.moc"
