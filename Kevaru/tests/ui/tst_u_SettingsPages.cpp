/*
 * Drives the calibration, general, testing, user info and display settings pages as an operator
 * would, and checks what they show and what they send. A typical test scripts the stored
 * preferences or status, opens a page by name, edits its form widgets, presses a function key
 * through handleKey and then reads the recorded requests. Saves are answered through the event
 * loop, so tests wait with QTRY macros before they look at a recorded entry. Handlers for modal
 * popups are installed before the key or edit that leads to the popup. The window, scripted core
 * and request recorder are rebuilt for each test and each data row, so nothing set in one carries
 * into the next.
 */
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "helpers/PageRequests.h"
#include "helpers/ScriptedKevaruCore.h"
#include "Linux/ui/UiDebounceTimer.h"

#include "ui/settings/Ui_u_CalibrationOptions.h"
#include "ui/settings/Ui_u_DisplayOptions.h"
#include "ui/settings/Ui_u_GeneralOptions.h"
#include "ui/settings/Ui_u_TestingOptions.h"
#include "ui/settings/Ui_u_UserInfo.h"
#include "ui/settings/u_CalibrationOptions.h"
#include "ui/settings/u_DisplayOptions.h"
#include "ui/settings/u_GeneralOptions.h"
#include "ui/settings/u_TestingOptions.h"
#include "ui/settings/u_UserInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QtTest>

using Prefs = KevaruPreferences1_0_1;

// The five settings pages on a scripted core that broadcasts an accepted
// preferences record before it answers, as the core does.
class tst_u_SettingsPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row when the
    // function has data.
    void init();
    void cleanup();

    void calibrationNoticeBox();
    void calibrationStoredDaysAboveRange();
    // Qt Test does not run a slot ending in _data as a test; it calls it to fill the rows for the
    // slot with the same name minus the suffix. Renaming one of a pair without the other leaves
    // QFETCH with no data.
    void pulseSave_data();
    void pulseSave();
    void representationSelectsItsMetric_data();
    void representationSelectsItsMetric();
    void pulseMetricWithoutItem();

    void brightnessEditsSendOnce();
    void timeZoneChoicesSendOnce();
    void timeZoneFromFile_data();
    void timeZoneFromFile();
    void refusedGeneralSaveIsShownAndRestored();

    void delayChoiceFromWaitUser();
    void multiplierItem_data();
    void multiplierItem();
    void testingEditKeys();

    void unknownCtTestTypeShowsTheFirst();

    void userNameEditKeys();
    void leavingEditedUserInfoAsks_data();
    void leavingEditedUserInfoAsks();

    void siteNameFirstFilterForcesSecond();
    void filterPreview_data();
    void filterPreview();
    void emptyWordSavesDefault();

private:
    // Page must be the class of the widget registered under name. qobject_cast gives null for any
    // other class, and the tests use the result without checking it.
    template <typename Page>
    Page* open(const QString& name)
    {
        window->gotoPage(name, true);
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    // An empty string means the key has no label at the moment. The tests use this to tell whether
    // a page considers itself edited: SAVE appears with a difference from the stored values and
    // disappears with it.
    QString key(int index) const { return window->getButtonText(quint32(index)); }

    // Owned here like the three raw pointers below, but released by hand in cleanup because the
    // order matters.
    std::unique_ptr<ScratchRoot> root;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    PageRequests* requests = nullptr;
};

// The scratch root comes first so that it is in place when the window starts. The core and the
// recorder are both built on the window and therefore follow it.
void tst_u_SettingsPages::init()
{
    root = std::make_unique<ScratchRoot>();
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    requests = new PageRequests(window);
}

// Takes things down in reverse order. The recorder and the core go before the window they were
// built on, and queued events are delivered before the scratch root is released.
void tst_u_SettingsPages::cleanup()
{
    delete requests;
    delete core;
    delete window;
    QApplication::processEvents();
    root.reset();
}

