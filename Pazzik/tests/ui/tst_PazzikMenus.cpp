/*
 * Runs the instrument's menu pages in a real main window against a scripted core, which records
 * the requests the pages send and answers them as a test tells it. A page test calls start() to
 * build the window and core, navigates with page(), then drives the page through handleKey(), a
 * slot or a pushed status, and checks requests, key labels, the current page or popup text. Popups
 * block their caller, so the answer has to be queued with onNextPopup() before the step that opens
 * one. File paths are resolved under a temporary root shared by the whole run, while window and
 * core are rebuilt per test and freed in cleanup(). The voltage tests need no window and call
 * static page functions directly.
 */
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "ui/Ui_u_MainWindow.h"
#include "ui/menus/Ui_u_Menu.h"
#include "ui/menus/MenuImages.h"
#include "ui/menus/u_MainMenu.h"
#include "ui/menus/u_ManualMenu.h"
#include "ui/menus/u_SystemMenu.h"
#include "ui/u_Page.h"
#include "workers/DatabaseBackup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using S = PazzikStatus;

class tst_PazzikMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after each test function and after each data row, so a row never inherits
    // the window of the row before.
    void cleanup();

    void meterViewVoltage_data();
    void meterViewVoltage();
    void voltageWiringText_data();
    void voltageWiringText();
    void metersForForm_data();
    void metersForForm();
    void showOrderOfHooks();

    void formsListedInReverse();
    void unknownFormShowsStandIn_data();
    void unknownFormShowsStandIn();
    void seriesParallelServiceWithoutPrefix();
    void pickedFormGoesToCore();
    void pickOnItsWayKeepsSelectors();
    void failedPickShowsCodeAndMessage();
    void manualMenuOffers_data();
    void manualMenuOffers();
    void hiddenDiagnosticsEntry();
    void menuPicturesExist();
    void pageUpRoutes_data();
    void pageUpRoutes();
    void dbToUsbCopiesAndUnmounts();
    void dbToUsbCopyFailed();
    void dbToUsbKeyByModel_data();
    void dbToUsbKeyByModel();
    void everyMenuOnScreen();

