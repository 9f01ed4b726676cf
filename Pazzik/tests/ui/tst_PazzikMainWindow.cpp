/*
 * Drives the main window beside a scripted core and checks what surrounds the pages: header, soft
 * keys, languages, the choice of page for an operating mode, and the popups the core asks for. A
 * test calls start() or startModel(), broadcasts statuses, configurations or preferences through
 * core, and reads the window's state, or a grabbed picture where the drawn result counts. Answers
 * to popups come back as texts in core->requests. cleanup() deletes core and window after each
 * run, and the window reacts to changes between broadcasts, so the order of broadcasts within a
 * test matters.
 */
#include "helpers/ScreenInk.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"
#include "helpers/UiArtefacts.h"

#include "Common/drivers/RootPath.h"
#include "Linux/ui/Iu_Popup.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_PulseAlignCheck.h"
#include "ui/ModePageDispatch.h"
#include "ui/PazzikPageFactory.h"
#include "ui/Ui_u_MainWindow.h"
#include "ui/u_Page.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using S = PazzikStatus;

// One window and one core at a time, both made by start(). Tests that ask no window, such as
// splashPictureForEachScreen() and modeDispatch(), leave both pointers null, which cleanup()
// accepts because deleting null does nothing.
class tst_PazzikMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void screenSizeByModel_data();
    void screenSizeByModel();
    void splashPictureForEachScreen_data();
    void splashPictureForEachScreen();
    void headerOfMainMenu();
    void logoNameOnTheBadge_data();
    void logoNameOnTheBadge();
    void f5NeverOnLudran2();
    void softKeyTextShrinksNotCut_data();
    void softKeyTextShrinksNotCut();
    void remoteClientCount();
    void spanishFromPreferences();
    void menuRowsInSpanish_data();
    void menuRowsInSpanish();
    void missingTranslationLogged();
    void factoryKnowsEveryPage();
    void pagesSeePreviousStatusDuringBroadcast();

    void modeDispatch_data();
    void modeDispatch();
    void sequenceReturnPageThroughWindow();
    void titleFlashesEveryFifthBroadcast();
    void titleReadableOnTheRedHeader_data();
    void titleReadableOnTheRedHeader();

    void yesNoPromptOnceWithCoreCaptions();
    void newMessageSameStateReplaces();
    void answeredPopupStaysClosedUntilCoreTookIt();
    void coreMessagesShownAsText();
    void waitStateBeyondEightLogs();
    void remoteControlWarning();
    void pulseAlignCountsAndBlinks();
    void pulseAlignYieldsToPromptThenReturns();
    void pulseAlignDoneRefusedShowsAndReturns();

private:
    // The preferences are handed over at the start, so a test can have them in force from the
    // first broadcast, as titleReadableOnTheRedHeader() does to have a steady title.
    void start(const PazzikFixedConfig& fixed = ScriptedPazzikCore::defaultFixed(),
               const PazzikPreferences& prefs = PazzikPreferences())
    {
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), fixed, prefs);
        core = new ScriptedPazzikCore(window);
    }
    // The model is read from the main board's name in the fixed configuration. It decides the
    // screen size and whether F5 exists.
    void startModel(const QString& model)
    {
        PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
        fixed.mainBoardFpgaName = model;
        start(fixed);
    }
    // A status in which the core waits for the user. State and text together make up the prompt:
    // the same pair again keeps the popup, a new text replaces it.
    static PazzikStatus prompt(S::PZ_USER_INPUT_STATE state, const QString& msg)
    {
        PazzikStatus s;
        s.userInputState = state;
        s.userInputStateMsg = msg;
        return s;
    }
    // Counts the popups on screen, not those alive: an answered popup may stay hidden as a child
    // of the window and must not be counted.
    int popups() const
    {
        int n = 0;
        for (Iu_Popup* p : window->findChildren<Iu_Popup*>())
            n += p->isVisible();
        return n;
    }
    // The screen as its user sees it, popup and all, in build/artefacts/pazzik/.
    void screenshot(QWidget* popup, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        QImage screen(window->size(), QImage::Format_RGB32);
        QPainter painter(&screen);
        painter.drawImage(QPoint(), window->grab().toImage());
        if (popup)
            painter.drawImage(popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), popup->grab().toImage());
        // The painter has to let go of the image before it is saved.
        painter.end();
        screen.save(folder + QStringLiteral("/ui-%1x%2-").arg(window->width()).arg(window->height()) + name
                        + QStringLiteral(".png"),
                    "PNG");
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikMainWindow::initTestCase()
{
    // The root comes first, as the folder made next is resolved through it and must land in the
    // temporary directory.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikMainWindow::cleanup()
{
    // The core was built on the window, so it goes while the window is still there.
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikMainWindow::screenSizeByModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QSize>("size");
    QTest::newRow("Ludran1") << "Ludran1" << QSize(1024, 600);
    QTest::newRow("Ludran2") << "Ludran2" << QSize(800, 480);
    QTest::newRow("Ludran4") << "Ludran4" << QSize(800, 480);
}

void tst_PazzikMainWindow::screenSizeByModel()
{
    QFETCH(QString, model);
    QFETCH(QSize, size);
    startModel(model);
    QCOMPARE(window->size(), size);
    // Header, stack and keys fill the screen: nothing lies outside it.
    const Ui_u_MainWindow* form = window->form();
    // The keys must end on the screen and near its lower edge. QRect::bottom() is the last row
    // inside, so on a 480 pixel screen the value lies between 470 and 479.
    QVERIFY(form->grpButtons->geometry().bottom() <= size.height() - 1);
    QVERIFY(form->grpButtons->geometry().bottom() >= size.height() - 10);
    // The room the pages are laid out for. A taller header or key row would take it from the
    // stack.
    QVERIFY(form->stackedWidget->height() >= 385);
    // The casts give the list one element type. Each label's place is converted to the title bar's
    // coordinates, since the label need not be its direct child.
    for (QWidget* w : {static_cast<QWidget*>(form->lblTime), static_cast<QWidget*>(form->lblVersion)})
        QVERIFY(form->grpTitle->rect().contains(QRect(w->mapTo(form->grpTitle, QPoint()), w->size())));
    screenshot(nullptr, QStringLiteral("u_MainMenu-") + model);
}

void tst_PazzikMainWindow::splashPictureForEachScreen_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x480") << ":/resources/images/splashscreen.png" << QSize(800, 480);
    QTest::newRow("Ludran1 1024x600") << ":/resources/images/splashscreen_1024x600.png" << QSize(1024, 600);
}

