/*
 * Checks what a page does for its window and its widgets: the header and soft keys it keeps, how
 * it routes keys, its text helpers, the requests it raises as window signals and the popups it
 * opens. init() builds a fresh window with two demo pages and leaves u_DemoPage shown and active;
 * page() reaches either by name. Keys go to a page or one of its fields, and the effect is read
 * from the window, the focus or the page's ownKeys. Multi-tap and popup times come from a
 * simulated clock. Popups block, so their input is queued with a timer before they open.
 */
#include "Common/structs/ErrorCodes.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/UiElapsedTimer.h"
#include "Linux/ui/popups/u_NetworkMsgBox.h"
#include "Linux/ui/popups/u_PromptBox.h"
#include "Sim/SimClock.h"
#include "helpers/ScratchRoot.h"
#include "helpers/UiArtefacts.h"
#include "helpers/UiDemoPage.h"
#include "helpers/UiTestWindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <memory>

namespace {
// The popup of the given class that is open now, once it is.
template <typename Popup>
Popup* openPopup()
{
    // Null when the active modal widget is of another class. That includes the main window, which
    // is the active modal widget while no popup is open.
    return qobject_cast<Popup*>(QApplication::activeModalWidget());
}
}

// The tests share the set-up made in init(), so each starts on u_DemoPage with a newly built page
// and no keys recorded.
class tst_Iu_Page : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headerOfShownPage();
    void headerComesBackWithPage();
    void windowButtonsLockAndRestore();
    void lockedKeysStayLockedAcrossHide();
    void pageUpGoesBack();
    void keyTable_data();
    void keyTable();
    void navigationKeysBypassFields_data();
    void navigationKeysBypassFields();
    void keyForHiddenPageGoesToCurrent();
    void autoRepeatIgnored();
    void multiTapInField();
    void readOnlyFieldIgnoresDigits();
    void comboDigitsChooseLastMatch_data();
    void comboDigitsChooseLastMatch();
    void returnOperatesWidgets();
    void homeWithoutGroups();
    void homeVisitsGroupHeads();
    void homeSkipsHiddenHead();
    void resultTableScrolls_data();
    void resultTableScrolls();
    void phaseText_data();
    void phaseText();
    void temperatureText_data();
    void temperatureText();
    void helpers();
    void firstUsbFolder();
    void exclusiveRadioButtons();
    void requestsReachMainWindow();
    void genericRequestRaisesWindowSignal();
    void pageTurnButtons_data();
    void pageTurnButtons();
    void sequenceRequestCarriesSequence();
    void promptWritesOutput();
    void promptClosedWithoutAnswer();
    void popupKeysReported();
    void networkPopupFollowsLiveRecord();

private:
    UiDemoPage* page(const QString& name = QStringLiteral("u_DemoPage"));

    std::unique_ptr<UiTestWindow> window;
    std::shared_ptr<SimClock> clock;
};

