/*
 * Drives Iu_Popup through a small subclass that holds two line edits, a combo box and a button,
 * and checks where its keys go, where it appears and how it keeps the focus. Key events are
 * delivered straight to a widget, so the outcome can be read as soon as the call returns; signals,
 * window activation and focus recovery need the event loop and are waited for. UiElapsedTimer runs
 * on a simulated clock that the tests advance by hand, so key timing does not depend on the speed
 * of the machine.
 */
#include "Linux/ui/Iu_Popup.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Linux/ui/UiElapsedTimer.h"
#include "Sim/SimClock.h"
#include "helpers/UiArtefacts.h"
#include "helpers/UiTestWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {
// A popup with a field of each kind; it records the keys of its own handling.
class DemoPopup : public Iu_Popup
{
    Q_OBJECT

public:
    explicit DemoPopup(QWidget* parent = nullptr) : Iu_Popup(parent)
    {
        auto* layout = new QVBoxLayout(this);
        txtField = new QLineEdit(this);
        txtField->setObjectName(QStringLiteral("txtField"));
        txtReadOnly = new QLineEdit(this);
        txtReadOnly->setObjectName(QStringLiteral("txtReadOnly"));
        txtReadOnly->setReadOnly(true);
        cmbChoice = new QComboBox(this);
        cmbChoice->setObjectName(QStringLiteral("cmbChoice"));
        cmbChoice->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("21")});
        btnOk = new QPushButton(QStringLiteral("OK"), this);
        btnOk->setObjectName(QStringLiteral("btnOk"));
        for (QWidget* w : {static_cast<QWidget*>(txtField), static_cast<QWidget*>(txtReadOnly),
                           static_cast<QWidget*>(cmbChoice), static_cast<QWidget*>(btnOk)})
            layout->addWidget(w);
        // btnOk is handed over only after it has been created, because the member pointers hold no
        // value until the lines above assign them. The focus tests rely on this choice: btnOk is
        // where the focus must land on show and after it is lost.
        setFirstFocus(btnOk);
        installKeypadFilter();
    }

    // Finds the popup's invisible keyboard widget by its theme role, since the popup gives the
    // tests no other handle on it here. Only direct children are searched, and the result is null
    // when none has the role, so check it before sending keys to it.
    QWidget* dummy() const
    {
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (ThemeRole::role(w) == QLatin1String("transparent"))
                return w;
        }
        return nullptr;
    }

    QLineEdit* txtField;
    QLineEdit* txtReadOnly;
    QComboBox* cmbChoice;
    QPushButton* btnOk;
    QList<int> handled;

protected:
    // Records the key instead of acting on it. An empty list therefore proves that a key was
    // dropped or used up before it reached the popup's own handling.
    void processKeyEvent(qint32 key) override { handled << key; }
};

// Sends a single press with no release, and allows the auto-repeat flag to be set, which
// QTest::keyClick does not offer. Delivery is synchronous, so the event can live on the stack.
void sendKey(QObject* receiver, int key, bool autoRepeat, const QString& text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(receiver, &event);
}
}

class tst_Iu_Popup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frameless();
    void keyReportedOneMsLater();
    void keyNotReportedAfterDestruction();
    void autoRepeatIgnored();
    void lineEditsEditedEvenReadOnly();
    void userInteractedThroughMainWindow();
    void comboDigitsChooseFirstMatch();
    void comboListKeysTakeRow_data();
    void comboListKeysTakeRow();
    void centredOverItsWindow_data();
    void centredOverItsWindow();
    void arrowsMovePopupFromButton_data();
    void arrowsMovePopupFromButton();
    void grabbedKeysReachFocusWidget();
    void firstFocusOnShow();
    void focusCheckTakesFocusBack();
    void destructionActivatesOpener();

private:
    // Shared with UiElapsedTimer; the fixture keeps its own reference so that a test can advance
    // the time the widgets see.
    std::shared_ptr<SimClock> clock;
};

// Runs before each test function and each data row, so no key timing carries over from one to the
// next.
void tst_Iu_Popup::init()
{
    clock = std::make_shared<SimClock>();
    clock->advance(10000);
    UiElapsedTimer::setClock(clock);
}

void tst_Iu_Popup::cleanup()
{
    UiElapsedTimer::setClock(nullptr);
}

void tst_Iu_Popup::frameless()
{
    DemoPopup popup;
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup.isModal());
}

void tst_Iu_Popup::keyReportedOneMsLater()
{
    DemoPopup popup;
    QSignalSpy reported(&popup, &Iu_Popup::keyPressed);
    QKeyEvent event(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&popup, &event);
    QCOMPARE(popup.handled, QList<int>{Qt::Key_F2});
    // The popup has already handled the key, but the signal must still be pending. It arrives only
    // once wait() runs the event loop, and must then carry the key, modifiers and text of the
    // original event.
    QCOMPARE(reported.count(), 0);
    QVERIFY(reported.wait(1000));
    QCOMPARE(reported.first().at(0).toInt(), int(Qt::Key_F2));
    QCOMPARE(reported.first().at(1).toInt(), int(Qt::ShiftModifier));
    QCOMPARE(reported.first().at(2).toString(), QStringLiteral("x"));
}

