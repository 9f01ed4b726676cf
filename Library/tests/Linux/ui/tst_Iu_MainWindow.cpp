/*
 * Drives a UiTestWindow with demo pages and checks what a user or a remote client would see:
 * splash, page changes, merged refreshes, toasts, remote keys and mouse, screenshots and the
 * identify overlay. init() installs a simulated clock before a window exists, and cleanup()
 * destroys the window before taking that clock away. Many tests start with makeWindow(), which
 * waits until the window is active because focus and key delivery depend on it. Popups block their
 * caller, so a test first queues a zero timer that works on the popup from inside its event loop.
 * Effects that arrive through the event loop are awaited with the QTRY macros.
 */
#include "Linux/ui/UiElapsedTimer.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Sim/SimClock.h"
#include "helpers/InMemoryResource.h"
#include "helpers/LogLines.h"
#include "helpers/UiArtefacts.h"
#include "helpers/UiDemoPage.h"
#include "helpers/UiTestWindow.h"

#include <QBuffer>
#include <QCursor>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Builds the splash picture in memory: a vertical gradient from dark red to dark grey with the
// logo in a 480x200 box at (160, 140). The logo leaves the top rows free, so
// splashUntilInitialized() can recognise the gradient by one pixel there.
QByteArray splashPng()
{
    QImage image(800, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 480);
    gradient.setColorAt(0, QColor(120, 0, 10));
    gradient.setColorAt(1, QColor(20, 20, 20));
    painter.fillRect(image.rect(), gradient);
    painter.drawImage(QRect(160, 140, 480, 200), QImage(QStringLiteral(":/Library/images/logo/Orvane-Logo.png")));
    // The painter has to let go of the image before it is encoded.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Raises screenshot requests the way a JSON connection does: through a signal,
// so that the answer is bound to it.
class Requester : public QObject
{
    Q_OBJECT

public:
    QList<QByteArray> answers;
    // The lambda appends through this, so it must not run once the requester is destroyed. Answers
    // pile up in order, and the tests compare them by index.
    void request() { emit screenShotReq([this](QByteArray bytes) { answers << bytes; }); }

signals:
    void screenShotReq(ByteArrayLambda retLambda);
};

// Finds the identify overlay by its WA_AlwaysStackOnTop attribute, not by a name. Labels nested
// deeper than the window's direct children are not looked at, and the result is null when no
// direct label carries the attribute.
QLabel* overlayOf(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->testAttribute(Qt::WA_AlwaysStackOnTop))
            return label;
    }
    return nullptr;
}
}

// Each test gets a fresh clock from init() but brings up its own window, because the screen sizes
// and pages they need differ. A function ending in _data feeds the test of the same name, one run
// per row.
class tst_Iu_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fitsTheInstrumentScreen_data();
    void fitsTheInstrumentScreen();
    void fontsTheScreensName_data();
    void fontsTheScreensName();
    void splashUntilInitialized();
    void secondWindowStaysUnregistered();
    void refreshesMerge();
    void gotoCurrentPageChangesNothing();
    void temporaryPageIsNoPreviousPage();
    void unknownPageShowsNotice();
    void keysGoToCurrentPage();
    void toastReplacedByNext();
    void remoteKeyReachesFocusedField();
    void remoteKeyReachesOpenPopup();
    void remoteInfoMessage();
    void remoteMouse();
    void screenShotInflatesToPng();
    void screenShotCacheDelay_data();
    void screenShotCacheDelay();
    void screenShotCacheWindow();
    void screenShotDroppedWithRequester();
    void screenShotWithoutCallback();
    void identifyLook_data();
    void identifyLook();
    void identifyRunsTwentyFiveTicks();
    void identifyRestartKeepsOverlay();
    void identifyLogsNoStyleSheetWarning();

private:
    void makeWindow(const QSize& screen = UiTestWindow::instrumentScreen());
    bool makeScreenFillingWindow();
    // The cast is unchecked. It holds because the page factories here build UiDemoPage objects and
    // nothing else.
    UiDemoPage* page(const QString& name) { return static_cast<UiDemoPage*>(window->getPageWidget(name)); }

    // Emptied in cleanup() after each test, so that the next window can register as the single
    // instance.
    std::unique_ptr<UiTestWindow> window;
    std::shared_ptr<SimClock> clock;
};

