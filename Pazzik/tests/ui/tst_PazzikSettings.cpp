/*
 * Opens the settings pages in a real main window, works their fields and keys as a user would, and
 * checks both what the page shows and what reaches a scripted core. Page tests start with show(),
 * which fills the shared window and core pointers that cleanup() deletes after the test. The core
 * keeps what it was sent in requests and preferences, and a refusal is set up beforehand in
 * results. Message boxes and popups are met by a timer, which has to be started before the key
 * press that opens them. Two of the networks tests build the popup alone, without window or core,
 * and drive it with a simulated clock.
 */
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/TimeZone.h"
#include "Linux/ui/UiElapsedTimer.h"
#include "Sim/SimClock.h"
#include "ui/LanguageFile.h"
#include "ui/settings/Ui_u_CalibrationOptions.h"
#include "ui/settings/Ui_u_GeneralOptions.h"
#include "ui/settings/Ui_u_NetworksMsgBox.h"
#include "ui/settings/Ui_u_TestingOptions.h"
#include "ui/settings/Ui_u_UserInfo.h"
#include "ui/settings/u_CalibrationOptions.h"
#include "ui/settings/u_GeneralOptions.h"
#include "ui/settings/u_TestingOptions.h"
#include "ui/settings/u_UserInfo.h"
#include "ui/settings/u_NetworksMsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

class tst_PazzikSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void timeZonePicksSendOnlyTheLastInUtc();
    void timeZoneFromFile_data();
    void timeZoneFromFile();
    void languagesFromTranslationFiles();
    void languageCancelAndSave();
    void languageSaveRefused();

    void testingOptionsRevertAndSave();
    void testingOptionsSaveRefused();
    void calibrationOptionsDays_data();
    void calibrationOptionsDays();
    void calibrationOptionsInSpanish();
    void userInfoEditsAndRefusal();
    void userInfoSavedAndPageUp();
    void disabledKeysHandledDoNothing_data();
    void disabledKeysHandledDoNothing();

    void networksAddresses_data();
    void networksAddresses();
    void networksSearchingUntilStatusAfterHold();
    void networksPopupFromPage_data();
    void networksPopupFromPage();

private:
    // Goes through u_PreferencesMenu first, the page on which the PageUp checks expect to land.
    // The preferences and fixed configuration are handed over at window start, so a test must set
    // them before the call. The result is null if the page is not of the asked type.
    template <typename Page>
    Page* show(const QString& name, const PazzikPreferences& prefs = PazzikPreferences(),
               const PazzikFixedConfig& fixed = ScriptedPazzikCore::defaultFixed())
    {
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), fixed, prefs);
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_PreferencesMenu"), true);
        window->gotoPage(name, true);
        QApplication::processEvents();
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    // Acts on the next modal popup once it is up.
    void onNextPopup(std::function<void(QDialog*)> act)
    {
        // The timer belongs to the test object, so one that never meets a popup lives on into
        // later tests. Call this only when a popup is sure to follow.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before act runs, because act may process events itself (verifyCaptionsWhole
            // does) and a running timer would then act on the same popup twice.
            poll->stop();
            poll->deleteLater();
            act(dialog);
        });
        poll->start(5);
    }
    // The text of the next message box, which is then closed.
    void readNextMessage(QString* text)
    {
        // The caller's string is written later, from the timer, so it must outlive the message
        // box. Callers therefore wait for it with QTRY_COMPARE.
        onNextPopup([text](QDialog* box) {
            *text = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
            box->accept();
        });
    }
    // Gives the state of the five soft keys as one string, F1 first. A disabled key shows as a
    // dash whatever its text, so "NETWORK|-|CANCEL|SAVE|-" means that F1, F3 and F4 can be used.
    QString keys() const
    {
        QStringList shown;
        for (quint32 key = 0; key < 5; ++key)
            shown << (window->isButtonEnabled(key) ? window->getButtonText(key) : QStringLiteral("-"));
        return shown.join(QLatin1Char('|'));
    }
    // Writes a picture of the window to the artefacts folder beside the program's own folder. A
    // popup is a window of its own and is missing from the main window's grab, so it is painted on
    // top, at the difference of the two global positions. Pass null when there is no popup.
    void save(QWidget* popup, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        QImage screen(window->size(), QImage::Format_RGB32);
        QPainter painter(&screen);
        painter.drawImage(QPoint(), window->grab().toImage());
        if (popup)
            painter.drawImage(popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), popup->grab().toImage());
        painter.end();
        screen.save(folder + QStringLiteral("/ui-800x480-") + name + QStringLiteral(".png"));
    }
    // Every visible caption of the widget is shown whole.
    static void verifyCaptionsWhole(QWidget* widget)
    {
        // Pending show and layout events have to run first, or the widths measured below could be
        // stale.
        QApplication::processEvents();
        // A failed QVERIFY2 leaves only this helper. The test is marked as failed, but its
        // remaining lines still run.
        for (QLabel* label : widget->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // Measured line by line, because a caption with a line break needs only the width of
            // its longest line.
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            for (const QString& line : lines)
                QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(line),
                         qPrintable(line));
            // Nor covered by a field beside it.
            for (QObject* child : label->parentWidget()->children()) {
                // Siblings share the parent's coordinates, so their geometries can be compared
                // directly. Other labels and widgets without an object name are left out of the
                // overlap check.
                auto* other = qobject_cast<QWidget*>(child);
                if (other && other != label && other->isVisible() && !other->objectName().isEmpty()
                    && !qobject_cast<QLabel*>(other))
                    QVERIFY2(!other->geometry().intersects(label->geometry()),
                             qPrintable(label->text() + QStringLiteral(" under ") + other->objectName()));
            }
        }
    }

    // Stands in for the root of the file system during the run and is removed with the test
    // object.
    QTemporaryDir root;
    // Null between tests. A test that builds only the networks popup leaves both pointers null,
    // and cleanup() can still delete them.
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikSettings::initTestCase()
{
    // Has to come before the first window, so that paths such as /etc/timezone resolve below the
    // temporary folder and not on the machine that runs the tests.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    QDir().mkpath(RootPath::resolve(QStringLiteral("/etc")));
}