// The window shows the splash while the core starts: a picture of the
// program's own, the size of the screen.
void tst_PazzikMainWindow::splashPictureForEachScreen()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    const QImage splash(resource);
    QCOMPARE(splash.size(), size);
    // The product's name in white on the dark background.
    QVERIFY(ScreenInk::textContrast(splash, QRect(QPoint(0, 0), size)) > 7.0);
}

void tst_PazzikMainWindow::headerOfMainMenu()
{
    start();
    const Ui_u_MainWindow* form = window->form();
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MainMenu"));
    QCOMPARE(form->lblTitle->text(), QStringLiteral("MAIN MENU"));
    QCOMPARE(form->lblVersion->text(), QStringLiteral("v3.1.8r"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("MANUAL"));
    QCOMPARE(window->getButtonText(1), QStringLiteral("SEQUENCE"));
    // The third key of the main menu has no function, so it must be disabled.
    QVERIFY(!window->isButtonEnabled(2));
    QCOMPARE(window->getButtonText(3), QStringLiteral("SETTINGS"));
    // QtTest has to know the expected warning before the call that logs it, and the test fails if
    // it does not come. Keys run from 0 to 4, so index 5 gives the warning and an empty text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Wrong button number index!"));
    QCOMPARE(window->getButtonText(5), QString());
}

void tst_PazzikMainWindow::logoNameOnTheBadge_data()
{
    // The rows are the same models and sizes, so a model added there is tested here as well.
    screenSizeByModel_data();
}

// The header lays the version badge under the logo's right half: the
// logo's name, white, must lie on the badge whole (on the light title bar
// beside it a letter is lost), clear of the version, and the whole logo
// inside the title bar.
void tst_PazzikMainWindow::logoNameOnTheBadge()
{
    QFETCH(QString, model);
    QFETCH(QSize, size);
    startModel(model);
    QCOMPARE(window->size(), size);
    const Ui_u_MainWindow* form = window->form();
    QLabel* logo = form->lblLogo;
    // Brings widgets with different parents into one coordinate system, the window's, so their
    // rectangles can be compared with each other and with the grabbed picture.
    const auto onScreen = [this](const QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
    const QRect logoRect = onScreen(logo);
    QVERIFY(onScreen(form->grpTitle).contains(logoRect));
    QVERIFY(form->grpLogo->rect().contains(logo->geometry()));

    // The name is the logo's ink right of its mark, the first run of inked columns.
    const QPixmap pixmap = logo->pixmap(Qt::ReturnByValue);
    QVERIFY(!pixmap.isNull());
    // The picture is stretched to the label's size, after which a pixel of the art and a pixel of
    // the label have the same coordinates.
    const QImage art = pixmap.toImage().scaled(logo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A column counts as inked when one of its pixels is more than half opaque. The limit keeps
    // the faint edges left by smooth scaling from closing the gap between mark and name.
    const auto inked = [&art](int x) {
        for (int y = 0; y < art.height(); ++y) {
            if (qAlpha(art.pixel(x, y)) > 128)
                return true;
        }
        return false;
    };
    int x = 0;
    // Skips the empty margin, then the mark. If ink runs from column 5 to 40 and again from 48, x
    // stops at 5, then at 41, and the name's rectangle starts at 48.
    while (x < art.width() && !inked(x))
        ++x;
    while (x < art.width() && inked(x))
        ++x;
    QRect name;
    for (; x < art.width(); ++x) {
        for (int y = 0; y < art.height(); ++y) {
            if (qAlpha(art.pixel(x, y)) > 128)
                name |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!name.isNull(), "the logo has a name beside its mark");
    // From the label's coordinates to the window's, where the badge is measured too.
    name.translate(logoRect.topLeft());

    const QRect badge = onScreen(form->lblVersion);
    // One pixel is taken off each side of the badge, so a letter that touches its edge already
    // fails. The message gives both spans for finding out by how much.
    QVERIFY2(badge.adjusted(1, 1, -1, -1).contains(name),
             qPrintable(QStringLiteral("name %1..%2 on a badge %3..%4")
                            .arg(name.left()).arg(name.right()).arg(badge.left()).arg(badge.right())));
    // The name lies on the badge as well and would be read as part of its text. With the logo
    // hidden the version is the only writing left there, and it must be one line.
    logo->hide();
    const QImage bare = window->grab().toImage();
    logo->show();
    // Clear of the badge's rounded corners.
    const QVector<QRect> version = ScreenInk::textLines(bare, badge.adjusted(2, 8, -2, -8));
    QCOMPARE(version.size(), 1);
    QVERIFY2(version.first().left() > name.right(), "the version begins right of the name");
    const QImage shot = window->grab().toImage();
    UiArtefacts::save(shot, QStringLiteral("pazzik-header-") + model);
    const double contrast = ScreenInk::textContrast(shot, name, 6);
    QVERIFY2(contrast >= 2.0, qPrintable(QString::number(contrast)));
}

void tst_PazzikMainWindow::f5NeverOnLudran2()
{
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    start(fixed);
    // The key is enabled with a text and must stay hidden all the same: the model outranks the
    // page that sets the key.
    window->setButton(4, QStringLiteral("DB TO USB"), true);
    QVERIFY(!window->form()->btnF5->isVisible());
    fixed.mainBoardFpgaName = QStringLiteral("Ludran3");
    // A changed model has to bring the key back by itself, with no second setButton() call.
    core->config(PazzikConfig(), fixed);
    QVERIFY(window->form()->btnF5->isVisible());
}

void tst_PazzikMainWindow::softKeyTextShrinksNotCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::newRow("short") << "MANUAL" << 16;
    // Sixty wide letters are more than a key can hold at 16 points. The font goes down to 8
    // points, and the text must stay complete instead of being shortened.
    QTest::newRow("60 characters") << QString(60, QLatin1Char('W')) << 8;
}

void tst_PazzikMainWindow::softKeyTextShrinksNotCut()
{
    QFETCH(QString, text);
    QFETCH(int, points);
    start();
    window->setButton(2, text, true);
    QPushButton* key = window->form()->btnF3;
    QCOMPARE(key->font().pointSize(), points);
    QCOMPARE(key->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(key->text(), text);
    QVERIFY(key->isEnabled());
}

void tst_PazzikMainWindow::remoteClientCount()
{
    start();
    PazzikStatus s;
    // The badge carries the number of clients and disappears at zero, so a 0 is never displayed.
    s.numJClients = 3;
    core->status(s);
    QLabel* count = window->form()->lblRemoteConn;
    QVERIFY(count->isVisible());
    QCOMPARE(count->text(), QStringLiteral("3"));
    s.numJClients = 0;
    core->status(s);
    QVERIFY(!count->isVisible());
}

// The menus made from rows take their texts from the translation under
// their page's name, as the menu classes did.
void tst_PazzikMainWindow::menuRowsInSpanish_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("settings") << "u_SettingsMenu" << "MENÚ DE CONFIGURACIÓN" << 3 << "SISTEMA";
    QTest::newRow("preferences") << "u_PreferencesMenu" << "MENÚ DE PREFERENCIAS" << 1 << "USUARIOS";
    QTest::newRow("diagnostics") << "u_DiagMenu" << "MENÚ DE DIAGNÓSTICOS" << 1 << "VISOR DE BD";
}

void tst_PazzikMainWindow::menuRowsInSpanish()
{
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(int, button);
    QFETCH(QString, text);
    start();
    // The page is opened in English first, so the test covers a page that is already in front when
    // the language changes.
    window->gotoPage(page, true);
    QCOMPARE(window->getCurrentPage(), page);
    PazzikPreferences prefs;
    prefs.language = QStringLiteral("Spanish");
    core->prefs(prefs);
    // The first broadcast loads the language, the second runs the hook of the page in front, and
    // the page then fetches its texts again. After one broadcast the title could still be English.
    core->prefs(prefs);
    QCOMPARE(window->getPageTitle(), title);
    QCOMPARE(window->getButtonText(button), text);
    // A translation applies to the whole application, so the texts are put back for the tests that
    // follow.
    prefs.language = QStringLiteral("English");
    core->prefs(prefs);
    core->prefs(prefs);
}

void tst_PazzikMainWindow::spanishFromPreferences()
{
    start();
    PazzikPreferences prefs;
    prefs.language = QStringLiteral("Spanish");
    core->prefs(prefs);
    QCOMPARE(window->currentLanguage(), QStringLiteral("Spanish"));
    // Asks the translation directly, so a missing entry can be told from a page that did not
    // refresh.
    QCOMPARE(QCoreApplication::translate("u_MainMenu", "MAIN MENU"), QStringLiteral("MENÚ PRINCIPAL"));
    // The page in front retranslates the next time it runs its hook.
    core->prefs(prefs);
    QCOMPARE(window->getPageTitle(), QStringLiteral("MENÚ PRINCIPAL"));
    QCOMPARE(window->getButtonText(1), QStringLiteral("SECUENCIA"));
    screenshot(nullptr, QStringLiteral("u_MainMenu-Spanish"));
    prefs.language = QStringLiteral("English");
    core->prefs(prefs);
    core->prefs(prefs);
    QCOMPARE(window->getPageTitle(), QStringLiteral("MAIN MENU"));
}

void tst_PazzikMainWindow::missingTranslationLogged()
{
    start();
    // Given as plain text, the expected message has to match in full, file name included.
    QTest::ignoreMessage(QtWarningMsg, "*** Failed translator.load(\":/resources/translation/Translation_fr.qm\")");
    window->loadLanguage(QStringLiteral("French"));
    // The language counts as chosen although its file could not be loaded. Without a translation
    // Qt returns the source text, so the program goes on in English.
    QCOMPARE(window->currentLanguage(), QStringLiteral("French"));
    QCOMPARE(QCoreApplication::translate("u_MainMenu", "MAIN MENU"), QStringLiteral("MAIN MENU"));
    window->loadLanguage(QStringLiteral("English"));
}

void tst_PazzikMainWindow::factoryKnowsEveryPage()
{
    start();
    // Each name the factory lists must really open a page. A name without a page would leave the
    // previous one in front and fail the compare.
    for (const QString& name : PazzikPageFactory::pageNames()) {
        window->gotoPage(name, true);
        QCOMPARE(window->getCurrentPage(), name);
    }
    // The main menu is only made as the main page.
    QVERIFY(!PazzikPageFactory::create(QStringLiteral("u_MainMenu"), window));
    // Pages carry their name as object name. Exactly one main menu must exist after all the
    // changes of page.
    QCOMPARE(window->findChildren<QWidget*>(QStringLiteral("u_MainMenu")).size(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown Page: \"u_NoSuchPage\""));
    // An unknown name gives a warning and a null pointer, so callers of getPageWidget() have to
    // check the result when the name is not fixed.
    QVERIFY(!window->getPageWidget(QStringLiteral("u_NoSuchPage")));
}

// A stand-in page that remembers what the window's copy held in its hook.
class StatusWatchingPage : public u_Page
{
public:
    StatusWatchingPage(const QString& name, u_MainWindow* window) : u_Page(window) { setObjectName(name); }
    // Pairs of the pulse count in the new status and in the copy the window still holds, one pair
    // for each call of the hook.
    QVector<QPair<int, int>> seen;
    void systemStatusUpdated(const PazzikStatus& status) override
    {
        seen << qMakePair(int(status.pulseAlignModePulses), int(getPrevSystemStatus().pulseAlignModePulses));
    }
};

void tst_PazzikMainWindow::pagesSeePreviousStatusDuringBroadcast()
{
    start();
    auto* page = new StatusWatchingPage(QStringLiteral("u_Watch"), window);
    // The stack takes over the page and deletes it with the window, so the test does not delete
    // it.
    window->form()->stackedWidget->addWidget(page);
    window->form()->stackedWidget->setCurrentWidget(page);
    // Coming to the front may already call the hook, so whatever it noted there is dropped before
    // the broadcast under test.
    page->seen.clear();
    PazzikStatus s;
    s.pulseAlignModePulses = 7;
    core->status(s);
    // During the broadcast the window still holds the old status, so the hook sees 7 beside 0. The
    // window stores the new status after the hooks have run; storing it earlier would hide each
    // change from pages that compare the two.
    QCOMPARE(page->seen.last(), qMakePair(7, 0));
    QCOMPARE(window->getPrevSystemStatus().pulseAlignModePulses, 7);
}

void tst_PazzikMainWindow::modeDispatch_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");
    // The column shown is empty when the page in front may stay. The column returnPage is where
    // the user goes after a sequence.
    QTest::addColumn<QString>("returnPage");
    const QString drive = QStringLiteral("u_DriveSetup");
    QTest::newRow("idle stays") << 0 << 0 << "u_MainMenu" << "" << drive;
    QTest::newRow("drive keeps temperatures") << 0 << 2 << "u_TemperatureInfo" << "" << drive;
    QTest::newRow("drive replaces main menu") << 0 << 2 << "u_MainMenu" << "u_DriveActive" << drive;
    QTest::newRow("pulse align replaces menu") << 0 << 3 << "u_ManualMenu" << "u_DriveActive" << drive;
    // A sequence started from the unit test or from the selector makes that page the return page.
    // Started from u_MeterInfo, the return page stays as it was.
    QTest::newRow("sequence from unit test") << 2 << 4 << "u_UnitTestSetup" << "u_MeterTestResult"
                                             << "u_UnitTestSetup";
    QTest::newRow("sequence from selector") << 0 << 4 << "u_SequenceSelector" << "u_MeterTestResult"
                                            << "u_SequenceSelector";
    QTest::newRow("sequence from meter info") << 0 << 4 << "u_MeterInfo" << "u_MeterTestResult" << drive;
    QTest::newRow("sequence from summary keeps return") << 0 << 4 << "u_SequenceSummary" << "u_MeterTestResult"
                                                        << "u_SequenceSelector";
    // A running sequence leaves u_SequenceStatus in front but takes the user off pages that have
    // nothing to do with it, as the next row shows.
    QTest::newRow("sequence status stays") << 4 << 4 << "u_SequenceStatus" << "" << "u_SequenceSelector";
    QTest::newRow("sequence leaves other pages") << 4 << 4 << "u_MainMenu" << "u_MeterTestResult"
                                                 << "u_SequenceSelector";
    QTest::newRow("disconnect") << 0 << 5 << "u_MainMenu" << "u_DisconnectMode" << drive;
    QTest::newRow("plc") << 0 << 6 << "u_MainMenu" << "u_PlcMode" << drive;
    // Modes 7 and 8 differ once they run: 7 brings up u_DriveActive when it is entered and then
    // lets the user go elsewhere, while 8 brings it up at each broadcast.
    QTest::newRow("external calibration enters") << 0 << 7 << "u_MainMenu" << "u_DriveActive" << drive;
    QTest::newRow("external calibration lets go") << 7 << 7 << "u_MainMenu" << "" << drive;
    QTest::newRow("generator calibration") << 8 << 8 << "u_MainMenu" << "u_DriveActive" << drive;
}

void tst_PazzikMainWindow::modeDispatch()
{
    QFETCH(int, previous);
    QFETCH(int, mode);
    QFETCH(QString, current);
    QFETCH(QString, shown);
    QFETCH(QString, returnPage);
    // The return page held before the status. The rows that must prove it is kept start from
    // u_SequenceSelector, which the u_DriveSetup of the others could not be mistaken for.
    const QString before = QString(QTest::currentDataTag()).contains(QLatin1String("keeps return"))
                                   || current == QLatin1String("u_SequenceStatus")
                                   || QString(QTest::currentDataTag()).contains(QLatin1String("leaves"))
                               ? QStringLiteral("u_SequenceSelector")
                               : QStringLiteral("u_DriveSetup");
    const ModePageDispatch::Outcome out =
        ModePageDispatch::decide(S::PZ_OPERATING_MODE(previous), S::PZ_OPERATING_MODE(mode), current, before);
    QCOMPARE(out.page, shown);
    QCOMPARE(out.seqReturnPage, returnPage);
}

void tst_PazzikMainWindow::sequenceReturnPageThroughWindow()
{
    start();
    window->gotoPage(QStringLiteral("u_UnitTestSetup"), true);
    PazzikStatus s;
    s.operatingMode = S::PZ_MODE_SEQUENCE;
    core->status(s);
    // The return page has to be taken before the window changes the page. Taken afterwards it
    // would be u_MeterTestResult.
    QCOMPARE(window->getSeqReturnPage(), QStringLiteral("u_UnitTestSetup"));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterTestResult"));
    window->gotoPage(QStringLiteral("u_SequenceStatus"), true);
    core->status(s);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceStatus"));
}

void tst_PazzikMainWindow::titleFlashesEveryFifthBroadcast()
{
    start();
    PazzikStatus live;
    live.operatingMode = S::PZ_MODE_DRIVE;
    // A drive leaves this page in front, so no change of page disturbs the counting of broadcasts.
    window->gotoPage(QStringLiteral("u_TemperatureInfo"), true);
    QVector<bool> alerts;
    for (int i = 0; i < 10; ++i) {
        core->status(live);
        alerts << window->isTitleAlert();
    }
    // The title changes over at the fifth and at the tenth live broadcast. Numbers 11 to 14 leave
    // it plain, and number 15 makes it red again.
    QCOMPARE(alerts, (QVector<bool>{false, false, false, false, true, true, true, true, true, false}));
    for (int i = 0; i < 4; ++i)
        core->status(live);
    QVERIFY(!window->isTitleAlert());
    core->status(live);
    QVERIFY(window->isTitleAlert());
    // The header is drawn red while alert.
    const QImage header = window->form()->grpTitle->grab().toImage();
    // A point right of the middle and close to the upper edge, where the header shows its
    // background and no text.
    QCOMPARE(header.pixelColor(header.width() / 2 + 200, 4), QColor(Qt::red));
    // An idle status ends the alert at once, without waiting for a fifth broadcast.
    core->status(PazzikStatus());
    QVERIFY(!window->isTitleAlert());
    PazzikPreferences steady;
    steady.titleFlashing = false;
    core->prefs(steady);
    // With flashing switched off, the first live broadcast already turns the title red.
    core->status(live);
    QVERIFY(window->isTitleAlert());
}

void tst_PazzikMainWindow::titleReadableOnTheRedHeader_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("drive setup") << "u_DriveSetup" << "DRIVE SETUP";
    QTest::newRow("drive active") << "u_DriveActive" << "DRIVE ACTIVE";
    QTest::newRow("live metrology") << "u_ViewMetrology" << "VIEW METROLOGY";
    QTest::newRow("sequence status") << "u_SequenceStatus" << "SEQUENCE STATUS";
    QTest::newRow("meter test result") << "u_MeterTestResult" << "METER TEST RESULT";
    QTest::newRow("sequence summary") << "u_SequenceSummary" << "SEQUENCE SUMMARY";
}

// Voltage on turns the header red; the page's title stays readable on it,
// read from the picture: the header's red and, inside the title, text that
// stands out from it as large text must (3:1).
void tst_PazzikMainWindow::titleReadableOnTheRedHeader()
{
    QFETCH(QString, page);
    QFETCH(QString, title);
    PazzikPreferences steady;
    steady.titleFlashing = false;
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    start(fixed, steady);
    PazzikStatus live;
    live.operatingMode = S::PZ_MODE_DRIVE;
    core->status(live);
    window->gotoPage(page, true);
    // Sent again with the page in front: the page must survive a broadcast in drive mode, and the
    // header is drawn for this page.
    core->status(live);
    QCOMPARE(window->getCurrentPage(), page);
    QVERIFY(window->isTitleAlert());
    QCOMPARE(window->form()->lblTitle->text(), title);

    const QImage screen = window->grab().toImage();
    UiArtefacts::save(screen, QStringLiteral("pazzik-alert-") + page);
    // Ludran2 has an 800 pixel wide screen, so this point is in the middle of the header, above
    // the title.
    QCOMPARE(screen.pixelColor(400, 5), QColor(Qt::red));
    const QLabel* label = window->form()->lblTitle;
    const QRect shown(label->mapTo(window, QPoint()), label->size());
    QCOMPARE(ScreenInk::background(screen, shown), QColor(Qt::red));
    const double contrast = ScreenInk::textContrast(screen, shown);
    QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
    const QVector<QRect> lines = ScreenInk::textLines(screen, shown);
    QCOMPARE(lines.size(), 1);
    // Half of the text's width is asked for, so a stray mark or the rest of a cut title is not
    // taken for the whole title.
    QVERIFY2(lines.first().width() > label->fontMetrics().horizontalAdvance(title) / 2,
             qPrintable(QString::number(lines.first().width())));
}

void tst_PazzikMainWindow::yesNoPromptOnceWithCoreCaptions()
{
    start();
    PazzikStatus s = prompt(S::PZ_WAIT_FOR_BOOL_REPLY, QStringLiteral("Meter did not answer."));
    s.boolReplyButtons[0] = QStringLiteral("TRY AGAIN");
    s.boolReplyButtons[1] = QStringLiteral("CANCEL");
    core->status(s);
    QPointer<Iu_Popup> box = window->getCorePopup();
    QVERIFY(box);
    // The core repeats its status for as long as it waits. The same prompt must keep its popup, or
    // the user would face a new one at each broadcast.
    core->status(s);
    QCOMPARE(window->getCorePopup(), box.data());
    QCOMPARE(popups(), 1);
    auto* first = box->findChild<QPushButton*>(QStringLiteral("btnYes"));
    auto* second = box->findChild<QPushButton*>(QStringLiteral("btnNo"));
    QVERIFY(first && second);
    // Caption 0 belongs to btnYes, the left button, whose click is sent as 1. With captions such
    // as TRY AGAIN and CANCEL the order is all that tells which answer is which.
    QCOMPARE(first->text(), QStringLiteral("TRY AGAIN"));
    QCOMPARE(second->text(), QStringLiteral("CANCEL"));
    QVERIFY(first->x() < second->x());
    screenshot(box, QStringLiteral("popup-yesno"));
    first->click();
    QTRY_COMPARE(core->requests, QStringList{QStringLiteral("yesNoPopupClosed 1")});
}

void tst_PazzikMainWindow::newMessageSameStateReplaces()
{
    start();
    core->status(prompt(S::PZ_WAIT_INFO_MSG, QStringLiteral("one")));
    QPointer<Iu_Popup> first = window->getCorePopup();
    core->status(prompt(S::PZ_WAIT_INFO_MSG, QStringLiteral("two")));
    // State and kind are the same, but the text is new, so the old popup may not stay: it would
    // show an outdated message.
    QVERIFY(window->getCorePopup() != first);
    ScriptedPazzikCore::settle();
    // The old popup is not deleted at once, so settle() has to run first. QPointer then turns null
    // and shows that it did not stay behind as a hidden child.
    QVERIFY(!first);
    QCOMPARE(popups(), 1);
}

void tst_PazzikMainWindow::answeredPopupStaysClosedUntilCoreTookIt()
{
    start();
    const PazzikStatus asked = prompt(S::PZ_WAIT_ERROR_MSG, QStringLiteral("Socket 1 is hot"));
    // Puts time between the user's answer and the core taking it. Statuses sent meanwhile still
    // carry the old prompt.
    core->holdAnswers = true;
    core->status(asked);
    QPointer<Iu_Popup> first = window->getCorePopup();
    QTest::keyClick(first, Qt::Key_Return);
    QTRY_COMPARE(core->requests, QStringList{QStringLiteral("errorPopupClosed")});
    core->status(asked);
    core->status(asked);
    ScriptedPazzikCore::settle();
    // The repeated prompt has been answered already. Opening it again would make the user answer
    // the same message twice.
    QCOMPARE(popups(), 0);
    core->release();
    // Once the core has taken the answer, the same prompt is a new one and has to be shown.
    core->status(asked);
    QVERIFY(window->getCorePopup());
    QCOMPARE(popups(), 1);
}

void tst_PazzikMainWindow::coreMessagesShownAsText()
{
    start();
    const QString message = QStringLiteral("Meter <b>A&B</b> failed");
    core->status(prompt(S::PZ_WAIT_INFO_MSG, message));
    Iu_Popup* box = window->getCorePopup();
    bool shownAsTyped = false;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        QTextDocument doc;
        // Two ways of showing the text are accepted: a plain text label, or rich text that was
        // escaped. Unescaped, the message would be read as markup and come back as "Meter A&B
        // failed", which does not match.
        doc.setHtml(label->text());
        shownAsTyped |= label->textFormat() == Qt::PlainText ? label->text() == message
                                                              : doc.toPlainText() == message;
    }
    QVERIFY(shownAsTyped);
}

