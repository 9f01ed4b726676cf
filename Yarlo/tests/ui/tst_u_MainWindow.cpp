/*
 * Acts as the core towards the main window: it sends statuses, preferences and configurations and
 * checks popups, the error overlay, header icons, soft keys and page creation. A prompt is a state
 * and a message inside the status. The window opens, keeps, replaces or closes a popup as these
 * change from one status to the next, and an answer shows up as text in core->requests. The tests
 * start from a window that has finished starting up, except the one about the splash, which builds
 * its own.
 */
#include "helpers/LogCapture.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedCore.h"

#include "Linux/ui/Iu_Popup.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "ui/Ui_u_MainWindow.h"
#include "ui/options/u_Options.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class tst_u_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void errorPromptOpensOnce();
    void measureErrorShowsOverlayOnly();
    void overlayFollowsTheMeasureError();
    void answeredPromptStaysClosedUntilThePromptChanges();
    void promptClosedWithoutAnswerOpensAgain();
    void newMessageReplacesOpenPopup();
    void promptAnsweredElsewhereCloses();
    void yesNoPromptRepliesWithTheButtonPressed_data();
    void yesNoPromptRepliesWithTheButtonPressed();
    void nothingOpensBehindTheSplash();
    void unknownWaitStateOpensNothing();
    void headerIcons();
    void disconnectedIconBlinks();
    void softKeysBeyondF4();
    void softKeyTouchActsAsKeypad();
    void factoryKnowsPagesByName();
    void configurationReplaysPreferencesIntoPage();
    void titleBarShowsVersionAndClock();

private:
    // Fills only the prompt fields; the rest of the status keeps its defaults.
    YarloStatus prompt(YarloStatus::YRL_USER_INPUT_STATE state, const QString& msg) const
    {
        YarloStatus s;
        s.userInputState = state;
        s.userInputStateMsg = msg;
        return s;
    }
    // Counts the popups that are still children of the window, hidden ones included. A closed
    // popup therefore counts until it is deleted, which is why some tests wait for the number to
    // drop.
    int popupCount() const { return window->findChildren<Iu_Popup*>().size(); }

    u_MainWindow* window = nullptr;
    ScriptedCore* core = nullptr;
};

void tst_u_MainWindow::init()
{
    window = ScriptedCore::startWindow();
    core = new ScriptedCore(window);
}

void tst_u_MainWindow::cleanup()
{
    delete core;
    delete window;
    // Handles events that are still posted here, so that they do not run in the middle of the next
    // test.
    QApplication::processEvents();
}

void tst_u_MainWindow::errorPromptOpensOnce()
{
    const YarloStatus s = prompt(YarloStatus::YRL_WAIT_ERROR_MSG, QStringLiteral("Open secondary!"));
    core->status(s);
    QCOMPARE(popupCount(), 1);
    auto* box = qobject_cast<u_MessageBox*>(window->currentPopup());
    QVERIFY(box);
    QVERIFY(box->isVisible());

    // The same prompt repeated in later statuses must leave the open popup alone. Comparing the
    // pointer also rules out that it was closed and replaced by an equal one.
    core->status(s);
    core->status(s);
    // Gives a popup opened through the event queue the chance to appear before the count.
    QApplication::processEvents();
    QCOMPARE(popupCount(), 1);
    QCOMPARE(window->currentPopup(), box);
}

// This state is shown in the overlay with an error icon. No popup opens for it, so nothing asks
// the operator for an answer.
void tst_u_MainWindow::measureErrorShowsOverlayOnly()
{
    core->status(prompt(YarloStatus::YRL_WAIT_MEASURE_ERROR_MSG, QStringLiteral("ADCs are not responding!")));
    QCOMPARE(popupCount(), 0);
    QVERIFY(window->overlay()->isVisible());
    QVERIFY(window->overlay()->text().contains(QStringLiteral("ADCs are not responding!")));
    QVERIFY(window->overlay()->text().contains(QStringLiteral(":/Library/images/msgBox/error.png")));
}