void tst_Iu_Page::init()
{
    clock = std::make_shared<SimClock>();
    clock->advance(100000);
    // The clock is installed before the window is built, so the window does not start out on
    // another one.
    UiElapsedTimer::setClock(clock);
    window = std::make_unique<UiTestWindow>();
    for (const char* name : {"u_DemoPage", "u_OtherPage"}) {
        // u_DemoPage becomes DEMOPAGE, the title that headerOfShownPage() expects.
        const QString title = QString::fromLatin1(name).mid(2).toUpper();
        window->addPage(QString::fromLatin1(name), [title](Iu_MainWindow* w) { return new UiDemoPage(w, title); });
    }
    window->setMainPage(QStringLiteral("u_DemoPage"));
    window->showOnScreen();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->initialize();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void tst_Iu_Page::cleanup()
{
    window.reset();
    UiElapsedTimer::setClock(nullptr);
}

// The cast is unchecked and holds because both page factories in init() build a UiDemoPage.
UiDemoPage* tst_Iu_Page::page(const QString& name)
{
    return static_cast<UiDemoPage*>(window->getPageWidget(name));
}

void tst_Iu_Page::headerOfShownPage()
{
    QCOMPARE(window->getPageTitle(), QStringLiteral("DEMOPAGE"));
    const QStringList labels = {"START", "SETUP", "RESULTS", "SAVE", "BACK"};
    // Button indices start at 0, so F5 with BACK is index 4. F3 is the one key the demo page
    // leaves disabled, which lets later tests tell a restored state from a blanket enable.
    for (quint32 i = 0; i < 5; ++i) {
        QCOMPARE(window->getButtonText(i), labels.at(int(i)));
        QCOMPARE(window->isButtonEnabled(i), i != quint32(Iu_Page::F3));
    }
    page()->txtName->setText(QStringLiteral("KV-104"));
    QVERIFY(!UiArtefacts::save(window.get(), QStringLiteral("page_demo")).isEmpty());
}

void tst_Iu_Page::headerComesBackWithPage()
{
    // The change is made on the window, not on the page, and still has to come back with the page.
    // EXIT and its disabled state are kept while the other page shows its own BACK.
    window->setButton(Iu_Page::F5, QStringLiteral("EXIT"), false);
    window->gotoPage(QStringLiteral("u_OtherPage"), true);
    QCOMPARE(window->getPageTitle(), QStringLiteral("OTHERPAGE"));
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("BACK"));
    window->gotoPage(QStringLiteral("u_DemoPage"), true);
    QCOMPARE(window->getPageTitle(), QStringLiteral("DEMOPAGE"));
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("EXIT"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F5));
    // Shown at the start and again on return, hidden once in between.
    QCOMPARE(page()->shows, 2);
    QCOMPARE(page()->hides, 1);
}

void tst_Iu_Page::windowButtonsLockAndRestore()
{
    UiDemoPage* demo = page();
    // Locking disables the five keys but leaves their texts.
    demo->setWindowButtons(false);
    for (quint32 i = 0; i < 5; ++i)
        QVERIFY(!window->isButtonEnabled(i));
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("START"));
    // The text set during the lock survives it, but the false does not. Unlocking brings back the
    // enabled states from before the lock, so F1 is enabled again and F3 stays disabled.
    demo->setButton(Iu_Page::F1, QStringLiteral("STOP"), false);
    demo->setWindowButtons(true);
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("STOP"));
    for (quint32 i = 0; i < 5; ++i)
        QCOMPARE(window->isButtonEnabled(i), i != quint32(Iu_Page::F3));
}

void tst_Iu_Page::lockedKeysStayLockedAcrossHide()
{
    // The lock belongs to the page, so a round trip through another page must not release the
    // keys.
    page()->setWindowButtons(false);
    window->gotoPage(QStringLiteral("u_OtherPage"), false);
    window->gotoPage(QStringLiteral("u_DemoPage"), false);
    for (quint32 i = 0; i < 5; ++i)
        QVERIFY(!window->isButtonEnabled(i));
}

void tst_Iu_Page::pageUpGoesBack()
{
    window->gotoPage(QStringLiteral("u_OtherPage"), false);
    // A page that does not handle Page Up itself answers it by going back to the previous page.
    QTest::keyClick(page(QStringLiteral("u_OtherPage")), Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DemoPage"));
    page()->takeKeys = true;
    window->gotoPage(QStringLiteral("u_OtherPage"), false);
    // F2 has no such default, so the page stays.
    QTest::keyClick(page(QStringLiteral("u_OtherPage")), Qt::Key_F2);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_OtherPage"));
}

void tst_Iu_Page::keyTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("enableF3");
    QTest::addColumn<QString>("ran");
    QTest::newRow("listed key acts") << int(Qt::Key_F1) << false << "F1";
    QTest::newRow("soft key acts while enabled") << int(Qt::Key_F3) << true << "F3";
    QTest::newRow("disabled soft key is taken, does nothing") << int(Qt::Key_F3) << false << "";
    // With a key table set, Page Up no longer goes back as it does in pageUpGoesBack().
    QTest::newRow("page up outside the table stays") << int(Qt::Key_PageUp) << false << "";
}

