/*
 * Drives the calibration page with key presses and core statuses, and checks its fields, its tabs,
 * its popups and the requests that reach the core. Each test gets a new window, core, request
 * recorder and clock from init, and cleanup takes them down. Statuses and preferences go in
 * through the scripted core, while requests come back out through the core's own counts or the
 * recorder. Popups are answered by a handler that has to be registered before the key that opens
 * them is pressed.
 */
#include "helpers/PageRequests.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedKevaruCore.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "Sim/SimClock.h"
#include "ui/system/Ui_u_Calibration.h"
#include "ui/system/Ui_u_ResetCalibrationDate.h"
#include "ui/system/u_Calibration.h"
#include "ui/system/u_ResetCalibrationDate.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QtTest>

#include <ctime>

using S = KevaruStatus;

// The calibration page on a scripted core: metrology and probe records, the
// hidden calibration gestures on a virtual clock, and the reset of the
// calibration date through its popup.
class tst_u_Calibration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void metrologyDatesAreLocal_data();
    void metrologyDatesAreLocal();
    void probeDueDateIsOneCalendarYear();
    void probeTabFollowsCalibratedProbes_data();
    void probeTabFollowsCalibratedProbes();
    void probeTexts_data();
    void probeTexts();
    void gesture_data();
    void gesture();
    void gestureKeysCountApart();
    void refusedCalibrationShowsTheCoreText();
    void runningCalibrationLine_data();
    void runningCalibrationLine();
    void resetPopupDueDateFollowsTheChosenDate();
    void resetRejectedSendsNothing_data();
    void resetRejectedSendsNothing();
    void resetAcceptedSendsDateAndUser();
    void resetRefusedShowsTheCoreText();
    void phaseColoursReachProbeColumns();

private:
    // Gives a calibrated record in which only the first range has a positive conversion factor.
    // The factors 0 and -1 stand for ranges the page has to leave blank, which probeTexts checks.
    static ProbeCalStruct_1_1_1 probe(const QString& model, const QDateTime& calDate)
    {
        ProbeCalStruct_1_1_1 record;
        record.setModel(model);
        record.setSerial(QStringLiteral("SN-") + model);
        record.calDate = calDate.toMSecsSinceEpoch();
        record.calibrated = true;
        record.ranges[0].conversionFactor = 1000;
        record.ranges[0].minValue = 0.5f;
        record.ranges[0].maxValue = 100;
        record.ranges[1].conversionFactor = 0;
        record.ranges[2].conversionFactor = -1;
        return record;
    }
    // Calls the page's key handler directly and leaves the clock alone, so repeated presses all
    // fall at the same virtual moment. A test that needs gaps advances the clock itself.
    void press(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            page->handleKey(key);
    }

    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    PageRequests* requests = nullptr;
    // Taken from the window rather than made here, so cleanup does not delete it.
    u_Calibration* page = nullptr;
    std::shared_ptr<SimClock> clock;
};

void tst_u_Calibration::init()
{
    // The clock is set on the class, before the window that yields the page is started, so the
    // page's key timing can follow virtual time from its first press.
    clock = std::make_shared<SimClock>();
    clock->advance(100000);
    u_Calibration::setClock(clock);
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    requests = new PageRequests(window);
    window->gotoPage(QStringLiteral("u_Calibration"), true);
    page = qobject_cast<u_Calibration*>(window->getPageWidget(QStringLiteral("u_Calibration")));
    QVERIFY(page);
}

void tst_u_Calibration::cleanup()
{
    // The chosen today is static and would outlive the test that set it; a null date takes it
    // back, also after a test that failed halfway.
    u_ResetCalibrationDate::setToday(QDate());
    // The recorder and the core were made on the window, so they go before it does.
    delete requests;
    delete core;
    delete window;
    // Lets events that are still queued run before the next test builds its window.
    QApplication::processEvents();
}

void tst_u_Calibration::metrologyDatesAreLocal_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("east of UTC") << QByteArray("Asia/Tokyo");
    QTest::newRow("west of UTC") << QByteArray("America/New_York");
}

