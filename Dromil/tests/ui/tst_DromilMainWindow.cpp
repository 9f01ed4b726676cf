/*
 * Drives the main window from outside through a scripted core: the tests push statuses,
 * preferences and prompts in, then read the header, soft keys, page stack and popups back. What
 * the window asks of the core comes back as plain strings in core->requests, so both the text and
 * the order of the calls can be compared. The database root is shared by the whole run, while
 * window and core are built anew for each test function and data row. Prompt tests build their
 * statuses with prompt() and hold the popup in a QPointer to notice its deletion. Popup effects
 * that may need the event loop are awaited with the QTRY macros, and warnings a test provokes are
 * announced beforehand.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/ModalAnswer.h"
#include "helpers/DromilScreenshot.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilPageFactory.h"
#include "ui/Ui_u_MainWindow.h"
#include "ui/menus/u_PlaceholderPage.h"
#include "ui/results/u_EvseTestResultPopup.h"
#include "ui/equipment/u_TestVehiclePopup.h"
#include "ui/results/u_TestResult.h"

#include <QDir>
#include <QGroupBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using S = DromilStatus;

// A stand-in page that keeps the keys it is handed.
class KeyWatchingPage : public u_PlaceholderPage
{
public:
    using u_PlaceholderPage::u_PlaceholderPage;
    // Keys in order of arrival. A key that the window keeps to itself never appears here, which is
    // how a test tells the two cases apart.
    QVector<qint32> keys;

protected:
    bool processKeyEvent(qint32 key) override
    {
        // The key is noted before the result is returned, so it counts as having reached the page
        // whatever the caller does with the answer.
        keys << key;
        return true;
    }
};

class tst_DromilMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frameOfMainMenu();
    void batteryGauge_data();
    void batteryGauge();
    void lowBatteryBlinksUntilCleared();
    void noBatteryShowsCharging();
    void remoteClientCount();
    void hotUnitIcon();
    void loginToastOnceAndEscaped();
    void softKeysBeyondF5();
    void factoryKnowsEveryPage();
    void everyPageOnScreen();
    void pageRequestsReachTheirReceivers();
    void pagesSeePreviousStatusDuringBroadcast();

    void samePromptKeepsPopup();
    void newStateSameMessageReplaces();
    void retryQuestionButtons();
    void answeredPopupStaysClosedUntilCoreTookIt();
    void popupClosedUnansweredOpensAgain();
    void coreMessagesShownAsText();
    void replyPopupsAnswerTheCore();
    void waitStateBeyondTenLogs();
    void sequenceModeKeepsTemporaryPage();
    void f5InPromptReachesPage_data();
    void f5InPromptReachesPage();

private:
    // Builds a status that asks the user something. The battery is connected at 80 percent, inside
    // the green band, so the header shows an ordinary gauge beside the popup; the other fields
    // keep their defaults until a test sets them.
    static DromilStatus prompt(S::EV_USER_INPUT_STATE state, const QString& msg)
    {
        DromilStatus s;
        s.battery.connected = true;
        s.battery.percentCharge = 80;
        s.userInputState = state;
        s.userInputStateMsg = msg;
        return s;
    }
    // Counts visible popups anywhere below the window. A popup that is closed but not yet deleted
    // is still a child, so counting children without the visibility check would give one too many.
    int popups() const
    {
        int n = 0;
        for (Iu_Popup* p : window->findChildren<Iu_Popup*>())
            n += p->isVisible();
        return n;
    }
    // The screen as its user sees it, popup and all, in build/artefacts/dromil/.
    static void screenshot(QWidget* popup, const QString& name) { DromilScreenshot::take(popup, name); }

    // Holds the files of the whole run and removes them when the test object goes. It has to
    // outlive the windows, whose paths are resolved below it.
    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    // Belongs to the test and works on the window above, so it is created after it and deleted
    // before it.
    ScriptedDromilCore* core = nullptr;
};

void tst_DromilMainWindow::initTestCase()
{
    // The root comes first, because the two resolve calls below depend on it; resolved earlier,
    // they would not lead into the temporary directory. The directory must also exist before the
    // seed database is copied there.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Dromil")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
}

void tst_DromilMainWindow::init()
{
    window = ScriptedDromilCore::startWindow();
    core = new ScriptedDromilCore(window);
}

void tst_DromilMainWindow::cleanup()
{
    // Reverse order of init: the core was given the window and goes before it. Events still
    // pending are then handled here, so that they do not run into the next test's window.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_DromilMainWindow::frameOfMainMenu()
{
    const Ui_u_MainWindow* form = window->form();
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MainMenu"));
    QCOMPARE(form->lblTitle->text(), QStringLiteral("MAIN MENU"));
    QCOMPARE(form->lblVersion->text(), QStringLiteral("v1.4.10r"));
    const QStringList keys = {"MANUAL", "SEQUENCE", "DATABASE", "PREFS", "SYSTEM"};
    // Soft key indexes start at 0, so index 0 is F1 with MANUAL and index 4 is F5 with SYSTEM.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(window->getButtonText(quint32(i)), keys.at(i));
        QVERIFY(window->isButtonEnabled(quint32(i)));
    }
    QCOMPARE(window->size(), QSize(1024, 600));
    // Nothing of the header is cut: the icons and the clock lie inside it.
    for (QWidget* w : {static_cast<QWidget*>(form->lblTime), static_cast<QWidget*>(form->lblVersion)})
        QVERIFY(form->grpTitle->rect().contains(QRect(w->mapTo(form->grpTitle, QPoint()), w->size())));
    screenshot(nullptr, QStringLiteral("u_MainMenu"));
}

void tst_DromilMainWindow::batteryGauge_data()
{
    QTest::addColumn<double>("charge");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QColor>("colour");
    // The rows sit on both sides of the two limits: 70.0 is still green and 69.9 already yellow,
    // 20.0 is still yellow and 19.9 already red. Both limits therefore belong to the better band.
    QTest::newRow("70 green") << 70.0 << "greenBattery" << QColor("#3cb043");
    QTest::newRow("69.9 yellow") << 69.9 << "yellowBattery" << QColor("#f5c400");
    QTest::newRow("20 yellow") << 20.0 << "yellowBattery" << QColor("#f5c400");
    QTest::newRow("19.9 red") << 19.9 << "redBattery" << QColor(Qt::red);
}

void tst_DromilMainWindow::batteryGauge()
{
    QFETCH(double, charge);
    QFETCH(QString, token);
    QFETCH(QColor, colour);
    DromilStatus s;
    s.battery.connected = true;
    s.battery.percentCharge = charge;
    core->status(s);
    const Ui_u_MainWindow* form = window->form();
    QVERIFY(form->pgbrBattery->isVisible());
    // The bar takes the whole percents and cuts the rest: 69.9 must show 69 and 19.9 must show 19.
    // Rounding up would show 70 beside a yellow bar.
    QCOMPARE(form->pgbrBattery->value(), int(charge));
    QCOMPARE(ThemeRole::role(form->pgbrBattery), token);
    // The role only names the colour. Reading a pixel of the rendered bar proves that the theme
    // really paints it; the point lies close to the top left corner and must have the band's
    // colour at 19 percent as well as at 70.
    QCOMPARE(form->pgbrBattery->grab().toImage().pixelColor(9, 4), colour);
    QVERIFY(!form->lblCharging->isVisible());
}

void tst_DromilMainWindow::lowBatteryBlinksUntilCleared()
{
    DromilStatus s;
    s.battery.connected = true;
    s.battery.percentCharge = 15;
    s.unitLowBat = true;
    core->status(s);
    // The timer is fetched through a static getter and may be null, so it is tested before it is
    // used. It is expected to run only while unitLowBat is set.
    QTimer* blink = u_MainWindow::getBlinkTimer();
    QVERIFY(blink && blink->isActive());
    QCOMPARE(blink->interval(), 700);
    const Ui_u_MainWindow* form = window->form();
    // Blinking means that the percentage text goes off and on. At 700 ms a tick, 2000 ms leave
    // room for two ticks, at 700 and 1400 ms, so a slow machine still sees the text go off.
    QTRY_VERIFY_WITH_TIMEOUT(!form->pgbrBattery->isTextVisible(), 2000);
    // The flag is cleared just after the text was seen switched off. Stopping the timer alone
    // would leave the gauge without its number, so the window also has to turn the text on again.
    s.unitLowBat = false;
    core->status(s);
    QVERIFY(!blink->isActive());
    QVERIFY(form->pgbrBattery->isTextVisible());
}

void tst_DromilMainWindow::noBatteryShowsCharging()
{
    DromilStatus s;
    // Gauge and charging label exclude each other: without a battery there is no percentage to
    // show, and the label takes the gauge's place. batteryGauge checks the opposite case.
    s.battery.connected = false;
    core->status(s);
    QVERIFY(window->form()->lblCharging->isVisible());
    QVERIFY(!window->form()->pgbrBattery->isVisible());
}

void tst_DromilMainWindow::remoteClientCount()
{
    DromilStatus s;
    // The first status leaves the client count at its default, for which the label must stay
    // hidden. With 3 clients it appears and carries the bare number as its text.
    core->status(s);
    QVERIFY(!window->form()->lblRemoteConn->isVisible());
    s.numOfJClients = 3;
    core->status(s);
    QVERIFY(window->form()->lblRemoteConn->isVisible());
    QCOMPARE(window->form()->lblRemoteConn->text(), QStringLiteral("3"));
}

void tst_DromilMainWindow::hotUnitIcon()
{
    DromilStatus s;
    s.unitTooHot = true;
    s.flashDriveAvailable = false;
    core->status(s);
    QVERIFY(window->form()->lblTemp->isVisible());
    QVERIFY(!window->form()->lblFlashDrive->isVisible());
    // A visible label may still be blank, so the picture is checked too. ReturnByValue picks the
    // overload that hands back a pixmap, which can be tested for null directly.
    QVERIFY(!window->form()->lblTemp->pixmap(Qt::ReturnByValue).isNull());
}

void tst_DromilMainWindow::loginToastOnceAndEscaped()
{
    DromilPreferences prefs;
    prefs.userName = QStringLiteral("<b>Ann</b> & Co");
    core->prefs(prefs);
    // Collects the texts of matching labels whether or not they are visible, so a toast that is
    // hidden but still a child of the window is counted too.
    auto toasts = [this] {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("logged in as")))
                texts << label->text();
        return texts;
    };
    QCOMPARE(toasts().size(), 1);
    // The user name holds angle brackets and an ampersand. They must arrive as entities, otherwise
    // the label would read part of the name as formatting and show Ann in bold without the
    // brackets.
    QVERIFY(toasts().first().contains(QStringLiteral("&lt;b&gt;Ann&lt;/b&gt; &amp; Co")));
    screenshot(nullptr, QStringLiteral("loginToast"));
    prefs.userName = QStringLiteral("Bob");
    core->prefs(prefs);
    ScriptedDromilCore::settle();
    // Looks for Bob's name instead of counting toasts, because Ann's may be gone or still there by
    // now. The settle before it gives a late second toast the time to appear.
    for (const QString& text : toasts())
        QVERIFY(!text.contains(QStringLiteral("Bob")));
    // Only the toast is held back for the second user; the preferences themselves must have been
    // taken over.
    QCOMPARE(window->getPrevUserPrefs().userName, QStringLiteral("Bob"));
}

void tst_DromilMainWindow::softKeysBeyondF5()
{
    QStringList before;
    for (quint32 i = 0; i < 5; ++i)
        before << window->getButtonText(i);
    // The expected warning is announced before the call that prints it. One announcement covers
    // one message, and an announced message that never comes fails the test, so it is repeated
    // before each of the three calls.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("setButton.*Wrong button number index!")));
    // Index 5 is the first one past F5. The call must warn and leave the five real keys as they
    // were, which the texts gathered before and after show; the two getters then answer false and
    // an empty text.
    window->setButton(5, QStringLiteral("X"), true);
    QStringList after;
    for (quint32 i = 0; i < 5; ++i)
        after << window->getButtonText(i);
    QCOMPARE(after, before);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Wrong button number index!")));
    QVERIFY(!window->isButtonEnabled(5));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Wrong button number index!")));
    QCOMPARE(window->getButtonText(5), QString());
}

void tst_DromilMainWindow::factoryKnowsEveryPage()
{
    const QStringList names = DromilPageFactory::pageNames();
    QCOMPARE(names.size(), 32);
    for (const QString& name : names) {
        Iu_Page* page = window->getPageWidget(name);
        QVERIFY2(page, qPrintable(name));
        QCOMPARE(page->objectName(), name);
        // A second lookup must return the same object. Pages are kept once made, and a new one per
        // lookup would lose the state of the page and break pointers that tests and pages hold.
        QCOMPARE(window->getPageWidget(name), page);
    }
    // An unknown name gives a warning and a null pointer, so callers of getPageWidget have to
    // check the result for names that the factory may not know.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown Page:.*u_Bogus")));
    QVERIFY(!window->getPageWidget(QStringLiteral("u_Bogus")));
}

// Each page in the window as the user sees it, kept for a look; its title
// is shown and no page is wider or taller than the stack.
void tst_DromilMainWindow::everyPageOnScreen()
{
    DromilStatus s;
    s.battery.connected = true;
    s.battery.percentCharge = 82;
    s.numOfJClients = 2;
    s.flashDriveAvailable = true;
    core->status(s);
    QStringList names = DromilPageFactory::mainPages();
    names << DromilPageFactory::pageNames();
    for (const QString& name : names) {
        if (name == QLatin1String("u_SequenceSelector")) {
            // No charger sequence is stored here: the selector says so and
            // goes back to the page before it.
            const QString previous = window->getCurrentPage();
            QString said;
            // The handler is set up before gotoPage, since said is compared straight after that
            // call and the popup must be answered within it. It writes to a local by reference, so
            // it must not run after this pass of the loop; returning true ends it after one popup.
            whenModal([&said](QWidget* popup) {
                if (auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg")))
                    said = label->text();
                QTest::keyClick(popup, Qt::Key_Return);
                return true;
            });
            window->gotoPage(name, true);
            QCOMPARE(said, QStringLiteral("No available sequence to show"));
            QCOMPARE(window->getCurrentPage(), previous);
            continue;
        }
        window->gotoPage(name, true);
        QCOMPARE(window->getCurrentPage(), name);
        QVERIFY2(!window->getPageTitle().isEmpty(), qPrintable(name));
        QWidget* page = window->currentPage();
        // The window is 1024 x 600, and header and soft keys take their share. A page whose
        // minimum exceeds 1000 x 500 would push the layout apart; the message then names the page
        // and the size it needs.
        QVERIFY2(page->minimumSizeHint().width() <= 1000 && page->minimumSizeHint().height() <= 500,
                 qPrintable(QStringLiteral("%1 needs %2 x %3").arg(name).arg(page->minimumSizeHint().width())
                                .arg(page->minimumSizeHint().height())));
        screenshot(nullptr, name);
    }
}

void tst_DromilMainWindow::pageRequestsReachTheirReceivers()
{
    u_Page* page = window->currentPage();
    // Fills the last argument of the requests below. The test looks only at what arrives at the
    // core, not at any reply.
    const eLambda none;
    page->request(&u_MainWindow::passFailEvsePortResultReq, 2, 1, 0.25, 1500, 0.375, none);
    page->request(&u_MainWindow::gfciSetGfciProxReq, GfciProxStruct(), none);
    page->request(&u_MainWindow::gfciSetGroundFaultReq, GfciGroundFaultParams(), none);
    page->request(&u_MainWindow::gfciSetDiagControlReq, 3, true, none);
    page->request(&u_MainWindow::mitmSetProductInfoReq, MitmProductInfo(), none);
    page->request(&u_MainWindow::mitmSetProxSwitchBtnReq, false, none);
    page->request(&u_MainWindow::setMcDeviceSerialPartNumberReq, 18, PartNumber(), SerialNumber(), none);
    page->request(&u_MainWindow::setConfigurationReq, DromilConfig(), none);
    page->request(&u_MainWindow::gotoDornel7CalModeReq, none);
    // The whole list is compared, so a request that is lost, doubled or out of order fails.
    // Arguments are part of the strings, with booleans as digits: 3 and true become "3 1", false
    // becomes "0".
    QCOMPARE(core->requests, (QStringList{"passFailEvseTestResult 2 1 0.25 1500 0.375", "gfciSetGfciProx",
                                          "gfciSetGroundFaultTest", "gfciSetDiagControl 3 1", "mitmSetProductInfo",
                                          "mitmSetProxSwitchBtn 0", "setMcDeviceSerialPartNumber 18",
                                          "setConfiguration", "gotoDornel7CalMode"}));
}

// A page that follows the status only: it reads the status before the one
// broadcast, and on a show it gets the window's last one once.
class StatusWatchingPage : public u_PlaceholderPage
{
public:
    using u_PlaceholderPage::u_PlaceholderPage;
    void systemStatusUpdated(const DromilStatus& status) override
    {
        // The previous status has to be read inside this call, while the broadcast is running;
        // afterwards the window already holds the new one.
        seen << qMakePair(getPrevSystemStatus().numOfJClients, status.numOfJClients);
    }
    // Pairs of client counts, the held status first and the delivered one second.
    QVector<QPair<qint32, qint32>> seen;
};

void tst_DromilMainWindow::pagesSeePreviousStatusDuringBroadcast()
{
    QCOMPARE(window->getPrevSystemStatus().numOfJClients, DromilStatus().numOfJClients);
    DromilStatus s;
    s.numOfJClients = 1;
    core->status(s);
    // The page goes into the stack under its own object name, which is how gotoPage finds it. The
    // stack takes ownership, so it is deleted with the window and the test does not free it.
    auto* page = new StatusWatchingPage(QStringLiteral("u_Watching"), window);
    window->form()->stackedWidget->addWidget(page);
    window->gotoPage(QStringLiteral("u_Watching"), true);
    // The status with 1 client was sent before the page existed. On its show the page gets that
    // same status, which the window already holds, so both halves are 1, and a single pair means
    // it came once.
    QCOMPARE(page->seen, (QVector<QPair<qint32, qint32>>{{1, 1}}));
    s.numOfJClients = 2;
    core->status(s);
    // Now the order of the broadcast shows: the page is told of 2 while the window still holds 1,
    // and the window replaces its copy only after that. Replacing it first would give the pair 2
    // and 2.
    QCOMPARE(page->seen.last(), qMakePair(1, 2));
    QCOMPARE(window->getPrevSystemStatus().numOfJClients, 2);
}

void tst_DromilMainWindow::samePromptKeepsPopup()
{
    const DromilStatus asked = prompt(S::EV_WAIT_INFO_MSG, QStringLiteral("Plug in the charger."));
    core->status(asked);
    QPointer<Iu_Popup> first = window->getCorePopup();
    QVERIFY(first);
    // The core repeats its status for as long as it waits. A repeat of the same state and text
    // must leave the open popup alone, or the user's input in it would be lost at each broadcast.
    for (int i = 0; i < 5; ++i)
        core->status(asked);
    ScriptedDromilCore::settle();
    QCOMPARE(window->getCorePopup(), first.data());
    QCOMPARE(popups(), 1);
    screenshot(first, QStringLiteral("popup-info"));
}

void tst_DromilMainWindow::newStateSameMessageReplaces()
{
    core->status(prompt(S::EV_WAIT_ERROR_MSG, QStringLiteral("Load box lost.")));
    QPointer<Iu_Popup> error = window->getCorePopup();
    QVERIFY(qobject_cast<u_MessageBox*>(error));
    // The text stays the same and only the state changes, so comparing texts alone would keep the
    // error box. The new state needs two answers and therefore another kind of popup.
    core->status(prompt(S::EV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Load box lost.")));
    QVERIFY(qobject_cast<u_YesNoMessageBox*>(window->getCorePopup()));
    // The old box may be deleted from the event loop later on, hence the wait. The QPointer turns
    // null at that moment, where a plain pointer would dangle.
    QTRY_VERIFY(!error);
    QCOMPARE(popups(), 1);
    // A status that waits for nothing withdraws the question: the popup closes although the user
    // has not answered it.
    core->status(prompt(S::EV_WAIT_NONE, QString()));
    QTRY_COMPARE(popups(), 0);
    QVERIFY(!window->getCorePopup());
}

void tst_DromilMainWindow::retryQuestionButtons()
{
    DromilStatus s = prompt(S::EV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Charger did not start."));
    // Index 0 labels the rejecting key and index 1 the accepting one, matching the reply values: a
    // click on "Try again" is reported as 1. Swapping the indexes would turn the user's answer
    // round.
    s.boolReplyButtons[0] = QStringLiteral("Cancel");
    s.boolReplyButtons[1] = QStringLiteral("Try again");
    core->status(s);
    Iu_Popup* box = window->getCorePopup();
    auto* accept = box->findChild<QPushButton*>(QStringLiteral("btnYes"));
    auto* reject = box->findChild<QPushButton*>(QStringLiteral("btnNo"));
    QVERIFY(accept && reject);
    QCOMPARE(accept->text(), QStringLiteral("Try again"));
    QCOMPARE(reject->text(), QStringLiteral("Cancel"));
    screenshot(box, QStringLiteral("popup-retry"));
    accept->click();
    QTRY_COMPARE(core->requests, QStringList{QStringLiteral("yesNoPopupClosed 1")});
}

// Statuses queued before the core took the answer still carry the question;
// only once its reply has come back does the same question open again.
void tst_DromilMainWindow::answeredPopupStaysClosedUntilCoreTookIt()
{
    const DromilStatus asked = prompt(S::EV_WAIT_ERROR_MSG, QStringLiteral("Ground fault!"));
    // Holds the core's reply back until release(), which stretches the short time between the
    // user's answer and the core's taking it so that statuses can be sent in between.
    core->holdAnswers = true;
    core->status(asked);
    QPointer<Iu_Popup> first = window->getCorePopup();
    QTest::keyClick(first, Qt::Key_Return);
    QTRY_COMPARE(core->requests, QStringList{QStringLiteral("errorPopupClosed")});
    // Both statuses still carry the question just answered. Without a memory of the pending answer
    // the window would open it again and the user would have to answer twice.
    core->status(asked);
    core->status(asked);
    ScriptedDromilCore::settle();
    QCOMPARE(popups(), 0);
    core->release();
    core->status(asked);
    QVERIFY(window->getCorePopup());
    // Whether the old popup is deleted by now or not, the comparison holds: the QPointer is then
    // either null or still the old address, and the new popup must differ from both.
    QVERIFY(window->getCorePopup() != first);
    QCOMPARE(popups(), 1);
}

void tst_DromilMainWindow::popupClosedUnansweredOpensAgain()
{
    const DromilStatus asked = prompt(S::EV_WAIT_FOR_INT_REPLY, QStringLiteral("Retries?"));
    core->status(asked);
    // Closes the popup without an answer, so no reply is pending and no request has gone out. The
    // next status with the same question must open it at once, otherwise the core would wait for
    // ever.
    window->getCorePopup()->reject();
    core->status(asked);
    QVERIFY(window->getCorePopup());
    QCOMPARE(popups(), 1);
    QVERIFY(core->requests.isEmpty());
}

void tst_DromilMainWindow::coreMessagesShownAsText()
{
    // Text from the core gets the same treatment as the user name in the toast: its special
    // characters must reach the label as entities and be read as plain text.
    core->status(prompt(S::EV_WAIT_INFO_MSG, QStringLiteral("<b>Port</b> & <i>cable</i>")));
    auto* label = window->getCorePopup()->findChild<QLabel*>(QStringLiteral("lblMsg"));
    QVERIFY(label);
    QVERIFY(label->text().contains(QStringLiteral("&lt;b&gt;Port&lt;/b&gt; &amp; &lt;i&gt;cable&lt;/i&gt;")));
}

void tst_DromilMainWindow::replyPopupsAnswerTheCore()
{
    DromilStatus s = prompt(S::EV_WAIT_FOR_TEST_RESULT_REPLY, QStringLiteral("not shown"));
    // The popup starts with the last unit price, which the test does not touch; it comes back as
    // the first value of the reply, 0.25, before the energy of 1.5 and the sale of 0.38 entered
    // below.
    s.lastUnitPriceUsed = 0.25;
    core->status(s);
    auto* result = qobject_cast<u_EvseTestResultPopup*>(window->getCorePopup());
    QVERIFY(result);
    screenshot(result, QStringLiteral("popup-testResult"));
    result->findChild<QDoubleSpinBox*>(QStringLiteral("dblKWhDel"))->setValue(1.5);
    result->findChild<QDoubleSpinBox*>(QStringLiteral("dblTotalSale"))->setValue(0.38);
    result->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    QTRY_COMPARE(core->count(QStringLiteral("testResultPopupClosed 0.25 1.5 0.38")), 1);

    s = prompt(S::EV_WAIT_FOR_TEST_VEHICLE_REPLY, QStringLiteral("not shown"));
    // The popup is prefilled from the last car information, so pressing OK without typing must
    // send the same make back.
    s.lastMitmCarInfo.vehicleMake = QStringLiteral("Voltra");
    core->status(s);
    auto* vehicle = qobject_cast<u_TestVehiclePopup*>(window->getCorePopup());
    QVERIFY(vehicle);
    screenshot(vehicle, QStringLiteral("popup-testVehicle"));
    vehicle->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    QTRY_COMPARE(core->count(QStringLiteral("testVehiclePopupClosed Voltra")), 1);
}

void tst_DromilMainWindow::waitStateBeyondTenLogs()
{
    core->status(prompt(S::EV_WAIT_INFO_MSG, QStringLiteral("Before")));
    QPointer<Iu_Popup> open = window->getCorePopup();
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("This should never happen!")));
    // A state value outside the handled ones is forced in by the cast. The text "Before" is
    // unchanged, so it is the state alone that closes the open popup; the window logs the case and
    // opens nothing in its place.
    core->status(prompt(S::EV_USER_INPUT_STATE(11), QStringLiteral("Before")));
    QVERIFY(!window->getCorePopup());
    QTRY_VERIFY(!open);
}

void tst_DromilMainWindow::sequenceModeKeepsTemporaryPage()
{
    window->gotoPage(QStringLiteral("u_TemperatureInfo"), false);
    DromilStatus s;
    s.operatingMode = S::EV_MODE_SEQUENCE;
    // Sequence mode normally takes the window to the result page, but a temporary page the user
    // has opened is left in place, so that reading it is not cut short by each broadcast.
    core->status(s);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_TemperatureInfo"));
    window->gotoPage(QStringLiteral("u_MainMenu"), false);
    // The same status again, now on the main menu, does move the window. The decision thus depends
    // on the page shown at each broadcast and not only on a change of mode.
    core->status(s);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_TestResult"));
    auto* page = qobject_cast<u_TestResult*>(window->currentPage());
    QVERIFY(page);
    QCOMPARE(page->displayState(), u_TestResult::SHOW_ACTIVE_RESULT);
    s.operatingMode = S::EV_MODE_DORNEL7_CALIBRATION;
    core->status(s);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_UtilityDornel7Calib"));
}

void tst_DromilMainWindow::f5InPromptReachesPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wait");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("reaches");
    // Only this row lets the key through. The rows after it each change one condition, the key,
    // the wait state or the mode, and the page must then not see it. Enums travel as int, so they
    // need no metatype registration.
    QTest::newRow("sequence, question: F5") << int(S::EV_MODE_SEQUENCE) << int(S::EV_WAIT_FOR_BOOL_REPLY)
                                            << int(Qt::Key_F5) << true;
    QTest::newRow("sequence, question: F4") << int(S::EV_MODE_SEQUENCE) << int(S::EV_WAIT_FOR_BOOL_REPLY)
                                            << int(Qt::Key_F4) << false;
    QTest::newRow("sequence, delay: F5") << int(S::EV_MODE_SEQUENCE) << int(S::EV_WAIT_DELAY) << int(Qt::Key_F5)
                                         << false;
    QTest::newRow("sequence, paused: F5") << int(S::EV_MODE_SEQUENCE) << int(S::EV_WAIT_PAUSED) << int(Qt::Key_F5)
                                          << false;
    QTest::newRow("idle, question: F5") << int(S::EV_MODE_IDLE) << int(S::EV_WAIT_FOR_BOOL_REPLY) << int(Qt::Key_F5)
                                        << false;
}

void tst_DromilMainWindow::f5InPromptReachesPage()
{
    QFETCH(int, mode);
    QFETCH(int, wait);
    QFETCH(int, key);
    QFETCH(bool, reaches);
    // Takes the name of the real result page and goes into the stack before the first status,
    // because a sequence status sends the window to that name and it must find this page there.
    auto* page = new KeyWatchingPage(QStringLiteral("u_TestResult"), window);
    window->form()->stackedWidget->addWidget(page);
    DromilStatus s = prompt(S::EV_USER_INPUT_STATE(wait), QStringLiteral("Continue?"));
    s.operatingMode = S::EV_OPERATING_MODE(mode);
    core->status(s);
    core->status(s); // the window judges by the status it holds
    // The idle row does not lead here by itself, so the page is opened explicitly in all rows.
    // Otherwise the key could be missing merely because another page was current.
    window->gotoPage(QStringLiteral("u_TestResult"), false);
    window->executePopupKeyPress(key, 0, QString());
    QCOMPARE(page->keys.contains(key), reaches);
}

ORVANE_TEST_MAIN(tst_DromilMainWindow)
#include "tst_DromilMainWindow.moc"
