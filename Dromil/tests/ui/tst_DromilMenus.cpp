/*
 * Runs the menus and the main menu's charger panel in a real window, with a scripted core on one
 * side and a database filled by the sqlite3 shell on the other. Keys, combo box picks and popup
 * answers go in; the current page, the panel's boxes and the requests recorded by the core come
 * out. statusWith() builds the status that the core would broadcast for a stored charger, and
 * answerPopups() must be set up before the action that opens a popup. Database and clock last for
 * the whole run, window and core for one test. Settings kept in static functions, such as the
 * service access and the setup editor, outlive the window and have to be put back.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/FieldFit.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TestRegistry.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Linux/ui/UiElapsedTimer.h"
#include "Linux/ui/popups/u_PromptBox.h"
#include "Sim/SimClock.h"
#include "ui/menus/Ui_u_Menu.h"
#include "ui/menus/u_Menu.h"
#include "ui/menus/u_ManualMenu.h"
#include "ui/menus/u_SystemMenu.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using S = DromilStatus;

// The menus and the main menu's charger panel on a database the sqlite3
// shell filled: three chargers, two of them at sites far apart.
class tst_DromilMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyItemDoesNothing();
    void hiddenSeries_data();
    void hiddenSeries();
    void pageUpFromServiceMenus();
    void returnKeepsMenuTitle_data();
    void returnKeepsMenuTitle();
    void mitmWithoutCable();
    void mitmWithCableCancelled();

    void panelShowsStatusCharger();
    void panelWithoutChargerTypes();
    void temporaryChargerPick();
    void unsavedResults_data();
    void unsavedResults();
    void broadcastDuringPickLeavesPanel();
    void gpsLocate_data();
    void gpsLocate();
    void panelTextsShowWhole_data();
    void panelTextsShowWhole();

private:
    // A popup without an lblMsg label gives an empty text instead of a crash, so the failure shows
    // up in the comparison of messages.
    static QString messageOf(QWidget* popup)
    {
        auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
        return label ? label->text() : QString();
    }
    // Answers the next modal popups in turn by Return on the focused key, or
    // by the given button; keeps each popup's message.
    void answerPopups(const QStringList& buttons)
    {
        // Shared, because the handler runs after this function has returned and needs the same
        // list from one popup to the next. A reference to a local would be dangling by then.
        auto remaining = std::make_shared<QStringList>(buttons);
        whenModal([this, remaining](QWidget* popup) {
            // The message is taken before the popup is answered, since the answer closes it.
            seenMessages << messageOf(popup);
            // Uses up one entry per popup, in the order in which they open. The list must not be
            // empty at this point, so callers pass at least one entry and as many as they expect
            // popups.
            const QString button = remaining->takeFirst();
            if (auto* key = popup->findChild<QPushButton*>(button))
                key->click();
            else
                QTest::keyClick(popup, Qt::Key_Return);
            // True ends the watch once the last entry is used; a further popup is then no longer
            // answered here.
            return remaining->isEmpty();
        });
    }
    // The charger list of the whole database.
    static QStringList everyCharger() { return {"---", "CH-100", "CH-200", "CH-300"}; }
    // Looked up by name at each use rather than stored, since the window and its pages are new in
    // each test.
    u_Menu* mainMenu() const { return qobject_cast<u_Menu*>(window->getPageWidget(QStringLiteral("u_MainMenu"))); }
    const Ui_u_Menu* panel() const { return mainMenu()->form(); }
    // An empty serial gives a temporary charger of type CCS1_DC, any other is read from the
    // database. The port is looked up by name within that charger, so charger and port of the
    // status fit together.
    DromilStatus statusWith(const QString& serial, const QString& port) const
    {
        DromilStatus s;
        s.chargerInfo = serial.isEmpty() ? u_Menu::temporaryCharger(QStringLiteral("CCS1_DC"))
                                         : u_Page::myDB().getEvseCharger(serial);
        s.portInfo = s.chargerInfo.getPort(port);
        return s;
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedDromilCore* core = nullptr;
    // Messages of the popups answered by the handlers, in order. init empties it, so a test
    // compares only its own.
    QStringList seenMessages;
    // Time for the key series. It stands still until a test advances it, so the gaps between key
    // presses are exact and no test has to wait.
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
};

void tst_DromilMenus::initTestCase()
{
    // Set before the first resolve, so that the window opens the copy of the database in the
    // temporary directory.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Dromil")));
    const QString db = DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    // The keys are fixed so that ports can refer to their chargers. CH-100 stands at 45.5, -73.6
    // and has two ports of different types; CH-200 is several degrees away with one port; CH-300
    // has no site, so its distance to a position cannot be told.
    const QString sql = QStringLiteral(R"(
INSERT INTO Site (recordKey, siteName, siteLatitude, siteLongitude, insertedBy, insertedDateTime)
    VALUES (11, 'DEPOT', 45.5, -73.6, 'test', '2026-01-01 00:00:00'),
           (12, 'FAR', 40.0, -80.0, 'test', '2026-01-01 00:00:00');
INSERT INTO EvseCharger (recordKey, chargerSerial, chargerGfciRating, siteKey, insertedBy, insertedDateTime)
    VALUES (21, 'CH-100', 20, 11, 'test', '2026-01-01 00:00:00'),
           (22, 'CH-200', 20, 12, 'test', '2026-01-01 00:00:00'),
           (23, 'CH-300', 20, NULL, 'test', '2026-01-01 00:00:00');
INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType)
    VALUES (21, 0, 'LEFT', 'CCS1_DC'), (21, 1, 'RIGHT', 'CHAdeMO'),
           (22, 0, 'P1', 'CCS1_AC'), (23, 0, 'ONLY', 'Tesla_AC');
)");
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {db});
    QVERIFY(shell.waitForStarted());
    shell.write(sql.toUtf8());
    // Closing the input tells the shell that no more statements follow, and it ends. Left open, it
    // would go on reading and waitForFinished would run into its timeout.
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished());
    QCOMPARE(shell.exitCode(), 0);
    // The exit code is not trusted alone: a complaint printed by the shell also stops the run
    // here, before the tests fail later for lack of rows.
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    // Shared with the test, which moves it by advance(). Real time would make the limits of 1000
    // and 1001 ms a matter of the machine's speed.
    UiElapsedTimer::setClock(clock);
}

void tst_DromilMenus::init()
{
    window = ScriptedDromilCore::startWindow();
    core = new ScriptedDromilCore(window);
    DromilConfig config;
    // The order matters: CCS1_DC is the unit's first port type and CHAdeMO its second, and the GPS
    // rows tell the two apart. panelWithoutChargerTypes replaces this configuration with an empty
    // one.
    config.availableChargerTypes = {PortType::CCS1_DC, PortType::CHADEMO};
    core->config(config);
    seenMessages.clear();
}

void tst_DromilMenus::cleanup()
{
    // The editor is kept in a static function and survives the window. mitmWithCableCancelled
    // installs one that refers to a local of that test, so it must be dropped before another test
    // can call it.
    u_ManualMenu::setSetupEditor(nullptr);
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_DromilMenus::emptyItemDoesNothing()
{
    window->gotoPage(QStringLiteral("u_PreferencesMenu"), true);
    QCOMPARE(window->getPageTitle(), QStringLiteral("PREFERENCES MENU"));
    // Index 2 belongs to F3 and to btnMenu3. The menu has no third item, so the soft key has
    // neither text nor function and the button on the page is disabled as well.
    QCOMPARE(window->getButtonText(2), QString());
    QVERIFY(!window->isButtonEnabled(2));
    QVERIFY(!window->getPageWidget(QStringLiteral("u_PreferencesMenu"))
                 ->findChild<QPushButton*>(QStringLiteral("btnMenu3"))
                 ->isEnabled());
    QTest::keyClick(window, Qt::Key_F3);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_PreferencesMenu"));
    // F4 opens its page, which shows that keys do reach this menu and that F3 was ignored because
    // its item is empty.
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_TestingOptions"));
}

void tst_DromilMenus::hiddenSeries_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QVector<int>>("gapsMs");
    QTest::addColumn<QString>("opened");
    const QString stay = QStringLiteral("u_SystemMenu");
    // Each number is the time that passes before one press. Gaps of exactly 1000 ms still belong
    // to the series, so this row is on the limit and opens the page at its fifth press.
    QTest::newRow("F3 five quick") << int(Qt::Key_F3) << QVector<int>{0, 1000, 1000, 1000, 1000}
                                   << QStringLiteral("u_DiagMenu");
    QTest::newRow("F4 five quick") << int(Qt::Key_F4) << QVector<int>{0, 10, 10, 10, 10}
                                   << QStringLiteral("u_UtilityMenu");
    QTest::newRow("F3 four") << int(Qt::Key_F3) << QVector<int>{0, 10, 10, 10} << stay;
    // 1001 ms is one too many and starts the count anew. Eight presses are made, but the one after
    // the pause is the first of a new series that ends at four, so the menu stays.
    QTest::newRow("F3 pause in the series") << int(Qt::Key_F3) << QVector<int>{0, 10, 10, 10, 1001, 10, 10, 10}
                                            << stay;
    // One press more than the row above: the new series reaches five, which shows that the pause
    // discards only the earlier presses and does not lock the key.
    QTest::newRow("F3 after the pause, five") << int(Qt::Key_F3)
                                              << QVector<int>{0, 10, 10, 10, 1001, 10, 10, 10, 10}
                                              << QStringLiteral("u_DiagMenu");
}

void tst_DromilMenus::hiddenSeries()
{
    QFETCH(int, key);
    QFETCH(QVector<int>, gapsMs);
    QFETCH(QString, opened);
    // Five presses with at most 1000 ms between them. The setting is static and another test
    // changes it, so it is made here again instead of relying on the order of the tests.
    u_SystemMenu::setServiceAccess(5, 1000);
    window->gotoPage(QStringLiteral("u_SystemMenu"), true);
    // The two keys look like empty items, yet the menu counts presses on them. The key click must
    // therefore reach the page although the soft key is disabled.
    QVERIFY(!window->isButtonEnabled(2));
    QVERIFY(!window->isButtonEnabled(3));
    for (int gap : gapsMs) {
        // The time passes before the press, so the first gap of 0 makes the series start at the
        // current time of the shared clock.
        clock->advance(gap);
        QTest::keyClick(window, Qt::Key(key));
    }
    QCOMPARE(window->getCurrentPage(), opened);
}

void tst_DromilMenus::pageUpFromServiceMenus()
{
    // With a count of 1 a single press opens the service menu, which spares this test the series
    // that hiddenSeries covers.
    u_SystemMenu::setServiceAccess(1, 1000);
    window->gotoPage(QStringLiteral("u_SystemMenu"), true);
    QTest::keyClick(window, Qt::Key_F3);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DiagMenu"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("DIAGNOSTICS MENU"));
    // Blank the system menu's keys: a refreshing show writes them again.
    window->getPageWidget(QStringLiteral("u_SystemMenu"))->setUpdateFlag(false);
    // The way back goes one level at a time, from diagnostics to system to main. The key texts are
    // compared besides the page name, because a page could return while the soft keys still belong
    // to the one just left.
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SystemMenu"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("TEMPS"));
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MainMenu"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("MANUAL"));
    // The setting outlives the window, so it goes back to five presses for the tests that follow.
    u_SystemMenu::setServiceAccess(5, 1000);
}

// A page made on its first opening leaves the header to the menu before
// it, which keeps its own title for its return.
void tst_DromilMenus::returnKeepsMenuTitle_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("page");
    // F1, F2, F4 and F5 are the items that lead to a page; F3 is the empty one that
    // emptyItemDoesNothing deals with.
    QTest::newRow("general") << int(Qt::Key_F1) << "GENERAL OPTIONS";
    QTest::newRow("users") << int(Qt::Key_F2) << "USER INFO";
    QTest::newRow("testing") << int(Qt::Key_F4) << "TESTING OPTIONS";
    QTest::newRow("calibration") << int(Qt::Key_F5) << "CALIBRATION OPTIONS";
}

void tst_DromilMenus::returnKeepsMenuTitle()
{
    QFETCH(int, key);
    QFETCH(QString, page);
    window->gotoPage(QStringLiteral("u_PreferencesMenu"), true);
    QTest::keyClick(window, Qt::Key(key));
    QCOMPARE(window->getPageTitle(), page);
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_PreferencesMenu"));
    // The title is checked after the return as well. Had the opened page's title been stored as
    // the menu's own, the window would now show, for example, USER INFO above the preferences
    // keys.
    QCOMPARE(window->getPageTitle(), QStringLiteral("PREFERENCES MENU"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("GENERAL"));
}

void tst_DromilMenus::mitmWithoutCable()
{
    DromilStatus s = statusWith(QStringLiteral("CH-100"), QStringLiteral("LEFT"));
    core->status(s);
    window->gotoPage(QStringLiteral("u_ManualMenu"), true);
    // Set up before F2, since the key opens the popup. The handler is written out here because
    // answerPopups does not type into a field.
    whenModal([this](QWidget* popup) {
        seenMessages << messageOf(popup);
        auto* field = popup->findChild<QLineEdit*>();
        // Selects what the field already holds so that the typed 2.5 replaces it; without this the
        // digits would be added to the existing text and another tolerance would be sent.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("2.5"));
        QTest::keyClick(popup, Qt::Key_Return);
        return true;
    });
    QTest::keyClick(window, Qt::Key_F2);
    QTRY_COMPARE(core->sequences.size(), 1);
    const Sequence& sequence = core->sequences.first();
    QCOMPARE(sequence.sequenceName, QStringLiteral("MANUAL SEQ - MAN IN THE MIDDLE"));
    QCOMPARE(sequence.service, QStringLiteral("DC"));
    QCOMPARE(sequence.deviceType, Sequence::FEXO1);
    // The one value typed must arrive twice, in the sequence and in its only setup, so that both
    // work with the same tolerance.
    QCOMPARE(sequence.tolerance, 2.5);
    QCOMPARE(sequence.setups.size(), 1);
    const TestSetup& setup = sequence.setups.first();
    QCOMPARE(setup.testType, TestSetup::EvseManInTheMiddle);
    // Without the cable no targets are set. With it, the menu proposes 1800 seconds and an energy
    // of 5000, as the next test shows.
    QCOMPARE(setup.evseSimTargetSeconds, 0.0);
    QCOMPARE(setup.evseSimTargetEnergy, 0.0);
    QCOMPARE(setup.evseTolerance, 2.5);
}

void tst_DromilMenus::mitmWithCableCancelled()
{
    DromilFixedConfig fixed;
    // This version is the only device information the test supplies, and it takes the menu down
    // the path with a setup editor instead of the tolerance prompt alone.
    fixed.mitmDevInfo.mainAppVersion = Version(1, 0, 3, 'r');
    core->config(DromilConfig(), fixed);
    TestSetup edited;
    // Stands in for the editor dialog: it copies the setup as the menu proposes it and returns
    // false, which means cancelled. The reference to the local stays valid because cleanup removes
    // the editor.
    u_ManualMenu::setSetupEditor([&edited](TestSetup& setup, QWidget*) {
        edited = setup;
        return false;
    });
    window->gotoPage(QStringLiteral("u_ManualMenu"), true);
    answerPopups({QString()});
    QTest::keyClick(window, Qt::Key_F2);
    ScriptedDromilCore::settle();
    // The proposal must be complete before the editor opens: 1800 seconds, which is half an hour,
    // and 5000 as the energy target.
    QCOMPARE(edited.evseSimTargetSeconds, 1800.0);
    QCOMPARE(edited.evseSimTargetEnergy, 5000.0);
    // Cancelling must not send a sequence. The settle above gives a wrongly queued one the time to
    // arrive, so that the empty list means something.
    QVERIFY(core->sequences.isEmpty());
}

void tst_DromilMenus::panelShowsStatusCharger()
{
    core->status(statusWith(QStringLiteral("CH-100"), QStringLiteral("RIGHT")));
    // Leaving the main menu and coming back makes the panel fill its boxes again, now from the
    // status just sent.
    window->gotoPage(QStringLiteral("u_SystemMenu"), true);
    window->gotoPage(QStringLiteral("u_MainMenu"), true);
    const Ui_u_Menu* form = panel();
    QCOMPARE(form->cmbCharger->currentText(), QStringLiteral("CH-100"));
    // Three stored chargers and the "---" entry for the temporary one.
    QCOMPARE(form->cmbCharger->count(), 4);
    QCOMPARE(form->cmbPort->currentText(), QStringLiteral("RIGHT"));
    QCOMPARE(form->cmbPortType->currentText(), QStringLiteral("CHAdeMO"));
    // For a stored charger the type comes from the port, here RIGHT with CHAdeMO, so it cannot be
    // changed by hand. Locating by GPS is likewise offered only for the temporary charger.
    QVERIFY(!form->cmbPortType->isEnabled());
    QVERIFY(!form->btnGpsLocate->isEnabled());
    QCOMPARE(core->count(QStringLiteral("setEvseCharger")), 0);
}

void tst_DromilMenus::panelWithoutChargerTypes()
{
    // Replaces the configuration from init with one that names no charger types. The box then has
    // the single entry "Unknown" and is disabled, as there is nothing to choose from.
    core->config(DromilConfig());
    window->gotoPage(QStringLiteral("u_SystemMenu"), true);
    window->gotoPage(QStringLiteral("u_MainMenu"), true);
    QCOMPARE(panel()->cmbPortType->count(), 1);
    QCOMPARE(panel()->cmbPortType->currentText(), QStringLiteral("Unknown"));
    QVERIFY(!panel()->cmbPortType->isEnabled());
}

void tst_DromilMenus::temporaryChargerPick()
{
    core->status(statusWith(QStringLiteral("CH-100"), QStringLiteral("LEFT")));
    // The slot is called directly, because Qt emits activated only when a user picks an entry and
    // not when a program changes the box.
    mainMenu()->on_cmbCharger_activated(QStringLiteral("---"));
    QTRY_COMPARE(core->chargers.size(), 1);
    const EvseCharger& sent = core->chargers.first();
    // Two blanks stand between the name and the port, because the serial between them is empty for
    // a temporary charger.
    QCOMPARE(core->requests.last(), QStringLiteral("setEvseCharger  TMP-PORT"));
    QCOMPARE(sent.ports.size(), 1);
    QCOMPARE(sent.ports.first().portName, QStringLiteral("TMP-PORT"));
    QCOMPARE(sent.ports.first().portType, PortType::CCS1_DC);
    // The panel is now the reverse of a stored charger: GPS LOCATE is available, and the port box
    // is locked since TMP-PORT is the only port.
    QVERIFY(panel()->btnGpsLocate->isEnabled());
    QVERIFY(!panel()->cmbPort->isEnabled());
}

void tst_DromilMenus::unsavedResults_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("messages");
    const QString question = QStringLiteral("Changing the charger will throw away all unsaved test results. "
                                            "Do you wish to save test results first?");
    // NO goes straight to the change of charger and gives up the results. YES needs a second
    // popup, which confirms the saving, and therefore a second answer.
    QTest::newRow("NO sends at once") << "btnNo" << QStringList{"setEvseCharger CH-200 P1"} << QStringList{question};
    QTest::newRow("YES saves first") << "btnYes"
                                     << QStringList{"saveTestResults", "setEvseCharger CH-200 P1"}
                                     << QStringList{question, "Successfully saved test results!"};
}

void tst_DromilMenus::unsavedResults()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, messages);
    DromilStatus s = statusWith(QStringLiteral("CH-100"), QStringLiteral("LEFT"));
    // This flag brings up the question; the charger change in the other tests runs without it.
    s.resultsSaved = false;
    core->status(s);
    // One entry per expected popup. With too few the second popup would stay open, with too many
    // the handler would go on waiting after the test.
    answerPopups(messages.size() == 2 ? QStringList{answer, QString()} : QStringList{answer});
    mainMenu()->on_cmbCharger_activated(QStringLiteral("CH-200"));
    // The full list is compared, so saving must come before the new charger is set. In the other
    // order the results would already be discarded when they are to be saved.
    QTRY_COMPARE(core->requests, requests);
    QTRY_COMPARE(seenMessages, messages);
}

void tst_DromilMenus::broadcastDuringPickLeavesPanel()
{
    core->status(statusWith(QStringLiteral("CH-100"), QStringLiteral("LEFT")));
    window->gotoPage(QStringLiteral("u_SystemMenu"), true);
    window->gotoPage(QStringLiteral("u_MainMenu"), true);
    // Keeps the core from confirming the pick, so the panel stays in the state between request and
    // reply for the next checks.
    core->holdAnswers = true;
    // The slot call below reports a pick but does not move the box, so the box is set first, as it
    // would be after a real pick.
    panel()->cmbCharger->setCurrentText(QStringLiteral("CH-200"));
    mainMenu()->on_cmbCharger_activated(QStringLiteral("CH-200"));
    QVERIFY(mainMenu()->isChargerUiLocked());
    // This status was made before the core took the pick and still names CH-100. The locked panel
    // has to ignore it, or the box would jump back while the request is under way.
    core->status(statusWith(QStringLiteral("CH-100"), QStringLiteral("LEFT")));
    QCOMPARE(panel()->cmbCharger->currentText(), QStringLiteral("CH-200"));
    core->release();
    QVERIFY(!mainMenu()->isChargerUiLocked());
    // Once the reply is in and the lock is off, the status decides again. It names CH-100, so the
    // box follows it and drops the pick of CH-200.
    core->status(statusWith(QStringLiteral("CH-100"), QStringLiteral("LEFT")));
    QCOMPARE(panel()->cmbCharger->currentText(), QStringLiteral("CH-100"));
}

// GPS LOCATE from a temporary charger: one charger near is chosen, none near
// leaves only "---" listed and sends nothing. Once the technician has left
// the menu and come back (Page Up) or the window has asked for a refresh,
// the panel lists every stored charger again with the core's choice, also
// where broadcasts of a temporary charger of the unit's first port type
// count the narrowed list as up to date.
void tst_DromilMenus::gpsLocate_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<bool>("byPageUp");
    QTest::addColumn<QString>("charger");
    QTest::addColumn<QString>("portType");
    const QStringList all = everyCharger();
    const QString none = QStringLiteral("No near charger is located!");
    // A latitude of exactly 0 counts as no position even though the longitude is plausible. The
    // search does not start, so the list keeps all chargers.
    QTest::newRow("no fix") << 0.0 << -73.6 << "CCS1_DC" << "Failed to get valid GPS coordinates!" << all
                            << QStringList() << true << "---" << "CCS1_DC";
    // The position is 0.01 degree of latitude from the DEPOT site, roughly 1.1 km. CH-100 is taken
    // with LEFT, the first of its two ports; CH-200 is far off and CH-300 has no site.
    QTest::newRow("one near") << 45.51 << -73.6 << "CCS1_DC" << "There is only once charger near your location!"
                              << QStringList{"---", "CH-100"} << QStringList{"setEvseCharger CH-100 LEFT"} << true
                              << "CH-100" << "CCS1_DC";
    QTest::newRow("none near, first type, Page Up")
        << 10.0 << 10.0 << "CCS1_DC" << none << QStringList{"---"} << QStringList() << true << "---" << "CCS1_DC";
    // Same position and type as the row above; only the way back to the full list differs, a
    // request for a refresh instead of leaving the page.
    QTest::newRow("none near, first type, refresh request")
        << 10.0 << 10.0 << "CCS1_DC" << none << QStringList{"---"} << QStringList() << false << "---" << "CCS1_DC";
    QTest::newRow("none near, second type, Page Up")
        << 10.0 << 10.0 << "CHAdeMO" << none << QStringList{"---"} << QStringList() << true << "---" << "CHAdeMO";
}

void tst_DromilMenus::gpsLocate()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, held);
    QFETCH(QString, message);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, requests);
    QFETCH(bool, byPageUp);
    QFETCH(QString, charger);
    QFETCH(QString, portType);
    DromilStatus s;
    // The held type goes into the temporary charger and must still be in the type box at the end
    // unless a stored charger has been found.
    s.chargerInfo = u_Menu::temporaryCharger(held);
    s.portInfo = s.chargerInfo.getPort(QStringLiteral("TMP-PORT"));
    s.latitude = latitude;
    s.longitude = longitude;
    core->status(s);
    window->gotoPage(QStringLiteral("u_SystemMenu"), true);
    window->gotoPage(QStringLiteral("u_MainMenu"), true);
    // One popup is expected in each row, and it must have its handler before the click that opens
    // it.
    answerPopups({QString()});
    panel()->btnGpsLocate->click();
    QTRY_COMPARE(seenMessages, QStringList{message});
    // The message may come before the request. Settling first lets an unwanted request show up in
    // the rows that expect none.
    ScriptedDromilCore::settle();
    QCOMPARE(core->requests, requests);
    auto chargers = [this] {
        QStringList items;
        for (int i = 0; i < panel()->cmbCharger->count(); ++i)
            items << panel()->cmbCharger->itemText(i);
        return items;
    };
    QCOMPARE(chargers(), listed);

    // The core broadcasts its choice, then the panel is asked again.
    if (!core->chargers.isEmpty()) {
        // Plays the core's part: after a request the next broadcast carries the charger that was
        // sent, with its first port, as LEFT for CH-100. Without a request the status stays on the
        // temporary charger.
        s.chargerInfo = core->chargers.last();
        s.portInfo = s.chargerInfo.ports.first();
    }
    core->status(s);
    if (byPageUp) {
        // F5 is the SYSTEM key of the main menu; Page Up then brings the main menu back on screen.
        QTest::keyClick(window, Qt::Key_F5);
        QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SystemMenu"));
        QTest::keyClick(window, Qt::Key_PageUp);
        QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MainMenu"));
    } else {
        // The request comes first and the second call then carries it out at once, so the refresh
        // happens while the main menu stays open.
        window->refreshUIRequested();
        window->refreshNowIfDue();
    }
    // One more broadcast after the return, because a status must not narrow the list again or
    // change the choice just restored.
    core->status(s);
    QCOMPARE(chargers(), everyCharger());
    QCOMPARE(panel()->cmbCharger->currentText(), charger);
    QCOMPARE(panel()->cmbPortType->currentText(), portType);
    // Compared a second time: filling the boxes anew is not a pick, so no further request may have
    // gone to the core.
    QCOMPARE(core->requests, requests);
}

// The charger, port and port type boxes show their whole text at the screen's
// width: a serial as long as the seeded charger's, the kit's port names,
// every port type the unit can have, and the charger a result saved on a
// temporary one is stored as ("TMPCHARGER-" and a record key, the largest
// one here) with its "TMP-PORT".
void tst_DromilMenus::panelTextsShowWhole_data()
{
    QTest::addColumn<QString>("charger");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("portType");
    QTest::newRow("seeded charger") << "SIM-EVSE-0001" << "Port 1" << "CCS1_AC";
    QTest::newRow("Tesla AC") << "EVSE-SIM-1" << "LEFT2" << "Tesla_AC";
    QTest::newRow("CHAdeMO") << "CH-100" << "RIGHT" << "CHAdeMO";
    QTest::newRow("Tesla DC") << "CH-200" << "Bay 2" << "Tesla_DC";
    // The longest serial here: 11 characters of prefix and the 19 digits of the largest qint64
    // make 30 characters, which sets the width that the charger box needs.
    QTest::newRow("saved temporary charger")
        << QStringLiteral("TMPCHARGER-%1").arg(std::numeric_limits<qint64>::max()) << "TMP-PORT" << "Unknown";
    QTest::newRow("CCS1 DC") << "EVSE-2025-000123" << "CCS1 LEFT" << "CCS1_DC";
}

void tst_DromilMenus::panelTextsShowWhole()
{
    QFETCH(QString, charger);
    QFETCH(QString, port);
    QFETCH(QString, portType);
    window->gotoPage(QStringLiteral("u_MainMenu"), true);
    // The screen's own size. In a wider window the boxes could grow and a text that is cut on the
    // unit would pass.
    window->resize(1024, 600);
    const Ui_u_Menu* form = panel();
    const QList<QPair<QComboBox*, QString>> boxes = {
        {form->cmbCharger, charger}, {form->cmbPort, port}, {form->cmbPortType, portType}};
    for (const auto& box : boxes) {
        // The text is added as an entry first, because a box that is not editable can only select
        // what it lists; setCurrentText with an unknown text would change nothing.
        box.first->addItem(box.second);
        box.first->setCurrentText(box.second);
    }
    // Lets the layout settle with the new size and texts before anything is measured. The boxes
    // are filled in one loop and measured in another, since the text of one may change the room
    // left to the others.
    QApplication::processEvents();
    for (const auto& box : boxes) {
        // Makes sure that the box really shows the long text. Without this a box left on a shorter
        // entry would pass the check for cut text; there an empty result means that nothing is
        // cut.
        QCOMPARE(box.first->currentText(), box.second);
        QCOMPARE(FieldFit::comboCut(box.first), QString());
    }
}

ORVANE_TEST_MAIN(tst_DromilMenus)
#include "tst_DromilMenus.moc"
