/*
 * Drives the wizard that builds or edits a test setup, page by page, and checks the setup it
 * returns. A test opens the wizard on a TestSetup and a service, picks entries in its combo boxes,
 * clicks NEXT until the last page accepts the dialog, and then compares getTest() with what went
 * in. A large part of the checks is about which values win on a page: those of the stored test, or
 * the defaults of the chosen test type and load. The main window, the configuration and a seeded
 * database with three added waveforms are shared by the tests, and every test opens its own
 * wizard.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedKevaruCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"
#include "ui/sequences/Ui_u_TestSetup.h"
#include "ui/sequences/u_TestSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

// Unlike the wizard, the window and the database are made once for the whole run, in initTestCase.
// A test that changes the database or the root path has to put it back, as the two harmonicChoices
// tests do.
class tst_u_TestSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pageChain_data();
    void pageChain();
    void backOnFirstPage();
    void keys();
    void customerLoadNeverOffered_data();
    void customerLoadNeverOffered();
    void storedTestRoundTrip_data();
    void storedTestRoundTrip();
    void advancedLoadStored();
    void advancedLoadPreset();
    void advancedLoadAbsentPhases();
    void testAmpsBox();
    void demandDefaults_data();
    void demandDefaults();
    void defaultsPerLoad_data();
    void defaultsPerLoad();
    void backToStoredTestRestoresIt();
    void driveKeepsOtherParameters();
    void waveformSetupKeptOrRebuilt();
    void storedTimes_data();
    void storedTimes();
    void harmonicChoices();
    void harmonicChoicesWithoutDatabase();
    void cancel_data();
    void cancel();
    void readOnly();
    void unsupportedService();
    void screenshots();

private:
    using Wizard = std::unique_ptr<u_TestSetup>;

    // The defaults cover the common case, an editable wizard for a 4-wire wye service. The caller
    // owns the wizard and lets go of it at the end of the test, well before the window is deleted.
    Wizard open(const TestSetup& setup, const Service& service = Service::service_4_Wire_Wye(), bool readOnly = false)
    {
        Wizard wizard(new u_TestSetup(setup, service, config, readOnly, window));
        return wizard;
    }
    static const Ui_u_TestSetup* ui(const Wizard& w) { return w->form(); }
    // Pages are told apart by the object name of the stack's current widget, so these names are
    // part of what the tests rely on.
    static QString page(const Wizard& w) { return ui(w)->stckWdgt->currentWidget()->objectName(); }
    // A click on a disabled button does nothing, so NEXT moves on only where the wizard allows it.
    static void next(const Wizard& w) { ui(w)->btnNext->click(); }
    static bool choose(QComboBox* combo, const QString& text)
    {
        // An entry that is not offered leaves the combo as it was and gives false. Callers that
        // need the entry wrap the call in QVERIFY, the others use it as a harmless attempt.
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        return index >= 0;
    }
    // From the first page of a new test to the page of a meter test on a load.
    static void toMeterPage(const Wizard& w, const QString& test, const QString& load)
    {
        // The steps are category, test type and load. With ADV the last click lands on the
        // advanced-load page, one step before the page of the test itself.
        next(w);
        QVERIFY(choose(ui(w)->cmbMeterTestType, test));
        next(w);
        QVERIFY(choose(ui(w)->cmbLoadType, load));
        next(w);
    }
    // NEXT until the wizard finishes; the pages passed.
    static QStringList finish(const Wizard& w)
    {
        QStringList pages;
        // The longest chain has five pages. The limit of eight ends the loop if the wizard stays
        // on a page, and the list of pages then shows where.
        for (int i = 0; i < 8 && w->result() != QDialog::Accepted; ++i) {
            // Noted before the click, so the last entry is the page whose button finished the
            // wizard.
            pages << page(w);
            next(w);
        }
        return pages;
    }
    static TestSetup meterTest(TestSetup::TestType type, const QString& load)
    {
        TestSetup t;
        // Values other than blank ones, so that a wizard which started from an empty setup would
        // not pass as one that carried the stored test along.
        t.recordKey = 4242;
        t.sequenceKey = 17;
        t.testIndex = 2;
        t.testType = type;
        t.wfgSetupName = load;
        // The default tag is made from the load and the type, as in FL DRIVE, so both must be set
        // before it is asked for.
        t.mtTag = t.getDefaultTag();
        return t;
    }
    static TestSetup otherTest(TestSetup::TestType type)
    {
        // CT, VT and site-scan tests have no load, so the load name is empty.
        TestSetup t = meterTest(type, QString());
        t.mtTag = t.getDefaultTag();
        return t;
    }
    // The screen as the user sees it: the main window with the popups over it.
    void screenshot(const QList<QWidget*>& popups, const QString& name)
    {
        // Lets pending layout and painting finish, or the grab could show an earlier state.
        QApplication::processEvents();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/kevaru");
        QDir().mkpath(folder);
        QImage screen(u_MainWindow::screenWidth, u_MainWindow::screenHeight, QImage::Format_RGB32);
        QPainter painter(&screen);
        painter.drawImage(QPoint(), window->grab().toImage());
        // A popup is a window of its own and is missing from the main window's grab. It is painted
        // at its offset from the main window, and later entries cover earlier ones.
        for (QWidget* popup : popups)
            painter.drawImage(popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), popup->grab().toImage());
        painter.end();
        QVERIFY(screen.save(folder + QStringLiteral("/ui-") + name + QStringLiteral(".png"), "PNG"));
    }
    // Resolved on every call, so it follows the root path in force at that moment.
    static QString dbPath() { return RootPath::resolve(u_TestSetup::databasePath); }
    static void sqlite(const QString& sql)
    {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {dbPath(), sql});
        // The SQL must have taken effect before the next line of a test runs. A shell that cannot
        // start, hangs for ten seconds or ends with an error code marks the test as failed.
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(shell.exitCode(), 0);
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    // Handed to every wizard. Its default frequency is set in initTestCase.
    KevaruConfig config;
};

void tst_u_TestSetup::initTestCase()
{
    // The root comes first, then the folder, then the copy of the database, since each step uses
    // the one before.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(dbPath());
    // Two current waveforms around a voltage one, as a user stores them.
    sqlite(QStringLiteral(
        "INSERT INTO SynthWaveform (recordKey, waveformName, waveformDataType, waveformData, waveformChannelType, "
        "insertedBy, insertedDateTime, dirty) VALUES "
        "(1001, 'SiteI5', 'Harmonic', '[[1,100,0],[5,20,180]]', 'Current', 'tester', '2026-01-01 10:00:00.000', 0),"
        "(1002, 'SiteV3', 'Harmonic', '[[1,100,0],[3,5,0]]', 'Voltage', 'tester', '2026-01-02 10:00:00.000', 0),"
        "(1003, 'SiteI7', 'Harmonic', '[[1,100,0],[7,10,90]]', 'Current', 'tester', '2026-01-03 10:00:00.000', 0);"));
    // The value the advanced page has to offer for a new load, read back in advancedLoadPreset.
    config.defaultFrequency = 50;
    window = ScriptedKevaruCore::startWindow();
}

void tst_u_TestSetup::cleanupTestCase()
{
    delete window;
    QApplication::processEvents();
}

void tst_u_TestSetup::pageChain_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("built");

    // The pages are listed in the order they are passed. The load is the text shown in the combo
    // box, which can name two loads, as in FL / SFL.
    QTest::newRow("meter test: four pages")
        << "Meter Test" << "Accuracy" << "FL / SFL"
        << QStringList{"wdTestCategory", "wdMeterTestType", "wdLoadType", "wdMeterAccuracyTest"}
        << int(TestSetup::MeterAccuracy);
    QTest::newRow("ADV: five pages")
        << "Meter Test" << "Demand" << "ADV"
        << QStringList{"wdTestCategory", "wdMeterTestType", "wdLoadType", "wdAdvancedLoad", "wdMeterDemandTest"}
        << int(TestSetup::MeterDemand);
    QTest::newRow("CT test: two pages") << "CT Test" << "Admittance" << ""
                                        << QStringList{"wdTestCategory", "wdCTTestType"} << int(TestSetup::CtAdmittance);
    QTest::newRow("VT test: two pages") << "VT Test" << "VT Verification" << ""
                                        << QStringList{"wdTestCategory", "wdVTTestType"} << int(TestSetup::VtVerification);
    QTest::newRow("site scan: two pages") << "Site Scan" << "" << ""
                                          << QStringList{"wdTestCategory", "wdSiteScanTest"} << int(TestSetup::SiteScanSimple);
}

void tst_u_TestSetup::pageChain()
{
    QFETCH(QString, category);
    QFETCH(QString, type);
    QFETCH(QString, load);
    QFETCH(QStringList, pages);
    QFETCH(int, built);

    Wizard w = open(TestSetup());
    QStringList passed;
    QStringList buttons;
    for (int i = 0; i < 8 && w->result() != QDialog::Accepted; ++i) {
        const Ui_u_TestSetup* f = ui(w);
        // Tried on every page, but it changes something on the first one alone: later the category
        // is already the chosen one.
        choose(f->cmbTestCategory, category);
        // Each combo box is set only while its page is showing. The VT and site-scan pages are
        // left as they come up and must by themselves lead to VtVerification and SiteScanSimple.
        if (page(w) == QLatin1String("wdMeterTestType"))
            QVERIFY(choose(f->cmbMeterTestType, type));
        if (page(w) == QLatin1String("wdCTTestType"))
            QVERIFY(choose(f->cmbCtTestType, type));
        if (page(w) == QLatin1String("wdLoadType"))
            QVERIFY(choose(f->cmbLoadType, load));
        // The page and the button text are taken before the click, as the click replaces both.
        passed << page(w);
        buttons << f->btnNext->text();
        next(w);
    }
    QCOMPARE(passed, pages);
    QStringList expectedButtons;
    // Every page but the last says NEXT: a chain of four pages gives NEXT three times and then
    // DONE.
    for (int i = 1; i < pages.size(); ++i)
        expectedButtons << QStringLiteral("NEXT");
    expectedButtons << QStringLiteral("DONE");
    QCOMPARE(buttons, expectedButtons);
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(int(w->getTest().testType), built);
    QCOMPARE(w->getTest().mtTag, w->getTest().getDefaultTag());
    // The setup keeps the first word of the entry, so FL / SFL is stored as FL, while ADV stays as
    // it is.
    if (!load.isEmpty())
        QCOMPARE(w->getTest().wfgSetupName, load.section(QLatin1Char(' '), 0, 0));
}

// The last step calls the slot by its name, because a click on the disabled BACK button would not
// reach it. The slot itself has to cope with an empty history.
void tst_u_TestSetup::backOnFirstPage()
{
    Wizard w = open(TestSetup());
    QVERIFY(!ui(w)->btnBack->isEnabled());
    next(w);
    QVERIFY(ui(w)->btnBack->isEnabled());
    ui(w)->btnBack->click();
    QCOMPARE(w->pageState(), u_TestSetup::TestCategory);
    QVERIFY(!ui(w)->btnBack->isEnabled());
    // BACK with nothing left to go back to stays on the first page.
    QMetaObject::invokeMethod(w.get(), "on_btnBack_clicked");
    QCOMPARE(w->pageState(), u_TestSetup::TestCategory);
}

void tst_u_TestSetup::keys()
{
    Wizard w = open(meterTest(TestSetup::MeterAccuracy, QStringLiteral("FL")));
    w->show();
    // F4 and Return both go forward and F1 goes back, while F2 has no function here and must leave
    // the page alone.
    QTest::keyClick(w.get(), Qt::Key_F4);
    QCOMPARE(w->pageState(), u_TestSetup::MeterTestType);
    QTest::keyClick(w.get(), Qt::Key_Return);
    QCOMPARE(w->pageState(), u_TestSetup::LoadType);
    QTest::keyClick(w.get(), Qt::Key_F1);
    QCOMPARE(w->pageState(), u_TestSetup::MeterTestType);
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(w->pageState(), u_TestSetup::MeterTestType);
    // Nothing changed: cancelled without a question.
    QTest::keyClick(w.get(), Qt::Key_F5);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
}

void tst_u_TestSetup::customerLoadNeverOffered_data()
{
    QTest::addColumn<QString>("test");
    // These two test types cannot run on the customer load. The stored test is an accuracy test on
    // CL, so the entry has to disappear when the type is changed.
    QTest::newRow("energy delivery") << "Energy Delivery";
    QTest::newRow("timed register") << "Timed Register";
}

void tst_u_TestSetup::customerLoadNeverOffered()
{
    QFETCH(QString, test);
    Wizard w = open(meterTest(TestSetup::MeterAccuracy, QStringLiteral("CL")));
    next(w);
    QVERIFY(choose(ui(w)->cmbMeterTestType, test));
    next(w);
    // With CL gone the list has to start with FL / SFL. Removing the first entry blindly on each
    // visit would take that one away the second time, which is what the second pass looks for.
    QCOMPARE(ui(w)->cmbLoadType->findText(QStringLiteral("CL")), -1);
    QCOMPARE(ui(w)->cmbLoadType->itemText(0), QStringLiteral("FL / SFL"));
    // Twice through the page takes nothing more away.
    ui(w)->btnBack->click();
    next(w);
    QCOMPARE(ui(w)->cmbLoadType->itemText(0), QStringLiteral("FL / SFL"));
    ui(w)->btnBack->click();
    QVERIFY(choose(ui(w)->cmbMeterTestType, QStringLiteral("Accuracy")));
    next(w);
    // Changing back to a type that may use the customer load brings CL back to the top, and the
    // count shows that no other entry was lost on the way.
    QCOMPARE(ui(w)->cmbLoadType->itemText(0), QStringLiteral("CL"));
    QCOMPARE(ui(w)->cmbLoadType->findText(QStringLiteral("CL"), Qt::MatchExactly), 0);
    QCOMPARE(ui(w)->cmbLoadType->count(), Service::service_4_Wire_Wye().wfgSetupNames().size());
}

void tst_u_TestSetup::storedTestRoundTrip_data()
{
    QTest::addColumn<TestSetup>("stored");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("shownType");

    // The stored values are chosen away from the page defaults, such as 3 iterations where a new
    // test gets 1 and a tolerance of 0.2 where it gets 0.5. A page that fell back to its defaults
    // would spoil the comparison.
    TestSetup acc = meterTest(TestSetup::MeterAccuracy, QStringLiteral("PF"));
    acc.mtTargetPulses = 7;
    acc.mtWeight = 2.25;
    acc.testIterations = 3;
    acc.mtTolerance = 0.2;
    acc.mtMeasureType = TestSetup::VARh;
    QTest::newRow("accuracy") << acc << "Meter Test" << "Accuracy";
    TestSetup run = meterTest(TestSetup::MeterTimeRun, QStringLiteral("RLL"));
    // 125 seconds is 00:02:05, so minutes and seconds both have to survive the way through the
    // time field. The drive test does the same with 95, or 00:01:35.
    run.mtTargetSeconds = 125;
    run.mtMeasureType = TestSetup::VAh;
    QTest::newRow("time run") << run << "Meter Test" << "Time Run";
    TestSetup reg = meterTest(TestSetup::MeterTimedRegister, QStringLiteral("LL"));
    reg.mtTargetSeconds = 3600;
    reg.mtWeight = 4;
    QTest::newRow("timed register") << reg << "Meter Test" << "Timed Register";
    TestSetup ed = meterTest(TestSetup::MeterEnergyDelivery, QStringLiteral("FL"));
    ed.mtTargetEnergyDeliver = 25.5;
    QTest::newRow("energy delivery") << ed << "Meter Test" << "Energy Delivery";
    TestSetup dem = meterTest(TestSetup::MeterDemand, QStringLiteral("CL"));
    // On CL the page insists on the clock sync and on intervals of 900 seconds. The stored test
    // has to hold just these values, or it could not come back equal.
    dem.mtSyncToClock = true;
    dem.mtTargetIntervalSeconds = 900;
    dem.mtTargetSubIntervalSeconds = 900;
    QTest::newRow("demand on CL") << dem << "Meter Test" << "Demand";
    TestSetup drive = meterTest(TestSetup::MeterDrive, QStringLiteral("CR"));
    drive.mtTargetSeconds = 95;
    QTest::newRow("drive") << drive << "Meter Test" << "Drive";
    QTest::newRow("admittance") << otherTest(TestSetup::CtAdmittance) << "CT Test" << "Admittance";
    QTest::newRow("ratio") << otherTest(TestSetup::CtRatio) << "CT Test" << "Ratio Only";
    QTest::newRow("burden") << otherTest(TestSetup::CtBurden) << "CT Test" << "Burden Only";
    QTest::newRow("ratio and burden") << otherTest(TestSetup::CtRatioAndBurden) << "CT Test" << "Ratio w/ Burden";
    QTest::newRow("demagnetization") << otherTest(TestSetup::CtDemagnetization) << "CT Test" << "Demagnetization";
    QTest::newRow("CT verification") << otherTest(TestSetup::CtVerification) << "CT Test" << "CT Verification";
    QTest::newRow("VT verification") << otherTest(TestSetup::VtVerification) << "VT Test" << "VT Verification";
    // Site scans have no type combo to compare with, so the last column is empty.
    QTest::newRow("site scan") << otherTest(TestSetup::SiteScanSimple) << "Site Scan" << "";
    QTest::newRow("site scan plus") << otherTest(TestSetup::SiteScanPlus) << "Site Scan" << "";
}

// A stored test shows its category and type, keeps its values on its pages
// and comes back equal from DONE.
void tst_u_TestSetup::storedTestRoundTrip()
{
    QFETCH(TestSetup, stored);
    QFETCH(QString, category);
    QFETCH(QString, shownType);
    Wizard w = open(stored);
    QCOMPARE(ui(w)->cmbTestCategory->currentText(), category);
    // Each type combo means something for its own category alone, so it is read only when the
    // stored test belongs there.
    if (stored.isMeterTest())
        QCOMPARE(ui(w)->cmbMeterTestType->currentText(), shownType);
    if (stored.isCtTest())
        QCOMPARE(ui(w)->cmbCtTestType->currentText(), shownType);
    if (stored.testType == TestSetup::MeterDemand) {
        // On the customer load the sync box is locked, and so are the times.
        QVERIFY(!ui(w)->chkSyncToClock->isEnabled());
        QVERIFY(!ui(w)->teIntervalDem->isEnabled());
    }
    // No field is touched on the way, so whatever differs afterwards was changed by the wizard
    // itself.
    finish(w);
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(w->getTest(), stored);
}

void tst_u_TestSetup::advancedLoadStored()
{
    DatabaseHandle db(dbPath(), true);
    TestSetup stored = meterTest(TestSetup::MeterAccuracy, QStringLiteral("ADV"));
    stored.mtTag = QStringLiteral("My load");
    stored.wfgSetup.recordKey = 77;
    stored.wfgSetup.frequency = 55;
    // A negative current is a multiple of the test amps and a positive one is in amperes: -1.5 is
    // shown as @1.50TA with the box ticked, 3.2 as 3.20 without it.
    stored.wfgSetup.rmsIa = -1.5;
    stored.wfgSetup.rmsIb = 3.2;
    stored.wfgSetup.phaseIb = 100;
    // The three phases cover the three sources of a waveform: none for A, shown as SINUSOIDAL, a
    // built-in one for B and one from the database for C.
    stored.wfgSetup.waveformIb = SynthWaveform::fromAnsi(AnsiWaveforms::getAnsiWaveform(QStringLiteral("Quad_I.ansi")));
    stored.wfgSetup.rmsIc = -1;
    stored.wfgSetup.phaseIc = 250;
    stored.wfgSetup.waveformIc = db.getSynthWaveform(QStringLiteral("SiteI7"));
    // Makes sure that the stored row was found. A blank waveform here would turn the later checks
    // of phase C into checks of a sine.
    QCOMPARE(stored.wfgSetup.waveformIc.recordKey, 1003);

    Wizard w = open(stored);
    const Ui_u_TestSetup* f = ui(w);
    QCOMPARE(f->cmbLoadType->currentText(), QStringLiteral("ADV"));
    QVERIFY(f->chkUseTaA->isChecked());
    QCOMPARE(f->spnIrmsA->text(), QStringLiteral("@1.50TA"));
    QVERIFY(!f->chkUseTaB->isChecked());
    QCOMPARE(f->spnIrmsB->text(), QStringLiteral("3.20"));
    QCOMPARE(f->spnIphB->value(), 100.0);
    QCOMPARE(f->cmbHarmA->currentText(), QStringLiteral("SINUSOIDAL"));
    QCOMPARE(f->cmbHarmB->currentText(), QStringLiteral("Quad_I.ansi"));
    QCOMPARE(f->cmbHarmC->currentText(), QStringLiteral("SiteI7"));
    QCOMPARE(f->txtTestTag->text(), QStringLiteral("My load"));
    QCOMPARE(f->spnFreq->value(), 55.0);

    QCOMPARE(finish(w), (QStringList{"wdTestCategory", "wdMeterTestType", "wdLoadType", "wdAdvancedLoad",
                                     "wdMeterAccuracyTest"}));
    const TestSetup built = w->getTest();
    QCOMPARE(built.wfgSetup.rmsIa, -1.5);
    QCOMPARE(built.wfgSetup.rmsIb, 3.2);
    // The waveform has to come back whole, its data and its key, and not just its name.
    QCOMPARE(built.wfgSetup.waveformIc, stored.wfgSetup.waveformIc);
    // Unchanged: the same record, key and all.
    QCOMPARE(built.wfgSetup.recordKey, 77);
    QCOMPARE(built, stored);

    // A changed load is a new record.
    Wizard changed = open(stored);
    // Three clicks lead from the category over type and load to the advanced page.
    next(changed);
    next(changed);
    next(changed);
    ui(changed)->spnIphA->setValue(10);
    finish(changed);
    QCOMPARE(changed->getTest().wfgSetup.phaseIa, 10.0);
    // A key of 0 marks a record that is not stored yet. Keeping 77 would tie the changed load to
    // the record of the old one.
    QCOMPARE(changed->getTest().wfgSetup.recordKey, 0);
}

void tst_u_TestSetup::advancedLoadPreset()
{
    Wizard w = open(TestSetup());
    toMeterPage(w, QStringLiteral("Time Run"), QStringLiteral("ADV"));
    const Ui_u_TestSetup* f = ui(w);
    QCOMPARE(page(w), QStringLiteral("wdAdvancedLoad"));
    // The tag joins the load and the test type, and is offered before the page of the test is
    // reached.
    QCOMPARE(f->txtTestTag->text(), QStringLiteral("ADV TRUN"));
    QCOMPARE(f->spnFreq->value(), 50.0);
    // A new load starts at one times the test amps in every phase, with the angles 0, 120 and 240
    // degrees.
    for (QDoubleSpinBox* irms : {f->spnIrmsA, f->spnIrmsB, f->spnIrmsC})
        QCOMPARE(irms->text(), QStringLiteral("@1.00TA"));
    QCOMPARE(f->spnIphC->value(), 240.0);
    QVERIFY(f->chkUseTaB->isChecked());
    next(w);
    next(w);
    const WfgSetup built = w->getTest().wfgSetup;
    // The display @1.00TA is stored as -1, the sign marking it as a multiple of the test amps.
    QCOMPARE(built.rmsIa, -1.0);
    QCOMPARE(built.phaseIb, 120.0);
    QCOMPARE(built.frequency, 50.0);
    // SINUSOIDAL is stored as a blank waveform and not as one with a name.
    QCOMPARE(built.waveformIa, SynthWaveform());
    QCOMPARE(w->getTest().mtTag, QStringLiteral("ADV TRUN"));
}

void tst_u_TestSetup::advancedLoadAbsentPhases()
{
    TestSetup stored = meterTest(TestSetup::MeterAccuracy, QStringLiteral("ADV"));
    stored.wfgSetup.rmsIa = 2;
    // A 2-wire single-phase service has phase A alone.
    Wizard w = open(stored, Service::service_2_Wire_1Ph());
    const Ui_u_TestSetup* f = ui(w);
    QVERIFY(!f->spnIrmsA->isHidden());
    // The list spells out QWidget* because the fields are of different classes, from which no
    // common type would be deduced.
    for (QWidget* absent : std::initializer_list<QWidget*>{f->chkUseTaB, f->spnIrmsB, f->spnIphB, f->cmbHarmB,
                                                           f->chkUseTaC, f->spnIrmsC, f->spnIphC, f->cmbHarmC})
        QVERIFY2(absent->isHidden(), qPrintable(absent->objectName()));
    // Just the input fields go. The label of the absent phase stays in its place.
    QVERIFY(!f->lblPhaseB->isHidden());
    // Whatever the hidden fields hold, the absent phases stay off.
    f->spnIrmsB->setValue(4);
    // The 4 A set in the hidden field must not reach the setup: phase B and phase C come out as 0,
    // while phase A keeps its 2.
    finish(w);
    QCOMPARE(w->getTest().wfgSetup.rmsIa, 2.0);
    QCOMPARE(w->getTest().wfgSetup.rmsIb, 0.0);
    QCOMPARE(w->getTest().wfgSetup.rmsIc, 0.0);
}

void tst_u_TestSetup::testAmpsBox()
{
    Wizard w = open(TestSetup());
    toMeterPage(w, QStringLiteral("Accuracy"), QStringLiteral("ADV"));
    const Ui_u_TestSetup* f = ui(w);
    // Ticking and unticking the box changes the unit, so the number cannot stay: in amperes the
    // field starts at 2.50, as a multiple again at 1.00. The value 1 is not carried over as one
    // ampere.
    f->chkUseTaA->click();
    QCOMPARE(f->spnIrmsA->text(), QStringLiteral("2.50"));
    f->chkUseTaA->click();
    QCOMPARE(f->spnIrmsA->text(), QStringLiteral("@1.00TA"));
    // Phase C ends in amperes and phase A as a multiple, which shows that the boxes act separately
    // for each phase.
    f->chkUseTaC->click();
    next(w);
    next(w);
    QCOMPARE(w->getTest().wfgSetup.rmsIa, -1.0);
    QCOMPARE(w->getTest().wfgSetup.rmsIc, 2.5);
}

void tst_u_TestSetup::demandDefaults_data()
{
    QTest::addColumn<QString>("load");
    QTest::addColumn<bool>("sync");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("subInterval");
    // The customer load overrides the intervals handed in and locks the fields, while the full
    // load keeps them: 600 seconds is 00:10:00 and 120 seconds is 00:02:00.
    QTest::newRow("customer load: quarter hours, locked") << "CL" << true << "00:15:00" << "00:15:00";
    QTest::newRow("full load: the intervals handed in") << "FL / SFL" << false << "00:10:00" << "00:02:00";
}

void tst_u_TestSetup::demandDefaults()
{
    QFETCH(QString, load);
    QFETCH(bool, sync);
    QFETCH(QString, interval);
    QFETCH(QString, subInterval);
    TestSetup handedIn;
    handedIn.mtTargetIntervalSeconds = 600;
    handedIn.mtTargetSubIntervalSeconds = 120;
    Wizard w = open(handedIn);
    toMeterPage(w, QStringLiteral("Demand"), load);
    const Ui_u_TestSetup* f = ui(w);
    QCOMPARE(page(w), QStringLiteral("wdMeterDemandTest"));
    QCOMPARE(f->chkSyncToClock->isChecked(), sync);
    // On the customer load the box is ticked and locked, on the full load unticked and free, so
    // one column serves for both checks.
    QCOMPARE(f->chkSyncToClock->isEnabled(), !sync);
    QCOMPARE(f->teIntervalDem->text(), interval);
    QCOMPARE(f->teSubIntervalDem->text(), subInterval);
    QCOMPARE(f->teIntervalDem->isEnabled(), !sync);
    QCOMPARE(f->teSubIntervalDem->isEnabled(), !sync);
    next(w);
    QCOMPARE(w->getTest().mtSyncToClock, sync);
    QCOMPARE(w->getTest().mtTargetIntervalSeconds, sync ? 900.0 : 600.0);
    QCOMPARE(w->getTest().mtTargetSubIntervalSeconds, sync ? 900.0 : 120.0);
}

void tst_u_TestSetup::defaultsPerLoad_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("load");
    // The weight fields have one object name per test page, and the test finds the field by this
    // name.
    QTest::addColumn<QString>("weightField");
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("pulses");

    // A pulse count of 0 means that the row has no pulses to check, as they belong to the accuracy
    // page.
    QTest::newRow("accuracy CL") << "Accuracy" << "CL" << "spnWeightAcc" << 1.0 << 3;
    QTest::newRow("accuracy FL") << "Accuracy" << "FL / SFL" << "spnWeightAcc" << 3.0 << 5;
    QTest::newRow("accuracy RFL") << "Accuracy" << "RFL / SRFL" << "spnWeightAcc" << 3.0 << 5;
    QTest::newRow("accuracy LL") << "Accuracy" << "LL / SLL" << "spnWeightAcc" << 1.0 << 1;
    QTest::newRow("time run RFL") << "Time Run" << "RFL / SRFL" << "spnWeightTimRun" << 3.0 << 0;
    QTest::newRow("timed register RFL") << "Timed Register" << "RFL / SRFL" << "spnWeightTmdReg" << 3.0 << 0;
    QTest::newRow("demand RFL") << "Demand" << "RFL / SRFL" << "spnWeightDem" << 3.0 << 0;
    QTest::newRow("energy delivery FL") << "Energy Delivery" << "FL / SFL" << "spnWeightED" << 3.0 << 0;
    // The same load does not give the same weight everywhere: RFL stands for 3 in the other rows
    // but for 1 in energy delivery.
    QTest::newRow("energy delivery RFL") << "Energy Delivery" << "RFL / SRFL" << "spnWeightED" << 1.0 << 0;
}

// Entering a page with another test type or load than the stored one.
void tst_u_TestSetup::defaultsPerLoad()
{
    QFETCH(QString, test);
    QFETCH(QString, load);
    QFETCH(QString, weightField);
    QFETCH(double, weight);
    QFETCH(int, pulses);
    // No row matches this test in both type and load. Timed Register on RFL comes closest: the
    // type is the same, but the other load is enough to replace the stored 600 seconds with one
    // minute.
    TestSetup stored = meterTest(TestSetup::MeterTimedRegister, QStringLiteral("PF"));
    stored.mtTargetSeconds = 600;
    stored.mtWeight = 7;
    stored.testIterations = 9;
    stored.mtTolerance = 2;
    Wizard w = open(stored);
    toMeterPage(w, test, load);
    QCOMPARE(w->findChild<QDoubleSpinBox*>(weightField)->value(), weight);
    if (pulses)
        QCOMPARE(ui(w)->spnPulsesAcc->value(), pulses);
    if (test == QLatin1String("Timed Register"))
        QCOMPARE(ui(w)->teTimeTmdReg->text(), QStringLiteral("00:01:00"));
    next(w);
    // The iterations and the tolerance go back to their defaults too, from 9 to 1 and from 2 to
    // 0.5.
    QCOMPARE(w->getTest().testIterations, 1);
    QCOMPARE(w->getTest().mtTolerance, 0.5);
}

// Going to another load and back to the stored one shows the stored test
// again, not the other load's defaults.
void tst_u_TestSetup::backToStoredTestRestoresIt()
{
    TestSetup stored = meterTest(TestSetup::MeterDemand, QStringLiteral("FL"));
    stored.mtTargetIntervalSeconds = 600;
    stored.mtTargetSubIntervalSeconds = 120;
    stored.mtWeight = 2;
    Wizard w = open(stored);
    const Ui_u_TestSetup* f = ui(w);
    next(w);
    next(w);
    // The customer load is the hardest detour, because it sets both intervals to a quarter of an
    // hour, ticks the sync box and locks all three.
    QVERIFY(choose(f->cmbLoadType, QStringLiteral("CL")));
    next(w);
    QVERIFY(f->chkSyncToClock->isChecked());
    QVERIFY(!f->chkSyncToClock->isEnabled());
    f->btnBack->click();
    QVERIFY(choose(f->cmbLoadType, QStringLiteral("FL / SFL")));
    next(w);
    // The values and the locks have to be undone together. A field still locked would show the
    // right time but could not be edited any more.
    QVERIFY(!f->chkSyncToClock->isChecked());
    QVERIFY(f->chkSyncToClock->isEnabled());
    QVERIFY(f->teIntervalDem->isEnabled());
    QCOMPARE(f->teIntervalDem->text(), QStringLiteral("00:10:00"));
    QCOMPARE(f->spnWeightDem->value(), 2.0);
    next(w);
    QCOMPARE(w->getTest(), stored);
}

void tst_u_TestSetup::driveKeepsOtherParameters()
{
    TestSetup stored = meterTest(TestSetup::MeterAccuracy, QStringLiteral("FL"));
    // The drive page sets a time and nothing else. The other values have to pass through unchanged
    // from the accuracy test, unlike in defaultsPerLoad, where the entered page resets them.
    stored.mtWeight = 2.5;
    stored.testIterations = 4;
    stored.mtTolerance = 0.3;
    stored.mtMeasureType = TestSetup::VAh;
    Wizard w = open(stored);
    next(w);
    QVERIFY(choose(ui(w)->cmbMeterTestType, QStringLiteral("Drive")));
    // One click shows the load list and the next the drive page. The load stays at FL.
    next(w);
    next(w);
    QCOMPARE(ui(w)->teTimeDrive->text(), QStringLiteral("00:01:00"));
    next(w);
    const TestSetup built = w->getTest();
    QCOMPARE(built.testType, TestSetup::MeterDrive);
    // The time is new, one minute in place of the stored value, and the tag follows the new type.
    QCOMPARE(built.mtTargetSeconds, 60.0);
    QCOMPARE(built.mtWeight, 2.5);
    QCOMPARE(built.testIterations, 4);
    QCOMPARE(built.mtTolerance, 0.3);
    QCOMPARE(built.mtMeasureType, TestSetup::VAh);
    QCOMPARE(built.mtTag, QStringLiteral("FL DRIVE"));
}

// CT, VT and site-scan tests carry the load they had; a meter test always
// gets a newly built one.
void tst_u_TestSetup::waveformSetupKeptOrRebuilt()
{
    TestSetup ct = otherTest(TestSetup::CtRatio);
    // otherTest leaves the load name blank, so it is filled in here to have something to carry.
    ct.wfgSetupName = QStringLiteral("FL");
    ct.wfgSetup.recordKey = 9;
    ct.wfgSetup.rmsIa = -1;
    Wizard w = open(ct);
    finish(w);
    QCOMPARE(w->getTest().wfgSetupName, QStringLiteral("FL"));
    QCOMPARE(w->getTest().wfgSetup, ct.wfgSetup);

    TestSetup meter = meterTest(TestSetup::MeterAccuracy, QStringLiteral("FL"));
    meter.wfgSetup.recordKey = 9;
    meter.wfgSetup.rmsVa = 120;
    Wizard m = open(meter);
    finish(m);
    // The record key 9 and the 120 V on phase A are both gone, so the setup was built anew and not
    // copied.
    QCOMPARE(m->getTest().wfgSetup.recordKey, 0);
    QCOMPARE(m->getTest().wfgSetup.rmsVa, 0.0);
    // The two setups still count as equal although their waveform setups differ. Comparing whole
    // setups therefore does not prove that the load was kept, which is why its fields are checked
    // one by one above.
    QCOMPARE(m->getTest(), meter);
}

void tst_u_TestSetup::storedTimes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("built");

    // 90000 seconds is one day of 86400 plus 3600, and the field shows the hour alone. Left
    // untouched the test keeps 90000, while typing 02:00:00 makes it 7200, without the day.
    QTest::newRow("a day and an hour, untouched") << int(TestSetup::MeterDrive) << 90000.0 << "01:00:00" << "" << 90000.0;
    QTest::newRow("a day and an hour, typed over") << int(TestSetup::MeterDrive) << 90000.0 << "01:00:00" << "02:00:00"
                                                   << 7200.0;
    // A whole day is shown as 00:00:00, so reading the field back would turn 86400 into 0.
    QTest::newRow("exactly a day") << int(TestSetup::MeterTimeRun) << 86400.0 << "00:00:00" << "" << 86400.0;
    QTest::newRow("a fraction") << int(TestSetup::MeterTimedRegister) << 5.5 << "00:00:05" << "" << 5.5;
    QTest::newRow("demand interval of a day") << int(TestSetup::MeterDemand) << 86400.0 << "00:00:00" << "" << 86400.0;
}

// The fields cannot show a day or a fraction; the stored time stays as long
// as its field is left alone.
void tst_u_TestSetup::storedTimes()
{
    QFETCH(int, type);
    QFETCH(double, seconds);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(double, built);
    TestSetup stored = meterTest(TestSetup::TestType(type), QStringLiteral("FL"));
    // The same number goes into both members, as a demand test uses the interval and the other
    // types use the target time.
    stored.mtTargetSeconds = seconds;
    stored.mtTargetIntervalSeconds = seconds;
    Wizard w = open(stored);
    next(w);
    next(w);
    next(w);
    // The first time field of the page is the one under test. value(0) gives null where a page has
    // none, and the check below then stops the test.
    auto* field = qobject_cast<QTimeEdit*>(ui(w)->stckWdgt->currentWidget()->findChildren<QTimeEdit*>().value(0));
    QVERIFY(field);
    QCOMPARE(field->text(), shown);
    if (!typed.isEmpty())
        field->setTime(QTime::fromString(typed, QStringLiteral("hh:mm:ss")));
    next(w);
    const TestSetup result = w->getTest();
    // Picks the member that belongs to the type of this row.
    QCOMPARE(type == TestSetup::MeterDemand ? result.mtTargetIntervalSeconds : result.mtTargetSeconds, built);
    if (typed.isEmpty())
        QCOMPARE(result, stored);
}

void tst_u_TestSetup::harmonicChoices()
{
    Wizard w = open(TestSetup());
    // The order is the sine, the six built-in current waveforms and then the user's own from the
    // database. SiteV3 is missing because it is a voltage waveform, which leaves nine entries.
    QStringList expected{QStringLiteral("SINUSOIDAL")};
    expected << AnsiWaveforms::allCurrentAnsiWaveformNames << QStringLiteral("SiteI5") << QStringLiteral("SiteI7");
    QCOMPARE(AnsiWaveforms::allCurrentAnsiWaveformNames,
             (QStringList{"Quad_I.ansi", "Pulse_I.ansi", "Peaked_I.ansi", "MZCV_I.ansi", "MZCC_I.ansi", "90_deg_I.ansi"}));
    for (QComboBox* harm : {ui(w)->cmbHarmA, ui(w)->cmbHarmB, ui(w)->cmbHarmC}) {
        QStringList items;
        for (int i = 0; i < harm->count(); ++i)
            items << harm->itemText(i);
        QCOMPARE(items, expected);
    }

    toMeterPage(w, QStringLiteral("Accuracy"), QStringLiteral("ADV"));
    // The names were read when the wizard was opened, but the waveform behind a name is fetched
    // later. In between its row can disappear, which is the case played through here.
    QVERIFY(choose(ui(w)->cmbHarmA, QStringLiteral("SiteI5")));
    QVERIFY(choose(ui(w)->cmbHarmB, QStringLiteral("Peaked_I.ansi")));
    QVERIFY(choose(ui(w)->cmbHarmC, QStringLiteral("SiteI7")));
    // A waveform deleted while the wizard is open: warned about, played as a sine.
    sqlite(QStringLiteral("DELETE FROM SynthWaveform WHERE recordKey = 1003;"));
    // Announced before the clicks, because the warning comes while the wizard goes on.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to get SynthWaveform from DB with name 'SiteI7'"));
    next(w);
    next(w);
    const WfgSetup built = w->getTest().wfgSetup;
    QCOMPARE(built.waveformIa.waveformName, QStringLiteral("SiteI5"));
    QCOMPARE(built.waveformIa.waveformChannelType, SynthWaveform::Current);
    // The key shows that the row itself was loaded and not just its name taken from the list.
    QCOMPARE(built.waveformIa.recordKey, 1001);
    QCOMPARE(built.waveformIb,
             SynthWaveform::fromAnsi(AnsiWaveforms::getAnsiWaveform(QStringLiteral("Peaked_I.ansi"))));
    QCOMPARE(built.waveformIc, SynthWaveform());
    // Puts the deleted row back, since the tests after this one use the same database.
    sqlite(QStringLiteral("INSERT INTO SynthWaveform (recordKey, waveformName, waveformDataType, waveformData, "
                          "waveformChannelType, insertedBy, insertedDateTime, dirty) VALUES (1003, 'SiteI7', "
                          "'Harmonic', '[[1,100,0],[7,10,90]]', 'Current', 'tester', '2026-01-03 10:00:00.000', 0);"));
}

void tst_u_TestSetup::harmonicChoicesWithoutDatabase()
{
    QTemporaryDir elsewhere;
    // The root points to an empty folder just while the wizard is being built, and is set back
    // before any check can end the test early.
    RootPath::setRoot(elsewhere.path());
    Wizard w = open(TestSetup());
    RootPath::setRoot(root.path());
    QCOMPARE(ui(w)->cmbHarmA->count(), 1 + AnsiWaveforms::allCurrentAnsiWaveformNames.size());
    // Looking for waveforms must not create a database file where there was none.
    QVERIFY(!QFile::exists(elsewhere.path() + u_TestSetup::databasePath));
}

void tst_u_TestSetup::cancel_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    // Return answers YES and PageUp answers NO. The 0 stands for no key, as no question is
    // expected in that row.
    QTest::newRow("unchanged: no question") << false << 0 << true;
    QTest::newRow("changed, YES") << true << int(Qt::Key_Return) << true;
    QTest::newRow("changed, NO") << true << int(Qt::Key_PageUp) << false;
}

void tst_u_TestSetup::cancel()
{
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    Wizard w = open(meterTest(TestSetup::MeterAccuracy, QStringLiteral("FL")));
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Goes to the accuracy page, where the pulse count can be changed.
    next(w);
    next(w);
    next(w);
    if (change)
        ui(w)->spnPulsesAcc->setValue(9);
    // Shared with the callback, so the string lives as long as either side needs it.
    auto asked = std::make_shared<QString>();
    // Set up before the click, because the question runs inside the click and returns only once it
    // is answered. The wizard is the timer's context: where no question appears, the callback is
    // dropped when the wizard is destroyed.
    QTimer::singleShot(50, w.get(), [asked, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // The wizard can be the active modal window itself. Sending it a key would act on the
        // wizard and not on the question.
        if (!modal || modal->objectName() == QLatin1String("u_TestSetup"))
            return;
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            if (label->text().startsWith(QLatin1String("Are you")))
                *asked = label->text();
        }
        (void)QTest::qWaitFor([modal] {
            const QWidget* focus = QApplication::focusWidget();
            return focus && modal->isAncestorOf(focus);
        });
        // Sent once the focus lies inside the question, so that the dialog is ready for the key.
        QTest::keyClick(modal, Qt::Key(answer));
    });
    ui(w)->btnCancel->click();
    // An empty string means that the callback saw no question.
    QCOMPARE(*asked, change ? QStringLiteral("Are you sure you want to cancel the setup?") : QString());
    QCOMPARE(w->isVisible(), !closed);
    if (!closed) {
        QCOMPARE(page(w), QStringLiteral("wdMeterAccuracyTest"));
        // NO has to return to the same page with the edited value still in it.
        QCOMPARE(ui(w)->spnPulsesAcc->value(), 9);
    }
}

void tst_u_TestSetup::readOnly()
{
    TestSetup stored = meterTest(TestSetup::MeterDemand, QStringLiteral("CL"));
    stored.mtSyncToClock = true;
    stored.mtTargetIntervalSeconds = 900;
    stored.mtTargetSubIntervalSeconds = 900;
    Wizard w = open(stored, Service::service_4_Wire_Wye(), true);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Disabling the whole stack locks the fields on every page, while the buttons outside it still
    // turn the pages.
    QVERIFY(!ui(w)->stckWdgt->isEnabled());
    QVERIFY(!ui(w)->cmbTestCategory->isEnabled());
    next(w);
    next(w);
    next(w);
    QCOMPARE(page(w), QStringLiteral("wdMeterDemandTest"));
    QVERIFY(!ui(w)->spnWeightDem->isEnabled());
    // With the fields disabled the focus has to rest on NEXT, or the keyboard would have no
    // starting point.
    QCOMPARE(w->focusWidget(), ui(w)->btnNext);
    ui(w)->btnCancel->click();
    // The wizard closes without asking, since nothing can have been changed.
    QVERIFY(!w->isVisible());

    Wizard done = open(stored, Service::service_4_Wire_Wye(), true);
    // DONE works in this mode as well and gives back the test as it was.
    finish(done);
    QCOMPARE(done->result(), int(QDialog::Accepted));
    QCOMPARE(done->getTest(), stored);
}

// A series-parallel service has no load list of the wizard's: the customer
// load alone where a test may run on it, nothing otherwise.
void tst_u_TestSetup::unsupportedService()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unsupported Service with name 'SP 4-Wire, Wye'"));
    Wizard w = open(TestSetup(), Service::service_SP_4_Wire_Wye());
    next(w);
    QVERIFY(choose(ui(w)->cmbMeterTestType, QStringLiteral("Accuracy")));
    next(w);
    // An accuracy test may run on the customer load, so this one entry is left.
    QCOMPARE(ui(w)->cmbLoadType->count(), 1);
    QCOMPARE(ui(w)->cmbLoadType->currentText(), QStringLiteral("CL"));
    ui(w)->btnBack->click();
    QVERIFY(choose(ui(w)->cmbMeterTestType, QStringLiteral("Energy Delivery")));
    next(w);
    // Energy delivery may not use the customer load, so the list is empty. The wizard has to go on
    // all the same and build a test with a blank load name.
    QCOMPARE(ui(w)->cmbLoadType->count(), 0);
    next(w);
    next(w);
    QCOMPARE(w->getTest().testType, TestSetup::MeterEnergyDelivery);
    QCOMPARE(w->getTest().wfgSetupName, QString());
}

// Every page of the wizard over the instrument's screen, and the question of
// a changed CANCEL; in build/artefacts/kevaru/.
void tst_u_TestSetup::screenshots()
{
    struct Shot
    {
        // The name decides both the name of the picture and how far the wizard is taken, so
        // renaming a shot can change the page it shows.
        QString category, type, load, name;
    };
    const QList<Shot> shots = {
        {"Meter Test", "", "", "category"},
        {"Meter Test", "Accuracy", "", "meter-test-type"},
        {"Meter Test", "Accuracy", "FL / SFL", "load-type"},
        {"Meter Test", "Accuracy", "ADV", "advanced-load"},
        {"Meter Test", "Accuracy", "FL / SFL", "accuracy"},
        {"Meter Test", "Time Run", "FL / SFL", "time-run"},
        {"Meter Test", "Demand", "CL", "demand"},
        {"Meter Test", "Energy Delivery", "FL / SFL", "energy-delivery"},
        {"Meter Test", "Timed Register", "LL / SLL", "timed-register"},
        {"Meter Test", "Drive", "FL / SFL", "drive"},
        {"CT Test", "Admittance", "", "ct-test-type"},
        {"VT Test", "VT Verification", "", "vt-test-type"},
        {"Site Scan", "", "", "site-scan"},
    };
    for (const Shot& shot : shots) {
        Wizard w = open(TestSetup());
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const Ui_u_TestSetup* f = ui(w);
        QVERIFY(choose(f->cmbTestCategory, shot.category));
        // Counts the clicks still to be made before the picture. With no type given there is one,
        // to the page behind the category, or none for the category itself.
        int steps = shot.name == QLatin1String("category") ? 0 : 1;
        if (!shot.type.isEmpty()) {
            next(w);
            // Both combos are tried and the results ignored, as a type is listed in the one that
            // belongs to its category.
            choose(f->cmbMeterTestType, shot.type);
            choose(f->cmbCtTestType, shot.type);
            // A name ending in -type stops on the type page. The shot load-type ends that way too,
            // but it has a load, so its count is set again below.
            steps = shot.name.endsWith(QLatin1String("-type")) ? 0 : 1;
            if (!shot.load.isEmpty()) {
                next(w);
                QVERIFY(choose(f->cmbLoadType, shot.load));
                // After the load one click leads to the test's page, or to the advanced page for
                // ADV.
                steps = shot.name == QLatin1String("load-type") ? 0 : 1;
            }
        }
        for (int i = 0; i < steps; ++i)
            next(w);
        // Puts one waveform of the user's beside the sines, so that the picture shows both.
        if (shot.name == QLatin1String("advanced-load"))
            f->cmbHarmB->setCurrentIndex(f->cmbHarmB->findText(QStringLiteral("SiteI5")));
        screenshot({w.get()}, QStringLiteral("test-setup-") + shot.name);
        // The buttons have to keep at least 104 by 48 pixels on every page.
        for (QPushButton* button : {f->btnBack, f->btnNext, f->btnCancel})
            QVERIFY(button->width() >= 104 && button->height() >= 48);
    }

    Wizard w = open(meterTest(TestSetup::MeterAccuracy, QStringLiteral("FL")));
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Another category counts as a change, which is what makes CANCEL ask.
    ui(w)->cmbTestCategory->setCurrentIndex(1);
    // The callback runs while the click below is still waiting for the answer, so the wizard it
    // refers to is alive. PageUp answers NO, and the wizard has to stay open.
    QTimer::singleShot(50, w.get(), [this, &w] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == w.get())
            return;
        (void)QTest::qWaitFor([modal] { return modal->isVisible() && QApplication::focusWidget(); });
        // The question is listed after the wizard and so is painted on top of it.
        screenshot({w.get(), modal}, QStringLiteral("test-setup-cancel-question"));
        QTest::keyClick(modal, Qt::Key_PageUp);
    });
    ui(w)->btnCancel->click();
    QVERIFY(w->isVisible());
}

ORVANE_TEST_MAIN(tst_u_TestSetup)
#include "tst_u_TestSetup.moc"
