/*
 * Runs the manual drive pages in a main window beside a scripted core, and checks both what the
 * pages show and what they send. A test calls show(), which builds window and core, broadcasts a
 * status, opens the page and empties the records. The test then edits a box, presses a key or
 * broadcasts another status, and compares the request texts in core->requests and the setups in
 * drives. Window, core and records are shared members, so cleanup() takes them down after each run
 * and the next show() starts from nothing.
 */
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/Service.h"
#include "ui/manual/Ui_u_DriveActive.h"
#include "ui/manual/Ui_u_DriveSetup.h"
#include "ui/live/Ui_u_WfgSetupUtil.h"
#include "ui/manual/u_DriveActive.h"
#include "ui/manual/u_DriveSetup.h"
#include "ui/live/u_WfgSetupUtil.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// The manual drive pages beside a scripted core: what the setup page sends
// for each key and edit, how its lists follow the status, and how the drive
// active page shows the drive and is left.
class tst_PazzikDrivePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls this after each test function and after each data row, so a row never inherits
    // the page, requests or press clock of the row before it.
    void cleanup();

    void formsListedLastFirst();
    void seriesParallelServiceShownShort();
    void formAndServicePicks_data();
    void formAndServicePicks();
    void boxesFollowSiteChangesOnly();
    void powerKeys_data();
    void powerKeys();
    void unitTestKeyNeedsAccuracy();
    void editsResendDuringDriveOnly();
    void leavingWhileEditingSendsIdleOnly();
    void activeShowsFormAndService_data();
    void activeShowsFormAndService();
    void fiveQuickPressesOpenMetrology();
    void pageUpFromActive_data();
    void pageUpFromActive();
    void pagesWhole_data();
    void pagesWhole();

private:
    // One drive request as the window signalled it. The request text in core->requests names the
    // form class and service but no figures, so tests that care about volts and amps read them
    // here.
    struct Drive
    {
        QString name;
        WfgSetup setup;
        QString service;
    };

    // The socket count matters to the form and service picks: a new form sends one meter for each
    // socket, and 0 stands for a unit without sockets. The generator is marked calibrated for all
    // tests here.
    static PazzikFixedConfig fixed(int sockets = 2)
    {
        PazzikFixedConfig f = ScriptedPazzikCore::defaultFixed();
        f.numExpectedSockets = sockets;
        f.isWfgCalibrated = true;
        return f;
    }
    // The accuracy flag decides whether F4, UNIT TEST, is offered. The synthesizer type decides
    // whether the "SP " in front of a service name is hidden from the user.
    static PazzikConfig config(PazzikConfig::PZ_SYNTHESIZER_TYPES synth = PazzikConfig::ThreePhaseUnit,
                               bool accuracy = true)
    {
        PazzikConfig c;
        c.synthType = synth;
        c.accuracyCapable = accuracy;
        return c;
    }
    // With the defaults this is an idle unit with a default-built active setup. It leaves
    // meterInfos and avgChanResults as PazzikStatus makes them, so a test that needs meters or
    // measurements adds them to the result.
    static PazzikStatus status(quint8 form, const QString& service,
                               PazzikStatus::PZ_OPERATING_MODE mode = PazzikStatus::PZ_MODE_IDLE,
                               const WfgSetup& active = WfgSetup())
    {
        PazzikStatus s;
        s.meterForm = form;
        s.activeService = service;
        s.operatingMode = mode;
        s.activeWfgSetup = active;
        return s;
    }
    // Opens the named page and returns it as Page, or null when the page is of another class,
    // since qobject_cast checks the type. Page has to be given by the caller because the compiler
    // cannot deduce it from the arguments.
    template <typename Page>
    Page* show(const QString& name, const PazzikConfig& c = config(), const PazzikFixedConfig& f = fixed(),
               const PazzikStatus& s = status(9, QStringLiteral("4-Wire, Wye")))
    {
        // The window has to exist first, because the core is built on it. cleanup() deletes them
        // in the opposite order.
        window = ScriptedPazzikCore::startWindow(c, f);
        core = new ScriptedPazzikCore(window);
        // The core is the context object of this connection, so Qt drops the connection when the
        // core is deleted, before the window goes.
        connect(window, &u_MainWindow::gotoMeterDriveModeReq, core,
                [this](QString name, WfgSetup setup, QString service, eLambda) {
                    drives << Drive{name, setup, service};
                });
        // The status goes out before the page is opened, so the page already finds its form and
        // service when it first fills its boxes.
        core->status(s);
        window->gotoPage(QStringLiteral("u_ManualMenu"), true);
        window->gotoPage(name, true);
        QApplication::processEvents();
        // Opening pages may leave records behind. Emptying both lists here lets the tests compare
        // the whole request list, so one request too many fails as surely as a missing one.
        core->requests.clear();
        drives.clear();
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    // Puts the five soft keys, F1 to F5 from left to right, into one string with a dash for a
    // disabled key. A unit without accuracy gives "VOLTAGE ON|LOAD ON|STATS|-|-", so one compare
    // covers caption, order and state.
    QString keys() const
    {
        QStringList shown;
        for (quint32 key = 0; key < 5; ++key)
            shown << (window->isButtonEnabled(key) ? window->getButtonText(key) : QStringLiteral("-"));
        return shown.join(QLatin1Char('|'));
    }
    // With the default role this gives the captions the user sees. With Qt::UserRole it gives the
    // value stored behind each caption, which differs for series-parallel services.
    static QStringList itemsOf(const QComboBox* box, int role = Qt::DisplayRole)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemData(i, role).toString();
        return items;
    }
    // Keeps a picture of the window beside the test's build output. The window size is part of the
    // name, so a page drawn on an 800x480 and on a 1024x600 screen gives two pictures instead of
    // one overwriting the other.
    void save(const QString& name)
    {
        QApplication::processEvents();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        window->grab().save(folder + QStringLiteral("/ui-%1x%2-").arg(window->width()).arg(window->height()) + name
                            + QStringLiteral(".png"));
    }

    // Holds the files the program writes during the tests. It lives as long as the test object and
    // removes its folder when destroyed.
    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    // Filled by the connection made in show(), in the order the window signals. A test that
    // expects one drive checks the size or reads entry 0.
    QVector<Drive> drives;
};