void tst_u_MainWindow::overlayFollowsTheMeasureError()
{
    core->status(prompt(YarloStatus::YRL_WAIT_MEASURE_ERROR_MSG, QStringLiteral("ADCs are not responding!")));
    // The text changes without a status with no prompt in between; the overlay must take the new
    // message and drop the old one.
    core->status(prompt(YarloStatus::YRL_WAIT_MEASURE_ERROR_MSG, QStringLiteral("Open secondary!")));
    QVERIFY(window->overlay()->isVisible());
    QVERIFY(window->overlay()->text().contains(QStringLiteral("Open secondary!")));
    QVERIFY(!window->overlay()->text().contains(QStringLiteral("ADCs")));

    // A message in the overlay is text, not markup.
    core->status(prompt(YarloStatus::YRL_WAIT_MEASURE_ERROR_MSG, QStringLiteral("<b>x</b>")));
    QVERIFY(window->overlay()->text().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));

    // Ending the error clears the text as well as hiding the overlay, so no old message is left in
    // it.
    core->status(prompt(YarloStatus::YRL_WAIT_NONE, QString()));
    QVERIFY(window->overlay()->isHidden());
    QVERIFY(window->overlay()->text().isEmpty());
}

// Statuses the core sent before it had the reply still carry the prompt; they
// must not bring the answered popup back. A change of the core's prompt does.
void tst_u_MainWindow::answeredPromptStaysClosedUntilThePromptChanges()
{
    const YarloStatus info = prompt(YarloStatus::YRL_WAIT_INFO_MSG, QStringLiteral("Demagnetisation done."));
    core->status(info);
    auto* box = qobject_cast<u_MessageBox*>(window->currentPopup());
    QVERIFY(box);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(box->isHidden());
    QCOMPARE(core->requests, QStringList{QStringLiteral("infoPopupClosed")});

    core->status(info);
    core->status(info);
    QApplication::processEvents();
    // The answered popup may already be deleted or only hidden; both are right, as long as none is
    // showing.
    QVERIFY(!window->currentPopup() || window->currentPopup()->isHidden());

    // A status without a prompt makes the window forget the answered one, so the same message may
    // open again afterwards.
    core->status(prompt(YarloStatus::YRL_WAIT_NONE, QString()));
    QTRY_COMPARE(popupCount(), 0);
    core->status(info);
    QVERIFY(window->currentPopup());
    QVERIFY(window->currentPopup()->isVisible());
    // Still the one reply from the first popup: opening the second sends nothing.
    QCOMPARE(core->requests.size(), 1);
}

// The core still waits for a value: the prompt comes back.
void tst_u_MainWindow::promptClosedWithoutAnswerOpensAgain()
{
    const YarloStatus ask = prompt(YarloStatus::YRL_WAIT_FOR_INT_REPLY, QStringLiteral("Number of turns?"));
    core->status(ask);
    Iu_Popup* first = window->currentPopup();
    QVERIFY(first);
    // Closes the popup without an answer, so no reply is sent. That is the difference from an
    // answered prompt, which the same status does not reopen.
    first->reject();
    core->status(ask);
    QVERIFY(window->currentPopup());
    // The old pointer is only compared here, not used.
    QVERIFY(window->currentPopup() != first);
    QVERIFY(window->currentPopup()->isVisible());
    QVERIFY(core->requests.isEmpty());
}

void tst_u_MainWindow::newMessageReplacesOpenPopup()
{
    core->status(prompt(YarloStatus::YRL_WAIT_ERROR_MSG, QStringLiteral("first")));
    // A QPointer turns null when its popup is deleted, so the test can wait for that without
    // touching freed memory.
    QPointer<Iu_Popup> first = window->currentPopup();
    core->status(prompt(YarloStatus::YRL_WAIT_ERROR_MSG, QStringLiteral("second")));
    // The new popup is in place at once, while the old one is deleted later, hence the wait on the
    // next line.
    QVERIFY(window->currentPopup() != first.data());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(popupCount(), 1);
    // A popup pushed out by a new message must not reply as if the operator had closed it.
    QVERIFY(core->requests.isEmpty());
}

void tst_u_MainWindow::promptAnsweredElsewhereCloses()
{
    core->status(prompt(YarloStatus::YRL_WAIT_FOR_BOOL_REPLY, QStringLiteral("Continue?")));
    QPointer<Iu_Popup> popup = window->currentPopup();
    QVERIFY(popup && popup->isVisible());
    // The core has stopped waiting, so the popup goes away by itself and sends no reply; the
    // question is no longer open.
    core->status(prompt(YarloStatus::YRL_WAIT_NONE, QString()));
    QTRY_VERIFY(popup.isNull());
    QVERIFY(core->requests.isEmpty());
}