void tst_u_SettingsPages::calibrationNoticeBox()
{
    Prefs prefs;
    // A stored -1 means that no notice is wanted: the box is unticked and the day count hidden.
    prefs.calDueNotifyDays = -1;
    core->prefs(prefs);
    auto* page = open<u_CalibrationOptions>(QStringLiteral("u_CalibrationOptions"));
    const Ui_u_CalibrationOptions* f = page->form();
    QVERIFY(!f->chkCalDueNotifyEna->isChecked());
    QVERIFY(!f->spnCalDueNotifyDays->isVisible());
    QCOMPARE(key(Iu_Page::F5), QString());
    f->chkCalDueNotifyEna->click();
    // Ticking the box proposes 30 days instead of showing the stored -1.
    QCOMPARE(f->spnCalDueNotifyDays->value(), 30);
    QVERIFY(f->spnCalDueNotifyDays->isVisible() && f->lblCalDueDaysNote->isVisible());
    QCOMPARE(key(Iu_Page::F4), QStringLiteral("CANCEL"));
    QCOMPARE(key(Iu_Page::F5), QStringLiteral("SAVE"));
    f->chkCalDueNotifyEna->click();
    // Unticking puts 0 in the spin box while the stored value is -1. The page must still count
    // this as unchanged, so SAVE goes away and F4 is disabled again.
    QCOMPARE(f->spnCalDueNotifyDays->value(), 0);
    QCOMPARE(key(Iu_Page::F5), QString());
    QVERIFY(!window->isButtonEnabled(Iu_Page::F4));
}

void tst_u_SettingsPages::calibrationStoredDaysAboveRange()
{
    Prefs prefs;
    // The spin box stops at 100, so a stored 150 shows as 100. The page then differs from the
    // stored record as soon as it opens, which is why SAVE is there without an edit, and saving
    // sends the clamped 100.
    prefs.calDueNotifyDays = 150;
    core->prefs(prefs);
    auto* page = open<u_CalibrationOptions>(QStringLiteral("u_CalibrationOptions"));
    QCOMPARE(page->form()->spnCalDueNotifyDays->value(), 100);
    QCOMPARE(key(Iu_Page::F5), QStringLiteral("SAVE"));
    page->handleKey(Qt::Key_F5);
    QTRY_COMPARE(requests->prefs.size(), 1);
    QCOMPARE(requests->prefs[0].calDueNotifyDays, 100);
    // The pulse settings were not touched, so saving the day count must not send them along.
    QVERIFY(requests->pulses.isEmpty());
}

// The order in "sent" is part of the check: with the preferences box ticked, setUserPreferences
// has to go out before setPulseParams. Each request has its own success box.
void tst_u_SettingsPages::pulseSave_data()
{
    QTest::addColumn<bool>("toPrefs");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("pulse only") << false << QStringList{"setPulseParams"}
                                << QStringList{"Successfully saved testing options!"};
    QTest::newRow("also to preferences")
        << true << QStringList{"setUserPreferences", "setPulseParams"}
        << QStringList{"Successfully saved Preferences options!", "Successfully saved testing options!"};
}

void tst_u_SettingsPages::pulseSave()
{
    QFETCH(bool, toPrefs);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, boxes);
    auto* page = open<u_CalibrationOptions>(QStringLiteral("u_CalibrationOptions"));
    page->form()->spnKhs->setValue(1.8);
    if (toPrefs)
        page->form()->chkSavePrefs->click();
    QStringList shown;
    // Installed before the key press so that no popup is missed. The handler returns true only
    // when as many texts have been collected as the row expects; with two boxes the first call
    // returns false and the second true.
    PageRequests::whenModal([&](QWidget* popup, const QString& text) {
        shown << text;
        popup->close();
        return shown.size() == boxes.size();
    });
    page->handleKey(Qt::Key_F5);
    QTRY_COMPARE(shown.size(), boxes.size());
    // Compares the whole list, so an extra request fails the test just as a missing or misplaced
    // one does.
    QCOMPARE(requests->requests, sent);
    QCOMPARE(requests->pulses.value(0).pulseConstant, 1.8);
    // The second answer may open its box over the first one.
    for (const QString& box : boxes)
        QCOMPARE(shown.filter(box).size(), 1);
    // With the box ticked the same constant, 1.8, must also be inside the preferences record, not
    // only in the pulse request.
    if (toPrefs)
        QCOMPARE(requests->prefs[0].stdPulseParams.pulseConstant, 1.8);
}