private:
    // Builds the window first because the scripted core attaches to it. Both are raw pointers that
    // only cleanup() frees, so a test that starts twice has to call cleanup() in between, as
    // everyMenuOnScreen() does. The configuration is fixed from here on; a test sets its
    // capabilities and socket count before the call.
    void start(const PazzikConfig& config = PazzikConfig(),
               const PazzikFixedConfig& fixed = ScriptedPazzikCore::defaultFixed())
    {
        window = ScriptedPazzikCore::startWindow(config, fixed);
        core = new ScriptedPazzikCore(window);
    }
    // Navigates as well as looks up: afterwards the named page is meant to be the current one. The
    // result is null if the widget is not of the type asked for; asking for the base u_Menu works
    // for any menu page.
    template <typename Page>
    Page* page(const QString& name)
    {
        window->gotoPage(name, true);
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    // Answers the next modal popup with `act`, once it is up.
    void onNextPopup(std::function<void(QDialog*)> act)
    {
        // A modal popup runs its own event loop inside the call that opens it, so code after that
        // call cannot answer it. This timer keeps firing in that inner loop, and goes on polling
        // until a popup appears.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // deleteLater() only queues the deletion, so stopping the timer next is still valid.
            // It has to stop before act() runs, because act() may enter another event loop, where
            // a further tick would answer a second popup with the same handler.
            poll->deleteLater();
            poll->stop();
            act(dialog);
        });
        poll->start(5);
    }
    // A stock popup's message as the user reads it.
    static QString textOf(QWidget* popup)
    {
        // A popup without a label of this name gives a null string, which then fails the caller's
        // text comparison instead of crashing.
        QLabel* message = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
        if (!message)
            return QString();
        // The label may hold markup, which the document strips to the visible words. A label set
        // to plain text is returned untouched, since parsing it as HTML could swallow characters
        // such as a less-than sign.
        QTextDocument doc;
        doc.setHtml(message->text());
        return message->textFormat() == Qt::PlainText ? message->text() : doc.toPlainText();
    }
    // No popup of its own is up: the window itself is modal.
    static bool noPopup() { return !qobject_cast<QDialog*>(QApplication::activeModalWidget()); }

    // Removed from disk when the test object is destroyed. Files made by one test stay visible to
    // later ones, since only window and core are renewed.
    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikMenus::initTestCase()
{
    // The root has to be set before anything resolves a path, so that instrument paths such as
    // /home/root/Pazzik land in the temporary directory and not on the machine running the tests.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikMenus::cleanup()
{
    // The core goes first because it was built on the window. Resetting both pointers makes a
    // second call harmless, which matters when a test has already called this itself.
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    // Delivers events still queued from the old window before the next test builds its own.
    QApplication::processEvents();
}

void tst_PazzikMenus::meterViewVoltage_data()
{
    QTest::addColumn<double>("va");
    QTest::addColumn<double>("pa");
    QTest::addColumn<double>("vb");
    QTest::addColumn<double>("pb");
    QTest::addColumn<int>("v2");
    // The sign of v2 selects the operation: 1 subtracts channel 1, -1 adds it, and -99 means
    // neutral, leaving channel 0 alone.
    QTest::newRow("A minus B") << 120.0 << 0.0 << 120.0 << 240.0 << 1;
    QTest::newRow("A plus B") << 120.0 << 0.0 << 120.0 << 240.0 << -1;
    QTest::newRow("A to neutral") << 120.0 << 0.0 << 120.0 << 240.0 << -99;
    // 0 minus 100 at 90 degrees points to -90 degrees, which has to come back as 270.
    QTest::newRow("angle below zero") << 0.0 << 0.0 << 100.0 << 90.0 << 1;
    QTest::newRow("uneven") << 277.0 << 0.0 << 240.0 << 130.0 << 1;
}

// numpy gives the phasor arithmetic independently.
void tst_PazzikMenus::meterViewVoltage()
{
    QFETCH(double, va);
    QFETCH(double, pa);
    QFETCH(double, vb);
    QFETCH(double, pb);
    QFETCH(int, v2);
    WfgSetup setup;
    setup.rmsVa = va;
    setup.rmsVb = vb;
    setup.phaseVb = pb;
    // Channel 0 is the reference: its phase is 0 whatever is stored.
    QCOMPARE(pa, 0.0);
    MetPowerPair pair;
    pair.v1 = 0;
    pair.v2 = v2;
    const u_Page::MtrChan seen = u_Page::deriveMeterViewVoltage(pair, setup);

    // Seventeen significant digits carry a double through text without loss, which the 1e-9
    // tolerance relies on. The "% 360" in the script survives arg() because a place marker needs a
    // digit straight after the percent sign.
    const QString script = QStringLiteral(
        "import numpy as np\n"
        "a = %1*np.exp(1j*np.deg2rad(%2)); b = %3*np.exp(1j*np.deg2rad(%4)); v2 = %5\n"
        "z = a if v2 == -99 else (a + b if v2 < 0 else a - b)\n"
        "print(repr(abs(z)), repr(np.rad2deg(np.angle(z)) % 360))\n")
                               .arg(va, 0, 'g', 17).arg(pa, 0, 'g', 17).arg(vb, 0, 'g', 17).arg(pb, 0, 'g', 17)
                               .arg(v2);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    // Fails if Python cannot be started or does not finish within 20 seconds.
    QVERIFY(python.waitForFinished(20000));
    const QStringList out = QString::fromLatin1(python.readAllStandardOutput()).simplified().split(' ');
    // Two numbers are expected, magnitude and angle. An import error in Python leaves standard
    // output empty, so it is caught here before out.at() is read.
    QCOMPARE(out.size(), 2);
    QVERIFY(qAbs(seen.rms - out.at(0).toDouble()) < 1e-9);
    QVERIFY(qAbs(seen.phase - out.at(1).toDouble()) < 1e-9);
    // The range is half open: a full turn has to be reported as 0, never as 360.
    QVERIFY(seen.phase >= 0 && seen.phase < 360);
    // One row is also pinned to figures worked by hand: 120 at 0 degrees minus 120 at 240 degrees
    // is 180 + j103.923, so the magnitude is 207.846 and the angle 30 degrees.
    if (QTest::currentDataTag() == QLatin1String("A minus B")) {
        QCOMPARE(QString::number(seen.rms, 'f', 3), QStringLiteral("207.846"));
        QCOMPARE(QString::number(seen.phase, 'f', 3), QStringLiteral("30.000"));
    }
}

void tst_PazzikMenus::voltageWiringText_data()
{
    QTest::addColumn<int>("v1");
    QTest::addColumn<int>("v2");
    QTest::addColumn<QString>("text");
    QTest::newRow("to neutral") << 0 << -99 << "A-N";
    QTest::newRow("A minus B") << 0 << 1 << "A-B";
    // A negative second channel is an added one: -1 means plus channel 1, hence C+B. Zero has no
    // negative, so channel 0 cannot be written as added.
    QTest::newRow("C plus B") << 2 << -1 << "C+B";
    // A missing first channel gives NA whatever the second one says.
    QTest::newRow("no first channel") << -99 << 1 << "NA";
    // Channel 0 second is subtracted, as the voltage seen takes it.
    QTest::newRow("B minus A") << 1 << 0 << "B-A";
    // Channels 0 to 2 are named A to C; an index past them shows a question mark, and the neutral
    // part is still written.
    QTest::newRow("channel beyond C") << 4 << -99 << "?-N";
}

void tst_PazzikMenus::voltageWiringText()
{
    QFETCH(int, v1);
    QFETCH(int, v2);
    QFETCH(QString, text);
    MetPowerPair pair;
    pair.v1 = v1;
    pair.v2 = v2;
    QCOMPARE(u_Page::getVoltagePhaseString(pair), text);
}

void tst_PazzikMenus::metersForForm_data()
{
    QTest::addColumn<int>("sockets");
    QTest::addColumn<int>("meters");
    QTest::newRow("four sockets") << 4 << 4;
    // A unit without sockets still has one meter to set, so the count sent must not drop to 0.
    QTest::newRow("socketless") << 0 << 1;
}

void tst_PazzikMenus::metersForForm()
{
    QFETCH(int, sockets);
    QFETCH(int, meters);
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.numExpectedSockets = sockets;
    start(PazzikConfig(), fixed);
    auto* menu = page<u_MainMenu>(QStringLiteral("u_MainMenu"));
    menu->setMeterInfoByForm(12);
    QTRY_COMPARE(core->requests.size(), 1);
    // A recorded request is its name followed by its arguments: meter count, form and service.
    // With four sockets the line reads "setMeterInfo 4 12 Universal".
    QCOMPARE(core->requests.first(), QStringLiteral("setMeterInfo %1 12 Universal").arg(meters));
}

// A page catching up on its records at a show: configuration, preferences, status.
class HookOrderPage : public u_Page
{
public:
    HookOrderPage(const QString& name, u_MainWindow* window) : u_Page(window) { setObjectName(name); }
    // Each hook appends its name, so the list holds both which hooks ran and in what order.
    QStringList order;
    void systemStatusUpdated(const PazzikStatus&) override { order << QStringLiteral("status"); }
    void userPrefUpdated(const PazzikPreferences&) override { order << QStringLiteral("prefs"); }
    void configUpdated(const PazzikConfig&, const PazzikFixedConfig&) override { order << QStringLiteral("config"); }
};

void tst_PazzikMenus::showOrderOfHooks()
{
    start();
    auto* hooked = new HookOrderPage(QStringLiteral("u_Hooked"), window);
    window->form()->stackedWidget->addWidget(hooked);
    // Building the page and adding it to the stack may already have called hooks; clearing leaves
    // only those of the show itself.
    hooked->order.clear();
    // Switching the stacked widget shows the page within this call, so the order can be compared
    // at once without waiting.
    window->form()->stackedWidget->setCurrentWidget(hooked);
    QCOMPARE(hooked->order, (QStringList{"config", "prefs", "status"}));
}

void tst_PazzikMenus::formsListedInReverse()
{
    start();
    QComboBox* forms = page<u_MainMenu>(QStringLiteral("u_MainMenu"))->form()->cmbMeterForm;
    QStringList shown;
    for (int i = 0; i < forms->count(); ++i)
        shown << forms->itemText(i);
    QCOMPARE(shown, (QStringList{"16", "12", "9", "2"}));
    // The item's data is the form as a number, and index 1 of 16, 12, 9, 2 is 12.
    QCOMPARE(forms->itemData(1).toInt(), 12);
}

void tst_PazzikMenus::unknownFormShowsStandIn_data()
{
    QTest::addColumn<int>("sockets");
    QTest::addColumn<QString>("form");
    QTest::newRow("with sockets") << 2 << "2";
    QTest::newRow("socketless") << 0 << "16";
}

void tst_PazzikMenus::unknownFormShowsStandIn()
{
    QFETCH(int, sockets);
    QFETCH(QString, form);
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.numExpectedSockets = sockets;
    start(PazzikConfig(), fixed);
    auto* menu = page<u_MainMenu>(QStringLiteral("u_MainMenu"));
    menu->setMeterInfoToUi(200, QString());
    QCOMPARE(menu->form()->cmbMeterForm->currentText(), form);
    const MeterFormInfo row(quint8(form.toInt()));
    QCOMPARE(menu->form()->cmbService->count(), row.services().size());
    QCOMPARE(menu->form()->cmbService->itemText(0), row.services().first().serviceName());
}

void tst_PazzikMenus::seriesParallelServiceWithoutPrefix()
{
    PazzikConfig config;
    // This unit type offers only the form's single series-parallel service, which is why the count
    // below is 1.
    config.synthType = PazzikConfig::SeriesParallelUnit;
    start(config);
    auto* menu = page<u_MainMenu>(QStringLiteral("u_MainMenu"));
    menu->setMeterInfoToUi(12, QString());
    QComboBox* services = menu->form()->cmbService;
    QCOMPARE(services->count(), 1);
    const QString full = MeterFormInfo(12).spService().serviceName();
    QVERIFY(full.startsWith(QLatin1String("SP ")));
    // Only the visible text loses the three characters of "SP "; the item's data keeps the full
    // name. The data is what goes out in a request, as pickedFormGoesToCore() shows.
    QCOMPARE(services->itemData(0).toString(), full);
    QCOMPARE(services->itemText(0), full.mid(3));
}

void tst_PazzikMenus::pickedFormGoesToCore()
{
    start();
    auto* menu = page<u_MainMenu>(QStringLiteral("u_MainMenu"));
    QComboBox* forms = menu->form()->cmbMeterForm;
    const int item = forms->findText(QStringLiteral("9"));
    // Setting the index from code does not emit activated(), which Qt reserves for a user's
    // choice, so the slot is called by hand afterwards.
    forms->setCurrentIndex(item);
    menu->on_cmbMeterForm_activated(item);
    // Read after the slot has run, so that the expected request names the service the page shows
    // for form 9 and not the one shown before.
    const QString service = menu->form()->cmbService->currentData().toString();
    QCOMPARE(core->requests, QStringList{QStringLiteral("setMeterInfo 2 9 ") + service});
    QCOMPARE(core->meterLists.first().first().meterForm, quint8(9));
}

void tst_PazzikMenus::pickOnItsWayKeepsSelectors()
{
    start();
    auto* menu = page<u_ManualMenu>(QStringLiteral("u_ManualMenu"));
    QVERIFY(!menu->isSiteUiLocked());
    // The core now keeps its answer back, which leaves the pick in flight until release().
    core->holdAnswers = true;
    QComboBox* forms = menu->form()->cmbMeterForm;
    const int item = forms->findText(QStringLiteral("12"));
    forms->setCurrentIndex(item);
    menu->on_cmbMeterForm_activated(item);
    QVERIFY(menu->isSiteUiLocked());
    // A status still naming form 2 arrives while form 12 is on its way. Without the lock it would
    // put the selector back to 2 under the user's hand.
    PazzikStatus s;
    s.meterForm = 2;
    core->status(s);
    QCOMPARE(forms->currentText(), QStringLiteral("12"));
    core->release();
    ScriptedPazzikCore::settle();
    QVERIFY(!menu->isSiteUiLocked());
    // The same status is sent again: once the answer is in and the lock is gone, the selector
    // follows the core and moves from 12 to 2.
    core->status(s);
    QCOMPARE(forms->currentText(), QStringLiteral("2"));
}

void tst_PazzikMenus::failedPickShowsCodeAndMessage()
{
    start();
    auto* menu = page<u_ManualMenu>(QStringLiteral("u_ManualMenu"));
    // Scripted results are keyed by request name, so this error answers the setMeterInfo that the
    // service pick sends.
    core->results.insert(QStringLiteral("setMeterInfo"),
                         ErrorCodeString(7, QStringLiteral("Cannot change meter form while socket is hot")));
    QString shown;
    onNextPopup([&](QDialog* box) {
        shown = textOf(box);
        box->accept();
    });
    menu->on_cmbService_activated(0);
    // The popup shows the code and the core's message, with a full stop added. The wait is needed
    // because the answer may arrive after the slot has returned.
    QTRY_COMPARE(shown, QStringLiteral("Error Code: 7. Error Message: Cannot change meter form while socket is hot."));
    // A failed pick must release the selectors too, or the user could not try another one.
    QVERIFY(!menu->isSiteUiLocked());
}

void tst_PazzikMenus::manualMenuOffers_data()
{
    QTest::addColumn<bool>("plc");
    QTest::addColumn<bool>("disconnect");
    QTest::addColumn<int>("sockets");
    QTest::addColumn<QString>("f3");
    QTest::addColumn<QString>("f4");
    QTest::newRow("both, with sockets") << true << true << 2 << "PLC" << "DISC.";
    // Both capabilities are set but there is no socket to use them on, so neither key is offered.
    QTest::newRow("both, socketless") << true << true << 0 << "" << "";
    QTest::newRow("disconnect only") << false << true << 3 << "" << "DISC.";
    QTest::newRow("neither") << false << false << 3 << "" << "";
}

void tst_PazzikMenus::manualMenuOffers()
{
    QFETCH(bool, plc);
    QFETCH(bool, disconnect);
    QFETCH(int, sockets);
    QFETCH(QString, f3);
    QFETCH(QString, f4);
    PazzikConfig config;
    config.plcCapable = plc;
    config.disconnectCapable = disconnect;
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.numExpectedSockets = sockets;
    start(config, fixed);
    auto* menu = page<u_ManualMenu>(QStringLiteral("u_ManualMenu"));
    // Button indexes start at 0, so 2 is F3 and 3 is F4, while the tile names count from 1.
    QCOMPARE(window->getButtonText(2), f3);
    QCOMPARE(window->getButtonText(3), f4);
    QCOMPARE(window->isButtonEnabled(2), !f3.isEmpty());
    QCOMPARE(menu->form()->btnMenu3->isEnabled(), !f3.isEmpty());
    // The key counts as handled even when nothing is offered; the page then simply stays where it
    // is.
    QVERIFY(menu->handleKey(Qt::Key_F3));
    QCOMPARE(window->getCurrentPage(), f3.isEmpty() ? QStringLiteral("u_ManualMenu") : QStringLiteral("u_PlcMode"));
    // F3 may have moved to the PLC page, so the menu is made current again before F4 is tried.
    window->gotoPage(QStringLiteral("u_ManualMenu"), true);
    QVERIFY(menu->handleKey(Qt::Key_F4));
    QCOMPARE(window->getCurrentPage(),
             f4.isEmpty() ? QStringLiteral("u_ManualMenu") : QStringLiteral("u_DisconnectMode"));
}

void tst_PazzikMenus::hiddenDiagnosticsEntry()
{
    start();
    qint64 now = 1000;
    // The counter reads this local variable as its time, so gaps between presses are exact and the
    // test need not sleep.
    u_SystemMenu::diagCounter().setClock([&now] { return now; });
    auto* menu = page<u_SystemMenu>(QStringLiteral("u_SystemMenu"));
    // The key looks disabled on screen, yet its presses are still counted.
    QVERIFY(!window->isButtonEnabled(2));
    const auto presses = [&](int n, qint64 gap) {
        for (int i = 0; i < n; ++i) {
            // Time moves before the press, so gap is the pause leading up to it.
            now += gap;
            menu->handleKey(Qt::Key_F3);
        }
    };
    // One press short of the number needed must change nothing.
    presses(u_SystemMenu::diagPresses - 1, 200);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SystemMenu"));
    // A pause longer than the gap starts the count again.
    presses(1, u_SystemMenu::diagMaxGapMs + 1);
    // The late press counted as the first of a new run. These bring the run to diagPresses - 1,
    // still one short.
    presses(u_SystemMenu::diagPresses - 2, 200);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SystemMenu"));
    // A pause of exactly diagMaxGapMs still belongs to the run, so this press completes it.
    presses(1, u_SystemMenu::diagMaxGapMs);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DiagMenu"));
    // No login is asked on the way.
    QVERIFY(noPopup());
    // The counter is static and outlives this test, while the clock set above refers to a local
    // variable. It has to be replaced before that variable goes out of scope.
    u_SystemMenu::diagCounter().setClock(PressCounter::Clock());
}

void tst_PazzikMenus::menuPicturesExist()
{
    const QStringList keys = {"MANUAL", "SEQUENCE", "SETTINGS", "DATABASE", "DRIVE", "PLC", "DISC.",
                              "PREFS", "SYSTEM", "TEMPS", "CONFIG", "CAL", "GENERAL", "USERS",
                              "TESTING", "CAL2", "LOGS", "DB VIEWER", "STATUS"};
    for (const QString& key : keys) {
        for (const QString& language : {QStringLiteral("English"), QStringLiteral("Spanish")}) {
            const QString path = MenuImages::getImage(key, language);
            // This pair has no picture: the lookup returns an empty path, so there is no file to
            // check.
            if (key == QLatin1String("DATABASE") && language == QLatin1String("Spanish")) {
                QVERIFY(path.isEmpty());
                continue;
            }
            QVERIFY2(QFile::exists(path), qPrintable(path));
            // The pictures share one size, 144 by 294 pixels; a file that cannot be decoded gives
            // an empty size and fails here as well.
            QCOMPARE(QImage(path).size(), QSize(144, 294));
        }
    }
    // CAL2 shares the calibration picture, so the path is compared literally to pin that mapping.
    QCOMPARE(MenuImages::getImage(QStringLiteral("CAL2"), QStringLiteral("Spanish")),
             QStringLiteral(":/resources/images/MenuButtons/04_Preferences/calibration_es.png"));
    QVERIFY(MenuImages::getImage(QStringLiteral("NOPE"), QStringLiteral("English")).isEmpty());
}

void tst_PazzikMenus::pageUpRoutes_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("manual") << "u_ManualMenu" << "u_MainMenu";
    QTest::newRow("settings") << "u_SettingsMenu" << "u_MainMenu";
    QTest::newRow("system") << "u_SystemMenu" << "u_SettingsMenu";
    QTest::newRow("preferences") << "u_PreferencesMenu" << "u_SettingsMenu";
    QTest::newRow("diagnostics") << "u_DiagMenu" << "u_SystemMenu";
    // With no drive in, PageUp on the main menu is handled but goes nowhere and asks nothing.
    QTest::newRow("main without stick") << "u_MainMenu" << "u_MainMenu";
}