void tst_Iu_MainWindow::init()
{
    clock = std::make_shared<SimClock>();
    // The clock moves only when a test advances it, so elapsed times are exact however slowly the
    // test runs.
    clock->advance(100000);
    UiElapsedTimer::setClock(clock);
    // The interval is static and outlives a window. Tests shorten it to 1 or 20, which would
    // otherwise carry over to the next test.
    Iu_MainWindow::setIdentifyTickInterval(200);
}

void tst_Iu_MainWindow::cleanup()
{
    // The window goes first, while the test clock is still installed.
    window.reset();
    UiElapsedTimer::setClock(nullptr);
}

// Brings up a window with three demo pages, the main menu shown and the window active. Each page
// is registered as a factory that receives the window. The pages and the main page have to be set
// before initialize(), which opens the main page.
void tst_Iu_MainWindow::makeWindow(const QSize& screen)
{
    window = std::make_unique<UiTestWindow>(screen);
    for (const char* name : {"u_MainMenu", "u_Settings", "u_LiveMetrology"}) {
        // mid(2) drops the u_ prefix, so u_MainMenu gets the title MAINMENU.
        const QString title = QString::fromLatin1(name).mid(2).toUpper();
        window->addPage(QString::fromLatin1(name), [title](Iu_MainWindow* w) { return new UiDemoPage(w, title); });
    }
    // temporaryPageIsNoPreviousPage() depends on this mark; the other two are ordinary pages.
    window->setTemporaryPages({QStringLiteral("u_LiveMetrology")});
    window->setMainPage(QStringLiteral("u_MainMenu"));
    window->showOnScreen();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->initialize();
    window->activateWindow();
    // Being exposed does not give the window the keyboard focus, which the key and focus tests
    // need.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void tst_Iu_MainWindow::fitsTheInstrumentScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("console, meter test board 800x480") << QSize(800, 480);
    QTest::newRow("field and charger testers, meter test board 1024x600") << QSize(1024, 600);
}

// The header, the page and every soft key lie on the instrument's screen.
void tst_Iu_MainWindow::fitsTheInstrumentScreen()
{
    QFETCH(QSize, screen);
    window = std::make_unique<UiTestWindow>(screen);
    window->addPage(QStringLiteral("u_MainMenu"), [](Iu_MainWindow* w) { return new UiDemoPage(w, "MAIN MENU"); });
    window->setMainPage(QStringLiteral("u_MainMenu"));
    window->showOnScreen();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->initialize();

    const QRect onScreen(QPoint(0, 0), screen);
    // Frame included, the window covers the screen exactly and starts at its origin.
    QCOMPARE(window->frameGeometry(), onScreen);
    // findChild() gives null for a label that does not exist; the loop checks for that before it
    // uses a part.
    QList<QWidget*> parts{window->stackedWidget(), window->findChild<QLabel*>(QStringLiteral("lblPageTitle"))};
    for (int key = 1; key <= Iu_Page::NUM_BUTTONS; ++key)
        parts << window->findChild<QLabel*>(QStringLiteral("lblF%1").arg(key));
    for (QWidget* part : parts) {
        QVERIFY(part && part->isVisible());
        // A child's position is relative to its parent, so it is mapped to global coordinates
        // before the comparison. On an 800x480 screen no part may reach past x 799 or y 479.
        const QRect placed(part->mapToGlobal(QPoint(0, 0)), part->size());
        QVERIFY2(onScreen.contains(placed), qPrintable(part->objectName()));
    }
    QVERIFY(!UiArtefacts::save(window.get(), QStringLiteral("page_%1x%2").arg(screen.width()).arg(screen.height()))
                 .isEmpty());
}

void tst_Iu_MainWindow::fontsTheScreensName_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("Liberation Sans") << "Liberation Sans" << "Liberation Sans";
    QTest::newRow("Noto Sans") << "Noto Sans" << "Noto Sans";
    // The popup titles name Arial first; its metric twin stands in.
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
}