void tst_u_SettingsPages::representationSelectsItsMetric_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("metric");
    QTest::newRow("WH+") << "WH+" << int(StdPulseParams::MetricWhp);
    QTest::newRow("WH-") << "WH-" << int(StdPulseParams::MetricWhn);
    QTest::newRow("WH abs") << "WH (absolute value)" << int(StdPulseParams::MetricWh);
    QTest::newRow("VARH+") << "VARH+" << int(StdPulseParams::MetricVARhp);
    QTest::newRow("VARH-") << "VARH-" << int(StdPulseParams::MetricVARhn);
    QTest::newRow("VARH abs") << "VARH (absolute value)" << int(StdPulseParams::MetricVARh);
    QTest::newRow("VAH abs") << "VAH (absolute value)" << int(StdPulseParams::MetricVAh);
}

// Checks the mapping in both directions: item text to metric as read from the form, then metric in
// the status to item text.
void tst_u_SettingsPages::representationSelectsItsMetric()
{
    QFETCH(QString, item);
    QFETCH(int, metric);
    auto* page = open<u_CalibrationOptions>(QStringLiteral("u_CalibrationOptions"));
    QComboBox* box = page->form()->cmbRepresentations;
    // Matches the seven rows above. An item added to the box fails this line in each row until the
    // count, and ideally the table, is extended.
    QCOMPARE(box->count(), 7);
    box->setCurrentText(item);
    QCOMPARE(int(page->getPulseParamsFromUI().metric), metric);
    // And a running metric shows as that item.
    KevaruStatus status;
    status.stdPulseParams.metric = StdPulseParams::StdPulseMetric(metric);
    core->status(status);
    // Going through the menu makes the page open again after the status has changed. The box
    // pointer is used across the visit, so the page widget has to outlive being left.
    window->gotoPage(QStringLiteral("u_SettingsMenu"), false);
    window->gotoPage(QStringLiteral("u_CalibrationOptions"), false);
    QCOMPARE(box->currentText(), item);
}

void tst_u_SettingsPages::pulseMetricWithoutItem()
{
    KevaruStatus status;
    // MetricTime has no entry among the seven items. The box must then show no selection rather
    // than a wrong metric, and the page counts as edited, so SAVE is offered at once.
    status.stdPulseParams.metric = StdPulseParams::MetricTime;
    core->status(status);
    auto* page = open<u_CalibrationOptions>(QStringLiteral("u_CalibrationOptions"));
    QCOMPARE(page->form()->cmbRepresentations->currentIndex(), -1);
    QCOMPARE(key(Iu_Page::F5), QStringLiteral("SAVE"));
    // Scripts the answer to the next setPulseParams as a refusal. Code 4 with "Unknown metric"
    // must reach the operator in the wording compared below.
    requests->results.insert(QStringLiteral("setPulseParams"), ErrorCodeString(4, QStringLiteral("Unknown metric")));
    QString shown;
    PageRequests::whenModal([&](QWidget* popup, const QString& text) {
        shown = text;
        popup->close();
        return true;
    });
    page->handleKey(Qt::Key_F5);
    QTRY_VERIFY(!shown.isEmpty());
    // The record that was sent fails its own isValid check as well, so the page passes the missing
    // choice on instead of replacing it with some valid metric.
    QVERIFY(!requests->pulses[0].isValid().errorString.isEmpty());
    QVERIFY(shown.contains(QStringLiteral("Error Code: 4. Error Message: Unknown metric.")));
    // After a refusal the edit is still unsaved, so SAVE has to stay available.
    QCOMPARE(key(Iu_Page::F5), QStringLiteral("SAVE"));
}

void tst_u_SettingsPages::brightnessEditsSendOnce()
{
    auto* page = open<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    QSpinBox* spin = page->form()->spnBrightness;
    // Three changes in quick succession must be merged by the page's debounce timer: 70 and 80 are
    // dropped and one request carries 90.
    spin->setValue(70);
    spin->setValue(80);
    spin->setValue(90);
    QTRY_COMPARE(requests->prefs.size(), 1);
    QCOMPARE(requests->prefs[0].brightnessLevel, 90.0);
    QCOMPARE(requests->prefs[0].brightnessAutoAdjust, false);
    // The broadcast that follows sets the same value back and sends nothing.
    // Awaited: arriving after the click below, it would untick the box.
    QTRY_COMPARE(window->getPrevUserPrefs().brightnessLevel, 90.0);
    // Waiting until the timer is no longer pending gives a wrongly triggered second save the time
    // to go out. Only then does a count that is still 1 prove that the broadcast sent nothing.
    QTRY_VERIFY(!page->findChild<UiDebounceTimer*>(QStringLiteral("delayUpdateUserPrefsTmr"))->isPending());
    QCOMPARE(requests->prefs.size(), 1);

    // Automatic adjustment disables the spin box but keeps its level, so the second request
    // carries the flag together with the unchanged 90.
    page->form()->chkAutoAdjust->click();
    QVERIFY(!spin->isEnabled());
    QTRY_COMPARE(requests->prefs.size(), 2);
    QVERIFY(requests->prefs[1].brightnessAutoAdjust);
    QCOMPARE(requests->prefs[1].brightnessLevel, 90.0);
}