void tst_Iu_Page::keyTable()
{
    QFETCH(int, key);
    QFETCH(bool, enableF3);
    QFETCH(QString, ran);
    window->gotoPage(QStringLiteral("u_OtherPage"), false);
    UiDemoPage* other = page(QStringLiteral("u_OtherPage"));
    QString done;
    // An entry holds a key, an action and, optionally, the soft key it depends on. F1 names none,
    // while F3 does nothing as long as its soft key is disabled.
    other->setKeys({{Qt::Key_F1, [&done] { done += QStringLiteral("F1"); }},
                    {Qt::Key_F3, [&done] { done += QStringLiteral("F3"); }, Iu_Page::F3}});
    // Set after the table, so the enabled state has to be looked up when the key is pressed and
    // not when the table is handed over.
    other->setButton(Iu_Page::F3, QStringLiteral("RESULTS"), enableF3);
    QTest::keyClick(other, Qt::Key(key));
    // The actions append to the string, so a key that ran twice would show as F1F1.
    QCOMPARE(done, ran);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_OtherPage"));
}

void tst_Iu_Page::navigationKeysBypassFields_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F4") << int(Qt::Key_F4);
    QTest::newRow("Home") << int(Qt::Key_Home);
    QTest::newRow("Page Up") << int(Qt::Key_PageUp);
}

// These keys reach the page's own handling whatever field has the focus.
void tst_Iu_Page::navigationKeysBypassFields()
{
    QFETCH(int, key);
    UiDemoPage* demo = page();
    demo->takeKeys = true;
    demo->txtName->setText(QStringLiteral("AB"));
    // The cursor stands between A and B, so a Home that reached the field would show as position
    // 0.
    demo->txtName->setCursorPosition(1);
    QTest::keyClick(demo->txtName, Qt::Key(key));
    QCOMPARE(demo->ownKeys, QList<int>{key});
    QCOMPARE(demo->txtName->cursorPosition(), 1);
}

void tst_Iu_Page::keyForHiddenPageGoesToCurrent()
{
    UiDemoPage* demo = page();
    window->gotoPage(QStringLiteral("u_OtherPage"), false);
    page(QStringLiteral("u_OtherPage"))->takeKeys = true;
    // Sent straight to the hidden page, which has to hand the key on to the page being shown.
    QTest::keyClick(demo, Qt::Key_F1);
    QVERIFY(demo->ownKeys.isEmpty());
    QCOMPARE(page(QStringLiteral("u_OtherPage"))->ownKeys, QList<int>{Qt::Key_F1});
}

void tst_Iu_Page::autoRepeatIgnored()
{
    UiDemoPage* demo = page();
    // The last argument marks the event as an auto-repeat. The event is built by hand because
    // keyClick() sends a plain press and release.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(demo, &held);
    QVERIFY(demo->ownKeys.isEmpty());
    QKeyEvent heldDigit(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"), true);
    QCoreApplication::sendEvent(demo->txtName, &heldDigit);
    QCOMPARE(demo->txtName->text(), QString());
}

void tst_Iu_Page::multiTapInField()
{
    UiDemoPage* demo = page();
    QSignalSpy interacted(window.get(), &Iu_MainWindow::userInteracted);
    // Presses 150 ms apart stay within the multi-tap time and change the same character, so four
    // presses of 2 leave a single C.
    for (const Qt::Key key : {Qt::Key_2, Qt::Key_2, Qt::Key_2, Qt::Key_2}) {
        QTest::keyClick(demo->txtName, key);
        clock->advance(150);
    }
    QCOMPARE(demo->txtName->text(), QStringLiteral("C"));
    // A pause of 1000 ms completes the character. The presses of 0 then work on a second one,
    // which is a space after the fifth.
    clock->advance(1000);
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(demo->txtName, Qt::Key_0);
        clock->advance(150);
    }
    QCOMPARE(demo->txtName->text(), QStringLiteral("C "));
    // Each press counts as an interaction, 4 + 5 = 9, although the field gained just two
    // characters.
    QCOMPARE(interacted.count(), 9);
}