// A missing font is drawn in a wider substitute, which wraps texts that fit.
void tst_Iu_MainWindow::fontsTheScreensName()
{
    QFETCH(QString, named);
    QFETCH(QString, drawn);
    // Regular and bold can come from separate font files, so one may be missing while the other is
    // there.
    for (const QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
        // QFontInfo tells which family was really matched, while QFont would repeat the name that
        // was asked for.
        const QFontInfo info(QFont(named, 14, weight));
        QVERIFY2(info.family() == drawn, qPrintable(named + " is drawn as " + info.family()
                                                    + "; install fonts-liberation2 and fonts-noto-core"));
    }
}

// A remote screenshot is of the whole screen, which on an instrument the
// window fills. Only a screen of an instrument's size shows that; the
// offscreen platform's is 800x600, so the screenshot tests run on Xvfb
// screens of 800x480 and 1024x600 (Library/Linux/ui/Iu_MainWindow_screen_*).
bool tst_Iu_MainWindow::makeScreenFillingWindow()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The result is returned instead of skipping here, because QSKIP would leave only this helper
    // and not the test. The callers skip on false.
    if (screen != UiTestWindow::instrumentScreen())
        return false;
    makeWindow(screen);
    return true;
}

void tst_Iu_MainWindow::splashUntilInitialized()
{
    // The picture must be registered before the window is built, because the splash is already
    // visible when the constructor returns.
    InMemoryResource splash(QStringLiteral(":/resources/images/splashscreen.png"), splashPng());
    QVERIFY(splash.isRegistered());
    window = std::make_unique<UiTestWindow>();
    QCOMPARE(Iu_MainWindow::getInstance(), window.get());
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QDialog* dialog = window->splash();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->size(), QSize(800, 480));
    QVERIFY(dialog->styleSheet().contains(QStringLiteral("url(:/resources/images/splashscreen.png)")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QImage shot = dialog->grab().toImage();
    // Near the top the gradient has barely moved: at y 5 red is about 120 - 100 * 5 / 480 = 119
    // and green is about 0. The logo starts at y 140 and does not disturb the pixel.
    QVERIFY(shot.pixelColor(400, 5).red() > 100 && shot.pixelColor(400, 5).green() < 10);
    QVERIFY(!UiArtefacts::save(shot, QStringLiteral("splash")).isEmpty());

    window->addPage(QStringLiteral("u_MainMenu"), [](Iu_MainWindow* w) { return new UiDemoPage(w, "MAIN MENU"); });
    window->setMainPage(QStringLiteral("u_MainMenu"));
    window->showOnScreen();
    window->initialize();
    // initialize() ends the splash and opens the main page. The page's first refresh may come
    // later from the event loop, hence the QTRY below.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MainMenu"));
    QTRY_COMPARE(page(QStringLiteral("u_MainMenu"))->refreshes, 1);
}

void tst_Iu_MainWindow::secondWindowStaysUnregistered()
{
    makeWindow();
    // ignoreMessage() also demands the message: the test fails if an announced message does not
    // come.
    QTest::ignoreMessage(QtCriticalMsg, "Another instance of Iu_MainWindow already exists");
    {
        // The inner scope destroys the second window while the first still lives. Its destructor
        // must leave the registered instance alone.
        UiTestWindow second;
        QCOMPARE(Iu_MainWindow::getInstance(), window.get());
        QVERIFY(!(second.windowFlags() & Qt::FramelessWindowHint));
    }
    QCOMPARE(Iu_MainWindow::getInstance(), window.get());
    // Destroying the registered window has to clear the instance, or getInstance() would point to
    // a dead object.
    window.reset();
    QCOMPARE(Iu_MainWindow::getInstance(), nullptr);
}

void tst_Iu_MainWindow::refreshesMerge()
{
    makeWindow();
    UiDemoPage* menu = page(QStringLiteral("u_MainMenu"));
    // The refresh of the first show has to be over. Otherwise the three requests below could merge
    // into it and the count would stay at 1.
    QTRY_COMPARE(menu->refreshes, 1);
    window->refreshUIRequested();
    window->refreshUIRequested();
    window->refreshUIRequested();
    QTRY_COMPARE(menu->refreshes, 2);
    // Nothing is left to come: no refresh is pending.
    QVERIFY(!window->refreshTimer()->isActive());
    QCOMPARE(menu->refreshes, 2);
}

void tst_Iu_MainWindow::gotoCurrentPageChangesNothing()
{
    makeWindow();
    UiDemoPage* menu = page(QStringLiteral("u_MainMenu"));
    // With the flag cleared first, a gotoPage() that acted on the current page would show by
    // setting it again from its true argument.
    menu->setUpdateFlag(false);
    window->gotoPage(QStringLiteral("u_MainMenu"), true);
    QVERIFY(!menu->refreshPage);
    // The first show always asks for a refresh; later visits pass the flag on.
    window->gotoPage(QStringLiteral("u_Settings"), false);
    QVERIFY(page(QStringLiteral("u_Settings"))->refreshPage);
    // Leaving and returning makes the next visit to the settings page its second, so this time its
    // false is kept.
    window->gotoPage(QStringLiteral("u_MainMenu"), false);
    window->gotoPage(QStringLiteral("u_Settings"), false);
    QVERIFY(!page(QStringLiteral("u_Settings"))->refreshPage);
    QCOMPARE(window->getPrevPage(), QStringLiteral("u_MainMenu"));
}

void tst_Iu_MainWindow::temporaryPageIsNoPreviousPage()
{
    makeWindow();
    // A temporary page has a previous page but does not become one. Going from main menu to live
    // metrology to settings therefore leaves the main menu as the page before settings.
    window->gotoPage(QStringLiteral("u_LiveMetrology"), true);
    QCOMPARE(window->getPrevPage(), QStringLiteral("u_MainMenu"));
    window->gotoPage(QStringLiteral("u_Settings"), true);
    QCOMPARE(window->getPrevPage(), QStringLiteral("u_MainMenu"));
    // Three pages visited, three created. The return to live metrology must reuse its page, so the
    // count stays at 3.
    QCOMPARE(window->pagesCreated, 3);
    window->gotoPage(QStringLiteral("u_LiveMetrology"), true);
    QCOMPARE(window->pagesCreated, 3);
}

void tst_Iu_MainWindow::unknownPageShowsNotice()
{
    makeWindow();
    window->gotoPage(QStringLiteral("u_Settings"), true);
    QString notice;
    // The notice is modal and runs its own event loop inside gotoPage(). The timer has to be
    // queued beforehand; it fires in that loop, reads the text and closes the box, which lets
    // gotoPage() return.
    QTimer::singleShot(0, this, [&notice] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<u_MessageBox*>(box));
        notice = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::ignoreMessage(QtInfoMsg, "Unknown Page:  \"u_Missing\"");
    window->gotoPage(QStringLiteral("u_Missing"), true);
    QCOMPARE(notice, QStringLiteral("\"u_Missing\" is not yet implemented!"));
    // A failed change leaves the current and the previous page as they were.
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Settings"));
    QCOMPARE(window->getPrevPage(), QStringLiteral("u_MainMenu"));
}

void tst_Iu_MainWindow::keysGoToCurrentPage()
{
    makeWindow();
    UiDemoPage* menu = page(QStringLiteral("u_MainMenu"));
    // The key below is sent to the window, not to the page. With takeKeys set it turns up in
    // ownKeys, which shows that the window passed it on.
    menu->takeKeys = true;
    QTest::keyClick(window.get(), Qt::Key_F3);
    QCOMPARE(menu->ownKeys, QList<int>{Qt::Key_F3});
}

void tst_Iu_MainWindow::toastReplacedByNext()
{
    makeWindow();
    window->showToastNotification(QStringLiteral("USB drive not found"), 10000);
    // A QPointer turns null when its label is destroyed, so the test can watch toasts disappear
    // without touching a dead object.
    QPointer<QLabel> first = window->toast();
    QVERIFY(first);
    QCOMPARE(first->text(), QStringLiteral("USB drive not found"));
    const QRect shown = first->geometry();
    // QRect::bottom() is y + height - 1, hence the + 1. In a window 480 pixels high the toast's
    // lower edge is at 430.
    QCOMPARE(shown.bottom() + 1, window->height() - 50);
    QCOMPARE(shown.x(), (window->width() - shown.width()) / 2);
    UiArtefacts::save(window.get(), QStringLiteral("page_toast"));

    window->showToastNotification(QStringLiteral("Saved"), 5000);
    QPointer<QLabel> second = window->toast();
    QVERIFY(second != first);
    // The replaced toast goes long before its 10000 ms are over, and the timer now runs with the
    // new toast's 5000.
    QTRY_VERIFY(!first);
    QVERIFY(second);
    QVERIFY(window->toastTimer()->isActive());
    QCOMPARE(window->toastTimer()->interval(), 5000);

    // This toast replaces the second and then expires by itself, which covers both ways a toast
    // can end.
    window->showToastNotification(QStringLiteral("Gone soon"), 1);
    QPointer<QLabel> third = window->toast();
    QTRY_VERIFY(!second);
    QTRY_VERIFY(!third);

    // Nothing of the toast's shadow stays on the screen once it is gone.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->showToastNotification(QStringLiteral("Shadow"), 1);
    QPointer<QLabel> shadowed = window->toast();
    // Copied now, because the label is gone by the time the pixels around it are compared.
    const QRect corner = shadowed->geometry();
    // Draws the toast before it can expire, so that there is something to be erased afterwards.
    window->repaint();
    QTRY_VERIFY(!shadowed);
    // The screen shows the repaint once it has been flushed: wait for it, then every corner matches.
    const auto differing = [this, corner] {
        // grabWindow() reads what the screen holds, while grab() has the window draw itself anew.
        // A remnant of the toast would show in the first picture and not in the second.
        const QImage onScreen = window->screen()->grabWindow(window->winId()).toImage();
        const QImage drawn = window->grab().toImage();
        QList<QPoint> points;
        // Three points a few pixels outside the toast's rectangle, below it and to its right.
        for (const QPoint& p : {corner.bottomRight() + QPoint(3, 3), corner.bottomLeft() + QPoint(4, 3),
                                corner.topRight() + QPoint(3, 4)}) {
            if (onScreen.pixelColor(p) != drawn.pixelColor(p))
                points << p;
        }
        return points;
    };
    QTRY_COMPARE(differing(), QList<QPoint>());
}

void tst_Iu_MainWindow::remoteKeyReachesFocusedField()
{
    makeWindow();
    UiDemoPage* menu = page(QStringLiteral("u_MainMenu"));
    menu->txtName->setFocus();
    // The main window is itself modal, so it is the active modal widget while no popup is open.
    // remoteKeyReachesOpenPopup() uses this to tell that its popup has closed.
    QCOMPARE(QApplication::activeModalWidget(), window.get());
    window->executeRemoteKeyPress(Qt::Key_9, 0, QStringLiteral("9"));
    // A gap of 100 ms lies within the multi-tap time, so the second 9 changes the first character
    // instead of adding another: the field holds a single W.
    clock->advance(100);
    window->executeRemoteKeyPress(Qt::Key_9, 0, QStringLiteral("9"));
    QCOMPARE(menu->txtName->text(), QStringLiteral("W"));
}

void tst_Iu_MainWindow::remoteKeyReachesOpenPopup()
{
    makeWindow();
    UiDemoPage* menu = page(QStringLiteral("u_MainMenu"));
    menu->takeKeys = true;
    bool closedByRemote = false;
    QTimer::singleShot(0, this, [&] {
        QVERIFY(qobject_cast<u_MessageBox*>(QApplication::activeModalWidget()));
        window->executeRemoteKeyPress(Qt::Key_Return, 0, QStringLiteral("\r"));
        // Read right after the remote key, so the popup has to be closed by the time that call
        // returns.
        closedByRemote = QApplication::activeModalWidget() == window.get();
    });
    window->showMessageBox(u_MessageBox::INFORMATION, QStringLiteral("Remote"), 0);
    QVERIFY(closedByRemote);
    // takeKeys is set, so a key that slipped past the popup would have been recorded here.
    QVERIFY(menu->ownKeys.isEmpty());
    QTRY_COMPARE(window->popupKeys.size(), 0);
}

void tst_Iu_MainWindow::remoteInfoMessage()
{
    makeWindow();
    QString text;
    bool saved = false;
    QTimer::singleShot(0, this, [this, &text, &saved] {
        QWidget* box = QApplication::activeModalWidget();
        text = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
        // Both pictures are taken while the box is open. Their result leaves the lambda through
        // saved, so the check after the blocking call also fails if the timer never ran.
        saved = !UiArtefacts::savePopup(box, QStringLiteral("msgbox_remote")).isEmpty()
                && !UiArtefacts::saveScreen(window->size(), QStringLiteral("msgbox_remote_screen")).isEmpty();
        QTest::keyClick(box, Qt::Key_PageUp);
    });
    window->executeRemoteInfoMessage(QStringLiteral("Calibration starts in 5 minutes"));
    QCOMPARE(text, QStringLiteral("REMOTE MESSAGE: \nCalibration starts in 5 minutes"));
    QVERIFY(saved);
}

void tst_Iu_MainWindow::remoteMouse()
{
    makeWindow();
    UiDemoPage* menu = page(QStringLiteral("u_MainMenu"));
    QSignalSpy clicked(menu->btnGo, &QPushButton::clicked);
    // Remote positions are global, so the button's centre is mapped from its own coordinates.
    const QPoint centre = menu->btnGo->mapToGlobal(menu->btnGo->rect().center());

    // A move places the cursor and must not click, even with the left button named.
    window->executeRemoteMouseEvent(centre.x(), centre.y(), Qt::LeftButton, QEvent::MouseMove);
    QCOMPARE(QCursor::pos(), centre);
    QCOMPARE(clicked.count(), 0);

    // A press and a release at the same place make one click and leave the focus on the button.
    window->executeRemoteMouseEvent(centre.x(), centre.y(), Qt::LeftButton, QEvent::MouseButtonPress);
    window->executeRemoteMouseEvent(centre.x(), centre.y(), Qt::LeftButton, QEvent::MouseButtonRelease);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(QApplication::focusWidget(), menu->btnGo);

    // A position outside the window and an event type that is no mouse event must both be without
    // effect, so the count remains 1.
    window->executeRemoteMouseEvent(-500, -500, Qt::LeftButton, QEvent::MouseButtonPress);
    window->executeRemoteMouseEvent(centre.x(), centre.y(), Qt::LeftButton, QEvent::KeyPress);
    QCOMPARE(clicked.count(), 1);
}

void tst_Iu_MainWindow::screenShotInflatesToPng()
{
    if (!makeScreenFillingWindow())
        QSKIP("the screen is no instrument's: run on Xvfb (Library/Linux/ui/Iu_MainWindow_screen_*)");
    UiDemoPage* shown = page(QStringLiteral("u_MainMenu"));
    shown->txtName->setText(QStringLiteral("REMOTE VIEW"));
    shown->txtName->clearFocus(); // no blinking text cursor between the two pictures
    // The new text has to be on the screen before the request, because the capture is of the
    // screen.
    window->repaint();
    QCoreApplication::processEvents();
    Requester requester;
    connect(&requester, &Requester::screenShotReq, window.get(), &Iu_MainWindow::takeScreenShot);
    requester.request();
    QTRY_COMPARE(requester.answers.size(), 1);
    // The answer is a PNG wrapped in the format of qCompress(), which puts a four-byte length in
    // front of the compressed data.
    const QByteArray png = qUncompress(requester.answers.first());
    // The eight bytes that open a PNG. None of them is zero, so the literal works as a C string.
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage image = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), UiTestWindow::instrumentScreen());
    QVERIFY(!UiArtefacts::save(image, QStringLiteral("remote_screenshot")).isEmpty());

    // The picture is the window as it draws itself: the title strip, the
    // field with its text, the soft keys.
    const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), image.size());
    QCOMPARE(image.pixelColor(4, 24), QColor(0x8b, 0, 0)); // the style sheet's darkred
    const QRect field(shown->txtName->mapTo(window.get(), QPoint(0, 0)), shown->txtName->size());
    QCOMPARE(image.copy(field), drawn.copy(field));
    // Adds 1 for each equal pixel, so a full match at 800x480 gives 384000. On failure the count
    // tells how much differs.
    qint64 same = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            same += image.pixel(x, y) == drawn.pixel(x, y);
    }
    QCOMPARE(same, qint64(image.width()) * image.height());
}

