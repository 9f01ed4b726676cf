/*
 * Drives the unit test setup page as an operator would and checks the sequence it sends. Each test
 * calls open() for a fresh window with a scripted core and a request recorder, fills the form
 * through enter() or directly, and presses a key. F4 goes through startAndReadError(), which
 * returns the text of any error box, while the recorder keeps the sequences that were sent. The
 * window and its two helpers are shared through members, so each test opens the page once and
 * cleanup() takes everything down before the next row.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/ErrorBoxReader.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/SequenceRequests.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "ui/sequences/Ui_u_UnitTestSetup.h"
#include "ui/sequences/u_UnitTestSetup.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

using S = PazzikStatus;
using T = TestSetup;
using Synth = PazzikConfig::PZ_SYNTHESIZER_TYPES;

namespace unitTestFixtures {
// Used both as the status the core reports and as the service expected in the sent sequence, so
// the two cannot drift apart.
const QString activeService = QStringLiteral("4-Wire, Wye");

// What the operator sets on the form: the test type's button, then each
// field named in the table.
struct Entry
{
    // Object name of the radio button to click; when empty, the type already chosen stays.
    QString button;
    // A default QTime is invalid and leaves the field alone, whereas QTime(0, 0, 0) is valid and
    // enters zero. The numbers below work the same way with -1 and 0, which the refused-target
    // rows depend on.
    QTime warmUp;
    int pulses = -1;
    QTime duration;
    QTime interval;
    QTime subInterval;
    double energy = -1;
    // Index into the measure type box, also compared as a number with the sent mtMeasureType, so
    // the order of the choices has to match the enum.
    int measureType = -1;
    int iterations = -1;
};
}
using unitTestFixtures::Entry;
using unitTestFixtures::activeService;
// Needed for an Entry to travel through a QTest data column.
Q_DECLARE_METATYPE(Entry)

// The manual test the form describes, built into the sequence the core
// runs, and what the page refuses before sending it.
class tst_PazzikUnitTestSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void builtSequence_data();
    void builtSequence();
    void zeroTargetRefused_data();
    void zeroTargetRefused();
    void deviceTypeOfUnit_data();
    void deviceTypeOfUnit();
    void handedWaveformCarried();
    void refreshPutsDefaultsBack();
    void keys_data();
    void keys();

private:
    // Builds the window, attaches the core and the recorder, reports a status and only then opens
    // the page, so the page comes up with the meter form and service already known. Calling it
    // twice in one test would overwrite the pointers that cleanup() deletes.
    u_UnitTestSetup* open(Synth synth = Synth::ThreePhaseUnit, const QString& service = activeService)
    {
        PazzikConfig config;
        config.synthType = synth;
        config.accuracyCapable = true;
        window = ScriptedPazzikCore::startWindow(config);
        core = new ScriptedPazzikCore(window);
        requests = new SequenceRequests(window);
        S status;
        status.meterForm = 9;
        status.activeService = service;
        status.socketMeterStatus = {MTR_INSERTED, MTR_INSERTED};
        core->status(status);
        // The true asks for a refresh, which puts the form's defaults back;
        // refreshPutsDefaultsBack shows the difference from false.
        window->gotoPage(QStringLiteral("u_UnitTestSetup"), true);
        QApplication::processEvents();
        return qobject_cast<u_UnitTestSetup*>(window->getPageWidget(QStringLiteral("u_UnitTestSetup")));
    }
    // Applies only the fields an entry sets, so what it leaves out keeps the page's current value.
    // The button is clicked first, as the operator would choose the type before typing its
    // parameters.
    static void enter(u_UnitTestSetup* page, const Entry& entry)
    {
        Ui_u_UnitTestSetup* ui = page->form();
        if (!entry.button.isEmpty())
            page->findChild<QRadioButton*>(entry.button)->click();
        if (entry.warmUp.isValid())
            ui->teWarmTime->setTime(entry.warmUp);
        if (entry.pulses >= 0)
            ui->spnPulses->setValue(entry.pulses);
        if (entry.duration.isValid())
            ui->teDuration->setTime(entry.duration);
        if (entry.interval.isValid())
            ui->teInterval->setTime(entry.interval);
        if (entry.subInterval.isValid())
            ui->teSubInterval->setTime(entry.subInterval);
        if (entry.energy >= 0)
            ui->spnEnergyDlv->setValue(entry.energy);
        if (entry.measureType >= 0)
            ui->cmbMeasType->setCurrentIndex(entry.measureType);
        if (entry.iterations >= 0)
            ui->spnIterations->setValue(entry.iterations);
    }
    // Presses F4 and reads the error box it opens, if one opens.
    QString startAndReadError(u_UnitTestSetup* page)
    {
        // Created before the key press so that it is already in place when a box opens.
        ErrorBoxReader boxes;
        QTest::keyClick(page, Qt::Key_F4);
        core->settle();
        // No box gives an empty string, which the tests take as accepted; several boxes would be
        // joined with a bar.
        return boxes.texts.join(QLatin1Char('|'));
    }

    QTemporaryDir root;
    // These three are created by open() and deleted by cleanup(); they are null between tests.
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    SequenceRequests* requests = nullptr;
};

void tst_PazzikUnitTestSetup::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    // The meter information page that PageUp leads to reads the database.
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")));
}

void tst_PazzikUnitTestSetup::cleanup()
{
    // The helpers were built on the window, so they go before it. QTest calls this after every
    // row, including failed ones, and the pointers are reset so that nothing is deleted twice.
    delete requests;
    requests = nullptr;
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikUnitTestSetup::builtSequence_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QStringList>("tags");
    // The main test's type and its one target (seconds, pulses or Wh).
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("subTarget");
    // One entry is reused from row to row and keeps its values until it is assigned a new Entry().
    // QTest stores a copy in each row, so later changes do not reach back.
    Entry entry;
    QTest::newRow("defaults: accuracy of one pulse") << entry << QStringList{"ADV ACC"} << int(T::MeterAccuracy)
                                                     << 1.0 << 0.0;
    // Any warm-up time above zero is expected to put a drive step ahead of the main test, hence
    // the two tags.
    entry.warmUp = QTime(0, 0, 30);
    entry.pulses = 12;
    QTest::newRow("warm-up of 30 s first") << entry << QStringList{"FL WARMUP", "ADV ACC"}
                                           << int(T::MeterAccuracy) << 12.0 << 0.0;
    entry = Entry();
    entry.button = QStringLiteral("rdoTimedRun");
    // 2 minutes 5 seconds make the expected target of 125 seconds.
    entry.duration = QTime(0, 2, 5);
    QTest::newRow("timed run") << entry << QStringList{"ADV TRUN"} << int(T::MeterTimeRun) << 125.0 << 0.0;
    // The duration was typed while timed run was chosen.
    entry.button = QString();
    Entry switched = entry;
    switched.button = QStringLiteral("rdoTimedReg");
    // Clearing the duration makes enter() leave the field alone, so the expected 60 seconds come
    // from the one minute that builtSequence() types beforehand.
    switched.duration = QTime();
    QTest::newRow("timed register keeps the duration")
        << switched << QStringList{"ADV TREG"} << int(T::MeterTimedRegister) << 60.0 << 0.0;
    entry = Entry();
    // No intervals are entered, so the page's defaults apply: 15 minutes is 900 seconds and 3
    // minutes is 180.
    entry.button = QStringLiteral("rdoDemand");
    QTest::newRow("demand, default intervals") << entry << QStringList{"ADV DMND"} << int(T::MeterDemand) << 900.0
                                               << 180.0;
    entry.interval = QTime(1, 0, 0);
    entry.subInterval = QTime(0, 0, 45);
    entry.warmUp = QTime(0, 1, 0);
    QTest::newRow("demand after a warm-up") << entry << QStringList{"FL WARMUP", "ADV DMND"} << int(T::MeterDemand)
                                            << 3600.0 << 45.0;
    entry = Entry();
    entry.button = QStringLiteral("rdoEnergy");
    entry.energy = 25.5;
    entry.measureType = 1;
    entry.iterations = 3;
    QTest::newRow("energy in VArh, three times") << entry << QStringList{"ADV EDEL"} << int(T::MeterEnergyDelivery)
                                                 << 25.5 << 0.0;
}

void tst_PazzikUnitTestSetup::builtSequence()
{
    QFETCH(Entry, entry);
    QFETCH(QStringList, tags);
    QFETCH(int, type);
    QFETCH(double, target);
    QFETCH(double, subTarget);
    u_UnitTestSetup* page = open();
    // Recognised by the row's name, so renaming that row means changing this text too. It types
    // the duration under timed run before enter() switches to timed register.
    if (QTest::currentDataTag() == QByteArray("timed register keeps the duration")) {
        page->form()->rdoTimedRun->click();
        page->form()->teDuration->setTime(QTime(0, 1, 0));
    }
    enter(page, entry);
    QCOMPARE(startAndReadError(page), QString());
    QCOMPARE(requests->sent.size(), 1);
    const Sequence sent = requests->sent.first();
    QCOMPARE(sent.sequenceName, QStringLiteral("MANUAL TEST"));
    QCOMPARE(sent.service, activeService);
    QCOMPARE(sent.tolerance, 0.5);
    QStringList sentTags;
    for (const TestSetup& setup : sent.setups)
        sentTags << setup.mtTag;
    // Compares the order as well as the tags, so a warm-up has to come before the main test.
    QCOMPARE(sentTags, tags);
    // The indexes have to follow the list from 0 without gaps.
    for (int i = 0; i < sent.setups.size(); ++i)
        QCOMPARE(sent.setups.at(i).testIndex, i);
    if (sent.setups.size() == 2) {
        const TestSetup& warmUp = sent.setups.first();
        QCOMPARE(warmUp.testType, T::MeterDrive);
        QCOMPARE(warmUp.wfgSetupName, QStringLiteral("FL"));
        // Seconds counted from midnight: a warm-up of 0:00:30 gives 30.
        QCOMPARE(warmUp.mtTargetSeconds, double(QTime(0, 0).secsTo(entry.warmUp)));
        QCOMPARE(warmUp.testIterations, 1);
    }
    const TestSetup& main = sent.setups.last();
    QCOMPARE(int(main.testType), type);
    QCOMPARE(main.wfgSetupName, QStringLiteral("ADV"));
    QCOMPARE(main.mtTolerance, 0.5);
    // Iterations left at -1 expect the form's default of 1.
    QCOMPARE(main.testIterations, entry.iterations > 0 ? entry.iterations : 1);
    // Both -1 (not entered) and 0 expect Wh; the energy row enters 1 and expects that value.
    QCOMPARE(int(main.mtMeasureType), entry.measureType > 0 ? entry.measureType : int(T::Wh));
    // A default setup to compare with: a target that belongs to another test type has to keep its
    // default value.
    const TestSetup plain;
    switch (main.testType) {
    case T::MeterAccuracy:
        QCOMPARE(double(main.mtTargetPulses), target);
        QCOMPARE(main.mtTargetSeconds, plain.mtTargetSeconds);
        break;
    case T::MeterTimeRun:
    case T::MeterTimedRegister:
        QCOMPARE(main.mtTargetSeconds, target);
        QCOMPARE(main.mtTargetPulses, plain.mtTargetPulses);
        break;
    case T::MeterDemand:
        QCOMPARE(main.mtTargetIntervalSeconds, target);
        QCOMPARE(main.mtTargetSubIntervalSeconds, subTarget);
        break;
    case T::MeterEnergyDelivery:
        QCOMPARE(main.mtTargetEnergyDeliver, target);
        QCOMPARE(main.mtTargetSeconds, plain.mtTargetSeconds);
        break;
    // A new test type needs its own case here, or its row fails.
    default:
        QFAIL("unexpected test type");
    }
}

void tst_PazzikUnitTestSetup::zeroTargetRefused_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("message");
    // Each row zeroes a single target and leaves the others at usable defaults, so the message can
    // only be about that one.
    Entry entry;
    entry.pulses = 0;
    QTest::newRow("no pulses") << entry << "mtTargetPulses should be at least 1!";
    entry = Entry();
    entry.button = QStringLiteral("rdoTimedRun");
    entry.duration = QTime(0, 0, 0);
    QTest::newRow("timed run of no time") << entry << "mtTargetSeconds should be at least 1!";
    // The zero duration stays in the entry from the row above; only the button changes.
    entry.button = QStringLiteral("rdoTimedReg");
    QTest::newRow("timed register of no time") << entry << "mtTargetSeconds should be at least 1!";
    entry = Entry();
    entry.button = QStringLiteral("rdoDemand");
    entry.interval = QTime(0, 0, 0);
    QTest::newRow("no demand interval") << entry << "mtTargetIntervalSeconds should be at least 1!";
    // The interval is put back to 15 minutes, so that the sub-interval is the value refused.
    entry.interval = QTime(0, 15, 0);
    entry.subInterval = QTime(0, 0, 0);
    QTest::newRow("no demand sub-interval") << entry << "mtTargetSubIntervalSeconds should be at least 1!";
    entry = Entry();
    entry.button = QStringLiteral("rdoEnergy");
    entry.energy = 0;
    QTest::newRow("no energy") << entry << "mtTargerEnergyDeliver should be greater than 0!";
}

void tst_PazzikUnitTestSetup::zeroTargetRefused()
{
    QFETCH(Entry, entry);
    QFETCH(QString, message);
    u_UnitTestSetup* page = open();
    enter(page, entry);
    const QString shown = startAndReadError(page);
    // Only the beginning and the end of the message are compared; the text between them may vary.
    QVERIFY2(shown.startsWith(QStringLiteral("4: Invalid ")), qPrintable(shown));
    QVERIFY2(shown.endsWith(message), qPrintable(shown));
    // A refusal has to stop the sequence as well as show the box.
    QVERIFY(requests->sent.isEmpty());
}

void tst_PazzikUnitTestSetup::deviceTypeOfUnit_data()
{
    // The enums travel as int, which QTest columns take without a metatype declaration.
    QTest::addColumn<int>("synthType");
    QTest::addColumn<int>("deviceType");
    QTest::newRow("three-phase") << int(Synth::ThreePhaseUnit) << int(Sequence::PAZZIK_THREE_PHASE);
    QTest::newRow("no synthesizer") << int(Synth::NoSynthesizer) << int(Sequence::PAZZIK_THREE_PHASE);
    QTest::newRow("series-parallel") << int(Synth::SeriesParallelUnit) << int(Sequence::PAZZIK_SERIES_PARALLEL);
    QTest::newRow("single-phase") << int(Synth::SinglePhaseUnit) << int(Sequence::PAZZIK_SERIES_PARALLEL);
}

void tst_PazzikUnitTestSetup::deviceTypeOfUnit()
{
    QFETCH(int, synthType);
    const auto synth = Synth(synthType);
    QFETCH(int, deviceType);
    const bool seriesParallel = deviceType == int(Sequence::PAZZIK_SERIES_PARALLEL);
    // Series-parallel rows also report a series-parallel service, so that the unit and its active
    // service agree.
    u_UnitTestSetup* page = open(synth, seriesParallel ? QStringLiteral("SP 4-Wire, Wye") : activeService);
    QCOMPARE(startAndReadError(page), QString());
    QCOMPARE(requests->sent.size(), 1);
    QCOMPARE(int(requests->sent.first().deviceType), deviceType);
}

void tst_PazzikUnitTestSetup::handedWaveformCarried()
{
    u_UnitTestSetup* page = open();
    QCOMPARE(startAndReadError(page), QString());
    // With nothing handed over, the main test carries a default waveform.
    QCOMPARE(requests->sent.last().setups.last().wfgSetup, WfgSetup());
    WfgSetup handed;
    handed.rmsVa = 240;
    handed.rmsIa = -1.5;
    handed.phaseIa = 30;
    // Handed over as the drive setup page does, by the page's name.
    window->getPageWidget(QStringLiteral("u_UnitTestSetup"))->setProperty("setup", QVariant::fromValue(handed));
    // The warm-up makes the sequence two steps long; without it first() and last() would be the
    // same step and the two checks below would contradict each other.
    page->form()->teWarmTime->setTime(QTime(0, 0, 10));
    QCOMPARE(startAndReadError(page), QString());
    // The recorder still holds the first start's sequence, so last() is needed to read the second.
    const Sequence sent = requests->sent.last();
    QCOMPARE(sent.setups.last().wfgSetup, handed);
    // The warm-up drives the standard load, not the handed setup.
    QCOMPARE(sent.setups.first().wfgSetup, WfgSetup());
}

void tst_PazzikUnitTestSetup::refreshPutsDefaultsBack()
{
    u_UnitTestSetup* page = open();
    Ui_u_UnitTestSetup* ui = page->form();
    // Index 0 holds the accuracy parameters and index 2 the demand ones.
    QCOMPARE(ui->stackedWidgetParams->currentIndex(), 0);
    ui->rdoDemand->click();
    QCOMPARE(ui->stackedWidgetParams->currentIndex(), 2);
    ui->spnTolerance->setValue(2.0);
    ui->teWarmTime->setTime(QTime(0, 5, 0));
    ui->spnIterations->setValue(4);
    WfgSetup handed;
    handed.rmsVa = 120;
    page->setWfgSetup(handed);
    // Leaving and coming back with false keeps what was entered; the same trip with true, further
    // down, resets it.
    window->gotoPage(QStringLiteral("u_SystemMenu"), false);
    window->gotoPage(QStringLiteral("u_UnitTestSetup"), false);
    QVERIFY(ui->rdoDemand->isChecked());
    QCOMPARE(ui->spnIterations->value(), 4);
    window->gotoPage(QStringLiteral("u_SystemMenu"), false);
    window->gotoPage(QStringLiteral("u_UnitTestSetup"), true);
    QVERIFY(ui->rdoAccuracy->isChecked());
    QCOMPARE(ui->stackedWidgetParams->currentIndex(), 0);
    QCOMPARE(ui->spnTolerance->value(), 0.5);
    QCOMPARE(ui->teWarmTime->time(), QTime(0, 0, 0));
    QCOMPARE(ui->spnIterations->value(), 1);
    QCOMPARE(ui->teDuration->time(), QTime(0, 1, 0));
    QCOMPARE(ui->teInterval->time(), QTime(0, 15, 0));
    QCOMPARE(ui->teSubInterval->time(), QTime(0, 3, 0));
    QCOMPARE(ui->spnEnergyDlv->value(), 10.0);
    QCOMPARE(ui->cmbMeasType->currentText(), QStringLiteral("WH"));
    // The refresh resets the form's fields but not the handed waveform, which the operator set up
    // on another page.
    QCOMPARE(page->wfgSetup(), handed);
}

void tst_PazzikUnitTestSetup::keys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("request");
    // With the leading space, an expected request reads "gotoDriveMode FL 4-Wire, Wye".
    const QString service = QLatin1Char(' ') + activeService;
    QTest::newRow("F1 with voltage off drives FL") << int(S::PZ_MODE_IDLE) << int(Qt::Key_F1)
                                                   << QStringLiteral("gotoDriveMode FL") + service;
    QTest::newRow("F1 with voltage on goes idle") << int(S::PZ_MODE_PULSE_ALIGN) << int(Qt::Key_F1)
                                                  << QStringLiteral("gotoIdleMode");
    QTest::newRow("F2 aligns on FL") << int(S::PZ_MODE_IDLE) << int(Qt::Key_F2)
                                     << QStringLiteral("gotoPulseAlignMode FL") + service;
    // An empty request stands for a key that leaves the page without asking the core for anything;
    // keys() then expects u_MeterInfo.
    QTest::newRow("PageUp back to the meters") << int(S::PZ_MODE_IDLE) << int(Qt::Key_PageUp) << QString();
}

void tst_PazzikUnitTestSetup::keys()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(QString, request);
    u_UnitTestSetup* page = open();
    // Starts from the status open() reported, so only the operating mode changes and the meter
    // form, service and sockets stay the same.
    S status = window->getPrevSystemStatus();
    status.operatingMode = S::PZ_OPERATING_MODE(mode);
    core->status(status);
    // The caption is checked before the key press, while the mode under test still holds: it names
    // what F1 will do, not the present state.
    QCOMPARE(window->getButtonText(Iu_Page::F1),
             status.isVoltageOn() ? QStringLiteral("VOLTAGE OFF") : QStringLiteral("VOLTAGE ON"));
    QTest::keyClick(page, Qt::Key(key));
    core->settle();
    // The whole list is compared, so an extra request fails the row as surely as a wrong one.
    QCOMPARE(core->requests, request.isEmpty() ? QStringList() : QStringList{request});
    QCOMPARE(window->getCurrentPage(),
             request.isEmpty() ? QStringLiteral("u_MeterInfo") : QStringLiteral("u_UnitTestSetup"));
    // None of these keys may start a test.
    QVERIFY(requests->sent.isEmpty());
}

ORVANE_TEST_MAIN(tst_PazzikUnitTestSetup)
#include "tst_PazzikUnitTestSetup.moc"