void tst_Iu_Page::readOnlyFieldIgnoresDigits()
{
    UiDemoPage* demo = page();
    // Multi-tap input has to respect the read-only state, so the text stays unchanged.
    QTest::keyClick(demo->txtReadOnly, Qt::Key_5);
    QCOMPARE(demo->txtReadOnly->text(), QStringLiteral("fixed"));
}

void tst_Iu_Page::comboDigitsChooseLastMatch_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    // The digit 2 fits both 20 and 21, and the later entry wins. The digit 0 fits 20.
    QTest::newRow("2 chooses 21") << int(Qt::Key_2) << "21";
    QTest::newRow("0 alone chooses 20") << int(Qt::Key_0) << "20";
}

void tst_Iu_Page::comboDigitsChooseLastMatch()
{
    QFETCH(int, key);
    QFETCH(QString, chosen);
    UiDemoPage* demo = page();
    // activated stands for a choice made by the user, and a choice by digit has to count as one.
    // Changing the index from code alone would not emit it.
    QSignalSpy activated(demo->cmbChoice, qOverload<int>(&QComboBox::activated));
    QTest::keyClick(demo->cmbChoice, Qt::Key(key));
    QCOMPARE(demo->cmbChoice->currentText(), chosen);
    QCOMPARE(activated.count(), 1);
}

void tst_Iu_Page::returnOperatesWidgets()
{
    UiDemoPage* demo = page();
    QTest::keyClick(demo->chkOption, Qt::Key_Return);
    QVERIFY(demo->chkOption->isChecked());
    QTest::keyClick(demo->rdoB, Qt::Key_Return);
    QVERIFY(demo->rdoB->isChecked());
    QSignalSpy clicked(demo->btnGo, &QPushButton::clicked);
    // Return and Space each click the button once, which makes the count 2.
    QTest::keyClick(demo->btnGo, Qt::Key_Return);
    QTest::keyClick(demo->btnGo, Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
    QTest::keyClick(demo->cmbChoice, Qt::Key_Return);
    // The list is awaited and then closed again, so that it does not stay open as a popup over the
    // page.
    QTRY_VERIFY(demo->cmbChoice->view()->isVisible());
    demo->cmbChoice->hidePopup();
    QVERIFY(demo->ownKeys.isEmpty());
}

void tst_Iu_Page::homeWithoutGroups()
{
    UiDemoPage* demo = page();
    demo->txtName->setFocus();
    // Without group heads Home has nowhere to go, so the focus has to stay.
    QTest::keyClick(demo->txtName, Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), demo->txtName);
}

void tst_Iu_Page::homeVisitsGroupHeads()
{
    UiDemoPage* demo = page();
    // With two heads Home goes from the name field to the check box and wraps round to the name
    // field.
    demo->initTabGrpOrder({demo->txtName, demo->chkOption});
    demo->txtName->setFocus();
    QTest::keyClick(demo->txtName, Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), demo->chkOption);
    QTest::keyClick(demo->chkOption, Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), demo->txtName);

    demo->txtName->setText(QStringLiteral("KV"));
    demo->initTabGrpOrder({demo->txtName});
    demo->setFirstFocus(demo->txtName);
    // The button is not a group head. Home still leads from it to the name field, and arriving
    // there selects the field's text.
    demo->btnGo->setFocus();
    QTest::keyClick(demo->btnGo, Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), demo->txtName);
    QCOMPARE(demo->txtName->selectedText(), QStringLiteral("KV"));
}

void tst_Iu_Page::homeSkipsHiddenHead()
{
    UiDemoPage* demo = page();
    demo->initTabGrpOrder({demo->txtName, demo->cmbChoice});
    // A hidden head cannot take the focus. Home then reaches cmbEdit, which is not in the list of
    // heads, instead of leaving the focus where it was.
    demo->cmbChoice->hide();
    demo->txtName->setFocus();
    QTest::keyClick(demo->txtName, Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), demo->cmbEdit);
}