void tst_Iu_MainWindow::screenShotCacheDelay_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<bool>("haveCache");
    QTest::addColumn<qint64>("delay");
    // With a cached picture the wait is 501 - elapsed below 500 ms: 100 gives 401 and 499 gives 2.
    // From 500 on, or with nothing cached, the result is -1, which means capture now.
    QTest::newRow("100 ms after a capture") << qint64(100) << true << qint64(401);
    QTest::newRow("499 ms") << qint64(499) << true << qint64(2);
    QTest::newRow("500 ms captures") << qint64(500) << true << qint64(-1);
    QTest::newRow("600 ms captures") << qint64(600) << true << qint64(-1);
    QTest::newRow("nothing cached") << qint64(0) << false << qint64(-1);
}

void tst_Iu_MainWindow::screenShotCacheDelay()
{
    QFETCH(qint64, elapsed);
    QFETCH(bool, haveCache);
    QFETCH(qint64, delay);
    QCOMPARE(Iu_MainWindow::screenShotCacheDelay(elapsed, haveCache), delay);
}

// Within the cache window the screen is not captured again: a change on screen
// shows only in a request after the window.
void tst_Iu_MainWindow::screenShotCacheWindow()
{
    if (!makeScreenFillingWindow())
        QSKIP("the screen is no instrument's: run on Xvfb (Library/Linux/ui/Iu_MainWindow_screen_*)");
    Requester requester;
    connect(&requester, &Requester::screenShotReq, window.get(), &Iu_MainWindow::takeScreenShot);
    requester.request();
    QTRY_COMPARE(requester.answers.size(), 1);

    window->setPageTitle(QStringLiteral("CHANGED"));
    window->repaint();
    // The screen has already changed when this request comes, 499 ms after the first capture.
    // Equal bytes therefore prove that the cached picture was sent.
    clock->advance(499);
    requester.request();
    QTRY_COMPARE(requester.answers.size(), 2);
    QCOMPARE(requester.answers.at(1), requester.answers.at(0));

    // 499 + 101 = 600 ms since the first capture, which is past the window of 500.
    clock->advance(101);
    requester.request();
    QTRY_COMPARE(requester.answers.size(), 3);
    QVERIFY(requester.answers.at(2) != requester.answers.at(0));
}