void tst_u_SettingsPages::timeZoneChoicesSendOnce()
{
    KevaruStatus status;
    // The status holds local time, while the request is expected in UTC. Setting the zone sends a
    // date and time too, so the clock keeps the same instant.
    status.currentDateTime = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::LocalTime);
    core->status(status);
    auto* page = open<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    QComboBox* zones = page->form()->cmbTimeZone;
    const QStringList chosen = {QStringLiteral("(UTC-05:00) Eastern Time (US & Canada)"),
                                QStringLiteral("(UTC) Coordinated Universal Time"),
                                QStringLiteral("(UTC+09:00) Osaka, Sapporo, Tokyo")};
    for (const QString& zone : chosen) {
        const int index = zones->findText(zone);
        QVERIFY2(index >= 0, qPrintable(zone));
        zones->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the test emits it by hand.
        emit zones->activated(index);
    }
    QTRY_COMPARE(requests->zones.size(), 1);
    // Only the last of the three choices is sent. The sign is reversed in Etc zone names, so
    // UTC+09:00 is Etc/GMT-9.
    QCOMPARE(requests->zones[0], QStringLiteral("Etc/GMT-9"));
    QCOMPARE(requests->dateTimes[0], status.currentDateTime.toUTC());
    // QDateTime compares instants, so the line above would also pass for a local time. The time
    // spec needs a check of its own.
    QCOMPARE(requests->dateTimes[0].timeSpec(), Qt::UTC);
    QVERIFY(requests->prefs.isEmpty());
}

// The name must be found despite a trailing line break, and a name the list does not know, or no
// file at all, falls back to UTC.
void tst_u_SettingsPages::timeZoneFromFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line break") << QByteArray("EST5EDT\n") << "(UTC-05:00) Eastern Time (US & Canada)";
    QTest::newRow("unknown") << QByteArray("Mars/Olympus") << "(UTC) Coordinated Universal Time";
    QTest::newRow("missing") << QByteArray() << "(UTC) Coordinated Universal Time";
}

void tst_u_SettingsPages::timeZoneFromFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    // An empty array stands for the missing file, so nothing is written for that row. The window
    // is already running here, which means the page must read the file later than window start.
    if (!file.isEmpty())
        root->writeFile(QStringLiteral("/etc/timezone"), file);
    auto* page = open<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    QCOMPARE(page->form()->cmbTimeZone->currentText(), shown);
}

void tst_u_SettingsPages::refusedGeneralSaveIsShownAndRestored()
{
    auto* page = open<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    // From here on the save is answered with error 101. This is inserted after the page has opened
    // and before the edit that triggers the save.
    requests->results.insert(QStringLiteral("setUserPreferences"),
                             ErrorCodeString(101, QStringLiteral("Failed to open /home/root//Kevaru//userPref.json")));
    QString shown;
    PageRequests::whenModal([&](QWidget* popup, const QString& text) {
        shown = text;
        popup->close();
        return true;
    });
    QComboBox* country = page->form()->cmbCountry;
    const int canada = country->findText(QStringLiteral("Canada"));
    // As with the time zone, the index change alone does not count as a user's choice;
    // textActivated has to be emitted as well.
    country->setCurrentIndex(canada);
    emit country->textActivated(QStringLiteral("Canada"));
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY2(shown.contains(QStringLiteral("Error Code: 101. Error Message: Failed to open")), qPrintable(shown));
    // A refused save must not leave Canada on screen. The country returns to the stored value, and
    // the state box, which is checked with it, is back at AL.
    QCOMPARE(country->currentText(), QStringLiteral("United States"));
    QCOMPARE(page->form()->cmbState->currentText(), QStringLiteral("AL"));
}