// The core stores local midnight of the chosen day; the record may carry it in UTC.
void tst_u_Calibration::metrologyDatesAreLocal()
{
    QFETCH(QByteArray, zone);
    const QByteArray previous = qgetenv("TZ");
    // The guard is set up before the zone changes, because a failing QCOMPARE returns from the
    // function at once and the tests that follow would otherwise run in the wrong zone.
    const auto restore = qScopeGuard([previous] {
        if (previous.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous);
        tzset();
    });
    qputenv("TZ", zone);
    // The C library keeps the zone it last read, so a change of TZ is made known with tzset, here
    // and when it is restored.
    tzset();
    KevaruFixedConfig fixed;
    // In Tokyo this midnight is 15:00 UTC on 14 March, so a page that printed the UTC day would
    // show 03/14/2025. In New York it is 04:00 UTC on the 15th.
    fixed.deviceCalDate = QDateTime(QDate(2025, 3, 15), QTime(0, 0), Qt::LocalTime).toUTC();
    fixed.technician = QStringLiteral("TECH 1");
    window->configUpdated(KevaruConfig_2_0_0(), fixed);
    QCOMPARE(page->form()->txtMetCalibrated->text(), QStringLiteral("03/15/2025"));
    QCOMPARE(page->form()->txtMetDueDate->text(), QStringLiteral("03/15/2026"));
    QCOMPARE(page->form()->txtMetCalTech->text(), QStringLiteral("TECH 1"));
}

// A leap day has no counterpart in 2025: the due date falls back to 28 February and does not run
// on into March.
void tst_u_Calibration::probeDueDateIsOneCalendarYear()
{
    S status;
    status.probes[0] = probe(QStringLiteral("R57-1946"), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    core->status(status);
    QCOMPARE(page->form()->probes[0].calibrated->text(), QStringLiteral("02/29/2024"));
    QCOMPARE(page->form()->probes[0].calDue->text(), QStringLiteral("02/28/2025"));
}

// One calibrated probe is enough for the probe tab to join the metrology tab, hence two tabs for
// "only B" as for all three, and one tab when there is none.
void tst_u_Calibration::probeTabFollowsCalibratedProbes_data()
{
    QTest::addColumn<QVector<bool>>("calibrated");
    QTest::addColumn<int>("tabs");
    QTest::newRow("only B") << QVector<bool>{false, true, false} << 2;
    QTest::newRow("all three") << QVector<bool>{true, true, true} << 2;
    QTest::newRow("none") << QVector<bool>{false, false, false} << 1;
}

void tst_u_Calibration::probeTabFollowsCalibratedProbes()
{
    QFETCH(QVector<bool>, calibrated);
    QFETCH(int, tabs);
    // Filled first, so that a probe going away shows as emptied fields.
    S status;
    for (int phase = 0; phase < 3; ++phase)
        status.probes[phase] = probe(QStringLiteral("P%1").arg(phase), QDateTime::currentDateTime());
    core->status(status);
    // Only the flag is dropped; model and serial stay in the record. An empty field therefore
    // shows that the page went by the flag and not by the text.
    for (int phase = 0; phase < 3; ++phase)
        status.probes[phase].calibrated = calibrated[phase];
    core->status(status);
    QCOMPARE(page->form()->tabWidget->count(), tabs);
    // Without a tab its fields are not looked at.
    for (int phase = 0; phase < 3 && tabs == 2; ++phase)
        QCOMPARE(page->form()->probes[phase].model->text().isEmpty(), !calibrated[phase]);
    // Back again: the tab returns under its title.
    status.probes[1].calibrated = true;
    core->status(status);
    QCOMPARE(page->form()->tabWidget->tabText(1), QStringLiteral("PROBE"));
    // Checked last, when the "none" row has seen the tab go and return, so the function keys must
    // have kept their text and state through it.
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("RESET DATE"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F5));
}

// Types 0 and 2 share one text, and a number the page has no text for, such as 9, gives dashes.
void tst_u_Calibration::probeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("current") << 0 << "CURRENT";
    QTest::newRow("current integral") << 2 << "CURRENT";
    QTest::newRow("voltage derivative") << 4 << "VOLTAGE";
    QTest::newRow("unknown") << 9 << "--";
}