void tst_PazzikMenus::pageUpRoutes()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    start();
    auto* menu = page<u_Menu>(from);
    QVERIFY(menu->handleKey(Qt::Key_PageUp));
    QCOMPARE(window->getCurrentPage(), to);
    QVERIFY(noPopup());
}

void tst_PazzikMenus::dbToUsbCopiesAndUnmounts()
{
    start();
    const QString seed = RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db"));
    QFile db(seed);
    QVERIFY(db.open(QIODevice::WriteOnly));
    // The explicit length keeps the zero byte that ends the header; without it the text would stop
    // at 15 bytes. Header and filler make 16 + 4080 = 4096 bytes.
    db.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5a'));
    db.close();
    // The directory plays the mounted drive, and its name, sda1, reappears in both requests below.
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/sda1")));
    // The core's own copying stands behind the scripted answer.
    connect(window, &u_MainWindow::backupDbReq, core, [seed](QString path, eLambda) {
        QFile in(seed);
        in.open(QIODevice::ReadOnly);
        DatabaseBackup::write(in.readAll(), path);
    });
    auto* menu = page<u_MainMenu>(QStringLiteral("u_MainMenu"));
    PazzikStatus s;
    // The offer of F5 follows this flag in the status, so it has to be pushed before the key is
    // pressed.
    s.flashDriveAvailable = true;
    core->status(s);
    QCOMPARE(window->getButtonText(4), QStringLiteral("DB TO USB"));
    QVERIFY(menu->form()->btnMenu5->isEnabled());
    QStringList asked;
    onNextPopup([&](QDialog* box) {
        asked << textOf(box);
        QVERIFY(qobject_cast<u_YesNoMessageBox*>(box));
        // Yes is clicked before the second handler is queued, so that handler meets the notice
        // that follows and not the question again.
        box->findChild<QPushButton*>(QStringLiteral("btnYes"))->click();
        onNextPopup([&](QDialog* info) {
            asked << textOf(info);
            info->accept();
        });
    });
    menu->handleKey(Qt::Key_F5);
    // Both texts are awaited before any check on the requests, since the unmount is requested only
    // after the first popup is answered.
    QTRY_COMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0), QStringLiteral("Database was successfully copied to USB. Unmount USB?"));
    QCOMPARE(asked.at(1), QStringLiteral("USB can now be safely removed."));
    QCOMPARE(core->requests, (QStringList{"reqBackupDb /media/sda1/Pazzik.db", "reqUnmountFlashDrive sda1"}));
    QProcess cmp;
    cmp.start(QStringLiteral("cmp"), {seed, RootPath::resolve(QStringLiteral("/media/sda1/Pazzik.db"))});
    QVERIFY(cmp.waitForFinished(10000));
    // cmp exits with 0 only if both files are identical byte for byte.
    QCOMPARE(cmp.exitCode(), 0);
    s.flashDriveAvailable = false;
    core->status(s);
    // Taking the drive out has to withdraw both the key label and the tile.
    QCOMPARE(window->getButtonText(4), QString());
    QVERIFY(!menu->form()->btnMenu5->isEnabled());
}