void tst_u_SettingsPages::delayChoiceFromWaitUser()
{
    auto* page = open<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    const Ui_u_TestingOptions* f = page->form();
    QVERIFY(f->rdoWaitUser->isChecked());
    QVERIFY(!f->spnDelayBetweenTests->isEnabled());
    // While the page waits for the user, the delay box is not just disabled but blank, so no
    // number suggests a delay that is not in use.
    QCOMPARE(f->spnDelayBetweenTests->text(), QString());
    f->rdoTimeDelay->click();
    QVERIFY(f->spnDelayBetweenTests->isEnabled() && f->lblSec->isEnabled());
    // Choosing a time delay fills the blank box with 15, and that proposal can be saved as it
    // stands.
    QCOMPARE(f->spnDelayBetweenTests->text(), QStringLiteral("15"));
    // CANCEL and SAVE sit on F3 and F4 here, one key lower than on the calibration page, because
    // this page uses F5 for NEXT.
    QCOMPARE(key(Iu_Page::F3), QStringLiteral("CANCEL"));
    QCOMPARE(key(Iu_Page::F4), QStringLiteral("SAVE"));
    page->handleKey(Qt::Key_F4);
    QTRY_COMPARE(requests->prefs.size(), 1);
    QCOMPARE(requests->prefs[0].delayBetweenTests, 15);
}

// Items are written with two decimals, so 1.5 must be found as "1.50x". No item holds 2.5, and the
// box then has no current text.
void tst_u_SettingsPages::multiplierItem_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("item");
    QTest::newRow("1.5") << 1.5 << "1.50x";
    QTest::newRow("10") << 10.0 << "10.00x";
    QTest::newRow("2.5, none") << 2.5 << "";
}

void tst_u_SettingsPages::multiplierItem()
{
    QFETCH(double, stored);
    QFETCH(QString, item);
    Prefs prefs;
    prefs.defaultMultiplierLimit = stored;
    core->prefs(prefs);
    auto* page = open<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    QCOMPARE(page->form()->cmbDefaultMultiplier->currentText(), item);
    // Whatever else is saved, the stored multiplier stays when no item holds it.
    page->form()->chkPauseBetweenPhases->click();
    page->handleKey(Qt::Key_F4);
    QTRY_COMPARE(requests->prefs.size(), 1);
    // For 2.5 this is the point of the test: the box is empty, yet saving the changed pause option
    // must send 2.5 back rather than a zero or the first item's value.
    QCOMPARE(requests->prefs[0].defaultMultiplierLimit, stored);
}

// Covers the key labels across edits and tabs, and what happens to an edit that is abandoned.
void tst_u_SettingsPages::testingEditKeys()
{
    auto* page = open<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    const Ui_u_TestingOptions* f = page->form();
    QCOMPARE(key(Iu_Page::F1), QString());
    QCOMPARE(key(Iu_Page::F5), QStringLiteral("NEXT"));
    f->chkPauseBetweenPhases->click();
    QCOMPARE(key(Iu_Page::F4), QStringLiteral("SAVE"));
    // The second click restores the stored state, and SAVE must vanish. The page therefore has to
    // compare values rather than remember that something was clicked.
    f->chkPauseBetweenPhases->click();
    QCOMPARE(key(Iu_Page::F4), QString());
    page->handleKey(Qt::Key_F5);
    QCOMPARE(key(Iu_Page::F1), QStringLiteral("PREV"));
    // The second tab is the end of the row: F1 now leads back and F5 has no label.
    QCOMPARE(key(Iu_Page::F5), QString());
    QCOMPARE(f->tabWidget->currentIndex(), 1);
    f->rdoBeeperOff->click();
    // Leaves with the beeper change unsaved. No popup handler is installed, since this page goes
    // to the menu without asking, unlike the user info page.
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SettingsMenu"));
    window->gotoPage(QStringLiteral("u_TestingOptions"), false);
    // The abandoned edit must not survive: on return the stored beeper setting is shown and there
    // is nothing to save.
    QVERIFY(f->rdoBeeperOn->isChecked());
    QCOMPARE(key(Iu_Page::F4), QString());
}

void tst_u_SettingsPages::unknownCtTestTypeShowsTheFirst()
{
    Prefs prefs;
    // A stored text that matches no item selects an entry here, whereas an unknown pulse metric or
    // multiplier leaves its box without a selection.
    prefs.defaultCtTestType = QStringLiteral("SOMETHING ELSE");
    core->prefs(prefs);
    auto* page = open<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    QCOMPARE(page->form()->cmbDefaultCtTestType->currentText(), QStringLiteral("BURDEN + RATIO"));
}