void tst_Iu_Popup::keyNotReportedAfterDestruction()
{
    auto popup = std::make_unique<DemoPopup>();
    int reports = 0;
    // Declared after the counter, so it is destroyed first and the lambda can't outlive the
    // variable it refers to.
    QObject context;
    connect(popup.get(), &Iu_Popup::keyPressed, &context, [&reports] { ++reports; });
    QTest::keyClick(popup.get(), Qt::Key_F1);
    QCOMPARE(popup->handled.size(), 1);
    // The popup goes before the event loop has run, while the report of F1 is still pending.
    popup.reset();
    // Started after the popup's own report: once it fires, the report had its turn.
    bool later = false;
    QTimer::singleShot(1, Qt::PreciseTimer, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(reports, 0);
}

void tst_Iu_Popup::autoRepeatIgnored()
{
    DemoPopup popup;
    sendKey(&popup, Qt::Key_F3, true);
    QVERIFY(popup.handled.isEmpty());

    popup.txtField->setText(QStringLiteral("123"));
    sendKey(popup.txtField, Qt::Key_4, true, QStringLiteral("4"));
    QCOMPARE(popup.txtField->text(), QStringLiteral("123"));
    // Backspace is the exception to the rule: its repeats do count, so holding it clears a field.
    // Two repeats turn "123" into "1", while the repeated 4 above left the text alone.
    sendKey(popup.txtField, Qt::Key_Backspace, true);
    sendKey(popup.txtField, Qt::Key_Backspace, true);
    QCOMPARE(popup.txtField->text(), QStringLiteral("1"));
}

// A QLineEdit that is read-only refuses typed keys by itself, so the "8" can only come from the
// popup's keypad handling, which writes to the field regardless.
void tst_Iu_Popup::lineEditsEditedEvenReadOnly()
{
    DemoPopup popup;
    popup.txtReadOnly->clear();
    QTest::keyClick(popup.txtReadOnly, Qt::Key_8);
    QCOMPARE(popup.txtReadOnly->text(), QStringLiteral("8"));
}

void tst_Iu_Popup::userInteractedThroughMainWindow()
{
    // A popup without a main window must take a key too, with nobody to notify. Its key is sent
    // before the spy exists and is not part of the count below.
    DemoPopup orphan;
    QTest::keyClick(orphan.txtField, Qt::Key_1);

    UiTestWindow window;
    QSignalSpy interacted(&window, &Iu_MainWindow::userInteracted);
    // The popup is a child of the window but lives on the stack, so it must be declared after it:
    // it is then destroyed first and the window does not delete it again.
    DemoPopup popup(&window);
    QTest::keyClick(popup.txtField, Qt::Key_1);
    QTest::keyClick(popup.btnOk, Qt::Key_Right);
    QCOMPARE(interacted.count(), 2);
}

void tst_Iu_Popup::comboDigitsChooseFirstMatch()
{
    DemoPopup popup;
    QSignalSpy activated(popup.cmbChoice, qOverload<int>(&QComboBox::activated));
    QTest::keyClick(popup.cmbChoice, Qt::Key_2);
    QCOMPARE(popup.cmbChoice->currentText(), QStringLiteral("20"));
    // A full second makes the search forget the 2. Without it the next 0 would extend the search
    // to "20" and choose that item instead of "10".
    clock->advance(1000);
    popup.cmbChoice->setCurrentIndex(2);
    QTest::keyClick(popup.cmbChoice, Qt::Key_0);
    QCOMPARE(popup.cmbChoice->currentText(), QStringLiteral("10"));
    // Choosing by digit in a popup only moves the current item; it does not announce an
    // activation.
    QCOMPARE(activated.count(), 0);
}

void tst_Iu_Popup::comboListKeysTakeRow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Page Up") << int(Qt::Key_PageUp);
}

// Return opens the list; the keys that leave it take the highlighted row with
// them and announce it once.
void tst_Iu_Popup::comboListKeysTakeRow()
{
    QFETCH(int, key);
    DemoPopup popup;
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTest::keyClick(popup.cmbChoice, Qt::Key_Return);
    QAbstractItemView* view = popup.cmbChoice->view();
    QTRY_VERIFY(view->isVisible());
    // Created after the list is open, so that only the key that leaves the list is counted.
    QSignalSpy activated(popup.cmbChoice, qOverload<int>(&QComboBox::activated));
    // Moves the highlight in the list only; the combo box itself stays at index 0 until the key
    // under test takes the row over.
    view->setCurrentIndex(view->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key(key));
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(popup.cmbChoice->currentIndex(), 2);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().at(0).toInt(), 2);
    QVERIFY(popup.handled.isEmpty());
}