void tst_u_Calibration::probeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    S status;
    status.probes[2] = probe(QStringLiteral("R57-1946"), QDateTime::currentDateTime());
    status.probes[2].measureType = ProbeCalStruct_1_1_1::MeasureType(type);
    core->status(status);
    const Ui_u_Calibration::ProbeColumn& c = page->form()->probes[2];
    QCOMPARE(c.type->text(), text);
    QCOMPARE(c.model->text(), QStringLiteral("R57-1946"));
    // The limits 0.5 and 100 are shown as they are in the record; the conversion factor of 1000
    // does not scale them.
    QCOMPARE(c.range[0]->text(), QStringLiteral("0.5A - 100A"));
    QCOMPARE(c.range[1]->text(), QString());
    QCOMPARE(c.range[2]->text(), QString());
}

// Each gap passes before its press. Five presses make a request if no gap is over 1000 ms: a gap
// of 1200 makes the fifth press the first of a new series. A finished series starts the count
// again, so six presses send one request and ten send two.
void tst_u_Calibration::gesture_data()
{
    QTest::addColumn<QVector<int>>("gapsMs");
    QTest::addColumn<int>("requestsSent");
    QTest::newRow("five, 900 ms apart") << QVector<int>{0, 900, 900, 900, 900} << 1;
    QTest::newRow("four, 1.2 s, one") << QVector<int>{0, 100, 100, 100, 1200} << 0;
    QTest::newRow("exactly 1000 ms apart") << QVector<int>{0, 1000, 1000, 1000, 1000} << 1;
    QTest::newRow("sixth starts a new series") << QVector<int>{0, 900, 900, 900, 900, 500} << 1;
    QTest::newRow("ten quick presses") << QVector<int>{0, 10, 10, 10, 10, 10, 10, 10, 10, 10} << 2;
}

void tst_u_Calibration::gesture()
{
    QFETCH(QVector<int>, gapsMs);
    QFETCH(int, requestsSent);
    for (int gap : gapsMs) {
        clock->advance(gap);
        press(Qt::Key_F2);
    }
    // QTRY_COMPARE stops at the first match, and an expected 0 matches at once, so a request sent
    // by mistake needs this chance to arrive first.
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->count(QStringLiteral("gotoWfgCalibration")), requestsSent);
}

// After the loop both keys stand at four presses. One more F4 completes its series alone, and F3
// still needs its own fifth press, which comes within the allowed gap. With a shared count, or one
// that another key resets, the requests would come at other presses.
void tst_u_Calibration::gestureKeysCountApart()
{
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_F3);
        press(Qt::Key_F4);
        clock->advance(100);
    }
    press(Qt::Key_F4);
    ScriptedKevaruCore::settle();
    // Comparing the whole list also shows that F3 has sent nothing yet.
    QTRY_COMPARE(requests->requests, QStringList{QStringLiteral("gotoBurdenCalibration")});
    press(Qt::Key_F3);
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(requests->count(QStringLiteral("gotoAdmCalibration")), 1);
}

void tst_u_Calibration::refusedCalibrationShowsTheCoreText()
{
    // The refusal has to be in place before the fifth press sends the request.
    core->results.insert(QStringLiteral("gotoWfgCalibration"),
                         ErrorCodeString(3, QStringLiteral("Unit is too hot right now. Please let it cool off!")));
    QString shown;
    PageRequests::whenModal([&shown](QWidget* popup, const QString& text) {
        shown = text;
        popup->close();
        return true;
    });
    press(Qt::Key_F2, 5);
    QTRY_VERIFY(!shown.isEmpty());
    // The page puts a full stop after the core's message, so a text that ends in an exclamation
    // mark ends in both.
    QVERIFY2(shown.contains(QStringLiteral(
                 "Error Code: 3. Error Message: Unit is too hot right now. Please let it cool off!.")),
             qPrintable(shown));
}