void tst_PazzikMainWindow::waitStateBeyondEightLogs()
{
    start();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("This should never happen!"));
    // The value lies beyond the states the window has a popup for. It is logged and opens nothing,
    // instead of showing a wrong kind of prompt.
    core->status(prompt(S::PZ_USER_INPUT_STATE(9), QStringLiteral("?")));
    QVERIFY(!window->getCorePopup());
}

void tst_PazzikMainWindow::remoteControlWarning()
{
    start();
    // The spy must be in place before the warning is accepted, since it counts signals from its
    // creation on.
    QSignalSpy cleared(window, &u_MainWindow::setRemoteControl);
    PazzikStatus s;
    s.remoteControlled = true;
    core->status(s);
    QPointer<Iu_Popup> warning = window->getWarnPopup();
    QVERIFY(warning && warning->isVisible());
    warning->accept();
    QCOMPARE(cleared.size(), 1);
    core->status(s);
    // The accepted warning is kept, hidden, for as long as the unit is under remote control. That
    // is how the window knows not to ask again at each broadcast.
    QCOMPARE(window->getWarnPopup(), warning.data());
    QVERIFY(!warning->isVisible());
    core->status(PazzikStatus());
    ScriptedPazzikCore::settle();
    // The end of remote control deletes the warning, so a later takeover can give a new one.
    QVERIFY(!warning);
}