void tst_u_SettingsPages::userNameEditKeys()
{
    auto* page = open<u_UserInfo>(QStringLiteral("u_UserInfo"));
    const Ui_u_UserInfo* f = page->form();
    QVERIFY(f->txtUserName->hasSelectedText());
    QVERIFY(!f->grpWarning->isVisible());
    // The name is selected when the page opens, so typing would replace it. Moving to the end
    // without marking drops the selection; the x is then appended, and the backspace below
    // restores exactly the stored name.
    f->txtUserName->end(false);
    QTest::keyClick(f->txtUserName, Qt::Key_X);
    QCOMPARE(key(Iu_Page::F4), QStringLiteral("REVERT"));
    QCOMPARE(key(Iu_Page::F5), QStringLiteral("SAVE"));
    QVERIFY(f->grpWarning->isVisible());
    f->txtUserName->backspace();
    QCOMPARE(key(Iu_Page::F5), QString());
    QVERIFY(!f->grpWarning->isVisible());
    f->txtSysName->setText(QString(70, QLatin1Char('S')));
    // The field holds at most 64 characters, so the 70 set above are cut to 64.
    QCOMPARE(f->txtSysName->text().size(), 64);
    f->txtUserName->setText(QStringLiteral("TECH 1"));
    QStringList shown;
    PageRequests::whenModal([&](QWidget* popup, const QString& text) {
        shown << text;
        popup->close();
        return true;
    });
    page->handleKey(Qt::Key_F5);
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(requests->prefs[0].userName, QStringLiteral("TECH 1"));
    QVERIFY(shown[0].contains(QStringLiteral("Successfully saved!")));
    // Once the save has succeeded the new name is the stored one, so there is no difference left
    // and SAVE disappears.
    QCOMPARE(key(Iu_Page::F5), QString());
}

// OK drops the edit and leaves for the menu with the stored name back in the field. CANCEL stays
// on the page and keeps the edited name.
void tst_u_SettingsPages::leavingEditedUserInfoAsks_data()
{
    QTest::addColumn<bool>("discard");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("OK") << true << "u_SettingsMenu" << "ORVANE";
    QTest::newRow("CANCEL") << false << "u_UserInfo" << "ORVANEx";
}

void tst_u_SettingsPages::leavingEditedUserInfoAsks()
{
    QFETCH(bool, discard);
    QFETCH(QString, page);
    QFETCH(QString, name);
    auto* info = open<u_UserInfo>(QStringLiteral("u_UserInfo"));
    info->form()->txtUserName->setText(QStringLiteral("ORVANEx"));
    QString asked;
    // The question is answered while handleKey is still running, so this handler must be in place
    // first, and the checks after the key press need no waiting.
    PageRequests::whenModal([&](QWidget* popup, const QString& text) {
        asked = text;
        auto* dialog = qobject_cast<QDialog*>(popup);
        discard ? dialog->accept() : dialog->reject();
        return true;
    });
    info->handleKey(Qt::Key_PageUp);
    QVERIFY(asked.contains(QStringLiteral("Discard changes?")));
    QCOMPARE(window->getCurrentPage(), page);
    QCOMPARE(info->form()->txtUserName->text(), name);
    // Neither answer may save anything; the dialog only decides whether the edit is dropped.
    QVERIFY(requests->prefs.isEmpty());
}

