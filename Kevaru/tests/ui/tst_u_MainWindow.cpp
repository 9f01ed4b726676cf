/*
 * Drives the whole main window through a scripted core: a test hands in a KevaruStatus or
 * preferences, the window reacts as it would to the real core, and the requests it sends back are
 * recorded as strings. The tests then check the header, page routing, popups and soft keys, and
 * which requests went out. The window and core are built anew for each test and each data row,
 * while one temporary database serves them all. Because requests and popup deletion pass through
 * the event loop, tests call settle() or use the QTRY macros before judging them.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"

#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_MultiOptionMessageBox.h"
#include "Linux/ui/popups/u_PromptBox.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/Ui_u_MainWindow.h"
#include "ui/ct/Ui_u_RatioVerificationPopup.h"
#include "ui/KevaruPageFactory.h"
#include "ui/u_Page.h"
#include "Linux/ui/popups/u_PulseAlignCheck.h"
#include "ui/ct/u_RatioVerificationPopup.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using S = KevaruStatus;

class tst_u_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, whereas init() and cleanup() run around each test function
    // and, for a test with data, around each row.
    void initTestCase();
    void init();
    void cleanup();

    void batteryGauge_data();
    void batteryGauge();
    void blinkStopsWithoutReading();
    void headerIconsAndVersion();
    void loginToastOnceAndEscaped();
    void softKeysBeyondF5();
    void factoryKnowsEveryPage();
    void pagesSeePreviousStatusDuringBroadcast();

    void onePopupPerPrompt();
    void popupKinds_data();
    void popupKinds();
    void yesNoButtonsAndAnswer();
    void waitBetweenTestsWithdrawsQuestion();
    void answeredPopupStaysClosedUntilCoreTookIt();
    void popupClosedUnansweredOpensAgain();
    void coreMessagesShownAsText();
    void ratioPopupsPropose_data();
    void ratioPopupsPropose();
    void unknownWaitStateLogs();
    void sequenceRouting();
    void sequenceReturnPage_data();
    void sequenceReturnPage();
    void pulseAlignPopup();
    void calibrationPopupReturns();
    void keysBehindPopup_data();
    void keysBehindPopup();

private:
    // A status that asks the user something. The other fields keep their defaults, so the
    // operating mode and battery are those of a fresh KevaruStatus.
    static KevaruStatus prompt(S::ZV_USER_WAIT_STATE state, const QString& msg)
    {
        KevaruStatus s;
        s.userInputState = state;
        s.userInputStateMsg = msg;
        return s;
    }
    // A status of a running sequence whose active test has the given type, which is what the
    // window uses to choose the result page.
    static KevaruStatus running(TestSetup::TestType type)
    {
        KevaruStatus s;
        s.operatingMode = S::ZV_MODE_SEQUENCE;
        s.activeTestResult = GenTestResult(type);
        return s;
    }
    // The instrument's screen as its user sees it, popup and all, kept in
    // build/artefacts/kevaru/ beside the program's own screenshots.
    static void screenshot(QWidget* popup, const QString& name)
    {
        (void)QTest::qWaitFor([popup] {
            // The popup must be visible and hold the keyboard focus, so that the focus marking is
            // in the picture. If this times out the result is ignored: the picture is then taken
            // anyway and the test goes on.
            const QWidget* focus = QApplication::focusWidget();
            return popup->isVisible() && focus && popup->isAncestorOf(focus);
        });
        // Brings each visible window up to date at once instead of waiting for its paint events.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                widget->repaint();
        }
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/kevaru");
        QDir().mkpath(folder);
        QImage screen(u_MainWindow::screenWidth, u_MainWindow::screenHeight, QImage::Format_RGB32);
        QPainter painter(&screen);
        // The order matters: the main window is drawn first and the popup over it. Both are placed
        // by their global position, so the picture matches the screen when the window stands at
        // its origin.
        for (QWidget* widget : {static_cast<QWidget*>(u_MainWindow::getInstance()), popup})
            painter.drawImage(widget->mapToGlobal(QPoint()), widget->grab().toImage());
        // The painter has to let go of the image before it is saved.
        painter.end();
        screen.save(folder + QStringLiteral("/ui-") + name + QStringLiteral(".png"), "PNG");
    }
    // Counts visible popups only, as one that was closed can remain a child of the window until
    // the event loop deletes it.
    int popups() const
    {
        int n = 0;
        for (Iu_Popup* p : window->findChildren<Iu_Popup*>())
            n += p->isVisible();
        return n;
    }

    // Holds the test database. The folder is removed when the test object goes.
    QTemporaryDir root;
    // Both are made in init() and deleted in cleanup(), so a test must not keep either beyond its
    // own run.
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
};

// A database with one sequence, which the sequence selector lists (with none
// it would leave at once).
void tst_u_MainWindow::initTestCase()
{
    // The root has to be redirected before a path is resolved or the database used, otherwise the
    // test would work on the real installation's folder.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    Sequence sequence;
    sequence.recordKey = DatabaseHandle::generateUniqueKey();
    sequence.sequenceName = QStringLiteral("ONE");
    sequence.tolerance = 0.5;
    TestSetup test;
    test.recordKey = DatabaseHandle::generateUniqueKey();
    // Ties the test setup to its sequence. Both keys have to be generated before this.
    test.sequenceKey = sequence.recordKey;
    test.testType = TestSetup::MeterAccuracy;
    test.wfgSetupName = QStringLiteral("FL");
    test.mtTag = test.getDefaultTag();
    sequence.setups = {test};
    // A default ErrorCodeString means that the save went through. A failure here stops the run,
    // since Qt Test skips the tests when initTestCase() fails.
    QCOMPARE(u_Page::myDB().saveSequence(sequence), ErrorCodeString());
}

void tst_u_MainWindow::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
}

void tst_u_MainWindow::cleanup()
{
    // The core was built on the window, so it goes first. The events still queued are then handled
    // here rather than in the next test.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_MainWindow::batteryGauge_data()
{
    QTest::addColumn<double>("charge");
    QTest::addColumn<bool>("charging");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("blinks");
    // Green starts at exactly 70 and yellow at exactly 30; each row of 0.1 less falls into the
    // next colour. Red blinks only while the battery is not charging.
    QTest::newRow("70 green") << 70.0 << false << "greenBattery" << false;
    QTest::newRow("69.9 yellow") << 69.9 << false << "yellowBattery" << false;
    QTest::newRow("30 yellow") << 30.0 << false << "yellowBattery" << false;
    QTest::newRow("29.9 red, blinking") << 29.9 << false << "redBattery" << true;
    QTest::newRow("29.9 charging, steady") << 29.9 << true << "redBattery" << false;
}

void tst_u_MainWindow::batteryGauge()
{
    QFETCH(double, charge);
    QFETCH(bool, charging);
    QFETCH(QString, token);
    QFETCH(bool, blinks);
    KevaruStatus s;
    s.battery.percentCharge = charge;
    s.battery.charging = charging;
    core->status(s);
    const Ui_u_MainWindow* form = window->form();
    QVERIFY(form->pgbrBattery->isVisible());
    // The bar shows the charge truncated, not rounded: 69.9 reads 69.
    QCOMPARE(form->pgbrBattery->value(), int(charge));
    QCOMPARE(ThemeRole::role(form->pgbrBattery), token);
    // The gauge is drawn in the token's colour (a rule of higher rank once
    // painted every charge red).
    static const QMap<QString, QColor> colours = {{"greenBattery", QColor("#3cb043")},
                                                  {"yellowBattery", QColor("#f5c400")},
                                                  {"redBattery", QColor(Qt::red)}};
    // One pixel near the left end, which must be within the filled part even at the lowest charge
    // tested, 29.9.
    QCOMPARE(form->pgbrBattery->grab().toImage().pixelColor(9, 4), colours.value(token));
    QCOMPARE(form->lblCharging->isVisible(), charging);
    // The timer may not exist yet when nothing has blinked, so the pointer is tested before it is
    // asked.
    QCOMPARE(u_MainWindow::getBlinkTimer() && u_MainWindow::getBlinkTimer()->isActive(), blinks);
    if (blinks) {
        QCOMPARE(u_MainWindow::getBlinkTimer()->interval(), 700);
        // Blinking hides the text. At 700 ms an interval, two seconds leave time for at least two
        // ticks.
        QTRY_VERIFY_WITH_TIMEOUT(!form->pgbrBattery->isTextVisible(), 2000);
    }
}

// Low and blinking, then no reading, then 50 %: the gauge comes back steady
// with its text.
void tst_u_MainWindow::blinkStopsWithoutReading()
{
    KevaruStatus s;
    s.battery.percentCharge = 10;
    core->status(s);
    QVERIFY(u_MainWindow::getBlinkTimer()->isActive());
    // A charge of -1 stands for no reading. The gauge then gives way to the charging label, even
    // though charging is false, and the blinking has to stop with it.
    s.battery.percentCharge = -1;
    s.battery.charging = false;
    core->status(s);
    const Ui_u_MainWindow* form = window->form();
    QVERIFY(form->lblCharging->isVisible());
    QVERIFY(!form->pgbrBattery->isVisible());
    QVERIFY(!u_MainWindow::getBlinkTimer()->isActive());
    s.battery.percentCharge = 50;
    core->status(s);
    QVERIFY(form->pgbrBattery->isVisible());
    // The text could have been hidden by a blink when the reading was lost, so its return is
    // checked apart from the gauge's own.
    QVERIFY(form->pgbrBattery->isTextVisible());
    QVERIFY(!u_MainWindow::getBlinkTimer()->isActive());
}

void tst_u_MainWindow::headerIconsAndVersion()
{
    const Ui_u_MainWindow* form = window->form();
    QCOMPARE(form->lblVersion->text(), QStringLiteral("v1.4.8r"));
    QCOMPARE(window->size(), QSize(1024, 600));
    QCOMPARE(form->stackedWidget->size(), QSize(1000, 500));
    KevaruStatus s;
    s.numOfJClients = 3;
    s.flashDriveAvailable = true;
    // The temperature icon is on at 101 and off at 99, so its limit lies between the two.
    s.temperatures.som = 101;
    core->status(s);
    QVERIFY(form->lblRemoteConn->isVisible());
    QCOMPARE(form->lblRemoteConn->text(), QStringLiteral("3"));
    QVERIFY(form->lblFlashDrive->isVisible());
    QVERIFY(form->lblTemp->isVisible());
    // The other icons have to stay hidden, which shows that each follows its own field.
    QVERIFY(!form->lblNetwork->isVisible() && !form->lblBlueTooth->isVisible() && !form->lblDbBusy->isVisible());
    s.numOfJClients = 0;
    s.flashDriveAvailable = false;
    s.temperatures.som = 99;
    core->status(s);
    QVERIFY(!form->lblRemoteConn->isVisible());
    QVERIFY(!form->lblFlashDrive->isVisible());
    QVERIFY(!form->lblTemp->isVisible());
}

void tst_u_MainWindow::loginToastOnceAndEscaped()
{
    // The flag is static and outlives the window, so an earlier test may have set it. Without this
    // reset the toast might not appear.
    u_MainWindow::setLoginToastShown(false);
    KevaruPreferences1_0_1 prefs;
    prefs.userName = QStringLiteral("<b>Ann</b> & Co");
    core->prefs(prefs);
    // Collects the toasts by their text, because the toast is found among all labels of the window
    // and not through an accessor.
    auto toasts = [this] {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("logged in as")))
                texts << label->text();
        return texts;
    };
    QCOMPARE(toasts().size(), 1);
    // The toast is rich text, so the name's markup has to arrive escaped or it would be rendered.
    // The stored preferences, compared below, keep the name as it was given.
    QVERIFY(toasts().first().contains(QStringLiteral("&lt;b&gt;Ann&lt;/b&gt; &amp; Co")));
    QVERIFY(toasts().first().contains(QStringLiteral("font-style:italic;")));
    QCOMPARE(window->getPrevUserPrefs().userName, prefs.userName);
    // A second user in the same run gets no toast. The loop accepts that the first toast may
    // already be gone by then.
    prefs.userName = QStringLiteral("Bob");
    core->prefs(prefs);
    ScriptedKevaruCore::settle();
    for (const QString& text : toasts())
        QVERIFY(!text.contains(QStringLiteral("Bob")));
}

void tst_u_MainWindow::softKeysBeyondF5()
{
    // Indexes 0 to 4 are F1 to F5, so 4 is the last valid one.
    window->setButton(4, QStringLiteral("PULSE ALIGN"), true);
    QStringList before;
    for (quint32 i = 0; i < 5; ++i)
        before << window->getButtonText(i);
    // Besides keeping the log quiet, ignoreMessage() makes the test fail if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Wrong button number index!")));
    window->setButton(5, QStringLiteral("X"), true);
    QStringList after;
    for (quint32 i = 0; i < 5; ++i)
        after << window->getButtonText(i);
    // A call with an index out of range must not spill over into a neighbouring key.
    QCOMPARE(after, before);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Wrong button number index!")));
    QVERIFY(!window->isButtonEnabled(7));
}

void tst_u_MainWindow::factoryKnowsEveryPage()
{
    const QStringList names = KevaruPageFactory::pageNames();
    // The count is fixed on purpose as a check: adding or removing a page in the factory means
    // changing it here.
    QCOMPARE(names.size(), 37);
    for (const QString& name : names) {
        Iu_Page* page = window->getPageWidget(name);
        QVERIFY2(page, qPrintable(name));
        // The object name has to equal the factory's name, as the window's navigation and these
        // tests identify pages by it.
        QCOMPARE(page->objectName(), name);
        // Asking again returns the same widget, so a page keeps its state between visits.
        QCOMPARE(window->getPageWidget(name), page);
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown Page:.*u_Bogus")));
    QVERIFY(!window->getPageWidget(QStringLiteral("u_Bogus")));
}

// A page that notes, at each status it receives, what the window gives as the previous one. The
// pair holds the client counts of the previous and the new status.
class WatchingPage : public u_Page
{
public:
    WatchingPage(u_MainWindow* window, const QString& name) : u_Page(window) { setObjectName(name); }
    void systemStatusUpdated(const KevaruStatus& status) override
    {
        seen << qMakePair(myWindow->getPrevSystemStatus().numOfJClients, status.numOfJClients);
    }
    QVector<QPair<qint32, qint32>> seen;
};

void tst_u_MainWindow::pagesSeePreviousStatusDuringBroadcast()
{
    auto* page = new WatchingPage(window, QStringLiteral("u_Watching"));
    // The stacked widget takes ownership, so the page is deleted with the window and not by the
    // test.
    window->form()->stackedWidget->addWidget(page);
    window->form()->stackedWidget->setCurrentWidget(page);
    // Drops what becoming the current page may have delivered, leaving only the two statuses
    // below.
    page->seen.clear();
    KevaruStatus s;
    s.numOfJClients = 1;
    core->status(s);
    s.numOfJClients = 2;
    core->status(s);
    // While the second status is handed round, the window still has to report the first, hence the
    // pair (1, 2). Only afterwards does it store the new one, which the next line checks. Storing
    // it earlier would give (2, 2), and pages could no longer detect a change.
    QCOMPARE(page->seen.last(), qMakePair(1, 2));
    QCOMPARE(window->getPrevSystemStatus().numOfJClients, 2);
}

void tst_u_MainWindow::onePopupPerPrompt()
{
    const KevaruStatus first = prompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("First"));
    // The core repeats its status for as long as it waits, so the same question arriving three
    // times must open a single popup.
    core->status(first);
    core->status(first);
    core->status(first);
    // The QPointer turns null when the popup is deleted, which is how the test sees that the first
    // one really goes.
    QPointer<Iu_Popup> opened = window->getCorePopup();
    QVERIFY(opened);
    QCOMPARE(popups(), 1);
    core->status(prompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Second")));
    ScriptedKevaruCore::settle();
    QTRY_VERIFY(!opened);
    QCOMPARE(popups(), 1);
    // The first popup was replaced and not answered, so no reply to it may reach the core.
    QCOMPARE(core->count(QStringLiteral("infoPopupClosed")), 0);
}

void tst_u_MainWindow::popupKinds_data()
{
    // Each row gives the wait state, the popup class expected, the key that closes it, the text
    // typed first and the request the core has to receive, with its argument after a space.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("request");
    QTest::newRow("info") << int(S::ZV_WAIT_INFO_MSG) << "u_MessageBox" << int(Qt::Key_Return) << ""
                          << "infoPopupClosed";
    QTest::newRow("error") << int(S::ZV_WAIT_ERROR_MSG) << "u_MessageBox" << int(Qt::Key_Return) << ""
                           << "errorPopupClosed";
    QTest::newRow("int") << int(S::ZV_WAIT_FOR_INT_REPLY) << "u_PromptBox" << int(Qt::Key_Return) << "42"
                         << "intInputPopupClosed 42";
    QTest::newRow("double") << int(S::ZV_WAIT_FOR_DOUBLE_REPLY) << "u_PromptBox" << int(Qt::Key_Return) << "1.8"
                            << "doubleInputPopupClosed 1.8";
    QTest::newRow("text") << int(S::ZV_WAIT_FOR_STRING_REPLY) << "u_PromptBox" << int(Qt::Key_Return) << "ok"
                          << "textInputPopupClosed ok";
    // Page Up picks the first button, which is reported as option 0.
    QTest::newRow("multi option") << int(S::ZV_WAIT_FOR_MULTI_OPTION_REPLY) << "u_MultiOptionMessageBox"
                                  << int(Qt::Key_PageUp) << "" << "multiOptionPopupClosed 0";
}

void tst_u_MainWindow::popupKinds()
{
    QFETCH(int, state);
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, request);
    KevaruStatus s = prompt(S::ZV_USER_WAIT_STATE(state), QStringLiteral("Question?"));
    // Set for every row, though only the multi option popup is expected to use the captions.
    s.multiOptionReplyButtons = JArray<QString, 3>(std::array<QString, 3>{
        QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE")});
    core->status(s);
    Iu_Popup* popup = window->getCorePopup();
    QVERIFY(popup);
    // The meta object gives the class actually created, even through the base pointer.
    QCOMPARE(QString::fromLatin1(popup->metaObject()->className()), kind);
    if (!typed.isEmpty()) {
        auto* edit = popup->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setText(typed);
    }
    screenshot(popup, QStringLiteral("popup-") + QString(QTest::currentDataTag()).replace(' ', '-'));
    QTest::keyClick(popup, Qt::Key(key));
    ScriptedKevaruCore::settle();
    // The whole list is compared, so a second request or one of another kind fails as well.
    QTRY_COMPARE(core->requests, QStringList{request});
}

void tst_u_MainWindow::yesNoButtonsAndAnswer()
{
    KevaruStatus s = prompt(S::ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Apply 2X?"));
    // The first caption belongs to the No button and the second to Yes. A mix-up would make the
    // user's answer mean its opposite.
    s.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{QStringLiteral("NO (1X)"), QStringLiteral("YES (2X)")});
    core->status(s);
    auto* box = qobject_cast<u_YesNoMessageBox*>(window->getCorePopup());
    QVERIFY(box);
    auto* yes = box->findChild<QPushButton*>(QStringLiteral("btnYes"));
    QVERIFY(yes);
    QCOMPARE(yes->text(), QStringLiteral("YES (2X)"));
    QCOMPARE(box->findChild<QPushButton*>(QStringLiteral("btnNo"))->text(), QStringLiteral("NO (1X)"));
    yes->click();
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->requests, QStringList{QStringLiteral("yesNoPopupClosed 1")});
}

void tst_u_MainWindow::waitBetweenTestsWithdrawsQuestion()
{
    // Neither of these wait states asks for anything, so a question still open when one arrives
    // has lost its purpose and is taken away.
    for (S::ZV_USER_WAIT_STATE wait : {S::ZV_WAIT_DELAY, S::ZV_WAIT_PAUSED}) {
        core->status(prompt(S::ZV_WAIT_FOR_STRING_REPLY, QStringLiteral("Notes?")));
        QPointer<Iu_Popup> question = window->getCorePopup();
        QVERIFY(question);
        core->status(prompt(wait, QStringLiteral("Waiting")));
        // The window forgets the popup at once, but the object itself is deleted a little later,
        // which the next line waits for.
        QVERIFY(!window->getCorePopup());
        QTRY_VERIFY(!question);
        // A plain status clears the wait, so that the second round starts without anything left
        // from the first.
        core->status(KevaruStatus());
    }
    ScriptedKevaruCore::settle();
    QVERIFY(core->requests.isEmpty());
}

// Statuses the core sent before it took the answer still carry the
// question: they open nothing. Once the core's reply is back, the same
// question asked again opens again.
void tst_u_MainWindow::answeredPopupStaysClosedUntilCoreTookIt()
{
    const KevaruStatus asked = prompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Open secondary!"));
    core->status(asked);
    QPointer<Iu_Popup> first = window->getCorePopup();
    // Return answers the popup, but the request is still queued here: the core has not seen it
    // before settle() runs.
    QTest::keyClick(first, Qt::Key_Return);
    // Stale statuses, queued before the answer reached the core.
    core->status(asked);
    core->status(asked);
    QCOMPARE(popups(), 0);
    ScriptedKevaruCore::settle(); // the core's reply to errorPopupClosed
    QTRY_COMPARE(core->requests, QStringList{QStringLiteral("errorPopupClosed")});
    core->status(asked);
    QVERIFY(window->getCorePopup());
    // It has to be a new popup, not the answered one shown again.
    QVERIFY(window->getCorePopup() != first);
    QCOMPARE(popups(), 1);
}

void tst_u_MainWindow::popupClosedUnansweredOpensAgain()
{
    const KevaruStatus asked = prompt(S::ZV_WAIT_FOR_INT_REPLY, QStringLiteral("Pulses?"));
    core->status(asked);
    // reject() closes the popup without sending an answer. The core is still waiting, so the very
    // next status has to bring the question back, unlike after an answer.
    window->getCorePopup()->reject();
    core->status(asked);
    QVERIFY(window->getCorePopup());
    QCOMPARE(popups(), 1);
    QVERIFY(core->requests.isEmpty());
}

void tst_u_MainWindow::coreMessagesShownAsText()
{
    core->status(prompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("<b>Site</b> & <i>meter</i>")));
    auto* label = window->getCorePopup()->findChild<QLabel*>(QStringLiteral("lblMsg"));
    QVERIFY(label);
    // The message box shows rich text, so the core's message is escaped before it is put in.
    QVERIFY(label->text().contains(QStringLiteral("&lt;b&gt;Site&lt;/b&gt; &amp; &lt;i&gt;meter&lt;/i&gt;")));
    core->status(prompt(S::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY, QStringLiteral("<b>CT</b>")));
    auto* ratioLabel = window->getCorePopup()->findChild<QLabel*>(QStringLiteral("lblMsg"));
    // This popup takes the other way: its label is set to plain text and holds the message
    // unchanged. Escaping here too would put the entities in front of the user.
    QCOMPARE(ratioLabel->textFormat(), Qt::PlainText);
    QCOMPARE(ratioLabel->text(), QStringLiteral("<b>CT</b>"));
}

void tst_u_MainWindow::ratioPopupsPropose_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("secondary");
    // The primary starts at 0 for the user to fill in, while the secondary is proposed by kind: 5
    // for a CT, 120 for a VT.
    QTest::newRow("CT") << int(S::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY) << 0 << 5;
    QTest::newRow("VT") << int(S::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY) << 0 << 120;
}

void tst_u_MainWindow::ratioPopupsPropose()
{
    QFETCH(int, state);
    QFETCH(int, primary);
    QFETCH(int, secondary);
    core->status(prompt(S::ZV_USER_WAIT_STATE(state), QStringLiteral("Enter CT #1 Nameplate Ratio")));
    auto* popup = qobject_cast<u_RatioVerificationPopup*>(window->getCorePopup());
    QVERIFY(popup);
    QCOMPARE(popup->form()->spnPrimary->value(), primary);
    QCOMPARE(popup->form()->spnSecondary->value(), secondary);
    screenshot(popup, QStringLiteral("popup-ratio-") + QTest::currentDataTag());
    // Only the primary is changed, so the request must carry the proposed secondary along: for the
    // CT row it reads "1 400 5 1".
    popup->form()->spnPrimary->setValue(400);
    QTest::keyClick(popup, Qt::Key_F5);
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->requests,
             QStringList{QStringLiteral("ratioVerificationPopupClosed 1 400 %1 1").arg(secondary)});
}

void tst_u_MainWindow::unknownWaitStateLogs()
{
    core->status(prompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Old")));
    QPointer<Iu_Popup> old = window->getCorePopup();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("This should never happen!")));
    // The cast makes a state for which the window has no popup. It logs this and still withdraws
    // the old question, which no longer applies.
    core->status(prompt(S::ZV_USER_WAIT_STATE(12), QStringLiteral("?")));
    QVERIFY(!window->getCorePopup());
    QTRY_VERIFY(!old);
}

void tst_u_MainWindow::sequenceRouting()
{
    core->status(running(TestSetup::CtRatio));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_RatioTestResult"));

    // A live view stays; any other page is undone at the next status.
    window->gotoPage(QStringLiteral("u_Metrology"), false);
    core->status(running(TestSetup::MeterAccuracy));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Metrology"));
    // This page is not a live view, so the next status of the running sequence moves on to the
    // result page for its test type.
    window->gotoPage(QStringLiteral("u_SiteDatabase"), false);
    core->status(running(TestSetup::MeterAccuracy));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterTestResult"));

    // A test type without a result page logs a warning and leaves the current page where it is.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Should not go here!")));
    core->status(running(TestSetup::MeterReadings));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterTestResult"));
}

void tst_u_MainWindow::sequenceReturnPage_data()
{
    QTest::addColumn<int>("previousMode");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("returnPage");
    // The starting page is returned to only if it is the selector or the manual menu and the core
    // was idle before. The last two rows each break one of these conditions and fall back to the
    // main menu.
    QTest::newRow("selector after idle") << int(S::ZV_MODE_IDLE) << "u_SequenceSelector" << "u_SequenceSelector";
    QTest::newRow("manual menu after idle") << int(S::ZV_MODE_IDLE) << "u_ManualMenu" << "u_ManualMenu";
    QTest::newRow("selector after pulse align") << int(S::ZV_MODE_PULSE_ALIGN) << "u_SequenceSelector"
                                                << "u_MainMenu";
    QTest::newRow("settings menu") << int(S::ZV_MODE_IDLE) << "u_SettingsMenu" << "u_MainMenu";
}

void tst_u_MainWindow::sequenceReturnPage()
{
    QFETCH(int, previousMode);
    QFETCH(QString, from);
    QFETCH(QString, returnPage);
    window->gotoPage(from, false);
    KevaruStatus before;
    before.operatingMode = S::ZV_OPERATING_MODE(previousMode);
    // This status has to come first, as the window compares the running sequence with the mode it
    // saw before.
    core->status(before);
    core->status(running(TestSetup::MeterAccuracy));
    QCOMPARE(window->getSeqReturnPage(), returnPage);
}

void tst_u_MainWindow::pulseAlignPopup()
{
    KevaruStatus s;
    s.operatingMode = S::ZV_MODE_PULSE_ALIGN;
    core->status(s);
    // The popup is opened by the mode alone, without a wait state.
    QPointer<u_PulseAlignCheck> popup = window->getPulseAlignPopup();
    QVERIFY(popup);
    // The count travels in the ordinary status, and the open popup is updated rather than
    // replaced.
    s.pulseAlignModePulses = 3;
    core->status(s);
    QCOMPARE(popup->pulses(), 3);
    QVERIFY(popup->isLit());
    screenshot(popup, QStringLiteral("popup-pulse-align"));

    // A question removes it and sends nothing; the mode brings a fresh one back.
    core->status(prompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Check probes")));
    QVERIFY(!window->getPulseAlignPopup());
    QTRY_VERIFY(!popup);
    ScriptedKevaruCore::settle();
    // Taking the popup away must not look like pressing DONE, which would end the mode in the
    // core.
    QCOMPARE(core->count(QStringLiteral("gotoIdleMode")), 0);
    core->status(s);
    popup = window->getPulseAlignPopup();
    QVERIFY(popup);
    // The fresh popup takes its count from the status that opened it and does not start again at
    // 0.
    QCOMPARE(popup->pulses(), 3);
    // DONE takes the core back to idle.
    QTest::keyClick(popup, Qt::Key_Return);
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->count(QStringLiteral("gotoIdleMode")), 1);
}

void tst_u_MainWindow::calibrationPopupReturns()
{
    KevaruStatus s;
    s.operatingMode = S::ZV_MODE_BURDEN_CALIBRATION;
    core->status(s);
    auto* box = qobject_cast<u_MessageBox*>(window->getCalibrationPopup());
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text(), QStringLiteral("Calibrating burden cicruit..."));
    screenshot(box, QStringLiteral("popup-calibration"));
    // The user can close the box, but the calibration goes on in the core, so the next status in
    // that mode shows it again.
    box->accept();
    QVERIFY(!box->isVisible());
    core->status(s);
    // The same object is reused, which is why the plain pointer stays valid here.
    QCOMPARE(window->getCalibrationPopup(), box);
    QVERIFY(box->isVisible());
    ScriptedKevaruCore::settle();
    QVERIFY(core->requests.isEmpty());
    // Only leaving the mode removes the popup for good.
    core->status(KevaruStatus());
    QVERIFY(!window->getCalibrationPopup());
}

void tst_u_MainWindow::keysBehindPopup_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("F5 on a live view reaches it") << "u_Metrology" << int(Qt::Key_F5) << "u_Metrology";
    QTest::newRow("F5 on a menu is dropped") << "u_MainMenu" << int(Qt::Key_F5) << "u_MainMenu";
    QTest::newRow("F8 always") << "u_MainMenu" << int(Qt::Key_F8) << "u_Phasors";
}

// Behind an open question the soft keys reach a live view, never a menu; the
// view keys always pass.
void tst_u_MainWindow::keysBehindPopup()
{
    QFETCH(QString, page);
    QFETCH(int, key);
    QFETCH(QString, after);
    // Starts from a page that none of the rows uses, so that the page under test is really
    // entered.
    window->gotoPage(QStringLiteral("u_SystemMenu"), false);
    window->gotoPage(page, false);
    core->status(prompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Behind")));
    // A live view's F5 freezes it.
    window->executePopupKeyPress(key, 0, QString());
    QCOMPARE(window->getCurrentPage(), after);
    // The page stays u_Metrology whether or not the key got through, so its name proves nothing.
    // The F5 caption, at index 4, does: it reads LIVE once the view is frozen.
    if (after == QLatin1String("u_Metrology"))
        QCOMPARE(window->getButtonText(4), QStringLiteral("LIVE"));
}

ORVANE_TEST_MAIN(tst_u_MainWindow)
#include "tst_u_MainWindow.moc"