void tst_Iu_Page::resultTableScrolls_data()
{
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<bool>("jumps");
    // The parent's object name decides. u_SiteTestResults also ends in TestResults but must not
    // jump, so it is an exception of its own.
    QTest::newRow("result page table") << "gbxMeterTestResults" << true;
    QTest::newRow("site results excluded") << "u_SiteTestResults" << false;
    QTest::newRow("other table") << "gbxSites" << false;
}

void tst_Iu_Page::resultTableScrolls()
{
    QFETCH(QString, parentName);
    QFETCH(bool, jumps);
    UiDemoPage* demo = page();
    auto* box = new QGroupBox(demo);
    box->setObjectName(parentName);
    box->setGeometry(0, 0, 300, 150);
    auto* table = new QTableWidget(40, 2, box);
    table->setGeometry(0, 0, 300, 150);
    box->show();
    // The page serves as event filter for itself and for the table, so it sees the arrow keys
    // before the table does.
    demo->installEventFilter(demo);
    table->installEventFilter(demo);
    // There must be something to scroll. With a maximum of 0 the value would equal it without a
    // jump, and the comparison below would prove nothing.
    QVERIFY(table->verticalScrollBar()->maximum() > 0);
    table->setCurrentCell(20, 0);
    // Set after the current cell, because choosing a cell can scroll the table. The position
    // starts between the two ends, so a jump to either of them shows.
    table->verticalScrollBar()->setValue(10);
    // In a result table Down goes to the very end and Up to the very start, although the current
    // cell is in the middle.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->verticalScrollBar()->value() == table->verticalScrollBar()->maximum(), jumps);
    QTest::keyClick(table, Qt::Key_Up);
    if (jumps)
        QCOMPARE(table->verticalScrollBar()->value(), 0);
}

void tst_Iu_Page::phaseText_data()
{
    QTest::addColumn<double>("phase");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("zeroTo360");
    QTest::addColumn<QString>("text");
    // The signed range includes -180 but not 180, so 180 comes out as -180.0.
    QTest::newRow("180 in the signed range") << 180.0 << 1 << false << "-180.0";
    QTest::newRow("-90 in the full circle") << -90.0 << 0 << true << "270";
    // 359.96 rounds to 360.0 at one decimal, which is outside the full circle. The text must be
    // 0.0, so wrapping has to take the rounding into account.
    QTest::newRow("rounds up to a full turn") << 359.96 << 1 << true << "0.0";
    QTest::newRow("190 signed") << 190.0 << 2 << false << "-170.00";
    // 720.44 less two full turns is 0.44, shown as 0.4.
    QTest::newRow("720.4 full circle") << 720.44 << 1 << true << "0.4";
}

void tst_Iu_Page::phaseText()
{
    QFETCH(double, phase);
    QFETCH(int, decimals);
    QFETCH(bool, zeroTo360);
    QFETCH(QString, text);
    QCOMPARE(UiDemoPage::numToStringFmtPhase(phase, decimals, zeroTo360), text);
}

void tst_Iu_Page::temperatureText_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("boiling in F") << 100.0 << true << 1 << QStringLiteral("212.0\u00B0F");
    QTest::newRow("-40 in C") << -40.0 << false << 0 << QStringLiteral("-40\u00B0C");
    QTest::newRow("body in F") << 37.0 << true << 2 << QStringLiteral("98.60\u00B0F");
}

void tst_Iu_Page::temperatureText()
{
    QFETCH(double, celsius);
    QFETCH(bool, fahrenheit);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(UiDemoPage::tempToStringFmt(celsius, fahrenheit, decimals), text);
}

void tst_Iu_Page::helpers()
{
    QCOMPARE(UiDemoPage::numToStringFmt(1.0 / 3.0, 3), QStringLiteral("0.333"));
    // 2.25 is exact in binary, so this is a true half. It is rounded away from zero on both sides,
    // to 2.3 and -2.3.
    QCOMPARE(UiDemoPage::decimalRoundOff(2.25, 1), 2.3);
    QCOMPARE(UiDemoPage::decimalRoundOff(-2.25, 1), -2.3);
    QTimeEdit edit(QTime(1, 2, 3));
    // 1 * 3600 + 2 * 60 + 3 = 3723.
    QCOMPARE(UiDemoPage::extractSeconds(&edit), 3723);
}