// A station filter by location needs a second filter. Choosing LOC. ID first removes the empty
// choice "---" from the second box and selects SITE ID there, while the third box becomes
// available but stays empty.
void tst_u_SettingsPages::siteNameFirstFilterForcesSecond()
{
    auto* page = open<u_DisplayOptions>(QStringLiteral("u_DisplayOptions"));
    const Ui_u_DisplayOptions* f = page->form();
    // The first filter is mandatory, so the empty choice is not offered there.
    QCOMPARE(f->cmbSFilter1->findText(QStringLiteral("---")), -1);
    f->cmbSFilter1->setCurrentText(QStringLiteral("LOC. ID"));
    emit f->cmbSFilter1->activated(f->cmbSFilter1->currentIndex());
    QCOMPARE(f->cmbSFilter2->findText(QStringLiteral("---")), -1);
    QCOMPARE(f->cmbSFilter2->currentText(), QStringLiteral("SITE ID"));
    QVERIFY(f->cmbSFilter3->isEnabled());
    QCOMPARE(f->cmbSFilter3->currentText(), QStringLiteral("---"));
    // Nothing is offered twice.
    QCOMPARE(f->cmbSFilter3->findText(QStringLiteral("SITE ID")), -1);
    QCOMPARE(f->cmbSFilter3->findText(QStringLiteral("LOC. ID")), -1);
    QCOMPARE(key(Iu_Page::F4), QStringLiteral("SAVE"));
    page->handleKey(Qt::Key_F4);
    QTRY_COMPARE(requests->prefs.size(), 1);
    // The labels and the enum names differ: LOC. ID is stored as FilterBySiteName and SITE ID as
    // FilterByStationID.
    QCOMPARE(requests->prefs[0].stationFilters[0], Prefs::FilterBySiteName);
    QCOMPARE(requests->prefs[0].stationFilters[1], Prefs::FilterByStationID);
    QCOMPARE(requests->prefs[0].stationFilters[2], Prefs::FilterNone);
}

// The preview shows words in capitals, so "Site" becomes "SITE ID". Markup typed into a word must
// appear as literal characters instead of being rendered.
void tst_u_SettingsPages::filterPreview_data()
{
    QTest::addColumn<QString>("siteWord");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("ID and serial") << "Site" << int(Prefs::FilterByMeterSerial) << QStringList{"SITE ID", "METER SN"};
    QTest::newRow("no second") << "Site" << int(Prefs::FilterNone) << QStringList{"SITE ID"};
    QTest::newRow("markup in a word") << "<b>Pole</b>" << int(Prefs::FilterNone) << QStringList{"<B>POLE</B> ID"};
}

void tst_u_SettingsPages::filterPreview()
{
    QFETCH(QString, siteWord);
    QFETCH(int, second);
    QFETCH(QStringList, shown);
    Prefs prefs;
    prefs.nomSite = siteWord;
    // Only the second filter is set. The first keeps its default, which accounts for the "ID" part
    // that appears in every row.
    prefs.stationFilters[1] = Prefs::StationFilter(second);
    core->prefs(prefs);
    auto* page = open<u_DisplayOptions>(QStringLiteral("u_DisplayOptions"));
    QLabel* preview = page->form()->lblFormat;
    QTextDocument rendered;
    // Rendering the label's rich text and reading it back as plain text compares what the operator
    // sees. If the word were not escaped, the tags in the third row would be taken as formatting
    // and be missing here.
    rendered.setHtml(preview->text());
    QCOMPARE(rendered.toPlainText(), shown.join(QStringLiteral(" - ")));
    // Each part has its own italic style and the separator has none: two for "SITE ID - METER SN",
    // one for a single part.
    QCOMPARE(preview->text().count(QStringLiteral("font-style:italic")), shown.size());
    // The third filter can only be used once a second one is chosen.
    QCOMPARE(page->form()->cmbSFilter3->isEnabled(), second != Prefs::FilterNone);
}

// A word made only of blanks is replaced by its default on saving, and other words lose their
// outer blanks: " Meter No. " is sent as "Meter No.".
void tst_u_SettingsPages::emptyWordSavesDefault()
{
    auto* page = open<u_DisplayOptions>(QStringLiteral("u_DisplayOptions"));
    page->form()->txtUtilitySerial->setText(QStringLiteral("   "));
    page->form()->txtMeterSerial->setText(QStringLiteral(" Meter No. "));
    // setText does not emit editingFinished. One signal, from the meter field, is enough here for
    // the page to offer SAVE, and the save then takes in both fields.
    emit page->form()->txtMeterSerial->editingFinished();
    QCOMPARE(key(Iu_Page::F4), QStringLiteral("SAVE"));
    page->handleKey(Qt::Key_F4);
    QTRY_COMPARE(requests->prefs.size(), 1);
    QCOMPARE(requests->prefs[0].nomUtilitySerial, QStringLiteral("Utility Serial"));
    QCOMPARE(requests->prefs[0].nomMeterSN, QStringLiteral("Meter No."));
}

// The class with Q_OBJECT is defined in a source file rather than a header, so the generated moc
// code has to be included after it.
ORVANE_TEST_MAIN(tst_u_SettingsPages)
#include "tst_u_SettingsPages.moc"