// The modes travel as int, so that the column needs no metatype for the enum, and are cast back in
// the test. The idle row expects the label to be there but empty.
void tst_u_Calibration::runningCalibrationLine_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("line");
    QTest::newRow("wfg") << int(S::ZV_MODE_WFG_CALIBRATION) << "WFG CALIBRATION RUNNING";
    QTest::newRow("burden") << int(S::ZV_MODE_BURDEN_CALIBRATION) << "BURDEN CALIBRATION RUNNING";
    QTest::newRow("admittance") << int(S::ZV_MODE_ADM_CALIBRATION) << "ADMITTANCE CALIBRATION RUNNING";
    QTest::newRow("idle") << int(S::ZV_MODE_IDLE) << "";
}

void tst_u_Calibration::runningCalibrationLine()
{
    QFETCH(int, mode);
    QFETCH(QString, line);
    S status;
    status.operatingMode = S::ZV_OPERATING_MODE(mode);
    core->status(status);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), line);
}

// The popup opens on today's date, and changing the date alone moves the due date and the role,
// with no save. With today fixed at 15 March 2025, 2030 is a future date in red and 14 March a
// past one in black.
void tst_u_Calibration::resetPopupDueDateFollowsTheChosenDate()
{
    u_ResetCalibrationDate::setToday(QDate(2025, 3, 15));
    KevaruPreferences1_0_1 prefs;
    prefs.userName = QStringLiteral("TECH 1");
    u_ResetCalibrationDate popup(prefs, page);
    const Ui_u_ResetCalibrationDate* f = popup.form();
    QCOMPARE(f->dateMetCalibrated->date(), QDate(2025, 3, 15));
    QCOMPARE(f->txtMetDueDate->text(), QStringLiteral("03/15/2026"));
    QCOMPARE(f->txtMetCalUser->text(), QStringLiteral("TECH 1"));
    f->dateMetCalibrated->setDate(QDate(2030, 1, 1));
    QCOMPARE(f->txtMetDueDate->text(), QStringLiteral("01/01/2031"));
    QCOMPARE(ThemeRole::role(f->dateMetCalibrated), QStringLiteral("futureDate"));
    QCOMPARE(f->dateMetCalibrated->palette().color(QPalette::Text), QColor(Qt::red));
    f->dateMetCalibrated->setDate(QDate(2025, 3, 14));
    QCOMPARE(ThemeRole::role(f->dateMetCalibrated), QStringLiteral("pastDate"));
    QCOMPARE(f->dateMetCalibrated->palette().color(QPalette::Text), QColor(Qt::black));
}

// SAVE only leads to the question; nothing may be sent until YES. The rows leave by NO, by CANCEL
// and by the PageUp key while the question is open.
void tst_u_Calibration::resetRejectedSendsNothing_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("SAVE then NO") << QStringList{"btnSave", "btnNo"};
    QTest::newRow("CANCEL") << QStringList{"btnCancel"};
    QTest::newRow("SAVE then PageUp") << QStringList{"btnSave", "PageUp"};
}

void tst_u_Calibration::resetRejectedSendsNothing()
{
    QFETCH(QStringList, buttons);
    u_ResetCalibrationDate::setToday(QDate(2025, 3, 15));
    bool closed = false;
    PageRequests::whenModal([&](QWidget* popup, const QString&) {
        for (const QString& name : buttons) {
            if (name == QLatin1String("PageUp"))
                QTest::keyClick(popup, Qt::Key_PageUp);
            else
                popup->findChild<QPushButton*>(name)->click();
        }
        closed = true;
        return true;
    });
    press(Qt::Key_F1);
    // The flag is read straight after the key press: the press returns only once the popup has
    // been dealt with. It also proves that the handler ran, without which an empty list of resets
    // would mean nothing.
    QVERIFY(closed);
    ScriptedKevaruCore::settle();
    QVERIFY(requests->resets.isEmpty());
}