void tst_Iu_MainWindow::screenShotDroppedWithRequester()
{
    makeWindow();
    int answers = 0;
    auto requester = std::make_unique<Requester>();
    connect(requester.get(), &Requester::screenShotReq, window.get(), &Iu_MainWindow::takeScreenShot);
    emit requester->screenShotReq([&answers](QByteArray) { ++answers; });
    // Destroyed before the event loop runs again, with the request made and its answer still to
    // come.
    requester.reset();
    // Posted after the answer would have been: once it has run, the answer had its turn.
    bool later = false;
    QTimer::singleShot(0, window.get(), [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(answers, 0);
}

void tst_Iu_MainWindow::screenShotWithoutCallback()
{
    makeWindow();
    // An empty callback is reported in the log instead of being called. The message has to be
    // announced before the call.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("takeScreenShot.*Callback is null!"));
    window->takeScreenShot(ByteArrayLambda());
}

void tst_Iu_MainWindow::identifyLook_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("logoHeight");
    // The rows fit an alpha of 255 - 2.2 * tick, rounded, and a logo height of 200 - 8 * tick.
    // Tick 5 gives 244 and 160; tick 24 gives 202.2, so 202, and 8.
    QTest::newRow("first tick grey") << 1 << "background: rgba(100, 100, 100, 253)" << 192;
    QTest::newRow("fifth tick red") << 5 << "background: rgba(255, 0, 39, 244)" << 160;
    QTest::newRow("twentieth tick red") << 20 << "background: rgba(255, 0, 39, 211)" << 40;
    QTest::newRow("last tick grey") << 24 << "background: rgba(100, 100, 100, 202)" << 8;
}

void tst_Iu_MainWindow::identifyLook()
{
    QFETCH(int, tick);
    QFETCH(QString, style);
    QFETCH(int, logoHeight);
    QCOMPARE(Iu_MainWindow::identifyOverlayStyle(tick), style);
    QCOMPARE(Iu_MainWindow::identifyLogoHeight(tick), logoHeight);
}

void tst_Iu_MainWindow::identifyRunsTwentyFiveTicks()
{
    makeWindow();
    Iu_MainWindow::setIdentifyTickInterval(1);
    QSignalSpy beeps(window.get(), &Iu_MainWindow::beepReq);
    QStringList styles;
    // The overlay is up when identifyUnit() returns, but the beeps come later from the event loop.
    // The slot connected below therefore still sees the first one, with the style of tick 0.
    window->identifyUnit();
    QPointer<QLabel> overlay = overlayOf(window.get());
    QVERIFY(overlay);
    QCOMPARE(overlay->styleSheet(), QStringLiteral("background: rgba(255, 0, 39, 255)"));
    QCOMPARE(overlay->geometry(), window->rect());
    // The overlay really covers the screen in red.
    QCOMPARE(overlay->grab().toImage().pixelColor(5, 5), QColor(255, 0, 39));
    connect(window.get(), &Iu_MainWindow::beepReq, this, [&] {
        if (overlay)
            styles << overlay->styleSheet();
    });
    QTRY_VERIFY(!overlay);
    // One beep every five ticks makes five in 25. The second comes at tick 5, where the alpha is
    // 255 - 11 = 244.
    QCOMPARE(beeps.count(), 5);
    QCOMPARE(styles.first(), QStringLiteral("background: rgba(255, 0, 39, 255)"));
    QCOMPARE(styles.at(1), QStringLiteral("background: rgba(255, 0, 39, 244)"));
}

// A request during an identification restarts it from its first beep, with
// the overlay it already has.
void tst_Iu_MainWindow::identifyRestartKeepsOverlay()
{
    makeWindow();
    Iu_MainWindow::setIdentifyTickInterval(20);
    int beeps = 0;
    bool otherOverlay = false;
    window->identifyUnit();
    // The raw pointer serves for comparing addresses; the QPointer notices when the overlay is
    // destroyed.
    QLabel* const firstOverlay = overlayOf(window.get());
    QPointer<QLabel> overlay = firstOverlay;
    connect(window.get(), &Iu_MainWindow::beepReq, this, [&] {
        ++beeps;
        int overlays = 0;
        for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            overlays += label->testAttribute(Qt::WA_AlwaysStackOnTop) ? 1 : 0;
        // Once set, the flag stays set: at each beep there must be exactly one overlay, and it
        // must be the first one.
        otherOverlay = otherOverlay || overlays != 1 || overlayOf(window.get()) != firstOverlay;
        if (beeps == 2)
            QTimer::singleShot(0, window.get(), [&] { window->identifyUnit(); });
    });
    QTRY_VERIFY_WITH_TIMEOUT(!overlay, 10000);
    // Two beeps before the restart and a full five after it make 7. A run that merely continued
    // would end at 5.
    QCOMPARE(beeps, 7);
    QVERIFY(!otherOverlay);
}

// Every tick restyles the veil: a sheet Qt cannot read puts a warning in the
// log at each of the 25 ticks of an identification.
void tst_Iu_MainWindow::identifyLogsNoStyleSheetWarning()
{
    makeWindow();
    Iu_MainWindow::setIdentifyTickInterval(1);
    // Has to exist before the overlay gets its first style, or early warnings would be missed.
    LogLines log;
    window->identifyUnit();
    QPointer<QLabel> overlay = overlayOf(window.get());
    QVERIFY(overlay);
    int painted = 0;
    connect(window.get(), &Iu_MainWindow::beepReq, this, [&] {
        // grab() makes the overlay draw itself with the sheet it has at this beep.
        if (overlay && !overlay->grab().isNull())
            ++painted;
    });
    QTRY_VERIFY(!overlay);
    QCOMPARE(painted, 5);
    // Warnings from Qt's style sheet parser carry its class name, QCssParser, and are found by
    // that text.
    const QStringList sheetWarnings = log.all().filter(QStringLiteral("QCss"));
    // value(0) gives an empty string when the list is empty, where at(0) would be out of range.
    QVERIFY2(sheetWarnings.isEmpty(), qPrintable(QString::number(sheetWarnings.size()) + QStringLiteral(" warnings, ")
                                                 + sheetWarnings.value(0)));
}

// Requester and the test class use Q_OBJECT in a source file, so the moc output has to be included
// after their definitions.
ORVANE_TEST_MAIN(tst_Iu_MainWindow)
#include "tst_Iu_MainWindow.moc"