void tst_Iu_Page::firstUsbFolder()
{
    ScratchRoot root;
    // With no media folder created yet, the result is an empty name.
    QCOMPARE(UiDemoPage::getFirstUsbFolderName(), QString());
    root.makeDir(QStringLiteral("/media/usb0"));
    // Named like a drive folder but a plain file, so it must not count; nor does the folder usb0.
    root.writeFile(QStringLiteral("/media/sda9"), "not a folder");
    QCOMPARE(UiDemoPage::getFirstUsbFolderName(), QString());
    // sdb1 is created before sda1, so the expected sda1 is first by name and not by creation.
    root.makeDir(QStringLiteral("/media/sdb1"));
    root.makeDir(QStringLiteral("/media/sda1"));
    QCOMPARE(UiDemoPage::getFirstUsbFolderName(), QStringLiteral("sda1"));
}

// Buttons in different parents, so that only the group binding keeps them exclusive.
void tst_Iu_Page::exclusiveRadioButtons()
{
    UiDemoPage* demo = page();
    // Both parents live on the stack and are destroyed at the end of the test, before the page
    // that is their own parent. Each deletes the button it still holds.
    QWidget left(demo), right(demo);
    auto* a = new QRadioButton(&left);
    auto* b = new QRadioButton(&right);
    demo->initExclRdoButtons({a, b});
    a->setChecked(true);
    b->setChecked(true);
    QVERIFY(!a->isChecked());
    // Unchecking the checked button of an exclusive group is refused, so b stays on.
    b->setChecked(false);
    QVERIFY(b->isChecked());
    // The binding has to survive the loss of a member: b still cannot be unchecked afterwards.
    delete a;
    b->setChecked(false);
    QVERIFY(b->isChecked());
}

void tst_Iu_Page::requestsReachMainWindow()
{
    UiDemoPage* demo = page();
    QSignalSpy cancels(window.get(), &Iu_MainWindow::cancelSequenceReq);
    QSignalSpy redo(window.get(), &Iu_MainWindow::redoTestReq);
    QSignalSpy network(window.get(), &Iu_MainWindow::setNetworkInfoReq);
    QSignalSpy beeps(window.get(), &Iu_MainWindow::beepReq);
    QSignalSpy dbUpdates(window.get(), &Iu_MainWindow::databaseUpdated);
    int answered = 0;
    const eLambda callback = [&answered](ErrorCodeString) { ++answered; };

    demo->cancelSequence(callback);
    QCOMPARE(cancels.count(), 1);
    // The caller passes just a callback. The page adds the reason, so the signal carries the
    // skipped code and text first and the callback second.
    const auto skipped = cancels.first().at(0).value<ErrorCodeString>();
    QCOMPARE(skipped.errorCode, qint32(ERR_TEST_SKIPPED));
    QCOMPARE(skipped.errorString, QStringLiteral("Skipped"));
    // Calling the callback taken from the signal runs the caller's lambda, which shows that it was
    // passed on.
    cancels.first().at(1).value<eLambda>()(ErrorCodeString());
    QCOMPARE(answered, 1);

    demo->redoTest(2, 1, 3, 4, callback);
    // The numbers have to keep their order: the first arrives as 2 and the fourth as the quint8 4.
    QCOMPARE(redo.first().at(0).toInt(), 2);
    QCOMPARE(redo.first().at(3).value<quint8>(), quint8(4));

    demo->setNetworkInfo(Network(QStringLiteral("10.1.1.1"), false), callback);
    QCOMPARE(network.first().at(0).value<Network>().toString(), QStringLiteral("10.1.1.1"));
    demo->beep();
    demo->informDbUpdate();
    QCOMPARE(beeps.count(), 1);
    QCOMPARE(dbUpdates.count(), 1);
}

