/*
 * Drives the general, testing, calibration and user-info option pages through their widgets and
 * keys, and checks what reaches a scripted core. A test changes controls, waits for a debounce or
 * presses the save key, and compares the recorded requests and preferences; core->prefs() then
 * plays the broadcast that brings stored values back to the page. The general page sends its
 * changes by itself after a pause, while the other three offer CANCEL and SAVE. The answer to a
 * popup is arranged before the key press that raises it. Window and core are new for each test,
 * but the temporary root with its database and zone file is shared.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/LocationArea.h"
#include "Common/structs/staticStructs/TimeZone.h"
#include "Linux/ui/UiDebounceTimer.h"
#include "Linux/ui/UiElapsedTimer.h"
#include "Sim/SimClock.h"
#include "ui/settings/Ui_u_CalibrationOptions.h"
#include "ui/settings/Ui_u_GeneralOptions.h"
#include "ui/settings/Ui_u_TestingOptions.h"
#include "ui/settings/Ui_u_UserInfo.h"
#include "ui/settings/u_CalibrationOptions.h"
#include "Linux/ui/settings/GeneralOptionsPage.h"
#include "ui/settings/u_TestingOptions.h"
#include "ui/settings/u_UserInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

// The library's page, as the page table makes it for this program.
using GeneralOptions = GeneralOptionsPage<u_Page, Ui_u_GeneralOptions, DromilPreferences>;

// The option pages as a user edits them, against a scripted core.
class tst_DromilOptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function and
    // again around each data row, so two rows of one test share no window, core or messages.
    void initTestCase();
    void init();
    void cleanup();

    void brightnessStepsSendOneRequest();
    void autoAdjustDisablesBrightness();
    void zonePicksSendOneDateRequest();
    // A slot ending in _data is not a test of its own: Qt Test runs it first, to fill the table
    // that its namesake reads with QFETCH.
    void pauseLimits_data();
    void pauseLimits();
    void countryPickSendsFirstState();
    void broadcastLeavesFocusedBrightness();

    void kwhDigitsBackAndForth();
    void blankKeysDoNothing();
    void saveShowsMessage_data();
    void saveShowsMessage();
    void refusedSaveShowsError();
    void calibrationNotice_data();
    void calibrationNotice();
    void namesTrimmed();
    void leavingWithChanges_data();
    void leavingWithChanges();

private:
    // Gives null when the window ends up on a page of another type. The cast is dynamic_cast
    // because GeneralOptions is an instance of a class template, and moc gives templates no
    // meta-object for qobject_cast to use.
    template <typename Page>
    Page* open(const QString& name)
    {
        window->gotoPage(name, true);
        return dynamic_cast<Page*>(window->currentPage());
    }
    // The page's debounce timers are idle: nothing more is on its way.
    static bool noTimerPending(QObject* page)
    {
        // An empty list counts as a failure: none_of is true for no elements, so a page whose
        // timers were not found would otherwise pass as idle.
        const QList<UiDebounceTimer*> timers = page->findChildren<UiDebounceTimer*>();
        return !timers.isEmpty()
               && std::none_of(timers.begin(), timers.end(), [](UiDebounceTimer* t) { return t->isPending(); });
    }
    // A popup without this label gives a null string, so the test fails on the text it compares
    // instead of on a null pointer.
    static QString messageOf(QWidget* popup)
    {
        auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
        return label ? label->text() : QString();
    }
    // The button is looked up by object name, for example "btnYes". findChild takes a null name as
    // matching any name, so answerPopup(QString()) clicks whichever push button it finds, and
    // Return is pressed only in a popup without one.
    void answerPopup(const QString& button)
    {
        whenModal([this, button](QWidget* popup) {
            // The text is read before the click, since the click may close the popup.
            seenMessages << messageOf(popup);
            if (auto* key = popup->findChild<QPushButton*>(button))
                key->click();
            else
                QTest::keyClick(popup, Qt::Key_Return);
            return true;
        });
    }
    // Indices count from zero, so index 4 is the key the tests press as F5.
    bool saveOffered() const
    {
        return window->getButtonText(3) == QLatin1String("CANCEL") && window->isButtonEnabled(3)
               && window->getButtonText(4) == QLatin1String("SAVE") && window->isButtonEnabled(4);
    }
    // This is stricter than !saveOffered(): a key with a label but disabled, or with no label but
    // enabled, fails both checks.
    bool keysBlank() const
    {
        return window->getButtonText(3).isEmpty() && !window->isButtonEnabled(3) && window->getButtonText(4).isEmpty()
               && !window->isButtonEnabled(4);
    }

    // Stands in for the file system root. It lives as long as the test object, so files written in
    // initTestCase() are there for all tests, and the folder is removed with it.
    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedDromilCore* core = nullptr;
    QStringList seenMessages;
};

void tst_DromilOptions::initTestCase()
{
    // The root has to be set before the first resolve(), or the paths below would not point into
    // the temporary folder.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Dromil")));
    QDir().mkpath(RootPath::resolve(QStringLiteral("/etc")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    // The length is given because the text holds a zero byte, at which a QByteArray made from the
    // bare pointer would stop: 15 characters of zone name, the newline, the zero and "junk" make
    // 21.
    DbTestFiles::writeBytes(RootPath::resolve(QStringLiteral("/etc/timezone")),
                            QByteArray("America/Toronto\n\0junk", 21));
}

void tst_DromilOptions::init()
{
    window = ScriptedDromilCore::startWindow();
    core = new ScriptedDromilCore(window);
    // Broadcasts default preferences before a page is opened. The starting values the tests rely
    // on, such as brightness 60 and 4 kWh digits, come from here.
    core->prefs(DromilPreferences());
    seenMessages.clear();
}

void tst_DromilOptions::cleanup()
{
    // Takes back the virtual clock that pauseLimits() installs, also when that test fails halfway,
    // so the next test does not run on a clock that stands still.
    UiElapsedTimer::setClock(nullptr);
    // Taken down in reverse order of creation, as the core was built on the window.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_DromilOptions::brightnessStepsSendOneRequest()
{
    auto* page = open<GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("Network"));
    QSpinBox* brightness = page->form()->spnBrightness;
    QCOMPARE(brightness->value(), 60);
    brightness->stepUp();
    brightness->stepUp();
    brightness->stepUp();
    // The steps go 60, 61, 62, 63 without returning to the event loop, so the pause starts over
    // before it can run out and one request carries the last value.
    QTRY_COMPARE(core->preferences.size(), 1);
    QCOMPARE(core->preferences.first().brightnessLevel, 63.0);
    // With no debounce left waiting, the count compared next is final and not merely early.
    QVERIFY(noTimerPending(page));
    QCOMPARE(core->preferences.size(), 1);
    // The spin box clamps to its maximum, so 120 becomes 100.
    brightness->setValue(120);
    QCOMPARE(brightness->value(), 100);
}

void tst_DromilOptions::autoAdjustDisablesBrightness()
{
    auto* page = open<GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    page->form()->chkAutoAdjust->click();
    QVERIFY(!page->form()->spnBrightness->isEnabled());
    QTRY_COMPARE(core->preferences.size(), 1);
    QVERIFY(core->preferences.first().brightnessAutoAdjust);
    page->form()->chkAutoAdjust->click();
    QVERIFY(page->form()->spnBrightness->isEnabled());
}

void tst_DromilOptions::zonePicksSendOneDateRequest()
{
    DromilStatus s;
    // The status has to arrive before the pick: its time is what the request is expected to carry
    // along with the new zone.
    s.currentDateTime = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    core->status(s);
    auto* page = open<GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    QComboBox* zones = page->form()->cmbTimeZone;
    // The zone file's name up to its zero byte.
    QCOMPARE(zones->currentText(), TimeZone::getWindowsTimeZone(QStringLiteral("America/Toronto")));
    const QString first = TimeZone::getWindowsTimeZone(QStringLiteral("Europe/Paris"));
    const QString second = TimeZone::getWindowsTimeZone(QStringLiteral("Asia/Tokyo"));
    for (const QString& zone : {first, second}) {
        zones->setCurrentText(zone);
        // QComboBox emits activated() for a user's choice but not for setCurrentText(), so the
        // slot is called by hand.
        page->on_cmbTimeZone_activated(zones->currentIndex());
    }
    // The zone pause is a full second, as pauseLimits() pins, so the wait is given three.
    QTRY_COMPARE_WITH_TIMEOUT(core->count(QStringLiteral("setDateTime")), 1, 3000);
    QVERIFY(noTimerPending(page));
    QCOMPARE(core->requests.last(),
             QStringLiteral("setDateTime ") + TimeZone::getLinuxTimeZone(second) + QStringLiteral(" 2026-03-01T12:00:00Z"));
}

// Two changes a millisecond inside the pause make one request with the
// second value; at the pause they make two. Timed on a virtual clock, so
// the limits themselves are pinned.
void tst_DromilOptions::pauseLimits_data()
{
    QTest::addColumn<bool>("zone");
    QTest::addColumn<qint64>("gapMs");
    QTest::addColumn<int>("requests");
    // With a gap of 99 the first value, 61, is still waiting when the second step makes it 62, and
    // only 62 is sent. With a gap of 100 the pause has run out, so 61 goes and then 62.
    QTest::newRow("brightness steps 99 ms apart") << false << qint64(99) << 1;
    QTest::newRow("brightness steps 100 ms apart") << false << qint64(100) << 2;
    QTest::newRow("zone picks 999 ms apart") << true << qint64(999) << 1;
    QTest::newRow("zone picks 1000 ms apart") << true << qint64(1000) << 2;
}

void tst_DromilOptions::pauseLimits()
{
    QFETCH(bool, zone);
    QFETCH(qint64, gapMs);
    QFETCH(int, requests);
    const auto clock = std::make_shared<SimClock>();
    // Installed before the first change, so the pause is measured on virtual time from its start.
    UiElapsedTimer::setClock(clock);
    DromilStatus s;
    s.currentDateTime = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    core->status(s);
    auto* page = open<GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    const QStringList zones = {TimeZone::getWindowsTimeZone(QStringLiteral("Europe/Paris")),
                               TimeZone::getWindowsTimeZone(QStringLiteral("Asia/Tokyo"))};
    // Must equal the interval of the page's debounce timer, since checked() finds the timer by
    // this number.
    const qint64 limitMs = zone ? 1000 : 100;
    const auto change = [&](int n) {
        if (!zone) {
            page->form()->spnBrightness->stepUp();
            return;
        }
        page->form()->cmbTimeZone->setCurrentText(zones[n]);
        page->on_cmbTimeZone_activated(page->form()->cmbTimeZone->currentIndex());
    };
    // The debounce has looked at the clock since it moved: its waking timer
    // timed out once more.
    const auto checked = [&] {
        for (UiDebounceTimer* debounce : page->findChildren<UiDebounceTimer*>()) {
            if (debounce->interval() == limitMs) {
                // The waking timer runs in real time while the pause is judged by the virtual
                // clock. Without waiting for it, an empty list of requests could just mean that
                // the debounce had not looked yet.
                QSignalSpy woke(debounce->findChild<QTimer*>(), &QTimer::timeout);
                return woke.wait(10000);
            }
        }
        return false;
    };
    // Both kinds of request go into one list, so a zone pick that also sent preferences would add
    // a value and fail. From "setDateTime Zone Time" the middle word is taken.
    const auto sent = [&] {
        QStringList values;
        for (const DromilPreferences& prefs : core->preferences)
            values << QString::number(prefs.brightnessLevel);
        for (const QString& request : core->requests)
            if (request.startsWith(QLatin1String("setDateTime ")))
                values << request.section(QLatin1Char(' '), 1, 1);
        return values;
    };
    // The default brightness is 60, so the steps give 61 for n = 0 and 62 for n = 1.
    const auto value = [&](int n) {
        return zone ? TimeZone::getLinuxTimeZone(zones[n]) : QString::number(61 + n);
    };

    change(0);
    clock->advance(gapMs);
    QVERIFY(checked());
    // This first look tells the two cases apart: after a gap just under the limit nothing may have
    // been sent.
    QCOMPARE(sent(), requests == 2 ? QStringList({value(0)}) : QStringList());
    change(1);
    clock->advance(limitMs);
    QVERIFY(checked());
    QVERIFY(noTimerPending(page));
    QCOMPARE(sent(), requests == 2 ? QStringList({value(0), value(1)}) : QStringList({value(1)}));
}

void tst_DromilOptions::countryPickSendsFirstState()
{
    auto* page = open<GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    const QString other = LocationArea::getAllCountries().last();
    // A pick of the country already set would prove nothing, so the test insists on another one.
    QVERIFY(other != DromilPreferences().defaultCountry);
    page->form()->cmbCountry->setCurrentText(other);
    page->on_cmbCountry_activated(other);
    QTRY_COMPARE(core->preferences.size(), 1);
    QCOMPARE(core->preferences.first().defaultCountry, other);
    // The state is not picked here: the page has to replace the old one, which belongs to the
    // former country, with the first of the new list.
    QCOMPARE(core->preferences.first().defaultState, LocationArea::getStates(other).first());
}

void tst_DromilOptions::broadcastLeavesFocusedBrightness()
{
    auto* page = open<GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    QSpinBox* brightness = page->form()->spnBrightness;
    brightness->setFocus();
    // Focus comes through the event loop, and the rest of the test has no meaning without it.
    QTRY_VERIFY(brightness->hasFocus());
    DromilPreferences prefs;
    prefs.brightnessLevel = 90;
    prefs.brightnessAutoAdjust = true;
    core->prefs(prefs);
    // The field being edited keeps its value while the rest of the same broadcast is taken over,
    // as the ticked box shows.
    QCOMPARE(brightness->value(), 60);
    QVERIFY(page->form()->chkAutoAdjust->isChecked());
}

void tst_DromilOptions::kwhDigitsBackAndForth()
{
    auto* page = open<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("TESTING OPTIONS"));
    QSpinBox* digits = page->findChild<QSpinBox*>(QStringLiteral("spnKWhDigits"));
    QCOMPARE(digits->value(), 4);
    QVERIFY(keysBlank());
    digits->setValue(5);
    QVERIFY(saveOffered());
    // The keys follow the difference from the stored value, not the fact that something was
    // touched: back at 4 there is nothing to save.
    digits->setValue(4);
    QVERIFY(keysBlank());
    // The lower end is 3, so 2 is clamped.
    digits->setValue(2);
    QCOMPARE(digits->value(), 3);
}

void tst_DromilOptions::blankKeysDoNothing()
{
    auto* page = open<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    // The page still reports both keys as handled while they are blank, but nothing goes to the
    // core.
    QVERIFY(page->handleKey(Qt::Key_F4));
    QVERIFY(page->handleKey(Qt::Key_F5));
    ScriptedDromilCore::settle();
    QVERIFY(core->requests.isEmpty());
}

void tst_DromilOptions::saveShowsMessage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    QTest::newRow("testing") << "u_TestingOptions" << "Testing options have been updated!";
    QTest::newRow("calibration") << "u_CalibrationOptions" << "Notification option for calibration has been updated!";
    QTest::newRow("users") << "u_UserInfo" << "User & system names have been updated!";
}

void tst_DromilOptions::saveShowsMessage()
{
    QFETCH(QString, page);
    QFETCH(QString, message);
    window->gotoPage(page, true);
    // One body serves the three pages: a control that the page lacks is not found and its step is
    // skipped.
    if (auto* digits = window->currentPage()->findChild<QSpinBox*>(QStringLiteral("spnKWhDigits")))
        digits->setValue(5);
    if (auto* notify = window->currentPage()->findChild<QCheckBox*>(QStringLiteral("chkCalDueNotifyEna")))
        notify->click();
    if (auto* name = window->currentPage()->findChild<QLineEdit*>(QStringLiteral("txtUserName")))
        name->setText(QStringLiteral("Dana"));
    QVERIFY(saveOffered());
    answerPopup(QString());
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_COMPARE(core->preferences.size(), 1);
    QTRY_COMPARE(seenMessages.size(), 1);
    QVERIFY2(seenMessages.first().contains(message), qPrintable(seenMessages.first()));
    // The keys stay until the core's broadcast.
    QVERIFY(saveOffered());
    // The scripted core does not broadcast on its own after a save. Sending back the saved
    // preferences makes them the stored values, which blanks the keys.
    core->prefs(core->preferences.first());
    QVERIFY(keysBlank());
}

void tst_DromilOptions::refusedSaveShowsError()
{
    // The refusal is scripted with a code and no text, so the popup has the number alone to show.
    core->results.insert(QStringLiteral("setUserPreferences"), ErrorCodeString(7, QString()));
    auto* page = open<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    page->findChild<QRadioButton*>(QStringLiteral("rdo50Hz"))->click();
    QVERIFY(saveOffered());
    answerPopup(QString());
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_COMPARE(seenMessages.size(), 1);
    QVERIFY(seenMessages.first().contains(QStringLiteral("Error: 7.")));
    QVERIFY(saveOffered());
    // The edit survives the refusal, so the user can press SAVE again.
    QVERIFY(page->getPrefsFromUi().use50HzFreq);
}

void tst_DromilOptions::calibrationNotice_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("tickedAtFirst");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("record");
    // A stored -1 means no notice. Ticking the box then proposes 30 days, and unticking it records
    // -1 whatever the day field holds.
    QTest::newRow("-1 ticked shows 30") << -1 << false << 1 << 30 << true << 30;
    // Unticking 45 puts the hidden field at 30, as the next row shows; ticking again has to bring
    // back 45 and leave nothing to save.
    QTest::newRow("45 off and on again") << 45 << true << 2 << 45 << false << 45;
    QTest::newRow("45 unticked") << 45 << true << 1 << 30 << true << -1;
    // Zero is a valid number of days, so the box starts ticked; a test for "greater than zero"
    // would get this row wrong.
    QTest::newRow("0 is a day") << 0 << true << 0 << 0 << false << 0;
}

void tst_DromilOptions::calibrationNotice()
{
    QFETCH(int, stored);
    QFETCH(bool, tickedAtFirst);
    QFETCH(int, clicks);
    QFETCH(int, shown);
    QFETCH(bool, offered);
    QFETCH(int, record);
    DromilPreferences prefs;
    prefs.calDueNotifyDays = stored;
    core->prefs(prefs);
    auto* page = open<u_CalibrationOptions>(QStringLiteral("u_CalibrationOptions"));
    auto* box = page->findChild<QCheckBox*>(QStringLiteral("chkCalDueNotifyEna"));
    auto* days = page->findChild<QSpinBox*>(QStringLiteral("spnCalDueNotifyDays"));
    QCOMPARE(box->isChecked(), tickedAtFirst);
    QCOMPARE(days->isVisible(), tickedAtFirst);
    for (int i = 0; i < clicks; ++i)
        box->click();
    QCOMPARE(days->value(), shown);
    QCOMPARE(days->isVisible(), box->isChecked());
    QCOMPARE(saveOffered(), offered);
    QCOMPARE(page->getPrefsFromUi().calDueNotifyDays, record);
    // Reached by the row "45 unticked" alone. The days no longer count with the box off, so
    // changing them must not alter whether a save is offered.
    if (!box->isChecked()) {
        days->setValue(12);
        QCOMPARE(saveOffered(), offered);
    }
}

void tst_DromilOptions::namesTrimmed()
{
    DromilPreferences prefs;
    prefs.userName = QStringLiteral("Dana");
    core->prefs(prefs);
    auto* page = open<u_UserInfo>(QStringLiteral("u_UserInfo"));
    auto* user = page->findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    QCOMPARE(user->maxLength(), 64);
    // Compared after trimming, "Dana " equals the stored name, so there is no change to save.
    user->setText(QStringLiteral("Dana "));
    QVERIFY(keysBlank());
    user->setText(QStringLiteral("   Eli"));
    QVERIFY(saveOffered());
    answerPopup(QString());
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_COMPARE(core->preferences.size(), 1);
    QCOMPARE(core->preferences.first().userName, QStringLiteral("Eli"));
    QTRY_COMPARE(seenMessages.size(), 1);
    core->prefs(core->preferences.first());
    // The broadcast rewrites the field, which until then held the typed leading spaces.
    QCOMPARE(user->text(), QStringLiteral("Eli"));
}

void tst_DromilOptions::leavingWithChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("asked");
    QTest::newRow("unchanged leaves at once") << false << QString() << "u_PreferencesMenu" << false;
    QTest::newRow("changed, YES leaves") << true << "btnYes" << "u_PreferencesMenu" << true;
    QTest::newRow("changed, NO stays") << true << "btnNo" << "u_TestingOptions" << true;
}

void tst_DromilOptions::leavingWithChanges()
{
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    QFETCH(bool, asked);
    // The menu is visited first so that leaving the options page has that page to return to.
    window->gotoPage(QStringLiteral("u_PreferencesMenu"), true);
    auto* page = open<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    if (changed)
        page->findChild<QRadioButton*>(QStringLiteral("rdoBeeperOff"))->click();
    if (asked)
        answerPopup(answer);
    QTest::keyClick(window, Qt::Key_PageUp);
    // For the NO row this holds from the start, so it is the message count below that proves the
    // question was asked.
    QTRY_COMPARE(window->getCurrentPage(), after);
    QCOMPARE(seenMessages.size(), int(asked));
    if (asked)
        QCOMPARE(seenMessages.first(), QStringLiteral("Are you sure you want to cancel? Any changes will be lost."));
    if (after == QLatin1String("u_PreferencesMenu")) {
        // Shown again, the page holds the stored values and no keys.
        window->gotoPage(QStringLiteral("u_TestingOptions"), true);
        // The pointer from the first visit is used again, so this relies on the window keeping its
        // page objects. The unsaved beeper change must be gone.
        QVERIFY(page->findChild<QRadioButton*>(QStringLiteral("rdoBeeperOn"))->isChecked());
        QVERIFY(keysBlank());
    }
}

// Q_OBJECT in a .cpp file needs the moc output included below; without it the meta-object code
// would be missing at link time.
ORVANE_TEST_MAIN(tst_DromilOptions)
#include "tst_DromilOptions.moc"