void tst_PazzikDrivePages::initTestCase()
{
    // The root must be set before the next line, which resolves the program's folder through it.
    // The folder then lies in the temporary directory and not in the real /home/root.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikDrivePages::cleanup()
{
    // The press counter is static and outlives the page. fiveQuickPressesOpenMetrology() gives it
    // a clock that reads a local variable by reference, so the clock has to be replaced before
    // anything asks for the time again.
    u_DriveActive::metrologyCounter().setClock(PressCounter::Clock());
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    drives.clear();
    QApplication::processEvents();
}

void tst_PazzikDrivePages::formsListedLastFirst()
{
    PazzikFixedConfig f = fixed();
    // Ascending on purpose: the list must come out as 16, 9, 2. The form in the status, 9, is
    // neither first nor last in it, so a box left at either end would be noticed.
    f.applicableMeterForms = {2, 9, 16};
    auto* page = show<u_DriveSetup>(QStringLiteral("u_DriveSetup"), config(), f);
    const Ui_u_DriveSetup* ui = page->form();
    QCOMPARE(itemsOf(ui->cmbMeterForm), (QStringList{"16", "9", "2"}));
    QCOMPARE(itemsOf(ui->cmbMeterForm, Qt::UserRole), (QStringList{"16", "9", "2"}));
    QCOMPARE(ui->cmbMeterForm->currentText(), QStringLiteral("9"));
    QCOMPARE(itemsOf(ui->cmbService), (QStringList{"4-Wire, Wye", "4-Wire, Delta"}));
    QCOMPARE(ui->cmbService->currentText(), QStringLiteral("4-Wire, Wye"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("DRIVE SETUP"));
    QCOMPARE(keys(), QStringLiteral("VOLTAGE ON|LOAD ON|STATS|UNIT TEST|-"));
    QVERIFY(ui->cmbMeterForm->isEnabled());
    save(QStringLiteral("u_DriveSetup"));
}

void tst_PazzikDrivePages::seriesParallelServiceShownShort()
{
    PazzikStatus s = status(2, QStringLiteral("SP 3-Wire, Residential"));
    // Two meters of form 2, which come back as the first two numbers of the request below: the
    // count of meters, then their form.
    s.meterInfos = {Meter(quint8(2)), Meter(quint8(2))};
    auto* page = show<u_DriveSetup>(QStringLiteral("u_DriveSetup"), config(PazzikConfig::SeriesParallelUnit), fixed(), s);
    const Ui_u_DriveSetup* ui = page->form();
    // The caption loses the "SP " while the stored value keeps it. The request must carry the
    // stored value, because the short caption no longer tells a series-parallel service from a
    // plain one.
    QCOMPARE(itemsOf(ui->cmbService), QStringList{"3-Wire, Residential"});
    QCOMPARE(itemsOf(ui->cmbService, Qt::UserRole), QStringList{"SP 3-Wire, Residential"});
    QCOMPARE(ui->widWfgSetup->getViewType(), u_WfgSetupUtil::VIEW_SP);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex(), so the tests
    // emit it by hand to play the user. Here the one entry is picked again, which still sends a
    // request.
    emit ui->cmbService->activated(0);
    QCOMPARE(core->requests, QStringList{"setMeterInfo 2 2 SP 3-Wire, Residential"});
    save(QStringLiteral("u_DriveSetup-series-parallel"));
}

void tst_PazzikDrivePages::formAndServicePicks_data()
{
    QTest::addColumn<int>("sockets");
    QTest::addColumn<bool>("pickForm");
    // The request text reads count, form, service: "setMeterInfo 4 2 3-Wire, 1 Ph" is four meters
    // of form 2. The meters column checks the list itself against that count.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("meters");
    QTest::addColumn<QString>("serial");
    QTest::newRow("new form: fresh meter per socket") << 4 << true << "setMeterInfo 4 2 3-Wire, 1 Ph" << 4 << "";
    // Four sockets, yet one meter goes out: a new service keeps the meter list of the status,
    // which holds the single stored meter, and so keeps its serial S-9.
    QTest::newRow("service: the sockets' meters") << 4 << false << "setMeterInfo 1 9 4-Wire, Delta" << 1
                                                  << "S-9";
    // The status still holds the stored meter S-9, but with no sockets it must not be sent. The
    // empty serial shows that a default meter took its place.
    QTest::newRow("socketless service: one default meter") << 0 << false << "setMeterInfo 1 9 4-Wire, Delta" << 1
                                                           << "";
}

void tst_PazzikDrivePages::formAndServicePicks()
{
    QFETCH(int, sockets);
    QFETCH(bool, pickForm);
    QFETCH(QString, sent);
    QFETCH(int, meters);
    QFETCH(QString, serial);
    PazzikStatus s = status(9, QStringLiteral("4-Wire, Wye"));
    // The serial marks this meter, so the rows can tell a meter taken from the status from a
    // freshly made one.
    Meter stored(quint8(9));
    stored.meterSerial = QStringLiteral("S-9");
    s.meterInfos = {stored};
    auto* page = show<u_DriveSetup>(QStringLiteral("u_DriveSetup"), config(), fixed(sockets), s);
    const Ui_u_DriveSetup* ui = page->form();
    if (pickForm) {
        // Found by caption instead of by a fixed index, since the forms are listed last first and
        // their number depends on the configuration.
        const int item = ui->cmbMeterForm->findText(QStringLiteral("2"));
        ui->cmbMeterForm->setCurrentIndex(item);
        emit ui->cmbMeterForm->activated(item);
        // The service list has to follow the new form at once, before the core answers, because
        // the request sent for the form already names one of its services.
        QCOMPARE(itemsOf(ui->cmbService), QStringList{"3-Wire, 1 Ph"});
    } else {
        ui->cmbService->setCurrentIndex(1);
        emit ui->cmbService->activated(1);
    }
    QCOMPARE(core->requests, QStringList{sent});
    // The size is checked before the loop, since an empty list would pass the serial check without
    // comparing anything.
    QCOMPARE(core->meterLists.value(0).size(), meters);
    for (const Meter& meter : core->meterLists.value(0))
        QCOMPARE(meter.meterSerial, serial);
    // From the pick until the core's answer has been handled the page is locked. settle() lets the
    // answer through, and the lock must then be gone.
    QVERIFY(page->isSiteUiLocked());
    ScriptedPazzikCore::settle();
    QVERIFY(!page->isSiteUiLocked());
}

void tst_PazzikDrivePages::boxesFollowSiteChangesOnly()
{
    auto* page = show<u_DriveSetup>(QStringLiteral("u_DriveSetup"));
    const Ui_u_DriveSetup* ui = page->form();
    // Keeps the answer to the pick back until release(), which holds the page in its locked state
    // while statuses go on arriving.
    core->holdAnswers = true;
    ui->cmbService->setCurrentIndex(1);
    emit ui->cmbService->activated(1);
    QVERIFY(page->isSiteUiLocked());
    // The status still tells the old service while the pick is on its way.
    PazzikStatus s = status(9, QStringLiteral("4-Wire, Wye"));
    // show() sent a status without meters, so this one is a real change of the site. The box must
    // still keep the pick, as the lock outranks the status.
    s.meterInfos = {Meter(quint8(9))};
    core->status(s);
    QCOMPARE(ui->cmbService->currentText(), QStringLiteral("4-Wire, Delta"));
    core->release();
    ScriptedPazzikCore::settle();
    QVERIFY(!page->isSiteUiLocked());
    // Moves the box without a pick, so no request goes out and the box now disagrees with the
    // status, which still says Wye.
    ui->cmbService->setCurrentIndex(1);
    // A temperature is no part of the site. If every status refilled the boxes, a choice would
    // jump back whenever a reading changed.
    s.temperatures.wfg[0] = 70;
    core->status(s);
    QCOMPARE(ui->cmbService->currentText(), QStringLiteral("4-Wire, Delta"));
    // Removing the meter changes the site, and with the page unlocked the box now follows the
    // status back to Wye.
    s.meterInfos.clear();
    core->status(s);
    QCOMPARE(ui->cmbService->currentText(), QStringLiteral("4-Wire, Wye"));
}

// Form 9 on "4-Wire, Wye": the widget's default is each phase at 120 V and
// the class's 2.5 A.
void tst_PazzikDrivePages::powerKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("loadOn");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<double>("va");
    QTest::addColumn<double>("ia");
    // The enum values are turned into int here because the type of a value in a row must match the
    // type of its column.
    const int idle = PazzikStatus::PZ_MODE_IDLE, drive = PazzikStatus::PZ_MODE_DRIVE;
    // F1 from idle drops the currents of the setup shown: 120 V and 2.5 A on the page are sent as
    // 120 V and 0 A.
    QTest::newRow("voltage on: no currents") << idle << false << "VOLTAGE ON|LOAD ON|STATS|UNIT TEST|-"
                                             << int(Qt::Key_F1) << "gotoDriveMode ADV 4-Wire, Wye" << 120.0 << 0.0;
    QTest::newRow("load on from idle") << idle << false << "VOLTAGE ON|LOAD ON|STATS|UNIT TEST|-" << int(Qt::Key_F2)
                                       << "gotoDriveMode ADV 4-Wire, Wye" << 120.0 << 2.5;
    // The page's own setup is 120 V, the unit runs at 118.5 V. Turning the load off must not move
    // the voltage under the meter, so 118.5 is what has to be sent, with 0 A.
    QTest::newRow("load off keeps the running voltages") << drive << true << "VOLTAGE OFF|LOAD OFF|STATS|UNIT TEST|-"
                                                         << int(Qt::Key_F2) << "gotoDriveMode ADV 4-Wire, Wye"
                                                         << 118.5 << 0.0;
    QTest::newRow("voltage off") << drive << true << "VOLTAGE OFF|LOAD OFF|STATS|UNIT TEST|-" << int(Qt::Key_F1)
                                 << "gotoIdleMode" << 0.0 << 0.0;
    // The va and ia columns are read for rows that expect a drive request. Here and in the other
    // rows they are fillers.
    QTest::newRow("stats") << drive << false << "VOLTAGE OFF|LOAD ON|STATS|UNIT TEST|-" << int(Qt::Key_F3) << ""
                           << 0.0 << 0.0;
    QTest::newRow("F5 does nothing") << idle << false << "VOLTAGE ON|LOAD ON|STATS|UNIT TEST|-" << int(Qt::Key_F5)
                                     << "" << 0.0 << 0.0;
}

void tst_PazzikDrivePages::powerKeys()
{
    QFETCH(int, mode);
    QFETCH(bool, loadOn);
    QFETCH(QString, shown);
    QFETCH(int, key);
    QFETCH(QString, sent);
    QFETCH(double, va);
    QFETCH(double, ia);
    auto* page = show<u_DriveSetup>(QStringLiteral("u_DriveSetup"));
    WfgSetup running;
    running.rmsVa = running.rmsVb = running.rmsVc = 118.5;
    running.phaseVb = 120;
    running.phaseVc = 240;
    // The page takes "load on" from the running currents: 5 A gives the caption LOAD OFF, 0 A
    // gives LOAD ON. The 5 A also differs from the 2.5 A of the page's own setup.
    running.rmsIa = running.rmsIb = running.rmsIc = loadOn ? 5 : 0;
    core->status(status(9, QStringLiteral("4-Wire, Wye"), PazzikStatus::PZ_OPERATING_MODE(mode), running));
    QCOMPARE(keys(), shown);
    // Form and service can be changed while idle. During a drive the boxes are disabled, since the
    // running setup belongs to the form and service it was started with.
    QCOMPARE(page->form()->cmbMeterForm->isEnabled(), mode == PazzikStatus::PZ_MODE_IDLE);
    QCOMPARE(page->form()->cmbService->isEnabled(), mode == PazzikStatus::PZ_MODE_IDLE);
    // The page reports a key as handled even when it does nothing with it, as the F5 row shows.
    QVERIFY(page->handleKey(key));
    QCOMPARE(core->requests, sent.isEmpty() ? QStringList() : QStringList{sent});
    if (sent.startsWith(QLatin1String("gotoDriveMode"))) {
        QCOMPARE(drives.size(), 1);
        const WfgSetup& setup = drives.first().setup;
        QCOMPARE(setup.rmsVa, va);
        // Phase C is checked beside phase A, so a setup in which one phase was changed and the
        // others forgotten does not pass.
        QCOMPARE(setup.rmsVc, va);
        QCOMPARE(setup.phaseVc, 240.0);
        QCOMPARE(setup.rmsIa, ia);
        QCOMPARE(setup.rmsIc, ia);
    }
    if (key == Qt::Key_F3)
        QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DriveActive"));
    if (QTest::currentDataTag() == QLatin1String("load off keeps the running voltages"))
        save(QStringLiteral("u_DriveSetup-driving"));
}

void tst_PazzikDrivePages::unitTestKeyNeedsAccuracy()
{
    auto* page = show<u_DriveSetup>(QStringLiteral("u_DriveSetup"), config(PazzikConfig::ThreePhaseUnit, false));
    QCOMPARE(keys(), QStringLiteral("VOLTAGE ON|LOAD ON|STATS|-|-"));
    // The disabled key is still swallowed by the page. What must not happen is the change of page
    // or a request.
    QVERIFY(page->handleKey(Qt::Key_F4));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DriveSetup"));
    QVERIFY(core->requests.isEmpty());
    // The key has to appear on the open page when a new configuration arrives, without leaving and
    // opening the page again.
    core->config(config(PazzikConfig::ThreePhaseUnit, true), fixed());
    QCOMPARE(keys(), QStringLiteral("VOLTAGE ON|LOAD ON|STATS|UNIT TEST|-"));
    // Set without ending the edit: F4 must read the boxes as they stand, not the last setup that
    // was sent.
    page->form()->widWfgSetup->form()->spnRmsIb->setValue(4.5);
    QVERIFY(page->handleKey(Qt::Key_F4));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterInfo"));
    // The unit test takes the setup shown, currents and all.
    const WfgSetup handed = window->getPageWidget(QStringLiteral("u_UnitTestSetup"))->property("setup").value<WfgSetup>();
    QCOMPARE(handed, page->form()->widWfgSetup->getWfgSetupFromUi(true));
    QCOMPARE(handed.rmsIb, 4.5);
    QVERIFY(core->requests.isEmpty());
}

void tst_PazzikDrivePages::editsResendDuringDriveOnly()
{
    auto* page = show<u_DriveSetup>(QStringLiteral("u_DriveSetup"));
    const Ui_u_WfgSetupUtil* widget = page->form()->widWfgSetup->form();
    widget->spnRmsVb->setValue(100);
    // setValue() does not end an edit, so editingFinished is emitted by hand as the Enter key
    // would cause it. The unit is idle, and an edit then stays on the page.
    emit widget->spnRmsVb->editingFinished();
    QVERIFY(core->requests.isEmpty());

    // The running setup is made equal to the one shown, so the next edit ends without a change and
    // must send nothing. Changing 100 V to 101 V afterwards sends exactly one drive.
    WfgSetup running = page->form()->widWfgSetup->getWfgSetupFromUi(false);
    core->status(status(9, QStringLiteral("4-Wire, Wye"), PazzikStatus::PZ_MODE_DRIVE, running));
    emit widget->spnRmsVb->editingFinished();
    QVERIFY(core->requests.isEmpty());
    widget->spnRmsVb->setValue(101);
    emit widget->spnRmsVb->editingFinished();
    QCOMPARE(core->requests, QStringList{"gotoDriveMode ADV 4-Wire, Wye"});
    QCOMPARE(drives.value(0).setup.rmsVb, 101.0);
    // The load was off in the running setup, and an edit of a voltage must not switch it on: the
    // page shows currents, yet 0 A is sent.
    QCOMPARE(drives.value(0).setup.rmsIa, 0.0);
}

// Typing a voltage, then Page Up: the box's editing ends as the page goes,
// and the drive must not be sent behind the idle request.
void tst_PazzikDrivePages::leavingWhileEditingSendsIdleOnly()
{
    auto* page = show<u_DriveSetup>(QStringLiteral("u_DriveSetup"));
    window->activateWindow();
    // A box takes the keyboard focus in an active window. Without the wait the focus request below
    // could come to nothing and the test would miss the case it is for.
    QVERIFY(QTest::qWaitForWindowActive(window));
    const Ui_u_WfgSetupUtil* widget = page->form()->widWfgSetup->form();
    WfgSetup running = page->form()->widWfgSetup->getWfgSetupFromUi(false);
    core->status(status(9, QStringLiteral("4-Wire, Wye"), PazzikStatus::PZ_MODE_DRIVE, running));
    widget->spnRmsVb->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(widget->spnRmsVb->hasFocus());
    // The digits replace the old figure instead of being added to it. The edit is then left open,
    // so it ends when the box loses the focus with the page.
    widget->spnRmsVb->selectAll();
    QTest::keyClicks(widget->spnRmsVb, QStringLiteral("90"));
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    // Gives a late drive request time to arrive. Comparing at once could pass although a drive
    // followed the idle request and switched the unit on again.
    ScriptedPazzikCore::settle();
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ManualMenu"));
    QCOMPARE(core->requests, QStringList{"gotoIdleMode"});
}

void tst_PazzikDrivePages::activeShowsFormAndService_data()
{
    QTest::addColumn<int>("synth");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("shown");
    QTest::newRow("series-parallel") << int(PazzikConfig::SeriesParallelUnit) << "SP 4-Wire, Wye" << "4-Wire, Wye";
    QTest::newRow("three-phase") << int(PazzikConfig::ThreePhaseUnit) << "4-Wire, Wye" << "4-Wire, Wye";
    // The same name as in the first row on another unit: the prefix is dropped for a
    // series-parallel unit and is an ordinary part of the name elsewhere.
    QTest::newRow("three-phase keeps SP") << int(PazzikConfig::ThreePhaseUnit) << "SP 4-Wire, Wye"
                                          << "SP 4-Wire, Wye";
}

void tst_PazzikDrivePages::activeShowsFormAndService()
{
    QFETCH(int, synth);
    QFETCH(QString, service);
    QFETCH(QString, shown);
    auto* page = show<u_DriveActive>(QStringLiteral("u_DriveActive"), config(PazzikConfig::PZ_SYNTHESIZER_TYPES(synth)),
                                     fixed(), status(9, service));
    QCOMPARE(page->form()->txtForm->text(), QStringLiteral("9"));
    QCOMPARE(page->form()->txtService->text(), shown);
    QCOMPARE(window->getPageTitle(), QStringLiteral("DRIVE ACTIVE"));
    QCOMPARE(keys(), QStringLiteral("TEMPS|-|-|-|-"));
    // The page uses the same widget as the setup page, here as a display: its title changes and
    // its boxes take no input.
    QCOMPARE(page->form()->widWfgSetup->form()->lblTitle->text(), QStringLiteral("MEASUREMENTS"));
    QVERIFY(page->form()->widWfgSetup->form()->spnRmsVa->isReadOnly());
    QVERIFY(page->handleKey(Qt::Key_F1));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_TemperatureInfo"));
}

void tst_PazzikDrivePages::fiveQuickPressesOpenMetrology()
{
    auto* page = show<u_DriveActive>(QStringLiteral("u_DriveActive"));
    // A clock the test moves itself: gaps of 250 or 1000 ms are exact and take no time to run.
    qint64 now = 1000000;
    u_DriveActive::metrologyCounter().setClock([&now] { return now; });
    const auto presses = [&](int count, qint64 gapMs) {
        for (int i = 0; i < count; ++i) {
            now += gapMs;
            QVERIFY(page->handleKey(Qt::Key_F2));
        }
    };
    // Four presses are one short. Without the pause that follows, the next press would open the
    // page.
    presses(4, 250);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DriveActive"));
    // A pause of more than a second: that press is the first of a new count.
    presses(1, 1001);
    // A gap of exactly 1000 ms still counts. The press after the pause made 1, these three make 4,
    // and the next one makes 5 and opens the page.
    presses(3, 1000);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DriveActive"));
    presses(1, 1000);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ViewMetrology"));
    window->gotoPage(QStringLiteral("u_DriveActive"), false);
    // Opening the page must have started the count anew. Four more presses are again one short of
    // five.
    presses(4, 10);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DriveActive"));
    QVERIFY(core->requests.isEmpty());
}

void tst_PazzikDrivePages::pageUpFromActive_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("idleFails");
    QTest::addColumn<QStringList>("sent");
    const int cal = PazzikStatus::PZ_MODE_WFG_CALIBRATION;
    // Leaving the page does not end a drive: no request goes out. A calibration, on the other
    // hand, is ended by asking for idle.
    QTest::newRow("drive goes on") << int(PazzikStatus::PZ_MODE_DRIVE) << false << QStringList();
    QTest::newRow("calibration ends") << cal << false << QStringList{"gotoIdleMode"};
    QTest::newRow("calibration ends, idle refused") << cal << true << QStringList{"gotoIdleMode"};
}