void tst_PazzikMainWindow::pulseAlignCountsAndBlinks()
{
    start();
    PazzikStatus s;
    s.operatingMode = S::PZ_MODE_PULSE_ALIGN;
    s.pulseAlignModePulses = 4;
    core->status(s);
    u_PulseAlignCheck* popup = window->getPulseAlignPopup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->pulses(), 4);
    // A changed count lights the popup, and it goes dark by itself within a second.
    QVERIFY(popup->isLit());
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isLit(), 1000);
    core->status(s);
    // The same count of 4 again means no new pulse, so the lamp must stay dark. Lighting it at
    // each broadcast would show pulses that never came.
    QVERIFY(!popup->isLit());
    QCOMPARE(popup->size(), QSize(522, 225));
    screenshot(popup, QStringLiteral("popup-pulseAlign"));
    QTest::keyClick(popup, Qt::Key_Return);
    // The Return key ends the alignment with a drive request. The request is sent after the key
    // event has been handled, so it is waited for.
    QTRY_COMPARE(core->requests, QStringList{QStringLiteral("gotoDriveMode CR 2-Wire, 1 Ph")});
}

void tst_PazzikMainWindow::pulseAlignYieldsToPromptThenReturns()
{
    start();
    PazzikStatus s;
    s.operatingMode = S::PZ_MODE_PULSE_ALIGN;
    s.pulseAlignModePulses = 2;
    core->status(s);
    QPointer<u_PulseAlignCheck> first = window->getPulseAlignPopup();
    PazzikStatus asked = s;
    asked.userInputState = S::PZ_WAIT_INFO_MSG;
    asked.userInputStateMsg = QStringLiteral("Check the meter");
    core->status(asked);
    ScriptedPazzikCore::settle();
    // A prompt from the core takes the screen: the alignment popup is deleted, not left open under
    // the question.
    QVERIFY(!first);
    QVERIFY(window->getCorePopup());
    s.pulseAlignModePulses = 9;
    core->status(s);
    QVERIFY(window->getPulseAlignPopup());
    // When the prompt is gone and alignment still runs, a new popup opens with the present count,
    // 9, not with the 2 it showed before.
    QCOMPARE(window->getPulseAlignPopup()->pulses(), 9);
}