void tst_Iu_Page::genericRequestRaisesWindowSignal()
{
    QSignalSpy network(window.get(), &Iu_MainWindow::setNetworkInfoReq);
    int answered = 0;
    // request() takes the signal to raise followed by its arguments. The outcome has to match that
    // of a dedicated method such as setNetworkInfo().
    page()->request(&Iu_MainWindow::setNetworkInfoReq, Network(QStringLiteral("10.1.1.7"), false),
                    eLambda([&answered](ErrorCodeString) { ++answered; }));
    QCOMPARE(network.count(), 1);
    QCOMPARE(network.first().at(0).value<Network>().toString(), QStringLiteral("10.1.1.7"));
    network.first().at(1).value<eLambda>()(ErrorCodeString());
    QCOMPARE(answered, 1);
}

void tst_Iu_Page::pageTurnButtons_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("prev");
    QTest::addColumn<QString>("next");
    // Nine rows a page.
    QTest::newRow("empty list") << 0 << 0 << ""
                                << "";
    QTest::newRow("one full page") << 0 << 9 << ""
                                   << "";
    // PREV needs an offset above 0, and NEXT needs offset + 9 < total. Here 0 + 9 < 10 gives NEXT,
    // while in the last row 18 + 9 = 27 does not.
    QTest::newRow("one row more than a page") << 0 << 10 << ""
                                              << "NEXT";
    QTest::newRow("second and last page") << 9 << 10 << "PREV"
                                          << "";
    QTest::newRow("a middle page") << 9 << 30 << "PREV"
                                   << "NEXT";
    QTest::newRow("last page ends exactly") << 18 << 27 << "PREV"
                                            << "";
}

void tst_Iu_Page::pageTurnButtons()
{
    QFETCH(int, offset);
    QFETCH(int, total);
    QFETCH(QString, prev);
    QFETCH(QString, next);
    page()->setPageTurnButtons(Iu_Page::F4, Iu_Page::F5, offset, 9, total);
    QCOMPARE(window->getButtonText(Iu_Page::F4), prev);
    // A key with no page to turn to loses its text and is disabled as well.
    QCOMPARE(window->isButtonEnabled(Iu_Page::F4), !prev.isEmpty());
    QCOMPARE(window->getButtonText(Iu_Page::F5), next);
    QCOMPARE(window->isButtonEnabled(Iu_Page::F5), !next.isEmpty());
}

// The core takes the request queued from its own thread: the sequence must
// travel as a copy, tests included, and the callback with it.
void tst_Iu_Page::sequenceRequestCarriesSequence()
{
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Form 2S check");
    sequence.iterations = 3;
    TestSetup setup;
    setup.testIndex = 0;
    sequence.setups << setup;
    // The same object is changed and appended again. The list holds copies, so its entries keep
    // the indices 0 and 1.
    setup.testIndex = 1;
    sequence.setups << setup;

    Sequence received;
    eLambda answer;
    // Both ends live in one thread here, so the queued connection is requested explicitly. It
    // makes the arguments travel as copies inside an event.
    connect(window.get(), &Iu_MainWindow::gotoSequenceModeReq, this,
            [&](Sequence s, eLambda retLambda) {
                received = s;
                answer = retLambda;
            },
            Qt::QueuedConnection);
    // Starts at -1 so that the 0 set by the callback can be told from the initial value.
    ErrorCodeString result(-1, QString());
    page()->gotoSequenceMode(sequence, [&result](ErrorCodeString e) { result = e; });
    // Clears the caller's sequence before the queued signal is delivered, so the name checked
    // below can come only from a copy.
    sequence.sequenceName.clear();

    QTRY_VERIFY(answer);
    QCOMPARE(received.sequenceName, QStringLiteral("Form 2S check"));
    QCOMPARE(received.iterations, 3);
    QCOMPARE(received.setups.size(), 2);
    // Runs the lambda that was given to gotoSequenceMode(), after its trip through the queue.
    answer(ErrorCodeString());
    QCOMPARE(result.errorCode, 0);
}