void tst_PazzikDrivePages::pageUpFromActive()
{
    QFETCH(int, mode);
    QFETCH(bool, idleFails);
    QFETCH(QStringList, sent);
    auto* page = show<u_DriveActive>(QStringLiteral("u_DriveActive"));
    // The scripted core now answers gotoIdleMode with an error, so the request is made and
    // refused.
    if (idleFails)
        core->results.insert(QStringLiteral("gotoIdleMode"), ErrorCodeString(7, QStringLiteral("Device is busy")));
    core->status(status(9, QStringLiteral("4-Wire, Wye"), PazzikStatus::PZ_OPERATING_MODE(mode)));
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    // The page may wait for the answer before it leaves, so the change of page is polled for.
    QTRY_COMPARE(window->getCurrentPage(), QStringLiteral("u_DriveSetup"));
    QCOMPARE(core->requests, sent);
    // The refusal is not shown: the page goes back all the same.
    QVERIFY(!qobject_cast<QDialog*>(QApplication::activeModalWidget()));
}

// Both screens: every caption and number whole, the page inside the window,
// and the figures the status gave read back from the boxes.
void tst_PazzikDrivePages::pagesWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("synth");
    QTest::addColumn<quint8>("form");
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("picture");
    const int three = PazzikConfig::ThreePhaseUnit, sp = PazzikConfig::SeriesParallelUnit;
    const int idle = PazzikStatus::PZ_MODE_IDLE, extCal = PazzikStatus::PZ_MODE_EXT_CALIBRATION;
    // Each case runs on both screen sizes, 800x480 and 1024x600, because fonts and layout may fit
    // one and be cut on the other.
    for (const char* model : {"Ludran4", "Ludran1"}) {
        const QString m = QLatin1String(model);
        QTest::newRow(qPrintable(m + " setup, meter view")) << m << "u_DriveSetup" << three << quint8(2)
                                                            << "3-Wire, 1 Ph" << idle << "u_DriveSetup-meter-view";
        QTest::newRow(qPrintable(m + " setup, single phase")) << m << "u_DriveSetup" << int(PazzikConfig::SinglePhaseUnit)
                                                              << quint8(1) << "SP 2-Wire, 1 Ph" << idle
                                                              << "u_DriveSetup-single-phase";
        QTest::newRow(qPrintable(m + " active, three-phase")) << m << "u_DriveActive" << three << quint8(9)
                                                              << "4-Wire, Wye" << int(PazzikStatus::PZ_MODE_DRIVE)
                                                              << "u_DriveActive";
        QTest::newRow(qPrintable(m + " active, series-parallel")) << m << "u_DriveActive" << sp << quint8(2)
                                                                  << "SP 3-Wire, Residential"
                                                                  << int(PazzikStatus::PZ_MODE_DRIVE)
                                                                  << "u_DriveActive-series-parallel";
        QTest::newRow(qPrintable(m + " active, external calibration")) << m << "u_DriveActive" << three << quint8(9)
                                                                       << "4-Wire, Wye" << extCal
                                                                       << "u_DriveActive-external-calibration";
    }
}