void tst_PazzikMenus::dbToUsbCopyFailed()
{
    start();
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/sdb1")));
    core->results.insert(QStringLiteral("reqBackupDb"), ErrorCodeString(3, QStringLiteral("Failed to write db")));
    auto* menu = page<u_MainMenu>(QStringLiteral("u_MainMenu"));
    PazzikStatus s;
    s.flashDriveAvailable = true;
    core->status(s);
    QString shown;
    onNextPopup([&](QDialog* box) {
        shown = textOf(box);
        box->accept();
    });
    menu->handleKey(Qt::Key_F5);
    // The user reads one fixed sentence here, not the core's code 3 or its message, unlike a
    // failed meter pick.
    QTRY_COMPARE(shown, QStringLiteral("Failed to copy Database to USB"));
    // After a failed copy the drive must stay mounted, with no unmount requested.
    QCOMPARE(core->count(QStringLiteral("reqUnmountFlashDrive")), 0);
}

void tst_PazzikMenus::dbToUsbKeyByModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("keyShown");
    QTest::newRow("Ludran2: no F5 on screen") << "Ludran2" << false;
    QTest::newRow("Ludran4") << "Ludran4" << true;
    QTest::newRow("Ludran1") << "Ludran1" << true;
}

// While a drive is in, F5 of the main menu is DB TO USB. A Ludran2 shows
// neither the F5 key nor the fifth tile, yet its keypad's F5 copies the
// database all the same.
void tst_PazzikMenus::dbToUsbKeyByModel()
{
    QFETCH(QString, model);
    QFETCH(bool, keyShown);
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    // The model is told by this name in the fixed configuration.
    fixed.mainBoardFpgaName = model;
    start(PazzikConfig(), fixed);
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/sda1")));
    auto* menu = page<u_MainMenu>(QStringLiteral("u_MainMenu"));
    PazzikStatus s;
    s.flashDriveAvailable = true;
    core->status(s);
    QCOMPARE(window->getButtonText(4), QStringLiteral("DB TO USB"));
    // The key is labelled and enabled on all three models; only what is visible differs.
    QVERIFY(window->isButtonEnabled(4));
    QCOMPARE(window->form()->btnF5->isVisible(), keyShown);
    QCOMPARE(menu->form()->widget5->isVisible(), keyShown);
    QString asked;
    onNextPopup([&](QDialog* box) {
        asked = textOf(box);
        // Answering No leaves the drive mounted, so the backup is the only request expected at the
        // end.
        box->findChild<QPushButton*>(QStringLiteral("btnNo"))->click();
    });
    menu->handleKey(Qt::Key_F5);
    QTRY_COMPARE(asked, QStringLiteral("Database was successfully copied to USB. Unmount USB?"));
    QCOMPARE(core->requests, QStringList{"reqBackupDb /media/sda1/Pazzik.db"});
}