void tst_Iu_Page::promptWritesOutput()
{
    UiDemoPage* demo = page();
    qint32 value = -1;
    // The prompt blocks until it is closed. This timer fires in the prompt's event loop, types a
    // digit and leaves with Page Up, which counts as an answer here.
    QTimer::singleShot(0, this, [] {
        u_PromptBox* box = openPopup<u_PromptBox>();
        QVERIFY(box);
        // The preset is trimmed: \" 12 \" appears as 12.
        QCOMPARE(box->findChild<QLineEdit*>(QStringLiteral("txtInput"))->text(), QStringLiteral("12"));
        // The digit replaces the preset instead of extending it, so the result is 3 and not 123.
        QTest::keyClick(box->findChild<QLineEdit*>(QStringLiteral("txtInput")), Qt::Key_3);
        QTest::keyClick(box, Qt::Key_PageUp);
    });
    QCOMPARE(demo->showPromptBoxInt(QStringLiteral("Pulses"), value, QStringLiteral(" 12 ")), 1);
    QCOMPARE(value, 3);
}

void tst_Iu_Page::promptClosedWithoutAnswer()
{
    UiDemoPage* demo = page();
    double value = 4.5;
    QTimer::singleShot(0, this, [] { openPopup<u_PromptBox>()->reject(); });
    // A rejected prompt returns 0 and must leave the output variable alone, so it keeps 4.5.
    QCOMPARE(demo->showPromptBoxDouble(QStringLiteral("Seconds"), value, QString()), 0);
    QCOMPARE(value, 4.5);
}

void tst_Iu_Page::popupKeysReported()
{
    UiDemoPage* demo = page();
    QTimer::singleShot(0, this, [] {
        Iu_Popup* box = openPopup<Iu_Popup>();
        // F2 leaves the box open and is reported to the window. The Page Up that closes it is not,
        // so the report holds one entry.
        QTest::keyClick(box, Qt::Key_F2);
        // With the box as its context the timer is dropped if the box is destroyed first.
        QTimer::singleShot(20, box, [box] { QTest::keyClick(box, Qt::Key_PageUp); });
    });
    QCOMPARE(demo->showYesNoMsgBox(QStringLiteral("Sure?"), QStringLiteral("YES"), QStringLiteral("NO"), true), 0);
    QCOMPARE(window->popupKeys.size(), 1);
    QCOMPARE(window->popupKeys.first().key, int(Qt::Key_F2));
}

// While open, the popup shows what the caller's live record says once the
// hold after APPLY has passed; APPLY itself goes to the core as a request.
void tst_Iu_Page::networkPopupFollowsLiveRecord()
{
    UiDemoPage* demo = page();
    Network live(QStringLiteral("10.0.0.5"), false);
    QSignalSpy requests(window.get(), &Iu_MainWindow::setNetworkInfoReq);
    QString shownAfterApply;
    QTimer::singleShot(0, this, [&] {
        auto* box = openPopup<u_NetworkMsgBox>();
        QVERIFY(box);
        // The ticked box is what APPLY, on F4, sends: the request checked at the end carries DHCP
        // as true.
        box->findChild<QCheckBox*>(QStringLiteral("chkDHCP"))->click();
        QTest::keyClick(box, Qt::Key_F4);
        // The caller's record changes after APPLY, so the address that appears can come only from
        // that record and not from the form.
        live = Network(QStringLiteral("192.168.0.20"), true);
        // The hold runs on the simulated clock and would not end without this step.
        clock->advance(1000);
        auto* field = box->findChild<QLineEdit*>(QStringLiteral("txtIP"));
        QTRY_COMPARE(field->text(), QStringLiteral("192.168.0.20"));
        // Kept for the check after the popup. If the lambda stopped early, the string would still
        // be empty and that check would fail.
        shownAfterApply = field->text();
        QTest::keyClick(box, Qt::Key_F5);
    });
    demo->showNetworkPopup(live);
    QCOMPARE(shownAfterApply, QStringLiteral("192.168.0.20"));
    QCOMPARE(requests.count(), 1);
    QVERIFY(requests.first().at(0).value<Network>().DHCP);
    // The popup's request carries an empty callback, so a receiver has to test it before calling
    // it.
    QVERIFY(!requests.first().at(1).value<eLambda>());
}

ORVANE_TEST_MAIN(tst_Iu_Page)
#include "tst_Iu_Page.moc"
