/*
 * Opens the sequence selector in a new window for each case and checks which stored sequences it
 * lists for a unit and meter form, how it shows the loaded one, and what its keys ask of the core.
 * open() builds window, scripted core and request recorder, feeds in a status and enters the page;
 * cleanup() takes them down, so only the stored sequences are shared. The recorder keeps the
 * sequences that START sends and can answer with an error. Error boxes are collected by an
 * ErrorBoxReader, which has to exist before the key is pressed.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/DbWriteFixtures.h"
#include "helpers/ErrorBoxReader.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/SequenceRequests.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/sequences/Ui_u_SequenceSelector.h"
#include "ui/sequences/u_SequenceSelector.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using S = PazzikStatus;
using SeqType = Sequence::SEQUENCE_DEVICE_TYPE;
using Synth = PazzikConfig::PZ_SYNTHESIZER_TYPES;

namespace selectorFixtures {
// Service names are taken from the table for form 9 instead of being spelled out, so the stored
// sequences carry the very text that table gives. value() yields a default entry where the list is
// too short, rather than failing.
QString wyeService()
{
    return MeterFormInfo(9).services().value(0).serviceName();
}
QString deltaService()
{
    return MeterFormInfo(9).services().value(1).serviceName();
}

// The number handed to stamped() falls as the index rises: sequence 100 gives 1000 to test 0 and
// 999 to test 1. Order by that number is thus the reverse of order by testIndex, and rows shown by
// the wrong one would be noticed. Numbers of different sequences stay apart because the sequence
// keys are 100 apart.
TestSetup meterTest(qint64 sequenceKey, qint32 index, TestSetup::TestType type, const QString& load)
{
    TestSetup setup = DbWriteFixtures::stamped(TestSetup(), sequenceKey * 10 - index);
    setup.sequenceKey = sequenceKey;
    setup.testIndex = index;
    setup.testType = type;
    setup.wfgSetupName = load;
    setup.mtTag = QStringLiteral("T%1").arg(index + 1);
    return setup;
}

// Builds a sequence with one test for each entry of tests, in that order. The loads repeat after
// three, so the nine tests of LONG run FL, LL, PF three times over. The tolerance of 1.0 differs
// from the 0.5 the page shows as its default, so the two cannot be confused.
Sequence stored(qint64 key, const QString& name, SeqType type, const QString& service,
                const QVector<TestSetup::TestType>& tests)
{
    Sequence sequence = DbWriteFixtures::stamped(Sequence(), key);
    sequence.sequenceName = name;
    sequence.deviceType = type;
    sequence.service = service;
    sequence.tolerance = 1.0;
    const QStringList loads{QStringLiteral("FL"), QStringLiteral("LL"), QStringLiteral("PF")};
    for (int i = 0; i < tests.size(); ++i)
        sequence.setups << meterTest(key, i, tests.at(i), loads.at(i % loads.size()));
    return sequence;
}
}
using namespace selectorFixtures;

// The stored sequences a unit lists for the meter form in its sockets, the
// loaded one's rows, and what START hands to the core.
class tst_PazzikSequenceSelector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after each case and each data row, also after a failed one, so no window is carried
    // over.
    void cleanup();

    void listedSequences_data();
    void listedSequences();
    void loadedSequenceShown();
    void nothingFitsShowsDefault();
    void formChangeReloads();
    void startChecks_data();
    void startChecks();
    void startSendsWhatIsShown();
    void coreRefusalShown();
    void focusedRowScrolledIntoView();
    void reasonToastOnChange();
    void keys_data();
    void keys();

private:
    // Call it once per case, for it overwrites the three pointers that cleanup() deletes. The
    // status is given before the page is entered, so the first listing already knows the form, the
    // sockets and the active service. That service is a real one, not "Universal", so the start
    // case can see which of the two is sent. Returns null if the page is of another type.
    u_SequenceSelector* open(Synth synth, bool accuracy, quint8 form,
                             const QVector<MeterConnStatus>& sockets = {MTR_INSERTED, MTR_INSERTED})
    {
        PazzikConfig config;
        config.synthType = synth;
        config.accuracyCapable = accuracy;
        window = ScriptedPazzikCore::startWindow(config);
        core = new ScriptedPazzikCore(window);
        requests = new SequenceRequests(window);
        S status;
        status.meterForm = form;
        status.socketMeterStatus = sockets;
        status.activeService = wyeService();
        core->status(status);
        window->gotoPage(QStringLiteral("u_SequenceSelector"), true);
        QApplication::processEvents();
        return qobject_cast<u_SequenceSelector*>(window->getPageWidget(QStringLiteral("u_SequenceSelector")));
    }
    // Keeps the order of the combo box, which the listing cases compare as well.
    static QStringList names(const u_SequenceSelector* page)
    {
        QStringList list;
        for (int i = 0; i < page->form()->cmbSeqNameList->count(); ++i)
            list << page->form()->cmbSeqNameList->itemText(i);
        return list;
    }
    // Presses F4 and reads the error box it opens, if one opens.
    QString startAndReadError(u_SequenceSelector* page)
    {
        // The reader is set up before the key, since the box may open during the key press or
        // while the core settles. No box gives an empty string; two boxes would give both texts
        // with a bar between them and fail the comparison.
        ErrorBoxReader boxes;
        QTest::keyClick(page, Qt::Key_F4);
        core->settle();
        return boxes.texts.join(QLatin1Char('|'));
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    SequenceRequests* requests = nullptr;
};

// Saves the sequences once for all cases. The root has to be set and the database copied before
// myDB() is first used for saving.
void tst_PazzikSequenceSelector::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")));
    using T = TestSetup;
    const QString universal = QStringLiteral("Universal");
    // This sequence differs from the others in the fields a case looks at: a tolerance of -1, a
    // stored test reason, notes, a sequence reason for the toast, and a tag of its own on the
    // second test.
    Sequence yearly = stored(100, QStringLiteral("U3 ACC"), Sequence::PAZZIK_THREE_PHASE, universal,
                             {T::MeterAccuracy, T::MeterAccuracy});
    yearly.tolerance = -1;
    yearly.testReason = QStringLiteral("Annual check");
    yearly.preTestNotes = QStringLiteral("bench 4");
    yearly.sequenceReason = QStringLiteral("Yearly accuracy of the shop's meters");
    yearly.setups[1].mtTag = QStringLiteral("LIGHT");
    // Each fixture is there to be listed or left out for one reason: device type, service, or the
    // kind of its tests. C NETWORK has a service that neither form 9 nor form 2 offers, so no case
    // expects it. LONG has nine tests, enough rows to make the list scroll.
    const QVector<Sequence> fixtures = {
        yearly,
        stored(200, QStringLiteral("U3 DRIVE"), Sequence::PAZZIK_THREE_PHASE, universal, {T::MeterDrive}),
        stored(300, QStringLiteral("A WYE ACC"), Sequence::PAZZIK_THREE_PHASE, wyeService(), {T::MeterAccuracy}),
        stored(400, QStringLiteral("B DELTA ACC"), Sequence::PAZZIK_THREE_PHASE, deltaService(),
               {T::MeterAccuracy}),
        stored(500, QStringLiteral("C NETWORK"), Sequence::PAZZIK_THREE_PHASE, QStringLiteral("3-Wire, Network"),
               {T::MeterAccuracy}),
        stored(600, QStringLiteral("SP U ACC"), Sequence::PAZZIK_SERIES_PARALLEL, universal, {T::MeterAccuracy}),
        stored(700, QStringLiteral("SP WYE"), Sequence::PAZZIK_SERIES_PARALLEL,
               MeterFormInfo(9).spService().serviceName(), {T::MeterAccuracy, T::MeterDrive}),
        stored(800, QStringLiteral("LONG"), Sequence::PAZZIK_THREE_PHASE, deltaService(),
               QVector<T::TestType>(9, T::MeterAccuracy)),
    };
    // An empty error string means the sequence was saved. The first failure ends initTestCase, and
    // the cases are then not run.
    for (const Sequence& sequence : fixtures)
        QCOMPARE(u_Page::myDB().saveSequence(sequence).errorString, QString());
    // A test without a tag, as no save leaves one: the row shows the default.
    DbTestFiles::value(u_Page::myDB(), QStringLiteral("UPDATE TestSetup SET mtTag = '' WHERE recordKey = ?"),
                       {yearly.setups.first().recordKey});
}

// Recorder and core were built on the window, so they go before it. The pointers are set to null
// because a case may end before open() has filled them again, and deleting null does nothing.
void tst_PazzikSequenceSelector::cleanup()
{
    delete requests;
    requests = nullptr;
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikSequenceSelector::listedSequences_data()
{
    QTest::addColumn<int>("synthType");
    QTest::addColumn<bool>("accuracy");
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("expected");
    // Universal sequences come first, then those for a service of the form, so "U3 ACC" stands
    // before "A WYE ACC" although A sorts before U.
    const QStringList threePhase{"U3 ACC", "U3 DRIVE", "A WYE ACC", "B DELTA ACC", "LONG"};
    QTest::newRow("three-phase unit: universal, then each service of form 9")
        << int(Synth::ThreePhaseUnit) << true << 9 << threePhase;
    // A unit that cannot measure accuracy drops the sequences with an accuracy test, which leaves
    // U3 DRIVE as the only three-phase one.
    QTest::newRow("not accuracy capable: drive-only sequences")
        << int(Synth::ThreePhaseUnit) << false << 9 << QStringList{"U3 DRIVE"};
    // Form 2 has neither the wye nor the delta service stored here, so only the universal
    // sequences are left.
    QTest::newRow("form without those services") << int(Synth::ThreePhaseUnit) << true << 2
                                                  << QStringList{"U3 ACC", "U3 DRIVE"};
    QTest::newRow("series-parallel unit: its service only")
        << int(Synth::SeriesParallelUnit) << true << 9 << QStringList{"SP U ACC", "SP WYE"};
    QTest::newRow("single-phase unit as series-parallel")
        << int(Synth::SinglePhaseUnit) << true << 9 << QStringList{"SP U ACC", "SP WYE"};
    // Three-phase services, series-parallel sequences: only universal ones meet.
    QTest::newRow("no synthesizer") << int(Synth::NoSynthesizer) << true << 9 << QStringList{"SP U ACC"};
}

void tst_PazzikSequenceSelector::listedSequences()
{
    QFETCH(int, synthType);
    const auto synth = Synth(synthType);
    QFETCH(bool, accuracy);
    QFETCH(int, form);
    QFETCH(QStringList, expected);
    u_SequenceSelector* page = open(synth, accuracy, quint8(form));
    QVERIFY(page);
    QCOMPARE(names(page), expected);
    // The first name of the list is loaded without the user choosing it.
    QCOMPARE(page->loadedSequence().sequenceName, expected.first());
    // Every unit but the three-phase one is expected to load series-parallel sequences, and that
    // includes the unit without a synthesizer.
    QCOMPARE(page->loadedSequence().deviceType,
             synth == Synth::ThreePhaseUnit ? Sequence::PAZZIK_THREE_PHASE : Sequence::PAZZIK_SERIES_PARALLEL);
}

void tst_PazzikSequenceSelector::loadedSequenceShown()
{
    u_SequenceSelector* page = open(Synth::ThreePhaseUnit, true, 9);
    const Ui_u_SequenceSelector* ui = page->form();
    QCOMPARE(ui->cmbSeqNameList->currentText(), QStringLiteral("U3 ACC"));
    // The service box holds just the service of the loaded sequence and is disabled: it shows the
    // service and offers no choice.
    QCOMPARE(ui->cmbService->count(), 1);
    QCOMPARE(ui->cmbService->currentText(), QStringLiteral("Universal"));
    QVERIFY(!ui->cmbService->isEnabled());
    // Stored as -1 (each meter's own tolerance): the box shows 0.5.
    QCOMPARE(ui->spnTolerance->value(), 0.5);
    // Showing 0.5 must not change the loaded sequence. The -1 stays in it and is what START sends
    // later.
    QCOMPARE(page->loadedSequence().tolerance, -1.0);
    QCOMPARE(ui->txtPreTestNotes->text(), QStringLiteral("bench 4"));
    // The refresh puts the reason of the last run (none here) over the stored one.
    QCOMPARE(ui->cmbTestReason->currentText(), QString());
    QCOMPARE(page->rows().size(), 2);
    const u_SequenceSelector::TestRow* first = page->rows().at(0);
    QCOMPARE(first->lblTestIndex->text(), QStringLiteral("1"));
    // The tag of this test was blanked in the database, so the row makes one up from the load and
    // the kind of test. The second row shows its stored tag.
    QCOMPARE(first->txtTag->text(), QStringLiteral("FL ACC"));
    QCOMPARE(first->txtDesc->text(), first->setup.getDescription());
    QVERIFY(first->txtDesc->isReadOnly());
    QCOMPARE(page->rows().at(1)->lblTestIndex->text(), QStringLiteral("2"));
    QCOMPARE(page->rows().at(1)->txtTag->text(), QStringLiteral("LIGHT"));
    QCOMPARE(ThemeRole::role(first->lblTestIndex), QStringLiteral("testIndex"));
    QCOMPARE(ui->grpTestRowList->findChildren<QGroupBox*>(QStringLiteral("grpTestRow")).size(), 2);

    // Goes from two rows to nine. Old boxes that were merely hidden or still waiting for deletion
    // would be found too, giving 11 instead of 9.
    ui->cmbSeqNameList->setCurrentText(QStringLiteral("LONG"));
    QCOMPARE(page->rows().size(), 9);
    QCOMPARE(page->rows().last()->lblTestIndex->text(), QStringLiteral("9"));
    QCOMPARE(ui->cmbService->currentText(), deltaService());
    QCOMPARE(ui->spnTolerance->value(), 1.0);
    // The old rows went with their boxes.
    QCOMPARE(ui->grpTestRowList->findChildren<QGroupBox*>(QStringLiteral("grpTestRow")).size(), 9);
}

// Both series-parallel sequences hold an accuracy test and this unit cannot run one. SP WYE has a
// drive test as well, so a single accuracy test is enough to leave a sequence out.
void tst_PazzikSequenceSelector::nothingFitsShowsDefault()
{
    u_SequenceSelector* page = open(Synth::SeriesParallelUnit, false, 9);
    QCOMPARE(names(page), QStringList{QStringLiteral("---")});
    QCOMPARE(page->form()->cmbService->currentText(), QStringLiteral("Universal"));
    QCOMPARE(page->form()->spnTolerance->value(), 0.5);
    QVERIFY(page->rows().isEmpty());
    // START stays usable with an empty list, but it reports the reason and sends nothing.
    QCOMPARE(startAndReadError(page), QStringLiteral("There is no available sequence to run."));
    QVERIFY(requests->sent.isEmpty());
}

void tst_PazzikSequenceSelector::formChangeReloads()
{
    u_SequenceSelector* page = open(Synth::ThreePhaseUnit, true, 9);
    // Picks a sequence other than the first, because a reload would go back to the first and so
    // give itself away.
    page->form()->cmbSeqNameList->setCurrentText(QStringLiteral("B DELTA ACC"));
    S status = window->getPrevSystemStatus();
    status.operatingMode = S::PZ_MODE_DRIVE;
    core->status(status);
    QCOMPARE(page->form()->cmbSeqNameList->currentText(), QStringLiteral("B DELTA ACC"));
    // The new caption proves that the status reached the page; the choice above was kept in spite
    // of it, not for want of an update.
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("VOLTAGE OFF"));
    // With form 2 the chosen delta sequence no longer fits. The list is built again and its first
    // entry is loaded.
    status.meterForm = 2;
    core->status(status);
    QCOMPARE(names(page), (QStringList{QStringLiteral("U3 ACC"), QStringLiteral("U3 DRIVE")}));
    QCOMPARE(page->loadedSequence().sequenceName, QStringLiteral("U3 ACC"));
}

void tst_PazzikSequenceSelector::startChecks_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QVector<int>>("sockets");
    QTest::addColumn<QString>("error");
    const QString empty = QStringLiteral("Unit cannot run any sequence with an empty socket");
    const QString bypass = QStringLiteral("Cannot run this sequence with bypass covers");
    QTest::newRow("all inserted") << "U3 ACC" << QVector<int>{MTR_INSERTED, MTR_INSERTED} << QString();
    QTest::newRow("one empty socket") << "U3 ACC" << QVector<int>{MTR_INSERTED, MTR_DISCONNECTED}
                                      << empty;
    // One socket is empty and the other has a bypass cover. The message for the empty socket is
    // expected, so that check comes first and holds for drive tests too.
    QTest::newRow("empty socket blocks a drive too")
        << "U3 DRIVE" << QVector<int>{MTR_DISCONNECTED, MTR_BYPASS} << empty;
    QTest::newRow("bypass cover, accuracy test") << "U3 ACC" << QVector<int>{MTR_BYPASS, MTR_INSERTED}
                                                 << bypass;
    // Bypass covers only stand in the way of an accuracy test; a sequence of drive tests starts
    // with both sockets covered.
    QTest::newRow("bypass cover, drive only") << "U3 DRIVE" << QVector<int>{MTR_BYPASS, MTR_BYPASS}
                                              << QString();
}

void tst_PazzikSequenceSelector::startChecks()
{
    QFETCH(QString, sequence);
    QFETCH(QVector<int>, sockets);
    QFETCH(QString, error);
    QVector<MeterConnStatus> statuses;
    for (int socket : sockets)
        statuses << MeterConnStatus(socket);
    u_SequenceSelector* page = open(Synth::ThreePhaseUnit, true, 9, statuses);
    page->form()->cmbSeqNameList->setCurrentText(sequence);
    QCOMPARE(startAndReadError(page), error);
    // The request is counted as well as the message: a start without an error sends exactly one,
    // and a refused one must not send any.
    QCOMPARE(requests->sent.size(), error.isEmpty() ? 1 : 0);
}

void tst_PazzikSequenceSelector::startSendsWhatIsShown()
{
    u_SequenceSelector* page = open(Synth::ThreePhaseUnit, true, 9);
    const Ui_u_SequenceSelector* ui = page->form();
    ui->cmbTestReason->setFocus();
    ui->cmbTestReason->clearEditText();
    QTest::keyClicks(ui->cmbTestReason->lineEdit(), QStringLiteral("Customer complaint"));
    ui->txtPreTestNotes->clear();
    // Types 70 characters, of which 64 are expected to be sent: the notes are cut at that length
    // without a message.
    QTest::keyClicks(ui->txtPreTestNotes, QString(70, QLatin1Char('n')));
    QCOMPARE(startAndReadError(page), QString());
    QCOMPARE(requests->sent.size(), 1);
    const Sequence sent = requests->sent.first();
    QCOMPARE(sent.sequenceName, QStringLiteral("U3 ACC"));
    // The sequence is stored as "Universal". What is sent names the active service from the status
    // instead, here the one open() put in.
    QCOMPARE(sent.service, wyeService());
    QCOMPARE(sent.testReason, QStringLiteral("Customer complaint"));
    QCOMPARE(sent.preTestNotes, QString(64, QLatin1Char('n')));
    // The stored -1 is sent, not the 0.5 the box shows, as the user did not touch the box.
    QCOMPARE(sent.tolerance, -1.0);
    QCOMPARE(sent.setups.size(), 2);
    QCOMPARE(sent.setups.at(1).mtTag, QStringLiteral("LIGHT"));
    // The page keeps the service it sent.
    QCOMPARE(page->loadedSequence().service, wyeService());
}

void tst_PazzikSequenceSelector::coreRefusalShown()
{
    u_SequenceSelector* page = open(Synth::ThreePhaseUnit, true, 9);
    // The answer is set before the key, so it is ready when the request arrives. The box is
    // expected to show the code, a colon and the text.
    requests->answer = ErrorCodeString(4, QStringLiteral("The selected sequence is not compatible with this device!"));
    ErrorBoxReader boxes;
    QTest::keyClick(page, Qt::Key_F4);
    // The box may open only after some turns of the event loop. The check is repeated for up to
    // ten seconds and passes as soon as the text is there.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts,
                              QStringList{"4: The selected sequence is not compatible with this device!"}, 10000);
}

void tst_PazzikSequenceSelector::focusedRowScrolledIntoView()
{
    u_SequenceSelector* page = open(Synth::ThreePhaseUnit, true, 9);
    const Ui_u_SequenceSelector* ui = page->form();
    ui->cmbSeqNameList->setCurrentText(QStringLiteral("LONG"));
    // Lets the layout of the nine new rows finish, since the scroll bar has no proper range
    // before. It must stand at 0 here, or the check for a value above 0 would prove nothing.
    QApplication::processEvents();
    QCOMPARE(ui->scrollArea->verticalScrollBar()->value(), 0);
    QLabel* last = page->rows().last()->lblTestIndex;
    last->setFocus();
    // The scroll follows the focus event, which a loaded host may deliver late.
    QTRY_VERIFY(ui->scrollArea->verticalScrollBar()->value() > 0);
    // Translates the label into viewport coordinates. The viewport has to contain all of it, so a
    // row scrolled only halfway into view fails, and the message then gives its position and size.
    const QRect shown(last->mapTo(ui->scrollArea->viewport(), QPoint(0, 0)), last->size());
    QVERIFY2(ui->scrollArea->viewport()->rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                            .arg(shown.x()).arg(shown.y())
                                                                            .arg(shown.width()).arg(shown.height())));
}

void tst_PazzikSequenceSelector::reasonToastOnChange()
{
    u_SequenceSelector* page = open(Synth::ThreePhaseUnit, true, 9);
    // Finds toasts by their theme role among all labels of the window and leaves out hidden ones.
    const auto toasts = [this] {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (ThemeRole::role(label) == QLatin1String("toast") && label->isVisible())
                texts << label->text();
        }
        return texts;
    };
    // U3 ACC is already loaded, and choosing the current entry again changes nothing, so the case
    // switches away first. U3 DRIVE has no sequence reason, which is why just one toast is
    // expected.
    page->form()->cmbSeqNameList->setCurrentText(QStringLiteral("U3 DRIVE"));
    page->form()->cmbSeqNameList->setCurrentText(QStringLiteral("U3 ACC"));
    QCOMPARE(toasts(), QStringList{QStringLiteral("Yearly accuracy of the shop's meters")});
}

// An empty request marks a key that leaves the page and asks nothing of the core. F1 has two rows
// because the operating mode decides whether it turns the voltage on or off.
void tst_PazzikSequenceSelector::keys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("request");
    const QString service = QLatin1Char(' ') + wyeService();
    QTest::newRow("F1 with voltage off drives CR") << int(S::PZ_MODE_IDLE) << int(Qt::Key_F1)
                                                   << QStringLiteral("gotoDriveMode CR") + service;
    QTest::newRow("F1 with voltage on goes idle") << int(S::PZ_MODE_DRIVE) << int(Qt::Key_F1)
                                                  << QStringLiteral("gotoIdleMode");
    QTest::newRow("F2 aligns on FL") << int(S::PZ_MODE_IDLE) << int(Qt::Key_F2)
                                     << QStringLiteral("gotoPulseAlignMode FL") + service;
    QTest::newRow("PageUp back to the meters") << int(S::PZ_MODE_IDLE) << int(Qt::Key_PageUp) << QString();
}

void tst_PazzikSequenceSelector::keys()
{
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(QString, request);
    u_SequenceSelector* page = open(Synth::ThreePhaseUnit, true, 9);
    // Starts from the last status and changes only the mode, so form, sockets and service stay as
    // open() set them and the page has no cause to reload.
    S status = window->getPrevSystemStatus();
    status.operatingMode = S::PZ_OPERATING_MODE(mode);
    core->status(status);
    QTest::keyClick(page, Qt::Key(key));
    // Gives the request time to reach the core before the list of requests is read.
    core->settle();
    QCOMPARE(core->requests, request.isEmpty() ? QStringList() : QStringList{request});
    QCOMPARE(window->getCurrentPage(),
             request.isEmpty() ? QStringLiteral("u_MeterInfo") : QStringLiteral("u_SequenceSelector"));
    // None of these keys may start a sequence.
    QVERIFY(requests->sent.isEmpty());
}

ORVANE_TEST_MAIN(tst_PazzikSequenceSelector)
#include "tst_PazzikSequenceSelector.moc"