// The reply ends in 1 for the first button and 0 for going back.
void tst_u_MainWindow::yesNoPromptRepliesWithTheButtonPressed_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("request");
    QTest::newRow("first button") << int(Qt::Key_Return) << QStringLiteral("yesNoPopupClosed 1");
    QTest::newRow("back") << int(Qt::Key_PageUp) << QStringLiteral("yesNoPopupClosed 0");
}

void tst_u_MainWindow::yesNoPromptRepliesWithTheButtonPressed()
{
    QFETCH(int, key);
    QFETCH(QString, request);
    YarloStatus s = prompt(YarloStatus::YRL_WAIT_FOR_BOOL_REPLY, QStringLiteral("Print the results?"));
    // The texts come from the status and must appear on the buttons; the objects behind them keep
    // their names, as the check for btnYes shows.
    s.boolReplyButtons[0] = QStringLiteral("PRINT");
    s.boolReplyButtons[1] = QStringLiteral("SKIP");
    core->status(s);
    auto* box = qobject_cast<u_YesNoMessageBox*>(window->currentPopup());
    QVERIFY(box);
    QStringList texts;
    for (QPushButton* button : box->findChildren<QPushButton*>())
        texts << button->text();
    QVERIFY(texts.contains(QStringLiteral("PRINT")));
    QVERIFY(texts.contains(QStringLiteral("SKIP")));
    // The first button has the focus when the box opens.
    QCOMPARE(box->focusWidget()->objectName(), QStringLiteral("btnYes"));
    // The first row answers by calling accept() directly, the other by sending its key to the box.
    if (key == Qt::Key_Return)
        box->accept();
    else
        QTest::keyClick(box, Qt::Key(key));
    QTRY_COMPARE(core->requests, QStringList{request});
}

void tst_u_MainWindow::nothingOpensBehindTheSplash()
{
    // init() has already brought its window past the splash, so both objects are replaced, core
    // first. cleanup() later deletes the new pair through the same members.
    delete core;
    delete window;
    window = u_MainWindow::getInstance();
    core = new ScriptedCore(window);
    const YarloStatus s = prompt(YarloStatus::YRL_WAIT_ERROR_MSG, QStringLiteral("FPGA failed"));
    // initialize() has not run yet, so the prompt must not open a popup.
    core->status(s);
    QCOMPARE(popupCount(), 0);
    // Set before initialize(), so that the test need not wait for the main page to settle.
    u_MainWindow::setMainPageSettleMs(0);
    window->initialize();
    window->show();
    // The same status now opens its popup: a prompt that came during the splash was not noted as
    // already shown.
    core->status(s);
    QCOMPARE(popupCount(), 1);
}

void tst_u_MainWindow::unknownWaitStateOpensNothing()
{
    LogCapture log;
    // Puts the overlay up first. The check below then shows that an unknown state takes it down,
    // and not merely that it never opened.
    core->status(prompt(YarloStatus::YRL_WAIT_MEASURE_ERROR_MSG, QStringLiteral("overlay")));
    // A value with no case of its own must be logged once and open nothing.
    core->status(prompt(YarloStatus::YRL_USER_INPUT_STATE(42), QStringLiteral("?")));
    QCOMPARE(popupCount(), 0);
    QVERIFY(window->overlay()->isHidden());
    QCOMPARE(log.count(QStringLiteral("This should never happen!")), 1);
}

void tst_u_MainWindow::headerIcons()
{
    const Ui_u_MainWindow* ui = window->form();
    YarloStatus s;
    core->status(s);
    QVERIFY(ui->lblRemoteConn->isHidden());
    QVERIFY(ui->lblTemp->isHidden());
    QVERIFY(ui->lblBoardDisconn->isHidden());

    // The two client counts differ, so the text 3 proves that the label shows the first alone,
    // neither 7 nor their sum of 10.
    s.numOfJClients = 3;
    s.numOfHClients = 7;
    s.unitTooHot = true;
    s.disconnectedBoards = QStringList{QStringLiteral("ActiveBurden")};
    core->status(s);
    QVERIFY(ui->lblRemoteConn->isVisible());
    QCOMPARE(ui->lblRemoteConn->text(), QStringLiteral("3"));
    QVERIFY(ui->lblTemp->isVisible());
    QVERIFY(ui->lblBoardDisconn->isVisible());
}