// Every menu at the instrument's size: nothing of a button lies outside the page.
void tst_PazzikMenus::everyMenuOnScreen()
{
    PazzikConfig config;
    // Both capabilities are on so that the manual menu shows its PLC and disconnect tiles and they
    // are measured too.
    config.plcCapable = true;
    config.disconnectCapable = true;
    for (const QString& model : {QStringLiteral("Ludran4"), QStringLiteral("Ludran1")}) {
        PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
        fixed.mainBoardFpgaName = model;
        start(config, fixed);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        for (const char* menuName : {"u_MainMenu", "u_ManualMenu", "u_SettingsMenu", "u_SystemMenu",
                                     "u_PreferencesMenu", "u_DiagMenu"}) {
            const QString name = QLatin1String(menuName);
            auto* menu = page<u_Menu>(name);
            // Lets pending layout work finish, since the button positions are read next.
            QApplication::processEvents();
            QCOMPARE(window->getCurrentPage(), name);
            for (QPushButton* b : menu->findChildren<QPushButton*>()) {
                if (!b->isVisible())
                    continue;
                // A button may sit inside a tile, so its corner is first mapped into the menu's
                // coordinates; its own position would be relative to its direct parent. The whole
                // rectangle has to fit, not just the corner.
                QVERIFY2(menu->rect().contains(QRect(b->mapTo(menu, QPoint()), b->size())), qPrintable(name));
            }
            window->grab().save(folder + QStringLiteral("/ui-%1x%2-").arg(window->width()).arg(window->height())
                                + name + QStringLiteral(".png"));
        }
        // Frees this model's window and core before start() overwrites the pointers for the next
        // one.
        cleanup();
    }
}

// The moc include that follows is needed because a Q_OBJECT class is defined in this source file
// and not in a header.
ORVANE_TEST_MAIN(tst_PazzikMenus)
#include "tst_PazzikMenus.moc"