// A placed value of (-1, -1) means that the opener does not move the popup, so that point can't
// serve as a real position in a row. The screen size is unused when there is no opener.
void tst_Iu_Popup::centredOverItsWindow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("opener");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("800x480") << QSize(800, 480) << true << QPoint(-1, -1);
    QTest::newRow("1024x600") << QSize(1024, 600) << true << QPoint(-1, -1);
    QTest::newRow("no opener: the screen") << QSize() << false << QPoint(-1, -1);
    QTest::newRow("placed by its opener") << QSize(800, 480) << true << QPoint(30, 20);
}

// With no window manager to place it, the popup's own geometry decides: its
// middle is the middle of its opener's window.
void tst_Iu_Popup::centredOverItsWindow()
{
    QFETCH(QSize, screen);
    QFETCH(bool, opener);
    QFETCH(QPoint, placed);
    // Declared before the popup, which becomes its child, so that the popup is destroyed first.
    std::unique_ptr<UiTestWindow> window;
    if (opener) {
        window = std::make_unique<UiTestWindow>(screen);
        window->showOnScreen();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    DemoPopup popup(window.get());
    popup.resize(420, 260);
    // Moving before show() is how an opener chooses the place; showing the popup must then leave
    // it there and not centre it.
    if (placed != QPoint(-1, -1))
        popup.move(placed);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));

    const QRect area = opener ? window->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    // Half of the space left over on each axis, in whole pixels. Over an 800x480 frame the popup
    // starts 190 to the right of and 110 below the frame's corner; over 1024x600 it is 302 and
    // 170.
    const QPoint centred(area.x() + (area.width() - 420) / 2, area.y() + (area.height() - 260) / 2);
    QCOMPARE(popup.frameGeometry(), QRect(placed != QPoint(-1, -1) ? placed : centred, QSize(420, 260)));
    // A picture only of the screen size under test: another one would be cut.
    if (opener && placed == QPoint(-1, -1) && screen == UiTestWindow::instrumentScreen())
        QVERIFY(!UiArtefacts::saveScreen(screen, QStringLiteral("popup_centred_") + QTest::currentDataTag()).isEmpty());
}

void tst_Iu_Popup::arrowsMovePopupFromButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("left") << int(Qt::Key_Left) << QPoint(-20, 0);
    QTest::newRow("right") << int(Qt::Key_Right) << QPoint(20, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << QPoint(0, -20);
    QTest::newRow("down") << int(Qt::Key_Down) << QPoint(0, 20);
}

// An arrow pressed on the button shifts the whole popup by 20 pixels: from (200, 150), Left leads
// to (180, 150). The popup need not be shown for this.
void tst_Iu_Popup::arrowsMovePopupFromButton()
{
    QFETCH(int, key);
    QFETCH(QPoint, offset);
    DemoPopup popup;
    popup.move(200, 150);
    const QPoint before = popup.pos();
    QTest::keyClick(popup.btnOk, Qt::Key(key));
    QCOMPARE(popup.pos(), before + offset);
}

// While the keyboard is grabbed by the invisible widget, keys land there and
// go on to the focus widget, through the keypad entry.
void tst_Iu_Popup::grabbedKeysReachFocusWidget()
{
    DemoPopup popup;
    popup.show();
    popup.txtField->setFocus();
    QWidget* dummy = popup.dummy();
    QVERIFY(dummy);
    sendKey(dummy, Qt::Key_2, false, QStringLiteral("2"));
    // The second press falls within the one-second repeat window, so it replaces the "2" with "A".
    // A plain forwarding of the keys would have given "22".
    clock->advance(100);
    sendKey(dummy, Qt::Key_2, false, QStringLiteral("2"));
    QCOMPARE(popup.txtField->text(), QStringLiteral("A"));
}

void tst_Iu_Popup::firstFocusOnShow()
{
    DemoPopup popup;
    popup.show();
    popup.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&popup));
    QCOMPARE(QApplication::focusWidget(), popup.btnOk);
}

void tst_Iu_Popup::focusCheckTakesFocusBack()
{
    DemoPopup popup;
    popup.show();
    popup.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&popup));
    QCOMPARE(QApplication::activeModalWidget(), &popup);
    popup.txtField->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), popup.txtField);
    // Must be registered before the focus is cleared, since the warning comes from the check that
    // follows. It is also an expectation: QTest fails the test if the message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("checkFocus.*lost the keyboard focus"));
    popup.txtField->clearFocus();
    QCOMPARE(QApplication::focusWidget(), nullptr);
    // The focus comes back to the first-focus widget, not to the field that lost it, and the
    // invisible widget holds the keyboard grab.
    QTRY_COMPARE(QApplication::focusWidget(), popup.btnOk);
    QCOMPARE(QWidget::keyboardGrabber(), popup.dummy());
}

void tst_Iu_Popup::destructionActivatesOpener()
{
    QWidget opener;
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    QWidget other;
    other.show();
    // Another window has to be active first; otherwise the opener might be active already and the
    // final check would prove nothing.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    {
        // The popup is never shown: its destruction at the end of this scope is enough to activate
        // the parent it was given.
        DemoPopup popup(&opener);
    }
    QTRY_COMPARE(QApplication::activeWindow(), &opener);
}

ORVANE_TEST_MAIN(tst_Iu_Popup)
#include "tst_Iu_Popup.moc"
