/*
 * Runs the real main window and its sequence selector page against a scripted core and a database
 * seeded in a temporary folder. The database is filled once for the run, while window and core are
 * new for each test row. A test hands a station to the page through showWith(), picks a sequence
 * with choose(), arms answer() if popups are expected, and then presses a function key. The
 * outcome is read from what the core recorded, from the popup texts gathered in messages, and from
 * the page's own widgets and loaded sequence.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/PageRequests.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/TextShownWhole.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "ui/sequences/Ui_u_SequenceSelector.h"
#include "ui/sequences/u_SequenceSelector.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The sequence selector beside a scripted core: what it sends for a stored
// station and what it asks and sends for one that was never stored.
class tst_u_SequenceSelector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row, not just around each test function,
    // so no row sees the window, requests or messages of the row before. The database is the
    // exception: what a test saves there stays for the later ones.
    void init();
    void cleanup();

    // Qt Test runs the slots in the order declared here. This one compares the complete list of
    // names, so it has to stay ahead of the tests that save further Universal sequences such as
    // LONG, which would turn up in that list.
    void listAndDefaultSequence_data();
    void listAndDefaultSequence();
    void storedStationGoesStraightToTheCore_data();
    void storedStationGoesStraightToTheCore();
    void neverStoredStation_data();
    void neverStoredStation();
    void refusalsAndPulseAlign_data();
    void refusalsAndPulseAlign();
    void viewIsReadOnlyAndRestoresTheKeys();
    void goneSequenceIsNotStarted();
    void focusKeepsTheRowInView();
    void descriptionsReadWhole();

private:
    // Builds one test row. The tag is derived last because getDefaultTag() is asked of the setup
    // itself, after type and load name are in place. Without a load name, as for the VT and CT
    // tests, mtTag keeps its default.
    static TestSetup test(TestSetup::TestType type, const QString& load = QString())
    {
        TestSetup setup;
        setup.testType = type;
        setup.wfgSetupName = load;
        if (!load.isEmpty())
            setup.mtTag = setup.getDefaultTag();
        return setup;
    }
    // Takes the setups by value so that it can complete its own copy: each gets a fresh key, the
    // key of its sequence and its position as testIndex. An "ADV" load also gets a key for its
    // wfgSetup; other loads leave that key as it was.
    static Sequence sequence(const QString& name, const QString& service, QVector<TestSetup> setups)
    {
        Sequence s;
        s.recordKey = DatabaseHandle::generateUniqueKey();
        s.sequenceName = name;
        s.service = service;
        s.tolerance = 0.5;
        s.insertedDateTime = QDateTime::currentDateTime();
        for (int i = 0; i < setups.size(); ++i) {
            setups[i].recordKey = DatabaseHandle::generateUniqueKey();
            setups[i].sequenceKey = s.recordKey;
            setups[i].testIndex = i;
            setups[i].insertedDateTime = s.insertedDateTime;
            if (setups[i].wfgSetupName == QLatin1String("ADV"))
                setups[i].wfgSetup.recordKey = DatabaseHandle::generateUniqueKey();
        }
        s.setups = setups;
        return s;
    }
    // A key of 0 stands for a station that was never stored, and its id is then left empty. The
    // CTs get two ratio rows, 200 in the first and 400 : 5 in the second, with the default index
    // pointing at the second. This lets a test tell a change to the default row from a change to
    // both.
    static MeterStation station(qint64 key, const QString& service)
    {
        MeterStation st;
        st.recordKey = key;
        st.meterStationId = key ? QStringLiteral("ST-1") : QString();
        st.stationService = service;
        st.meter.meterForm = 116;
        st.meter.meterKh = 3.0;
        st.meter.meterKt = 1.0;
        for (int p = 0; p < 3; ++p) {
            st.ct[p].ctDefaultRatioIndex = 1;
            CtRatio second;
            second.ctRatioIndex = 1;
            second.priNoml = 400;
            second.secNoml = 5;
            st.ct[p].ctRatios = {CtRatio(), second};
            st.ct[p].ctRatios[0].priNoml = 200;
            st.vt[p].vtSerial = QStringLiteral("OLDVT%1").arg(p);
        }
        return st;
    }
    // Puts a station before the page and leaves the request log empty, so that a test sees just
    // what its own key presses cause. The status goes out before the page is opened, and page is
    // looked up again here because each test has a new window.
    void showWith(const MeterStation& st, bool customerLoad = false)
    {
        KevaruStatus s;
        s.stationInfo = st;
        // Customer load is simulated by a current reading of 1.0 on channel 4; the resize to six
        // entries makes that index valid. Without the flag the results keep their default
        // contents.
        if (customerLoad) {
            s.metResultsFd.chanAvg.resize(6);
            s.metResultsFd.chanAvg[4].acRms = 1.0;
        }
        core->status(s);
        window->gotoPage(QStringLiteral("u_SequenceSelector"), true);
        page = qobject_cast<u_SequenceSelector*>(window->getPageWidget(QStringLiteral("u_SequenceSelector")));
        QVERIFY(page);
        // The main menu's own station requests of the start are no concern here.
        ScriptedKevaruCore::settle();
        core->requests.clear();
        core->stations.clear();
    }
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the slot is called by hand. A name that is not in the list gives index -1 and
    // clears the selection, yet the slot still runs with that name.
    void choose(const QString& name)
    {
        QComboBox* names = page->form()->cmbSeqNameList;
        names->setCurrentIndex(names->findText(name));
        page->on_cmbSeqNameList_activated(name);
    }
    // Answers the popups in turn: "yes"/"no" for a question, a number for
    // the prompt, "ok" for a message; records each message and pre-filled value.
    void answer(const QStringList& replies)
    {
        // The handler runs after answer() has returned, so the remaining replies are held by a
        // shared pointer. This must be armed before the key press, since the popups come up while
        // the key is being handled.
        auto left = std::make_shared<QStringList>(replies);
        QStringList* shown = &messages;
        PageRequests::whenModal([left, shown](QWidget* popup, const QString&) {
            const QLabel* message = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
            QString text = message ? message->text() : QString();
            // Returning true ends the handler. It normally ends with the last reply taken; this
            // check covers a call with no replies left, which touches no popup and records
            // nothing.
            if (left->isEmpty())
                return true;
            const QString reply = left->takeFirst();
            if (auto* input = popup->findChild<QLineEdit*>(QStringLiteral("txtInput"))) {
                // The pre-filled value is read before the reply overwrites it, which is how a
                // message can end in " [21.60]" although 7.5 is then typed.
                text += QStringLiteral(" [") + input->text() + QLatin1Char(']');
                input->setText(reply);
                QTest::keyClick(popup, Qt::Key_Return);
            } else if (reply == QLatin1String("yes")) {
                popup->findChild<QPushButton*>(QStringLiteral("btnYes"))->click();
            } else {
                // "no" and "ok" both end up here: one key, Page Up, declines a question and closes
                // a message. Any reply other than "yes" is treated this way when the popup has no
                // input field.
                QTest::keyClick(popup, Qt::Key_PageUp);
            }
            *shown << text;
            return left->isEmpty();
        });
    }
    // Button numbers start at 0 while the function keys start at F1, so key(0) is the text on F1,
    // key(3) that on F4 and key(4) that on F5.
    QString key(int n) const { return window->getButtonText(quint32(n)); }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    // Obtained from the window by showWith() and not deleted here; cleanup() resets it once the
    // window is gone.
    u_SequenceSelector* page = nullptr;
    QStringList messages;
};

void tst_u_SequenceSelector::initTestCase()
{
    // The root has to be set before the first resolve(), so that the folder and the database copy
    // land under the temporary directory. The folder must exist before the copy is written.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    using T = TestSetup;
    TestSetup adv = test(T::MeterAccuracy, QStringLiteral("ADV"));
    adv.wfgSetup = WfgSetup(Service::service_4_Wire_Wye());
    // A current that storedStationGoesStraightToTheCore() looks for again in the sent sequence, to
    // show that only the voltages are taken out.
    adv.wfgSetup.rmsIa = 2.5;
    // The longest description there is, the one the issue saw cut and a short one.
    TestSetup longest = test(T::MeterEnergyDelivery, QStringLiteral("PFL"));
    // VARh together with the PFL load yields the "(VAR)" wording of the first description checked
    // in descriptionsReadWhole().
    longest.mtMeasureType = T::VARh;
    const TestSetup pf = test(T::MeterAccuracy, QStringLiteral("PF"));
    const TestSetup fl = test(T::MeterAccuracy, QStringLiteral("FL"));
    const QVector<Sequence> all = {
        sequence(QStringLiteral("UNIV-A"), QStringLiteral("Universal"),
                 {test(T::MeterAccuracy, QStringLiteral("FL")), test(T::MeterAccuracy, QStringLiteral("LL"))}),
        sequence(QStringLiteral("MIX-VT"), QStringLiteral("Universal"),
                 {test(T::MeterAccuracy, QStringLiteral("FL")), test(T::VtVerification)}),
        sequence(QStringLiteral("VT-ONLY"), QStringLiteral("Universal"), {test(T::VtVerification)}),
        sequence(QStringLiteral("WYE-ADV"), QStringLiteral("4-Wire, Wye"), {adv, test(T::CtRatioAndBurden)}),
        sequence(QStringLiteral("DELTA-ONE"), QStringLiteral("4-Wire, Delta"), {test(T::MeterAccuracy, QStringLiteral("FL"))}),
        sequence(QStringLiteral("DELTA-LONG"), QStringLiteral("4-Wire, Delta"), {longest, pf, fl}),
    };
    // A default ErrorCodeString means no error, so a failed save stops the run here and not later
    // as a puzzling gap in the list.
    for (const Sequence& s : all)
        QCOMPARE(u_Page::myDB().saveSequence(s), ErrorCodeString());
    // Reads one sequence back to prove that the advanced load is stored with a real voltage, 120
    // on phase B. Otherwise the later check for zero voltages in the sent sequence would prove
    // nothing.
    const Sequence stored = u_Page::myDB().getSequence(QStringLiteral("WYE-ADV"), Sequence::FEXO19);
    QCOMPARE(stored.setups.value(0).wfgSetup.rmsVb, 120.0);
}

void tst_u_SequenceSelector::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    core->prefs(KevaruPreferences1_0_1());
    messages.clear();
}

void tst_u_SequenceSelector::cleanup()
{
    // The core was built on the window and is deleted before it.
    delete core;
    delete window;
    page = nullptr;
    QApplication::processEvents();
}

void tst_u_SequenceSelector::listAndDefaultSequence_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("defaultSequence");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("selected");
    // Written in sorted order because the test sorts the names it finds. WYE-ADV can be appended
    // and the list is still sorted.
    const QStringList universal = {"MIX-VT", "UNIV-A", "VT-ONLY"};
    QTest::newRow("default listed") << "4-Wire, Wye" << "WYE-ADV" << universal + QStringList{"WYE-ADV"} << "WYE-ADV";
    QTest::newRow("default of another service") << "4-Wire, Wye" << "DELTA-ONE" << universal + QStringList{"WYE-ADV"}
                                                << "MIX-VT";
    // The default sequence is matched with its letter case: "wye-adv" does not find WYE-ADV, and
    // the selection falls to MIX-VT just as for a default that is not listed.
    QTest::newRow("default in other letter case") << "4-Wire, Wye" << "wye-adv" << universal + QStringList{"WYE-ADV"}
                                                  << "MIX-VT";
    // Here the station's service and the Universal group are the same, so a list put together from
    // both could hold each name twice.
    QTest::newRow("universal station, each name once") << "Universal" << "VT-ONLY" << universal << "VT-ONLY";
}

void tst_u_SequenceSelector::listAndDefaultSequence()
{
    QFETCH(QString, service);
    QFETCH(QString, defaultSequence);
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);
    MeterStation st = station(5000, service);
    st.defaultSequence = defaultSequence;
    showWith(st);
    QStringList names;
    for (int i = 0; i < page->form()->cmbSeqNameList->count(); ++i)
        names << page->form()->cmbSeqNameList->itemText(i);
    // Sorting leaves the order in the box open but keeps duplicates, so a name listed twice still
    // fails the comparison.
    names.sort();
    QCOMPARE(names, listed);
    QCOMPARE(page->form()->cmbSeqNameList->currentText(), selected);
    QCOMPARE(page->loadedSequence().sequenceName, selected);
    QCOMPARE(page->rows().size(), page->loadedSequence().setups.size());
    QCOMPARE(key(3), QStringLiteral("PULSE ALIGN"));
    QCOMPARE(key(4), QStringLiteral("START"));
}

void tst_u_SequenceSelector::storedStationGoesStraightToTheCore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sentService");
    // UNIV-A is stored as "Universal" but must reach the core with the station's service, "4-Wire,
    // Wye".
    QTest::newRow("universal takes the station's service") << "UNIV-A" << "4-Wire, Wye";
    QTest::newRow("own service kept, stored voltages dropped") << "WYE-ADV" << "4-Wire, Wye";
}

void tst_u_SequenceSelector::storedStationGoesStraightToTheCore()
{
    QFETCH(QString, name);
    QFETCH(QString, sentService);
    const MeterStation st = station(5000, QStringLiteral("4-Wire, Wye"));
    showWith(st);
    choose(name);
    page->form()->txtTestReason->setText(QStringLiteral("Routine"));
    page->form()->txtPreTestNotes->setText(QStringLiteral("Gate code 12"));
    QVERIFY(page->handleKey(Qt::Key_F5));
    ScriptedKevaruCore::settle();
    QCOMPARE(messages, QStringList());
    QTRY_COMPARE(core->requests.join(QLatin1Char('|')), QStringLiteral("gotoSequenceMode ") + name);
    const Sequence sent = core->sequences.value(0);
    QCOMPARE(sent.service, sentService);
    QCOMPARE(sent.testReason, QStringLiteral("Routine"));
    QCOMPARE(sent.preTestNotes, QStringLiteral("Gate code 12"));
    QCOMPARE(sent.setups.size(), 2);
    for (const TestSetup& setup : sent.setups) {
        const WfgSetup& w = setup.wfgSetup;
        // Three voltages and the angles of phases B and C, all expected as 0. For WYE-ADV this
        // means that the 120 stored for phase B is no longer in what the core receives.
        QCOMPARE(QVector<double>({w.rmsVa, w.rmsVb, w.rmsVc, w.phaseVb, w.phaseVc}), QVector<double>(5, 0.0));
    }
    // The currents of an advanced load stay.
    if (name == QLatin1String("WYE-ADV"))
        QCOMPARE(sent.setups.first().wfgSetup.rmsIa, 2.5);
    QCOMPARE(page->form()->txtTestReason->maxLength(), 64);
    QCOMPARE(page->form()->txtPreTestNotes->maxLength(), 64);
}

void tst_u_SequenceSelector::neverStoredStation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("skipOffered");
    QTest::addColumn<QString>("vts");
    // Phase B of this service has no voltage.
    QTest::newRow("no VT test") << "UNIV-A" << int(Qt::Key_F5) << false << "OLDVT0 OLDVT1 OLDVT2";
    // The serials are joined with one space, so the two spaces here stand for an empty serial on
    // phase B. Skipping is offered for MIX-VT, which has another test left to run, but not for
    // VT-ONLY, which has none.
    QTest::newRow("VT test, START") << "MIX-VT" << int(Qt::Key_F5) << true << "TMPVTA  TMPVTC";
    QTest::newRow("VT test, SKIP VT VRFY") << "MIX-VT" << int(Qt::Key_F1) << true << "OLDVT0 OLDVT1 OLDVT2";
    QTest::newRow("VT tests only, START") << "VT-ONLY" << int(Qt::Key_F5) << false << "TMPVTA  TMPVTC";
}

void tst_u_SequenceSelector::neverStoredStation()
{
    QFETCH(QString, name);
    QFETCH(int, pressed);
    QFETCH(bool, skipOffered);
    QFETCH(QString, vts);
    showWith(station(0, QStringLiteral("4-Wire, Wye (2V2I)")), true);
    choose(name);
    QCOMPARE(window->isButtonEnabled(0), skipOffered);
    QCOMPARE(key(0), skipOffered ? QStringLiteral("SKIP VT VRFY") : QString());
    // The replies follow the order of the popups: the blank site question first, then the prompt
    // for Kh / Kt.
    answer({QStringLiteral("yes"), QStringLiteral("7.5")});
    QVERIFY(page->handleKey(pressed));
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(messages, (QStringList{
                           QStringLiteral("Blank site detected. Results will be associated with an auto-generated site. "
                                          "Are you sure you want to proceed?"),
                           QStringLiteral("Please enter the Kh / Kt of the meter:  [21.60]")}));
    // The station has to go out ahead of the sequence. The first request ends in a space with
    // nothing after it, and the expected text must keep that space.
    QTRY_COMPARE(core->requests.join(QLatin1Char('|')), QStringLiteral("setStation |gotoSequenceMode ") + name);
    const MeterStation sent = core->stations.value(0);
    // The one number typed in the prompt replaces both constants, so the 3.0 and 1.0 from
    // station() are gone.
    QCOMPARE(sent.meter.meterKh, 7.5);
    QCOMPARE(sent.meter.meterKt, 7.5);
    QStringList serials;
    for (int p = 0; p < 3; ++p) {
        const Vt& vt = sent.vt[p];
        // A temporary serial is a prefix, a dash and the VT's own key: with key 123 on phase A it
        // would read TMPVTA-123, and the part before the dash is compared with the table. OLDVT0
        // has no dash and comes through whole.
        serials << vt.vtSerial.section(QLatin1Char('-'), 0, 0);
        if (vt.vtSerial.startsWith(QStringLiteral("TMPVT"))) {
            QVERIFY(vt.recordKey != 0);
            QCOMPARE(vt.vtSerial.section(QLatin1Char('-'), 1), QString::number(vt.recordKey));
            // The ratio row must carry the key of the new VT, or it would not belong to it.
            QCOMPARE(vt.vtRatios.value(0).vtKey, vt.recordKey);
            QCOMPARE(vt.insertedBy, KevaruPreferences1_0_1().userName);
        } else if (vt.vtSerial.isEmpty()) {
            QCOMPARE(vt.recordKey, 0);
        }
    }
    QCOMPARE(serials.join(QLatin1Char(' ')), vts);
    // Customer load: each CT's default ratio row goes as 0 : 5, the others stay.
    for (int p = 0; p < 3; ++p) {
        // Index 1 is the default row, so its 400 : 5 becomes 0 : 5, while the 200 at index 0 shows
        // that the other row was not touched.
        QCOMPARE(sent.ct[p].ctRatios.value(1).priNoml, 0.0);
        QCOMPARE(sent.ct[p].ctRatios.value(1).secNoml, 5.0);
        QCOMPARE(sent.ct[p].ctRatios.value(0).priNoml, 200.0);
    }
}

void tst_u_SequenceSelector::refusalsAndPulseAlign_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("error");
    QTest::newRow("blank site declined") << "" << QStringList{"no"} << QStringList() << "";
    // The "2" among the replies is the number typed for Kh / Kt; the 2 in "2: refused" is the
    // error code set in the test. A refused station ends the start, so no gotoSequenceMode
    // follows.
    QTest::newRow("station refused") << "setStation" << QStringList{"yes", "2", "ok"}
                                     << QStringList{"setStation "} << "2: refused";
    QTest::newRow("sequence refused") << "gotoSequenceMode" << QStringList{"yes", "2", "ok"}
                                      << QStringList{"setStation ", "gotoSequenceMode UNIV-A"} << "2: refused";
}

void tst_u_SequenceSelector::refusalsAndPulseAlign()
{
    QFETCH(QString, refused);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, requests);
    QFETCH(QString, error);
    showWith(station(0, QStringLiteral("4-Wire, Wye")));
    if (!refused.isEmpty())
        core->results.insert(refused, ErrorCodeString(2, QStringLiteral("refused")));
    choose(QStringLiteral("UNIV-A"));
    answer(replies);
    QVERIFY(page->handleKey(Qt::Key_F5));
    // Each reply leaves one entry in messages, so equal counts mean that the expected popups have
    // come and been answered.
    QTRY_COMPARE(messages.size(), replies.size());
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->requests.join(QLatin1Char('|')), requests.join(QLatin1Char('|')));
    if (!error.isEmpty())
        QCOMPARE(messages.last(), error);
    // Pulse align without customer load takes the full load.
    core->requests.clear();
    // The page must still work after a declined or refused start. Pulse align sends a single
    // request, with no setStation before it even though this station was never stored.
    QVERIFY(page->handleKey(Qt::Key_F4));
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->requests.join(QLatin1Char('|')), QStringLiteral("gotoPulseAlignMode FL"));
}

void tst_u_SequenceSelector::viewIsReadOnlyAndRestoresTheKeys()
{
    showWith(station(0, QStringLiteral("4-Wire, Wye")));
    choose(QStringLiteral("MIX-VT"));
    QVector<bool> readOnly;
    QStringList during;
    // Stands in for the setup dialog, so the click on the row comes back at once. It notes what
    // the page passes in and whether F1 is enabled at that moment, which is visible only from
    // inside the call.
    page->runTestSetup = [&](const TestSetup& setup, const Service& service, const KevaruConfig_2_0_0&, bool ro,
                             QWidget*) {
        readOnly << ro;
        during << service.serviceName() + QLatin1Char(' ') + setup.getDefaultTag()
                + QStringLiteral(" F1 enabled: %1").arg(window->isButtonEnabled(0));
        // Hands back a blank setup on purpose. The check of testType further down makes sure that
        // the page does not take it over after a mere view.
        return TestSetupWizard::Outcome{true, TestSetup()};
    };
    page->rows().at(1)->button->click();
    QCOMPARE(readOnly, QVector<bool>{true});
    QCOMPARE(during, QStringList{QStringLiteral("Universal VTVRFY F1 enabled: 0")});
    // F1 was off during the view and has to be back afterwards with its text, and the focus
    // returns to the button that opened the view.
    QVERIFY(window->isButtonEnabled(0));
    QCOMPARE(key(0), QStringLiteral("SKIP VT VRFY"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page->rows().at(1)->button));
    QCOMPARE(page->loadedSequence().setups.at(1).testType, TestSetup::VtVerification);

    // Keeps the login text out of the saved picture; the events processed next let the window
    // settle before it is grabbed.
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("You are logged in")))
            label->hide();
    QApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/kevaru");
    QDir().mkpath(folder);
    QImage screen(u_MainWindow::screenWidth, u_MainWindow::screenHeight, QImage::Format_RGB32);
    // The picture has the fixed screen size whatever the window measures: a smaller grab leaves
    // black at the edges and a larger one is cut off.
    screen.fill(Qt::black);
    QPainter painter(&screen);
    painter.drawImage(0, 0, window->grab().toImage());
    // Painting on the image has to be finished before it is saved.
    painter.end();
    QVERIFY(screen.save(folder + QStringLiteral("/ui-sequence-selector.png"), "PNG"));
}

// A listed sequence deleted meanwhile: its rows stay on screen, START refuses.
void tst_u_SequenceSelector::goneSequenceIsNotStarted()
{
    const Sequence doomed = sequence(QStringLiteral("DOOMED"), QStringLiteral("Universal"),
                                     {test(TestSetup::MeterAccuracy, QStringLiteral("CL"))});
    // Saved before the page is shown, so that the name is already in the list when choose() looks
    // for it.
    QCOMPARE(u_Page::myDB().saveSequence(doomed), ErrorCodeString());
    showWith(station(5000, QStringLiteral("4-Wire, Wye")));
    choose(QStringLiteral("DOOMED"));
    QCOMPARE(page->loadedSequence().sequenceName, QStringLiteral("DOOMED"));
    // The deletion is itself a saved record: same name, new key, dirty set and no setups. The
    // added second makes it later than the sequence it cancels.
    Sequence marker = doomed;
    marker.recordKey = DatabaseHandle::generateUniqueKey();
    marker.insertedDateTime = doomed.insertedDateTime.addSecs(1);
    marker.dirty = true;
    marker.setups.clear();
    QCOMPARE(u_Page::myDB().saveSequence(marker), ErrorCodeString());
    // Calls the slot again without touching the list, as if the user picked the name that is still
    // displayed. The loaded sequence comes back empty, but the one row on screen remains, so the
    // row count does not tell whether there is something to start.
    page->on_cmbSeqNameList_activated(QStringLiteral("DOOMED"));
    QCOMPARE(page->loadedSequence().sequenceName, QString());
    QCOMPARE(page->rows().size(), 1);
    answer({QStringLiteral("ok")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    // Compared without waiting, because the popup is answered before handleKey() returns.
    QCOMPARE(messages, QStringList{QStringLiteral("Select a Sequence to run first.")});
    ScriptedKevaruCore::settle();
    QCOMPARE(core->requests, QStringList());
}

void tst_u_SequenceSelector::focusKeepsTheRowInView()
{
    QVector<TestSetup> tests;
    for (int i = 0; i < 8; ++i)
        tests << test(TestSetup::MeterAccuracy, QStringLiteral("FL"));
    QCOMPARE(u_Page::myDB().saveSequence(sequence(QStringLiteral("LONG"), QStringLiteral("Universal"), tests)),
             ErrorCodeString());
    showWith(station(5000, QStringLiteral("4-Wire, Wye")));
    choose(QStringLiteral("LONG"));
    QScrollBar* bar = page->form()->scrollArea->verticalScrollBar();
    // Waits until the layout really overflows. With a maximum of 0 both position checks below
    // would hold without any scrolling.
    QTRY_VERIFY(bar->maximum() > 0);
    // A widget gets the keyboard focus only in the active window, and it is the focus that should
    // move the view.
    QApplication::setActiveWindow(window);
    page->rows().at(7)->button->setFocus();
    QTRY_COMPARE(bar->value(), bar->maximum());
    page->rows().at(0)->button->setFocus();
    QTRY_COMPARE(bar->value(), 0);
}

// Each row's description reads whole in its fixed box, the longest at a
// smaller size, a short one at the sheet's.
void tst_u_SequenceSelector::descriptionsReadWhole()
{
    showWith(station(5000, QStringLiteral("4-Wire, Delta")));
    choose(QStringLiteral("DELTA-LONG"));
    QCOMPARE(page->rows().size(), 3);
    const QStringList descriptions = {QStringLiteral("0.5 POWER FACTOR LIGHT LOAD (VAR) ENERGY DELIVERED METER TEST"),
                                      QStringLiteral("0.5 POWER FACTOR FULL LOAD (WH) METER ACCURACY TEST"),
                                      QStringLiteral("FULL LOAD (WH) METER ACCURACY TEST")};
    QVector<int> sizes;
    for (int i = 0; i < 3; ++i) {
        QLineEdit* desc = page->rows().at(i)->txtDesc;
        QCOMPARE(desc->text(), descriptions.at(i));
        QString why;
        QVERIFY2(TextShownWhole::field(desc, &why), qPrintable(why));
        // QFontInfo reports the size in use after matching, not just the one requested.
        sizes << QFontInfo(desc->font()).pixelSize();
    }
    // The sheet's size: that of a field of the same role in the same row.
    QLineEdit plain(page->rows().at(2)->grpTestRow);
    ThemeRole::setRole(&plain, QStringLiteral("testTxtBox"));
    // This field is never shown, so the style sheet has to be applied by hand before its font is
    // read. The role must be set first, since the sheet's size is looked up for it.
    plain.ensurePolished();
    QCOMPARE(sizes.at(2), QFontInfo(plain.font()).pixelSize());
    // Both long descriptions must have been shrunk, while the short one was just found equal to
    // the sheet's size. The message lists the three sizes if this fails.
    QVERIFY2(sizes.at(0) < sizes.at(2) && sizes.at(1) < sizes.at(2),
             qPrintable(QStringLiteral("%1 %2 %3").arg(sizes.at(0)).arg(sizes.at(1)).arg(sizes.at(2))));
    // Still a readable size.
    QVERIFY2(sizes.at(0) >= 12, qPrintable(QString::number(sizes.at(0))));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output is
// included after the test's main.
ORVANE_TEST_MAIN(tst_u_SequenceSelector)
#include "tst_u_SequenceSelector.moc"