void tst_u_MainWindow::disconnectedIconBlinks()
{
    // Even counts give the first image and odd counts the second, so a rising counter makes the
    // icon blink.
    QCOMPARE(u_MainWindow::boardDisconnectedImage(10), QStringLiteral(":/resources/images/BoardErrors/disconnected1.png"));
    QCOMPARE(u_MainWindow::boardDisconnectedImage(11), QStringLiteral(":/resources/images/BoardErrors/disconnected2.png"));
    // A QPixmap is null when its file cannot be loaded, so this shows that both paths lead to real
    // images.
    QVERIFY(!QPixmap(u_MainWindow::boardDisconnectedImage(0)).isNull());
    QVERIFY(!QPixmap(u_MainWindow::boardDisconnectedImage(1)).isNull());
}

void tst_u_MainWindow::softKeysBeyondF4()
{
    // Buttons are indexed from 0, so 3 is F4 and 4 lies past the end. Setting it must change
    // nothing, and reading it gives disabled and empty.
    window->setButton(4, QStringLiteral("F5"), true);
    QVERIFY(!window->isButtonEnabled(4));
    QCOMPARE(window->getButtonText(4), QString());
    window->setButton(3, QStringLiteral("PRINT"), true);
    QCOMPARE(window->getButtonText(3), QStringLiteral("PRINT"));
    QVERIFY(window->isButtonEnabled(3));
}

void tst_u_MainWindow::softKeyTouchActsAsKeypad()
{
    // Fixes the starting page, since the click below must lead from there to the options.
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Measure"));
    window->form()->btnF3->click();
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Options"));
}

void tst_u_MainWindow::factoryKnowsPagesByName()
{
    // Starts after init(), so pages created while the window was starting up are not counted.
    LogCapture log;
    for (const QString& name : {QStringLiteral("u_Diagnostics"), QStringLiteral("u_Options"),
                                QStringLiteral("u_SysInfo"), QStringLiteral("u_Waveforms"),
                                QStringLiteral("u_Engineering")}) {
        Iu_Page* page = window->getPageWidget(name);
        QVERIFY2(page, qPrintable(name));
        QCOMPARE(page->objectName(), name);
    }
    // One log line for each of the five names.
    QCOMPARE(log.count(QStringLiteral("Created page:")), 5);
    QCOMPARE(window->getPageWidget(QStringLiteral("u_Measure"))->objectName(), QStringLiteral("u_Measure"));
    // Names are matched with their case: a small m gives no page, only one warning in the log.
    QVERIFY(!window->getPageWidget(QStringLiteral("u_measure")));
    QCOMPARE(log.count(QStringLiteral("Unknown Page:"), QtWarningMsg), 1);
}

void tst_u_MainWindow::configurationReplaysPreferencesIntoPage()
{
    YarloPreferences prefs;
    prefs.enableAutoPrint = false;
    // Sent before the options page is opened, so the page must take the record kept by the window.
    core->prefs(prefs);
    window->gotoPage(QStringLiteral("u_Options"), false);
    auto* options = qobject_cast<u_Options*>(window->currentPage());
    QVERIFY(options);
    QCOMPARE(options->getPreferencesFromUI().enableAutoPrint, false);
    // An edit the operator has not saved is replaced by the stored record.
    options->findChild<QCheckBox*>(QStringLiteral("chkAutoPrint"))->click();
    QCOMPARE(options->getPreferencesFromUI().enableAutoPrint, true);
    // The configuration itself holds only defaults. Its arrival makes the window hand the stored
    // preferences to the page again, which undoes the click.
    core->config(YarloConfig(), YarloFixedConfig());
    QCOMPARE(options->getPreferencesFromUI().enableAutoPrint, false);
}

void tst_u_MainWindow::titleBarShowsVersionAndClock()
{
    QCOMPARE(window->form()->lblVersion->text(), QStringLiteral("v2.0.1r"));
    // The time is the real one, so only its form is checked: an hour of one or two digits,
    // minutes, AM or PM, then the date on a second line.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2} (AM|PM)\\n\\d{2}/\\d{2}/\\d{4}$"))
                .match(window->form()->lblTime->text())
                .hasMatch());
    QCOMPARE(window->getPageTitle(), QStringLiteral("LIVE MEASUREMENTS"));
}

ORVANE_TEST_MAIN(tst_u_MainWindow)
#include "tst_u_MainWindow.moc"