// Leaving pulse alignment switches the generator off: a refusal is shown and
// the popup comes back, so the unit is never left live behind a closed popup.
void tst_PazzikMainWindow::pulseAlignDoneRefusedShowsAndReturns()
{
    start();
    PazzikStatus s;
    s.operatingMode = S::PZ_MODE_PULSE_ALIGN;
    core->status(s);
    u_PulseAlignCheck* popup = window->getPulseAlignPopup();
    core->results.insert(QStringLiteral("gotoDriveMode"), ErrorCodeString(7, QStringLiteral("Device is busy")));
    QString shown;
    // The timer must run before the button is pressed, because a modal message box can hold the
    // click in its own event loop and the test would never reach the next line.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&shown, poll] {
        auto* box = qobject_cast<u_MessageBox*>(QApplication::activeModalWidget());
        // Fires every 5 ms until the box is up. Another modal widget makes the cast give null and
        // is passed over.
        if (!box || !box->isVisible())
            return;
        // Stopped before the box is accepted, so the timer cannot fire again while the box is
        // closing.
        poll->stop();
        poll->deleteLater();
        // The text is read first, as the label may be gone once the box has been accepted.
        shown = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
        box->accept();
    });
    poll->start(5);
    popup->findChild<QPushButton*>(QStringLiteral("btnDone"))->click();
    QTRY_VERIFY(shown.contains(QStringLiteral("Device is busy")));
    QTRY_VERIFY(popup->isVisible());
    // The same popup object has to return. It was hidden for the message box, not replaced.
    QCOMPARE(window->getPulseAlignPopup(), popup);
}

ORVANE_TEST_MAIN(tst_PazzikMainWindow)
#include "tst_PazzikMainWindow.moc"