void tst_PazzikSettings::cleanup()
{
    // Drops the simulated clock of the networks tests, which would otherwise stand still for the
    // tests that follow.
    UiElapsedTimer::setClock(nullptr);
    // The time zone file of one data row must not reach the next; the "no file" row depends on its
    // absence.
    QFile::remove(RootPath::resolve(QStringLiteral("/etc/timezone")));
    // The core was built on the window, so it is deleted first. Both pointers go back to null so
    // that the next cleanup() cannot delete them again.
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

// Picks three zones in quick succession and expects one request, for the last of them, with the
// time turned into UTC.
void tst_PazzikSettings::timeZonePicksSendOnlyTheLastInUtc()
{
    auto* page = show<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    PazzikStatus status;
    // Half past two at one hour ahead of UTC. The page shows 14:30 as it came, and the request
    // must carry 14:30 less 3600 seconds, which is 13:30Z.
    status.currentDateTime = QDateTime(QDate(2025, 6, 1), QTime(14, 30, 0), Qt::OffsetFromUTC, 3600);
    core->status(status);
    QCOMPARE(page->form()->deDate->date(), QDate(2025, 6, 1));
    QCOMPARE(page->form()->teTime->time(), QTime(14, 30, 0));

    QComboBox* zones = page->form()->cmbTimeZone;
    const QStringList all = TimeZone::getAllWindowsTimeZone();
    QVERIFY(all.size() > 20);
    const QStringList picked = {all.at(3), all.at(10), all.at(18)};
    // Ties index 18 to the zone named in the expected request, so a changed table fails here and
    // not in a puzzling way further down.
    QCOMPARE(TimeZone::getLinuxTimeZone(all.at(18)), QStringLiteral("Europe/London"));
    QElapsedTimer sinceLast;
    for (const QString& zone : picked) {
        // Setting the text from code does not emit activated, which Qt keeps for picks by the
        // user, so the signal is emitted by hand.
        zones->setCurrentText(zone);
        emit zones->activated(zones->currentIndex());
        // Restarted at each pick, so that in the end it measures from the last one.
        sinceLast.start();
        ScriptedPazzikCore::settle();
    }
    // Nothing may have gone out yet. This holds only while the pauses between the picks are
    // shorter than the page's delay.
    QCOMPARE(core->count(QStringLiteral("setDateTime")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(core->count(QStringLiteral("setDateTime")), 1, 3000);
    // Shows that the delay runs from the last pick: a timer left running from the first pick would
    // have fired too early.
    QVERIFY(sinceLast.elapsed() >= u_GeneralOptions::timeZoneDelayMs);
    QCOMPARE(core->requests.last(), QStringLiteral("setDateTime Europe/London 2025-06-01T13:30:00Z"));
    // A second look, to catch a late request left over from one of the earlier picks.
    ScriptedPazzikCore::settle();
    QCOMPARE(core->count(QStringLiteral("setDateTime")), 1);
}

void tst_PazzikSettings::timeZoneFromFile_data()
{
    // The file column holds the raw bytes, and an empty array means that no file is written. The
    // zone "UTC" stands for the page's fallback.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("linuxZone");
    QTest::newRow("with line break") << QByteArray("Europe/London\n") << "Europe/London";
    // The length is given because the bytes contain a NUL: 13 for the zone, 1 for the NUL and 7
    // for the rest make 21. Without it the array would end at the NUL and the row would test
    // nothing new.
    QTest::newRow("NUL ends it") << QByteArray("Europe/London\0garbage", 21) << "Europe/London";
    QTest::newRow("not in table") << QByteArray("Mars/Olympus") << "UTC";
    QTest::newRow("no file") << QByteArray() << "UTC";
}

void tst_PazzikSettings::timeZoneFromFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, linuxZone);
    if (!file.isEmpty()) {
        // The file object goes out of scope at the end of this block, which flushes and closes it
        // before the page is opened.
        QFile zone(RootPath::resolve(QStringLiteral("/etc/timezone")));
        QVERIFY(zone.open(QIODevice::WriteOnly));
        zone.write(file);
    }
    auto* page = show<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    // The fallback rows are compared with the default Windows name itself and not with a lookup of
    // "UTC".
    const QString expected = linuxZone == QLatin1String("UTC") ? TimeZone::DEFAULT_WINDOWS_TIMEZONE
                                                                 : TimeZone::getWindowsTimeZone(linuxZone);
    QCOMPARE(page->form()->cmbTimeZone->currentText(), expected);
}

void tst_PazzikSettings::languagesFromTranslationFiles()
{
    QTemporaryDir folder;
    // Opening for writing creates empty files, which is enough because the languages are told from
    // the file names. The text file must not turn into a language.
    for (const char* name : {"Translation_en.qm", "Translation_es.qm", "notes.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(LanguageFile::shippedLanguages(folder.path()), (QStringList{"English", "Spanish"}));

    // The language is set before the window starts, so this checks the start in Spanish and not a
    // switch while the page is open.
    PazzikPreferences prefs;
    prefs.language = QStringLiteral("Spanish");
    auto* page = show<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"), prefs);
    QComboBox* languages = page->form()->cmbLanguage;
    QCOMPARE(languages->count(), 2);
    QCOMPARE(languages->itemText(0), QStringLiteral("English"));
    QCOMPARE(languages->currentText(), QStringLiteral("Spanish"));
    // The page speaks the saved language.
    QCOMPARE(keys(), QStringLiteral("RED|-|-|-|-"));
    QCOMPARE(page->form()->lblTimeZone->text(), QStringLiteral("ZONA HORARIA:"));
    verifyCaptionsWhole(page);
    save(nullptr, QStringLiteral("u_GeneralOptions-es"));
}

// Follows the CANCEL and SAVE keys through picking, picking back, cancelling and saving.
void tst_PazzikSettings::languageCancelAndSave()
{
    auto* page = show<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    QComboBox* languages = page->form()->cmbLanguage;
    QCOMPARE(languages->currentText(), QStringLiteral("English"));
    save(nullptr, QStringLiteral("u_GeneralOptions"));
    // Both steps are needed: the text moves the list, and the signal tells the page that a user
    // picked something.
    const auto pick = [&](const QString& language) {
        languages->setCurrentText(language);
        emit languages->activated(languages->currentIndex());
    };
    pick(QStringLiteral("Spanish"));
    QCOMPARE(keys(), QStringLiteral("NETWORK|-|CANCEL|SAVE|-"));
    // Going back to the saved language takes the two keys away, so the page compares with the
    // saved value and does not just note that something was touched.
    pick(QStringLiteral("English"));
    QCOMPARE(keys(), QStringLiteral("NETWORK|-|-|-|-"));
    pick(QStringLiteral("Spanish"));
    // Cancelling removes the two keys but leaves the list on Spanish, and the core hears nothing.
    QVERIFY(page->handleKey(Qt::Key_F3));
    QCOMPARE(keys(), QStringLiteral("NETWORK|-|-|-|-"));
    QCOMPARE(languages->currentText(), QStringLiteral("Spanish"));
    QVERIFY(core->requests.isEmpty());

    // The list already stands on Spanish, so here it is the emitted signal that brings CANCEL and
    // SAVE back.
    pick(QStringLiteral("Spanish"));
    QString shown;
    readNextMessage(&shown);
    QVERIFY(page->handleKey(Qt::Key_F4));
    QTRY_COMPARE(shown, QStringLiteral("Successfully saved!"));
    QCOMPARE(core->preferences.size(), 1);
    PazzikPreferences expected;
    expected.language = QStringLiteral("Spanish");
    // Compares the whole structure, so a save that altered another preference along with the
    // language would fail too.
    QVERIFY(core->preferences.first() == expected);
    QCOMPARE(keys(), QStringLiteral("NETWORK|-|-|-|-"));
}

void tst_PazzikSettings::languageSaveRefused()
{
    auto* page = show<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"));
    // Results are looked up by the name of the request. The markup in the text is there to show
    // whether the message box escapes it.
    core->results.insert(QStringLiteral("setUserPreferences"), ErrorCodeString(7, QStringLiteral("<b>disk</b> full")));
    QComboBox* languages = page->form()->cmbLanguage;
    languages->setCurrentText(QStringLiteral("Spanish"));
    emit languages->activated(languages->currentIndex());
    QString shown;
    readNextMessage(&shown);
    page->handleKey(Qt::Key_F4);
    // The core's text is shown as it is, not read as markup.
    QTRY_COMPARE(shown, u_Page::asPlainMessage(QStringLiteral("Error Code: 7. Error Message: <b>disk</b> full.")));
    QVERIFY(shown.contains(QStringLiteral("&lt;b&gt;disk&lt;/b&gt;")));
    // After a refusal both keys stay, so the user can try again or cancel.
    QCOMPARE(keys(), QStringLiteral("NETWORK|-|CANCEL|SAVE|-"));
}

void tst_PazzikSettings::testingOptionsRevertAndSave()
{
    // The name, the meter caption and the days are not on this page. They are given values of
    // their own to show that a save hands them back unchanged.
    PazzikPreferences held;
    held.userName = QStringLiteral("Jo Tech");
    held.nomMeterSN = QStringLiteral("Meter No.");
    held.calDueNotifyDays = 12;
    held.useRegistration = false;
    auto* page = show<u_TestingOptions>(QStringLiteral("u_TestingOptions"), held);
    const Ui_u_TestingOptions* form = page->form();
    QVERIFY(form->rdoBeeperOn->isChecked());
    // The Err and Reg buttons share one preference: useRegistration false means Err is checked.
    QVERIFY(form->rdoErr->isChecked());
    QVERIFY(!form->rdoReg->isChecked());
    QCOMPARE(keys(), QStringLiteral("-|-|-|-|-"));
    verifyCaptionsWhole(page);
    save(nullptr, QStringLiteral("u_TestingOptions"));

    form->rdoBeeperOff->click();
    QVERIFY(form->rdoBeeperOff->isChecked() && !form->rdoBeeperOn->isChecked());
    QCOMPARE(keys(), QStringLiteral("-|-|REVERT|SAVE|-"));
    // Clicking back to the held value turns REVERT and SAVE off again without a save.
    form->rdoBeeperOn->click();
    QCOMPARE(keys(), QStringLiteral("-|-|-|-|-"));

    form->rdoBeeperOff->click();
    form->rdoTitleFlashingOff->click();
    form->rdoReg->click();
    form->rdoDisablePostTestNotes->click();
    // One REVERT has to restore all four changed groups, not just the last one clicked.
    QVERIFY(page->handleKey(Qt::Key_F3));
    QVERIFY(form->rdoBeeperOn->isChecked() && form->rdoTitleFlashingOn->isChecked() && form->rdoErr->isChecked()
            && form->rdoEnablePostTestNotes->isChecked());
    QCOMPARE(keys(), QStringLiteral("-|-|-|-|-"));

    form->rdoTitleFlashingOff->click();
    form->rdoReg->click();
    QString shown;
    readNextMessage(&shown);
    QVERIFY(page->handleKey(Qt::Key_F4));
    QTRY_COMPARE(shown, QStringLiteral("Successfully saved options!"));
    QCOMPARE(core->preferences.size(), 1);
    // Starts from the held values and changes just the two clicked options, so the comparison also
    // covers the fields that the page does not show.
    PazzikPreferences expected = held;
    expected.titleFlashing = false;
    expected.useRegistration = true;
    QVERIFY(core->preferences.first() == expected);
    QCOMPARE(core->preferences.first().userName, QStringLiteral("Jo Tech"));
    QCOMPARE(core->preferences.first().calDueNotifyDays, 12);
}

void tst_PazzikSettings::testingOptionsSaveRefused()
{
    auto* page = show<u_TestingOptions>(QStringLiteral("u_TestingOptions"));
    // Has to be in place before F4, since the answer is looked up when the request arrives.
    core->results.insert(QStringLiteral("setUserPreferences"), ErrorCodeString(3, QStringLiteral("Store failed")));
    page->form()->rdoBeeperOff->click();
    QString shown;
    readNextMessage(&shown);
    page->handleKey(Qt::Key_F4);
    QTRY_COMPARE(shown, u_Page::asPlainMessage(QStringLiteral("Save error: 3: Store failed")));
    // The refused choice stays on the page, still unsaved, and can be sent again or reverted.
    QVERIFY(page->form()->rdoBeeperOff->isChecked());
    QCOMPARE(keys(), QStringLiteral("-|-|REVERT|SAVE|-"));
    // A broadcast replaces the unsaved choice.
    PazzikPreferences broadcast;
    broadcast.beeperSound = true;
    // The user's unsaved Off gives way to the On that the core reports.
    core->prefs(broadcast);
    QVERIFY(page->form()->rdoBeeperOn->isChecked());
}

void tst_PazzikSettings::calibrationOptionsDays_data()
{
    // A held value of -1 means that the notice is off, while 0 is a real number of days. In the
    // sent column, -99 means that no request is expected at all.
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("keysAfter");
    QTest::addColumn<int>("sent");
    QTest::newRow("off, tick proposes 30") << -1 << "tick" << true << 30 << "-|-|REVERT|SAVE|-" << 30;
    // Ticking proposes 30 and clearing goes back to -1. That equals the held value, so there is
    // nothing to save.
    QTest::newRow("off, tick and clear") << -1 << "tick clear" << false << 0 << "-|-|-|-|-" << -99;
    QTest::newRow("number, clear sends -1") << 14 << "clear" << false << 0 << "-|-|REVERT|SAVE|-" << -1;
    QTest::newRow("zero is ticked") << 0 << "" << true << 0 << "-|-|-|-|-" << -99;
    QTest::newRow("spin to top") << 5 << "spin 100" << true << 100 << "-|-|REVERT|SAVE|-" << 100;
    // The spin box limits 250 to its top of 100, and 100 is what goes out.
    QTest::newRow("spin past top") << 5 << "spin 250" << true << 100 << "-|-|REVERT|SAVE|-" << 100;
}

void tst_PazzikSettings::calibrationOptionsDays()
{
    QFETCH(int, held);
    QFETCH(QString, action);
    QFETCH(bool, ticked);
    QFETCH(int, shown);
    QFETCH(QString, keysAfter);
    QFETCH(int, sent);
    PazzikPreferences prefs;
    prefs.calDueNotifyDays = held;
    auto* page = show<u_CalibrationOptions>(QStringLiteral("u_CalibrationOptions"), prefs);
    const Ui_u_CalibrationOptions* form = page->form();
    QCOMPARE(form->chkCalDueNotifyEna->isChecked(), held >= 0);
    QCOMPARE(form->spnCalDueNotifyDays->isVisible(), held >= 0);
    QCOMPARE(form->lblCalDueDaysNote->isVisible(), held >= 0);
    // The box cannot show the -1 of a notice that is off and stands at 0 instead, hidden.
    QCOMPARE(form->spnCalDueNotifyDays->value(), qMax(held, 0));
    QCOMPARE(keys(), QStringLiteral("-|-|-|-|-"));
    // One row is enough for the caption check and the picture; 14 is held by a single row, and
    // with it the day fields are visible.
    if (held == 14) {
        verifyCaptionsWhole(page);
        save(nullptr, QStringLiteral("u_CalibrationOptions"));
    }

    // Empty parts are skipped, so the row with no action takes no step and tests the page as it
    // opened.
    for (const QString& step : action.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Both words make the same click. Which of the two it amounts to depends on the state
        // before it, so the row has to name them in the right order.
        if (step == QLatin1String("tick") || step == QLatin1String("clear"))
            form->chkCalDueNotifyEna->click();
        else
            form->spnCalDueNotifyDays->setValue(step.toInt());
    }
    QCOMPARE(form->chkCalDueNotifyEna->isChecked(), ticked);
    QCOMPARE(form->spnCalDueNotifyDays->isVisible(), ticked);
    QCOMPARE(form->spnCalDueNotifyDays->value(), shown);
    QCOMPARE(keys(), keysAfter);
    QString shownText;
    // Without a save no message box comes. The waiting timer would then outlive this test and
    // write to a string that is gone.
    if (sent != -99)
        readNextMessage(&shownText);
    // Pressed in every row. Where nothing was changed the key is disabled, and the press must send
    // nothing.
    page->handleKey(Qt::Key_F4);
    ScriptedPazzikCore::settle();
    if (sent == -99) {
        QVERIFY(core->preferences.isEmpty());
        return;
    }
    QCOMPARE(core->preferences.size(), 1);
    QCOMPARE(core->preferences.first().calDueNotifyDays, sent);
    QTRY_COMPARE(shownText, QStringLiteral("Successfully saved Calibration Options!"));
}

void tst_PazzikSettings::calibrationOptionsInSpanish()
{
    PazzikPreferences prefs;
    prefs.language = QStringLiteral("Spanish");
    auto* page = show<u_CalibrationOptions>(QStringLiteral("u_CalibrationOptions"), prefs);
    // The translation carries its own parentheses.
    QCOMPARE(page->form()->lblCalDueDaysNote->text(),
             QStringLiteral("((DÍAS ANTES DE LA CALIBRACIÓN\nPARA MOSTRAR NOTIFICACIONES))"));
    // Changes the held state, which brings up the two keys so that their Spanish texts can be
    // read.
    page->form()->chkCalDueNotifyEna->click();
    QCOMPARE(keys(), QStringLiteral("-|-|REVERTIR|AHORRAR|-"));
    verifyCaptionsWhole(page);
    // The long title is drawn smaller, not cut.
    auto* title = window->findChild<QWidget*>(QStringLiteral("grpTitle"))->findChild<QLabel*>(QStringLiteral("lblTitle"));
    QCOMPARE(title->text(), QStringLiteral("OPCIONES DE CALIBRACIÓN"));
    QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
    save(nullptr, QStringLiteral("u_CalibrationOptions-es"));
}

void tst_PazzikSettings::userInfoEditsAndRefusal()
{
    PazzikPreferences held;
    held.userName = QStringLiteral("Jo Tech");
    held.sysName = QStringLiteral("Bench 4");
    held.locationCode = QStringLiteral("LC-7");
    auto* page = show<u_UserInfo>(QStringLiteral("u_UserInfo"), held);
    const Ui_u_UserInfo* form = page->form();
    QCOMPARE(form->txtUserName->text(), QStringLiteral("Jo Tech"));
    QCOMPARE(form->txtUserName->maxLength(), 64);
    QCOMPARE(keys(), QStringLiteral("-|-|-|-|-"));
    verifyCaptionsWhole(page);
    save(nullptr, QStringLiteral("u_UserInfo"));

    form->txtSysName->setText(QStringLiteral("Bench 5"));
    QCOMPARE(keys(), QStringLiteral("-|-|REVERT|SAVE|-"));
    // Typing the held text again counts as no change, and the keys go off.
    form->txtSysName->setText(QStringLiteral("Bench 4"));
    QCOMPARE(keys(), QStringLiteral("-|-|-|-|-"));

    // Two fields are changed so that REVERT has to bring back more than the one edited last.
    form->txtUserName->setText(QStringLiteral("X"));
    form->txtLocCode->setText(QStringLiteral("elsewhere"));
    QVERIFY(page->handleKey(Qt::Key_F3));
    QCOMPARE(form->txtUserName->text(), QStringLiteral("Jo Tech"));
    QCOMPARE(form->txtLocCode->text(), QStringLiteral("LC-7"));
    QCOMPARE(keys(), QStringLiteral("-|-|-|-|-"));

    core->results.insert(QStringLiteral("setUserPreferences"),
                         ErrorCodeString(4, QStringLiteral("Username should be at least 2 chars")));
    form->txtUserName->setText(QStringLiteral("X"));
    // The spaces are expected to arrive at the core as typed, because the page does not trim them.
    form->txtSysName->setText(QStringLiteral(" padded "));
    QString shown;
    readNextMessage(&shown);
    QVERIFY(page->handleKey(Qt::Key_F4));
    QTRY_COMPARE(shown, u_Page::asPlainMessage(QStringLiteral("Save error: 4: Username should be at least 2 chars")));
    QCOMPARE(core->preferences.first().sysName, QStringLiteral(" padded "));
    // A refusal must not throw away what the user typed.
    QCOMPARE(form->txtUserName->text(), QStringLiteral("X"));
    QCOMPARE(keys(), QStringLiteral("-|-|REVERT|SAVE|-"));
}

void tst_PazzikSettings::userInfoSavedAndPageUp()
{
    auto* page = show<u_UserInfo>(QStringLiteral("u_UserInfo"));
    const Ui_u_UserInfo* form = page->form();
    form->txtUserName->setText(QStringLiteral("New Name"));
    // The core broadcasts the stored preferences before it answers.
    connect(window, &u_MainWindow::setUserPreferencesReq, this,
            [this](PazzikPreferences stored, eLambda) { core->prefs(stored); });
    QString shown;
    readNextMessage(&shown);
    page->handleKey(Qt::Key_F4);
    QTRY_COMPARE(shown, QStringLiteral("Successfully saved options!"));
    // Lets the broadcast and the answer both take effect before the keys are read. The stored name
    // then equals the field, so nothing is left to save.
    ScriptedPazzikCore::settle();
    QCOMPARE(keys(), QStringLiteral("-|-|-|-|-"));

    // Leaving by PageUp drops the unsaved text, and coming back shows the name last broadcast. The
    // form pointer is used again afterwards, so the page widget has to survive the change of page.
    form->txtUserName->setText(QStringLiteral("Unsaved"));
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_PreferencesMenu"));
    window->gotoPage(QStringLiteral("u_UserInfo"), true);
    QCOMPARE(form->txtUserName->text(), QStringLiteral("New Name"));
}

void tst_PazzikSettings::disabledKeysHandledDoNothing_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("general") << "u_GeneralOptions";
    QTest::newRow("testing") << "u_TestingOptions";
    QTest::newRow("calibration") << "u_CalibrationOptions";
    QTest::newRow("user") << "u_UserInfo";
}

void tst_PazzikSettings::disabledKeysHandledDoNothing()
{
    QFETCH(QString, page);
    // Cast only to the common base class, because the rows name different page types.
    auto* shown = show<u_Page>(page);
    QVERIFY(shown);
    // F3 and F4 count as handled even while disabled, whereas F5 is reported as not handled. The
    // empty request list then shows that the handled presses did nothing.
    QVERIFY(shown->handleKey(Qt::Key_F3));
    QVERIFY(shown->handleKey(Qt::Key_F4));
    QVERIFY(!shown->handleKey(Qt::Key_F5));
    ScriptedPazzikCore::settle();
    QVERIFY(core->requests.isEmpty());
    QVERIFY(shown->handleKey(Qt::Key_PageUp));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_PreferencesMenu"));
}

void tst_PazzikSettings::networksAddresses_data()
{
    // The primary column is the address expected in the request and is empty where the popup must
    // send nothing.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("primary");
    // Octets are read as decimal despite their leading zeros: 010 becomes 10 and not the octal 8.
    QTest::newRow("leading zeros") << "010.001.002.003" << true << "10.1.2.3";
    QTest::newRow("octet above 255") << "192.168.1.300" << false << "";
    QTest::newRow("three octets") << "10.0.0" << false << "";
}

void tst_PazzikSettings::networksAddresses()
{
    QFETCH(QString, typed);
    QFETCH(bool, sent);
    QFETCH(QString, primary);
    auto clock = std::make_shared<SimClock>();
    // Set before the popup is built, so that its timing runs on the simulated clock from the
    // start.
    UiElapsedTimer::setClock(clock);
    u_NetworksMsgBox popup(Network(192, 168, 0, 9, true), nullptr);
    const Ui_u_NetworksMsgBox* form = popup.form();
    QVERIFY(form->chkPriDHCP->isChecked());
    QVERIFY(!form->txtPriIP->isEnabled());
    QCOMPARE(form->txtPriIP->text(), QStringLiteral("192.168.0.9"));
    // The popup is never shown in this test, so isVisible() would be false for all its children.
    // isHidden() tells whether the group itself was hidden, as it is when one network is given.
    QVERIFY(form->grpSecondary->isHidden());
    QSignalSpy requests(&popup, &u_NetworksMsgBox::newNetworksReq);
    // Static and DHCP exclude each other, and only static opens the address field for typing.
    QTest::mouseClick(form->chkPriStatic, Qt::LeftButton);
    QVERIFY(form->chkPriStatic->isChecked() && !form->chkPriDHCP->isChecked());
    QVERIFY(form->txtPriIP->isEnabled());
    form->txtPriIP->setText(typed);
    emit form->btnEnter->pressed();
    if (!sent) {
        // Applied, it would leave the unit without an address.
        QCOMPARE(requests.count(), 0);
        // The rejected address stays in the field, where the user can correct it.
        QCOMPARE(form->txtPriIP->text(), typed);
        return;
    }
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().at(0).value<Network>().toString(), primary);
    QVERIFY(!requests.first().at(0).value<Network>().DHCP);
    // The one-network form sends the default network as the secondary.
    QVERIFY(requests.first().at(1).value<Network>() == Network());
    QCOMPARE(form->txtPriIP->text(), QStringLiteral("Searching..."));
}

void tst_PazzikSettings::networksSearchingUntilStatusAfterHold()
{
    auto clock = std::make_shared<SimClock>();
    UiElapsedTimer::setClock(clock);
    // A default Network stands for one without an address yet, which the field shows as
    // "Searching...".
    u_NetworksMsgBox popup(Network(), Network(10, 0, 0, 5, false), nullptr);
    const Ui_u_NetworksMsgBox* form = popup.form();
    QVERIFY(!form->grpSecondary->isHidden());
    QCOMPARE(form->txtPriIP->text(), QStringLiteral("Searching..."));
    QVERIFY(!form->chkPriDHCP->isChecked());
    QCOMPARE(form->txtSecIP->text(), QStringLiteral("10.0.0.5"));
    // Before the first APPLY the fields keep what was typed.
    popup.setNetworksInfo(Network(172, 16, 0, 1, false), Network(10, 0, 0, 6, false));
    QCOMPARE(form->txtSecIP->text(), QStringLiteral("10.0.0.5"));

    QTest::mouseClick(form->chkPriDHCP, Qt::LeftButton);
    QSignalSpy requests(&popup, &u_NetworksMsgBox::newNetworksReq);
    // F4 applies just as the button does. The secondary address was not touched but goes along in
    // the same request.
    QTest::keyClick(&popup, Qt::Key_F4);
    QCOMPARE(requests.count(), 1);
    QVERIFY(requests.first().at(0).value<Network>().DHCP);
    QCOMPARE(requests.first().at(1).value<Network>().toString(), QStringLiteral("10.0.0.5"));
    QVERIFY(popup.isVisible() || !popup.result());
    QCOMPARE(form->txtSecIP->text(), QStringLiteral("Searching..."));

    // The hold after APPLY is 1000 ms on this clock. At 999 even a complete status is ignored, and
    // one more millisecond lets the next one through.
    clock->advance(999);
    popup.setNetworksInfo(Network(172, 16, 0, 1, true), Network(10, 0, 0, 6, false));
    QCOMPARE(form->txtPriIP->text(), QStringLiteral("Searching..."));
    clock->advance(1);
    popup.setNetworksInfo(Network(0, 0, 0, 0, true), Network(10, 0, 0, 6, false));
    QCOMPARE(form->txtPriIP->text(), QStringLiteral("Searching..."));
    QVERIFY(form->chkPriDHCP->isChecked());
    QCOMPARE(form->txtSecIP->text(), QStringLiteral("10.0.0.6"));
    popup.setNetworksInfo(Network(172, 16, 0, 1, true), Network(10, 0, 0, 6, false));
    QCOMPARE(form->txtPriIP->text(), QStringLiteral("172.16.0.1"));
}

void tst_PazzikSettings::networksPopupFromPage_data()
{
    QTest::addColumn<bool>("generatorUnit");
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("one network, F5") << false << "F5";
    QTest::newRow("two networks, PageUp") << true << "PageUp";
    QTest::newRow("one network, CLOSE") << false << "CLOSE";
}

void tst_PazzikSettings::networksPopupFromPage()
{
    QFETCH(bool, generatorUnit);
    QFETCH(QString, closeBy);
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    // This flag alone decides whether the popup opened by the page has a secondary group.
    fixed.hasLudran3Board = generatorUnit;
    auto* page = show<u_GeneralOptions>(QStringLiteral("u_GeneralOptions"), PazzikPreferences(), fixed);
    PazzikStatus status;
    status.ethernet = Network(192, 168, 7, 2, false);
    status.ethernet2 = Network(10, 1, 1, 1, false);
    core->status(status);
    bool secondaryShown = false;
    QString primaryShown;
    // The captured locals are read right after handleKey() returns, so the test relies on F1 not
    // returning until the popup has been closed.
    onNextPopup([&](QDialog* dialog) {
        auto* popup = qobject_cast<u_NetworksMsgBox*>(dialog);
        // A failure here leaves only the lambda. The popup would then stay open, with nothing left
        // to close it.
        QVERIFY(popup);
        secondaryShown = !popup->form()->grpSecondary->isHidden();
        primaryShown = popup->form()->txtPriIP->text();
        verifyCaptionsWhole(popup);
        save(popup, generatorUnit ? QStringLiteral("popup-networks-two") : QStringLiteral("popup-networks"));
        popup->form()->txtPriIP->setText(QStringLiteral("010.001.002.003"));
        emit popup->form()->btnEnter->pressed();
        // The address has been applied by now, so each way of closing must add no request of its
        // own.
        if (closeBy == QLatin1String("CLOSE"))
            emit popup->form()->btnCancel->pressed();
        else
            QTest::keyClick(popup, closeBy == QLatin1String("F5") ? Qt::Key_F5 : Qt::Key_PageUp);
    });
    QVERIFY(page->handleKey(Qt::Key_F1));
    QCOMPARE(secondaryShown, generatorUnit);
    QCOMPARE(primaryShown, QStringLiteral("192.168.7.2"));
    // Comparing the whole list also proves that there was exactly one request. With one network
    // the second address is the default 0.0.0.0.
    QCOMPARE(core->requests, QStringList{QStringLiteral("setNetworkInfo 10.1.2.3 ")
                                         + (generatorUnit ? QStringLiteral("10.1.1.1") : QStringLiteral("0.0.0.0"))});
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
ORVANE_TEST_MAIN(tst_PazzikSettings)
#include "tst_PazzikSettings.moc"