void tst_PazzikDrivePages::pagesWhole()
{
    QFETCH(QString, model);
    QFETCH(QString, page);
    QFETCH(int, synth);
    QFETCH(quint8, form);
    QFETCH(QString, service);
    QFETCH(int, mode);
    QFETCH(QString, picture);
    PazzikFixedConfig f = fixed();
    f.mainBoardFpgaName = model;
    PazzikStatus s = status(form, service, PazzikStatus::PZ_OPERATING_MODE(mode));
    s.activeWfgSetup = WfgSetup(form, Meter(form).meterVoltage, Meter(form).meterTA, QStringLiteral("FL"),
                                Service(service));
    // Six channels, voltages first: entries 0 to 2 get 239.9876 and entries 3 to 5 get 29.9871.
    // The phase of entry 4 is 120 * 1 + 0.345 = 120.345. Numbers with many digits show whether the
    // boxes are wide enough.
    for (int c = 0; c < 6; ++c) {
        MetFdChanStat chan;
        chan.acRms = c < 3 ? 239.9876 : 29.9871;
        chan.phase = 120.0 * (c % 3) + (c < 3 ? 0.012 : 0.345);
        s.avgChanResults << chan;
    }
    // Asked for as a plain QWidget, because the rows name pages of different classes. The page is
    // fetched by its name below.
    show<QWidget>(page, config(PazzikConfig::PZ_SYNTHESIZER_TYPES(synth)), f, s);
    QCOMPARE(window->getCurrentPage(), page);
    QWidget* shown = window->getPageWidget(page);
    QApplication::processEvents();
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
    }
    for (QDoubleSpinBox* box : shown->findChildren<QDoubleSpinBox*>()) {
        // The 10 pixels leave room for the frame around the number. In the external calibration
        // row the figures have six decimals, which makes it the tightest case.
        if (box->isVisible())
            QVERIFY2(box->width() - 10 >= box->fontMetrics().horizontalAdvance(box->text()),
                     qPrintable(box->objectName() + QLatin1Char(' ') + box->text()));
    }
    for (QLineEdit* field : shown->findChildren<QLineEdit*>()) {
        // A spin box holds a line edit of its own. Those are left out here, since their box was
        // measured in the loop before.
        if (field->isVisible() && !qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            QVERIFY2(field->width() - 8 >= field->fontMetrics().horizontalAdvance(field->text()),
                     qPrintable(field->text()));
    }
    QVERIFY(shown->geometry().bottom() < window->height());
    const Ui_u_WfgSetupUtil* widget = shown->findChild<u_WfgSetupUtil*>()->form();
    if (page == QLatin1String("u_DriveActive")) {
        const bool six = mode == PazzikStatus::PZ_MODE_EXT_CALIBRATION;
        // The calibration mode shows six decimals and the other modes three, so 239.9876 reads as
        // 239.987600 or, rounded, as 239.988.
        QCOMPARE(widget->spnRmsVa->text(), six ? QStringLiteral("239.987600") : QStringLiteral("239.988"));
        QCOMPARE(widget->spnRmsIa->text(), six ? QStringLiteral("29.987100") : QStringLiteral("29.987"));
    } else if (form == 2) {
        QCOMPARE(widget->lblVa->text(), QStringLiteral("Voltage A-C"));
        QCOMPARE(widget->spnRmsVa->text(), QStringLiteral("240.000"));
    } else {
        QCOMPARE(widget->spnVrms->text(), QStringLiteral("120.000V"));
    }
    save(picture);
}

// A class with Q_OBJECT in a source file needs its moc output included at the end of that same
// file.
ORVANE_TEST_MAIN(tst_PazzikDrivePages)
#include "tst_PazzikDrivePages.moc"