void tst_u_Calibration::resetAcceptedSendsDateAndUser()
{
    u_ResetCalibrationDate::setToday(QDate(2025, 3, 15));
    QStringList shown;
    PageRequests::whenModal([&](QWidget* popup, const QString& text) {
        if (auto* reset = qobject_cast<u_ResetCalibrationDate*>(popup)) {
            reset->form()->dateMetCalibrated->setDate(QDate(2025, 3, 10));
            reset->form()->txtMetCalUser->setText(QStringLiteral("TECH 1"));
            reset->form()->btnSave->click();
            reset->form()->btnYes->click();
            // False keeps the handler waiting for the next popup, the one with the result; true,
            // below, ends it.
            return false;
        }
        shown << text;
        popup->close();
        return true;
    });
    press(Qt::Key_F1);
    QTRY_COMPARE(shown.size(), 1);
    // The size is checked before the entry is read, since a failed compare leaves the test here.
    QCOMPARE(requests->resets.size(), 1);
    QCOMPARE(requests->resets[0].first, QDate(2025, 3, 10));
    QCOMPARE(requests->resets[0].second, QStringLiteral("TECH 1"));
    QVERIFY(shown[0].contains(QStringLiteral("Success Reset Calibration Date!")));
}

// A blank user is not stopped in the popup: the request goes out with an empty name, and the text
// shown is the page's own opening followed by the core's refusal.
void tst_u_Calibration::resetRefusedShowsTheCoreText()
{
    requests->results.insert(QStringLiteral("resetCalDate"),
                             ErrorCodeString(4, QStringLiteral("Please fix: input User can't be blank")));
    QStringList shown;
    PageRequests::whenModal([&](QWidget* popup, const QString& text) {
        if (auto* reset = qobject_cast<u_ResetCalibrationDate*>(popup)) {
            reset->form()->txtMetCalUser->clear();
            reset->form()->btnSave->click();
            reset->form()->btnYes->click();
            return false;
        }
        shown << text;
        popup->close();
        return true;
    });
    press(Qt::Key_F1);
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(requests->resets.value(0).second, QString());
    QVERIFY2(shown[0].contains(QStringLiteral("Calibration Date Reset Unsuccessful! Please fix: input User can't be blank")),
             qPrintable(shown[0]));
}

void tst_u_Calibration::phaseColoursReachProbeColumns()
{
    KevaruPreferences1_0_1 prefs;
    prefs.colorPHA = KevaruPreferences1_0_1::Green;
    prefs.colorPHC = KevaruPreferences1_0_1::Purple;
    // No probe: the tab is held aside, and its widgets are coloured all the same.
    core->status(S());
    QCOMPARE(page->form()->tabWidget->count(), 1);
    core->prefs(prefs);
    const QColor green = KevaruPreferences1_0_1::getQColor(KevaruPreferences1_0_1::Green);
    const QColor purple = KevaruPreferences1_0_1::getQColor(KevaruPreferences1_0_1::Purple);
    // These pointers are taken while the tab is out and used again after it returns, so the page
    // has to put back the same widgets and not build new ones.
    QLabel* head = page->form()->probes[0].head;
    QLineEdit* calDue = page->form()->probes[2].calDue;
    QCOMPARE(ThemeRole::role(head), QStringLiteral("phaseTag-green"));
    QCOMPARE(ThemeRole::role(calDue), QStringLiteral("phaseField-purple"));
    // The technician field is on the metrology tab and belongs to no phase, so it must not take
    // phase A's green.
    QVERIFY(!ThemeRole::role(page->form()->txtMetCalTech).contains(QStringLiteral("green")));
    // Back in the page, the tab shows them in those colours: the head's face
    // and the field's frame.
    S calibrated;
    calibrated.probes[0] = probe(QStringLiteral("R57-1946"), QDateTime::currentDateTime());
    core->status(calibrated);
    QCOMPARE(page->form()->tabWidget->count(), 2);
    // The pixels are picked clear of the text: row 2 of the head is its face, and row 0 of the
    // field is its top frame line.
    QCOMPARE(head->grab().toImage().pixelColor(head->width() / 2, 2), green);
    QCOMPARE(calDue->grab().toImage().pixelColor(calDue->width() / 2, 0), purple);
    QLineEdit* tech = page->form()->txtMetCalTech;
    QVERIFY(tech->grab().toImage().pixelColor(tech->width() / 2, 1) != green);
}

ORVANE_TEST_MAIN(tst_u_Calibration)
#include "tst_u_Calibration.moc"
