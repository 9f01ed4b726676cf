/*
 * Drives the sequence summary page through Qt Test: a case builds a result with the small static
 * builders, shows it either through a status broadcast (live) or as a database result (stored),
 * presses keys, then compares rows, button texts, colours and requests. One seeded database under
 * a temporary root serves the whole run, while the window, the scripted core and the popup timer
 * are made anew around every case. Redo and remove requests leave the page as window signals, are
 * logged as text and are answered later from a table of prepared replies. Popups are modal, so a
 * case arms the popup timer before it presses a key that may open one. Replies arrive through the
 * event loop, which is why outcomes are awaited with QTRY_COMPARE.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReportFixtures.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/results/Ui_u_SequenceSummary.h"
#include "ui/meter/u_MeterTestResult.h"
#include "ui/ct/u_RatioTestResult.h"
#include "ui/results/u_SequenceSummary.h"
#include "ui/results/u_SiteTestResults.h"
#include "workers/ResultSaving.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using S = KevaruStatus;
using Tables = SummaryTables;

// The summary on a real window beside the scripted core: its tables from
// hand-made sequence results, its keys, the requests it makes and, for a
// stored result, the copy it writes, read back with the sqlite3 shell.
class tst_u_SequenceSummary : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these by name: initTestCase runs once at the start, init and cleanup run
    // around every test function and, for a data-driven one, around every data row.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table from which the slot of the same name without the
    // ending reads its columns with QFETCH. The column names in both must match.
    void meterTable_data();
    void meterTable();
    void meterColours();
    void registration();
    void abortedTestHasNoFigures_data();
    void abortedTestHasNoFigures();
    void meterParam_data();
    void meterParam();
    void ctTables_data();
    void ctTables();
    void everyPhaseShown_data();
    void everyPhaseShown();
    void categoriesAndF1();
    void selectionKeys_data();
    void selectionKeys();
    void redo_data();
    void redo();
    void refusedRedoIsShown();
    void liveDelete();
    void liveDeleteRefused();
    void followsStatusOnlyWhenLive();
    void review_data();
    void review();
    void save();
    void saveRefused();
    void storedDeleteWritesRekeyedCopy();
    void storedDeleteFailureKeepsResult();
    void leaving();
    void pictures();

private:
    // What is kept of a popup after it has closed: its runtime class name and the texts of all its
    // labels, one per line.
    struct Popup
    {
        QString kind;
        QString text;
    };

    // The path depends on the root set in initTestCase, so it must not be asked for before that.
    static QString dbPath() { return RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")); }
    // Reads the database file from a separate process, so a row shows up only once the application
    // has really written it. sqlite3 separates columns with "|" and rows with line feeds. If the
    // shell can't start or prints nothing within ten seconds, the result is empty and the caller's
    // comparison fails.
    static QString shell(const QString& sql)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {dbPath(), sql});
        sqlite.waitForFinished(10000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    // Blank cells keep their bars, so a separator row of the six-column meter table reads "|||||".
    static QStringList rows(const u_CustomTableWidget* table)
    {
        QStringList out;
        for (int r = 0; r < table->getNumRows(); ++r)
            out << table->getRow(r).join(QLatin1Char('|'));
        return out;
    }
    // Uses the cell's item directly, so the row and column must name a cell that has one.
    static QColor colour(const u_CustomTableWidget* table, int row, int column)
    {
        return table->item(row, column)->background().color();
    }
    // Gives the first row that matches, or -1. Callers end the prefix with a bar so that a whole
    // cell is matched: "1-1|" doesn't hit a row starting "1-10|".
    static int rowOf(const u_CustomTableWidget* table, const QString& prefix)
    {
        for (int r = 0; r < table->getNumRows(); ++r) {
            if (table->getRow(r).join(QLatin1Char('|')).startsWith(prefix))
                return r;
        }
        return -1;
    }

    // A station with CTs of nominal secondary 5 A, burden class B-0.5.
    static MeterStation station()
    {
        MeterStation s;
        // The same key that run() writes into meterStationKey; change both together.
        s.recordKey = 41;
        s.meterStationId = QStringLiteral("SUM-1");
        s.stationService = QStringLiteral("4-Wire, Wye");
        for (int p = 0; p < 3; ++p) {
            s.ct[p].ctSerial = QStringLiteral("CT-%1").arg(p);
            // The 3000 : 5 ratio and the 0.5 class are what the CT rows are worked out against:
            // the expected values in ctTables_data follow from them.
            s.ct[p].ctRatios[0].priNoml = 3000;
            s.ct[p].ctRatios[0].secNoml = 5;
            s.ct[p].ctRatios[0].burdenClass = QStringLiteral("B-0.5");
            // Appears as the last cell, "2.00", of the burden rows. It is not taken from the
            // measured points: the case whose largest point is 0.5 shows 2.00 too.
            s.ct[p].ctRatios[0].maxTestBurden = 2;
        }
        return s;
    }
    // Index and iteration count from zero while the table counts from one, so meter(0, 1, ...) is
    // row "1-2". A non-empty testError takes the place of the verdict in the row, whatever
    // `passed` says.
    static MeterTestResult meter(qint32 index, qint32 iteration, double error, const QString& testError = QString(),
                                 bool passed = true)
    {
        MeterTestResult m;
        m.testType = TestSetup::MeterAccuracy;
        m.testIndex = index;
        m.testIteration = iteration;
        // The table splits the tag at the space into two cells, "FL" and "ACC".
        m.tag = QStringLiteral("FL ACC");
        m.percentError = error;
        m.testError = testError;
        m.passed = passed;
        // Judges the average row, not the single iterations, which show their own `passed`: 0.6
        // and 0.8 can both pass while their mean of 0.7 fails.
        m.tolerance = 0.5;
        m.pulses = 12;
        return m;
    }
    // Burden points (target ohms, primary and secondary amps).
    static CtTestResult ct(TestSetup::TestType type, quint8 phase, qint32 index,
                           const QVector<std::array<double, 3>>& points = {{0, 600, 1}})
    {
        // Results of one test on several phases share the test index and differ in the phase; the
        // table gives each phase its own row.
        CtTestResult r;
        r.testType = type;
        r.phase = phase;
        r.testIndex = index;
        r.passed = true;
        // An empty list leaves the result without measurements, as the verification, admittance
        // and demagnetization cases want it.
        for (const auto& p : points) {
            CtBurdenAndRatioMeasurement m;
            m.targetBurden = p[0];
            m.priCurrent = p[1];
            m.secCurrent = p[2];
            // More decimals than the table shows, so rounding is covered: 1.00123 is expected as
            // "1.0012".
            m.rcf = 1.00123;
            m.deltaPhase = 0.25;
            m.computedAccClass = 0.3;
            r.burdenAndRatioMeasurements << m;
        }
        return r;
    }
    // The iteration keeps its default, which the table shows as 1; redo() sets another one to see
    // it travel with the request.
    static VtTestResult vt(quint8 phase, qint32 index)
    {
        VtTestResult r;
        r.testType = TestSetup::VtVerification;
        r.phase = phase;
        r.testIndex = index;
        r.passed = true;
        return r;
    }
    // Builds a run from loose results, filing each CT and VT result under its own phase. The phase
    // is used as an index, so it must be a real slot; ctTables, which needs phases 3 and 7, files
    // its result in slot 0 by hand instead.
    static MeterStationSequenceResult run(const QVector<MeterTestResult>& meters, const QVector<CtTestResult>& cts = {},
                                          const QVector<VtTestResult>& vts = {})
    {
        MeterStationSequenceResult r;
        r.meterStationKey = 41;
        for (const MeterTestResult& m : meters)
            r.meterSequenceResult.results << m;
        for (const CtTestResult& c : cts)
            r.ctSequenceResult[c.phase].results << c;
        for (const VtTestResult& v : vts)
            r.vtSequenceResult[v.phase].results << v;
        return r;
    }
    // The summary shown live on the status holding `result`.
    u_SequenceSummary* live(const MeterStationSequenceResult& result, const MeterStation& where = station())
    {
        // The status goes out before the page is opened, because the live page takes its result
        // from the status and not from an argument.
        S s;
        s.stationInfo = where;
        s.stationSequenceResults = result;
        core->status(s);
        window->gotoPage(QStringLiteral("u_SequenceSummary"), true);
        auto* page = qobject_cast<u_SequenceSummary*>(window->getPageWidget(QStringLiteral("u_SequenceSummary")));
        page->showCurrentSequenceResults(true);
        // An offscreen or background window may not become active by itself, and a widget has no
        // focus in an inactive window. The row keys depend on the table's focus, as
        // refusedRedoIsShown checks, so without these two calls they would do nothing.
        QApplication::setActiveWindow(window);
        page->table()->setFocus();
        return page;
    }
    // Hands the result straight to the page and leaves the status as it is, so a later broadcast
    // can carry something different. Focus is set for the same reason as in live().
    u_SequenceSummary* stored(const MeterStation& where, const MeterStationSequenceResult& result)
    {
        window->gotoPage(QStringLiteral("u_SequenceSummary"), true);
        auto* page = qobject_cast<u_SequenceSummary*>(window->getPageWidget(QStringLiteral("u_SequenceSummary")));
        page->loadSeqResult(where, result, true);
        QApplication::setActiveWindow(window);
        page->table()->setFocus();
        return page;
    }
    // Presses F1 until the wanted table is up, giving up after as many presses as there are
    // categories. A failed comparison returns from this helper alone, so the calling test runs on,
    // already marked as failed.
    static void showCategory(u_SequenceSummary* page, int category)
    {
        for (int i = 0; i < Tables::NUM_TEST_RESULT_TYPES && page->shownCategory() != category; ++i)
            page->handleKey(Qt::Key_F1);
        QCOMPARE(page->shownCategory(), category);
    }
    // From now on each popup is recorded and closed, or `click` names the button to press.
    void answerPopups(const QString& click = QString())
    {
        // Must be called before the key that opens a popup: the modal popup runs its own event
        // loop and keeps the caller waiting, and the timer firing inside that loop is what answers
        // it. The timer then runs until cleanup.
        clickName = click;
        modalPoll->start(10);
    }
    void answerModal()
    {
        // Called every 10 ms once armed. It ignores anything that isn't a visible Iu_Popup and the
        // popup it has already dealt with, so that one popup is recorded once however many ticks
        // it stays up.
        QWidget* modal = QApplication::activeModalWidget();
        if (!qobject_cast<Iu_Popup*>(modal) || modal == lastModal || !modal->isVisible())
            return;
        // Marked before the click or close below, as either can let events run and bring the timer
        // back here while the popup is still up.
        lastModal = modal;
        QStringList texts;
        for (const QLabel* label : modal->findChildren<QLabel*>())
            texts << label->text();
        // metaObject() gives the class of the actual object, so a question box and a plain message
        // box can be told apart though both are reached through a QWidget pointer.
        popups << Popup{QLatin1String(modal->metaObject()->className()), texts.join(QLatin1Char('\n'))};
        // With no button name, or with a name this popup doesn't have, the popup is closed
        // instead, so a test doesn't hang on it.
        auto* button = clickName.isEmpty() ? nullptr : modal->findChild<QPushButton*>(clickName);
        if (button)
            button->click();
        else
            modal->close();
    }
    // A stored station and run: meter tests, CT verification, ratio with
    // burden and admittance on three CTs, a VT verification with its burden
    // points and a site scan.
    void storeFullRun(MeterStation& where, MeterStationSequenceResult& result, const QString& id)
    {
        where = ReportFixtures::station(keys, id);
        // The run is built on `where`, so the station has to be made first. The id also names the
        // run: "DEL-1" gives "DEL-1-run", which the SQL checks look for.
        result = ReportFixtures::fullRun(keys, where, id + QStringLiteral("-run"));
        // The VT test gets its burden points from a second, throwaway VT test made by the builder.
        VtTestResult& vtTest = result.vtSequenceResult[0].results[0];
        vtTest.burdenAndRatioMeasurements = keys.vtTest(vtTest.vtSequenceResultKey, 10, TestSetup::VtVerification, 0)
                                                .burdenAndRatioMeasurements;
        // The borrowed points still name the throwaway test as their parent. They are pointed at
        // the real one, since the key is what ties a point to its test in the database.
        for (VtBurdenAndRatioMeasurement& point : vtTest.burdenAndRatioMeasurements)
            point.vtTestResultKey = vtTest.recordKey;
        // The station is stored before the run that refers to it. A default ErrorCodeString stands
        // for success here and in the other comparisons with it.
        QCOMPARE(u_Page::myDB().saveMeterStation(where), ErrorCodeString());
        QCOMPARE(u_Page::myDB().saveMeterStationSequenceResult(result), ErrorCodeString());
    }

    // Root directory of the run's files; QTemporaryDir removes it with the test object.
    QTemporaryDir root;
    // Shared by the cases that store a full tree, since they all write to the same database.
    ResultTreeBuilder keys;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    // Requests in the order they were made, as "redo index iteration mode phase" or "remove index
    // iteration".
    QStringList requests;
    // Replies by the first word of the request, "redo" or "remove". A request without an entry
    // gets a default ErrorCodeString, that is, success.
    QMap<QString, ErrorCodeString> answers;
    QVector<Popup> popups;
    QTimer* modalPoll = nullptr;
    // A QPointer turns null when the popup is destroyed, so a later popup that happens to get the
    // same address isn't taken for the old one.
    QPointer<QWidget> lastModal;
    // Object name of the button to press in the popups to come; empty means close them.
    QString clickName;
};

void tst_u_SequenceSummary::initTestCase()
{
    // Comes before any path is resolved, so that the database the tests write to is the copy under
    // the temporary root.
    RootPath::setRoot(root.path());
    // A new temporary directory is empty; the folder has to exist before the seed database is
    // copied into it.
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(dbPath());
}

void tst_u_SequenceSummary::init()
{
    // The core is built on the window, so the window comes first.
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    KevaruPreferences1_0_1 prefs;
    // Cases start with the percent error column; those that want the registration column send
    // their own preferences before filling the page.
    prefs.useRegistration = false;
    core->prefs(prefs);
    requests.clear();
    answers.clear();
    popups.clear();
    // Created here but not started; answerPopups arms it.
    modalPoll = new QTimer(this);
    connect(modalPoll, &QTimer::timeout, this, [this] { answerModal(); });
    // Stands in for the core's side of a request. It writes the request down at once, so a test
    // may check `requests` straight after the key, but holds the answer back.
    const auto reply = [this](const QString& name, const eLambda& cb) {
        requests << name;
        // Cuts the request at the first space: "redo 4 0 1 1" is looked up as "redo", so one entry
        // answers every redo of the case.
        const ErrorCodeString result = answers.value(name.section(QLatin1Char(' '), 0, 0));
        // The answer is posted to the event loop, so the request returns before its answer comes,
        // as with a device that takes time. With the window as context, an answer still waiting
        // when cleanup deletes the window is dropped. The callback may be empty.
        if (cb)
            QTimer::singleShot(0, window, [cb, result] { cb(result); });
    };
    // The order of arguments is the order in the logged text. `reply` is captured by copy because
    // it is a local that is gone when the signal comes.
    connect(window, &Iu_MainWindow::redoTestReq, core, [reply](qint32 i, qint32 it, qint32 mode, quint8 ph, eLambda cb) {
        reply(QStringLiteral("redo %1 %2 %3 %4").arg(i).arg(it).arg(mode).arg(ph), cb);
    });
    connect(window, &Iu_MainWindow::removeTestResultFromSequenceResultReq, core,
            [reply](qint32 i, qint32 it, eLambda cb) { reply(QStringLiteral("remove %1 %2").arg(i).arg(it), cb); });
}

void tst_u_SequenceSummary::cleanup()
{
    // The timer goes first so that it can't fire on a window being torn down, then the core, then
    // the window it was built on. The last call lets events that are still queued run before the
    // next case starts.
    delete modalPoll;
    modalPoll = nullptr;
    delete core;
    delete window;
    QApplication::processEvents();
}

// Rows of the meter table, cells joined by "|".
void tst_u_SequenceSummary::meterTable_data()
{
    // The cells are test and iteration, the two halves of the tag, verdict, error, and the test's
    // parameter.
    QTest::addColumn<QVector<MeterTestResult>>("results");
    QTest::addColumn<QStringList>("expected");
    // A bare "Skipped" empties the figures and doesn't count as a shown iteration. That leaves
    // one, and a single iteration gets no AVG row.
    QTest::newRow("single test, one shown iteration: no averages")
        << QVector<MeterTestResult>{meter(0, 0, 0.1), meter(0, 1, 0, QStringLiteral("Skipped"))}
        << QStringList{"1-1|FL|ACC|PASS|0.100%|12 pulses", "1-2|FL|ACC|Skipped||"};
    // (0.1 + 0.3) / 2 = 0.2: the 5 % of the timed-out iteration stays out of the mean, though its
    // own row still shows it.
    QTest::newRow("errored iteration left out of the mean")
        << QVector<MeterTestResult>{meter(0, 0, 0.1), meter(0, 1, 0.3), meter(0, 2, 5, QStringLiteral("Timeout"))}
        << QStringList{"1-1|FL|ACC|PASS|0.100%|12 pulses", "1-2|FL|ACC|PASS|0.300%|12 pulses",
                       "1-3|FL|ACC|Timeout|5.000%|12 pulses", "AVG|FL|ACC|PASS|0.200%|"};
    // (0.6 + 0.8) / 2 = 0.7 is beyond the tolerance of 0.5, so the average fails though both
    // iterations are marked as passed.
    QTest::newRow("mean beyond tolerance fails")
        << QVector<MeterTestResult>{meter(0, 0, 0.6), meter(0, 1, 0.8)}
        << QStringList{"1-1|FL|ACC|PASS|0.600%|12 pulses", "1-2|FL|ACC|PASS|0.800%|12 pulses",
                       "AVG|FL|ACC|FAIL|0.700%|"};
    // Two tests are parted by a blank row, and no blank row follows the last one when no averages
    // come after it.
    QTest::newRow("all skipped: no averages, no weighted average")
        << QVector<MeterTestResult>{meter(0, 0, 0, QStringLiteral("Skipped")), meter(1, 0, 0, QStringLiteral("Skipped"))}
        << QStringList{"1-1|FL|ACC|Skipped||", "|||||", "2-1|FL|ACC|Skipped||"};
}

void tst_u_SequenceSummary::meterTable()
{
    QFETCH(QVector<MeterTestResult>, results);
    QFETCH(QStringList, expected);
    u_SequenceSummary* page = live(run(results));
    // A result with meter tests opens on the meter table, so no F1 is needed first.
    QCOMPARE(page->shownCategory(), int(Tables::MET_INDEX));
    QCOMPARE(page->form()->lblTestResults->text(), QStringLiteral("Meter Test Results"));
    QCOMPARE(rows(page->table()), expected);
}

void tst_u_SequenceSummary::meterColours()
{
    // The first test holds a passed, a failed and an errored iteration, one for each verdict
    // colour. The second test is there so that the weighted average row appears.
    MeterStationSequenceResult r =
        run({meter(0, 0, 0.1), meter(0, 1, 0.2, QString(), false), meter(0, 2, 0.3, QStringLiteral("Timeout")),
             meter(1, 0, -0.2)});
    // The weighted row shows these two stored values and doesn't work them out again: 0.125 is not
    // the mean of the errors above, and the row must still read 0.125%.
    r.meterSequenceResult.passed = true;
    r.meterSequenceResult.averageError = 0.125;
    u_SequenceSummary* page = live(r);
    const u_CustomTableWidget* table = page->table();
    const int avg = rowOf(table, QStringLiteral("AVG|"));
    const int weighted = rowOf(table, QStringLiteral("Weighted AVG|"));
    // Also guards the lines below, which use both numbers as row indexes; rowOf gives -1 for a row
    // it can't find.
    QVERIFY(avg > 0 && weighted > avg);
    QCOMPARE(table->getRow(weighted), (QStringList{"Weighted AVG", "", "", "PASS", "0.125%", ""}));
    // Cells outside the verdict column carry the tint of the row's kind: one for the average of a
    // test, another for the weighted average.
    QCOMPARE(colour(table, avg, 0), QColor(226, 239, 218));
    QCOMPARE(colour(table, avg, 4), QColor(226, 239, 218));
    QCOMPARE(colour(table, weighted, 0), QColor(189, 215, 238));
    // The verdict cells take the verdict's colour, average rows too.
    QCOMPARE(colour(table, 0, 3), QColor(62, 201, 0));
    QCOMPARE(colour(table, 1, 3), QColor(255, 0, 0));
    QCOMPARE(colour(table, 2, 3), QColor(255, 238, 0));
    // The average passes beside a failed iteration: the timed-out one is left out, and (0.1 + 0.2)
    // / 2 = 0.15 is within 0.5.
    QCOMPARE(colour(table, avg, 3), QColor(62, 201, 0));
    QCOMPARE(colour(table, weighted, 3), QColor(62, 201, 0));
    // The separators are half rows.
    QVERIFY(table->rowHeight(avg + 1) < table->rowHeight(avg));
}

void tst_u_SequenceSummary::registration()
{
    MeterTestResult found = meter(0, 0, -0.25);
    // A tag of one word leaves the second tag cell blank, as the expected first row shows.
    found.tag = QStringLiteral("FL");
    // Two results with the same target name: the first is listed as found and the second as left.
    found.wfgTargetName = QStringLiteral("FL");
    MeterTestResult left = meter(1, 0, 0.5);
    left.wfgTargetName = QStringLiteral("FL");
    KevaruPreferences1_0_1 prefs;
    prefs.useRegistration = true;
    core->prefs(prefs);
    u_SequenceSummary* page = live(run({found, left}));
    const u_CustomTableWidget* table = page->table();
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("REG"));
    // Registration is 100 plus the percent error: -0.25 becomes 99.750 and, further down, 0.5
    // becomes 100.500. The % sign goes as well.
    QCOMPARE(table->getRow(0), (QStringList{"1-1", "FL", "", "PASS", "99.750", "12 pulses"}));
    // As found and as left at full load, in the same form.
    const int title = rowOf(table, QStringLiteral("|AF|AL|"));
    // The title row is looked up by its text, and the rows of the block are then addressed by
    // their distance from it. It can't be row 0, as the tests come first.
    QVERIFY(title > 0);
    QCOMPARE(table->getRow(title + 1), (QStringList{"FL", "99.750", "100.500", "", "", ""}));
    // No result names this target, so its row stays in place with blank figures.
    QCOMPARE(table->getRow(title + 3), (QStringList{"PF", "", "", "", "", ""}));
    QCOMPARE(colour(table, title, 1), QColor(255, 230, 153));
    QCOMPARE(colour(table, title + 2, 0), QColor(255, 230, 153));
}

// A test the cancelled sequence filed unrun counted no pulse and worked out
// no error: the row says so as the result page does, beside a test that ran.
void tst_u_SequenceSummary::abortedTestHasNoFigures_data()
{
    QTest::addColumn<bool>("useRegistration");
    QTest::addColumn<QString>("testError");
    QTest::addColumn<QStringList>("expected");
    // Built through toString() so that the expected cell has the code and text in the form the
    // application gives them, whatever that form is.
    const QString adc = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Critical internal ADC error!")).toString();
    // An error of 0 would read as a registration of 100.000, a perfect score for a test that
    // didn't run, so the cell must be blank. The errored iteration still counts towards having an
    // AVG row, but the mean is that of the first alone: 100.100.
    QTest::newRow("registration")
        << true << adc
        << QStringList{"1-1|FL|ACC|PASS|100.100|12 pulses", "1-2|FL|ACC|" + adc + "||0 pulses", "AVG|FL|ACC|PASS|100.100|"};
    // The same with percent error, where an unrun test would otherwise read 0.000%.
    QTest::newRow("percent error")
        << false << adc
        << QStringList{"1-1|FL|ACC|PASS|0.100%|12 pulses", "1-2|FL|ACC|" + adc + "||0 pulses", "AVG|FL|ACC|PASS|0.100%|"};
    // The skip's own text with its code is not the bare "Skipped" the table empties.
    QTest::newRow("skipped with its code")
        << true << "3020: Skipped"
        << QStringList{"1-1|FL|ACC|PASS|100.100|12 pulses", "1-2|FL|ACC|3020: Skipped||0 pulses",
                       "AVG|FL|ACC|PASS|100.100|"};
}

void tst_u_SequenceSummary::abortedTestHasNoFigures()
{
    QFETCH(bool, useRegistration);
    QFETCH(QString, testError);
    QFETCH(QStringList, expected);
    KevaruPreferences1_0_1 prefs;
    prefs.useRegistration = useRegistration;
    core->prefs(prefs);
    // The second iteration of the same test, not a test of its own, so the AVG row is checked
    // along with it.
    MeterTestResult aborted = meter(0, 1, 0, testError, false);
    // A count of -1 is what a test has when it ended before its first pulse; the table must show
    // it as "0 pulses". The timed-out iteration in meterTable_data, with 12 pulses, keeps its
    // error figure.
    aborted.pulses = -1;
    u_SequenceSummary* page = live(run({meter(0, 0, 0.1), aborted}));
    QCOMPARE(rows(page->table()), expected);
}

void tst_u_SequenceSummary::meterParam_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("param");
    // One pulse is the singular; zero and the negative count both take the plural.
    QTest::newRow("one pulse") << int(TestSetup::MeterAccuracy) << 1.0 << "1 pulse";
    QTest::newRow("no pulse") << int(TestSetup::MeterAccuracy) << 0.0 << "0 pulses";
    QTest::newRow("ended before its first pulse") << int(TestSetup::MeterAccuracy) << -1.0 << "0 pulses";
    // 90000 s is 25 hours; taking off the 86400 s of a day leaves 3600 s, shown as 01:00:00.
    QTest::newRow("time wraps after a day") << int(TestSetup::MeterTimeRun) << 90000.0 << "01:00:00";
    // Fractions are cut, not rounded: 59.9 s must not become a full minute.
    QTest::newRow("seconds truncated") << int(TestSetup::MeterTimedRegister) << 59.9 << "00:00:59";
    QTest::newRow("demand sub-interval") << int(TestSetup::MeterDemand) << 180.0 << "00:03:00";
    // The unit comes from measureType, which the test sets to VARh for every row; the value gets
    // three decimals.
    QTest::newRow("energy in VARh") << int(TestSetup::MeterEnergyDelivery) << 12.5 << "12.500 VARh";
}

void tst_u_SequenceSummary::meterParam()
{
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(QString, param);
    MeterTestResult m = meter(0, 0, 0);
    // The value goes into every field a parameter can come from, and the test type alone decides
    // which is read. A row thus fails if the wrong field is picked or formatted in the wrong way.
    m.testType = TestSetup::TestType(type);
    m.pulses = qint32(value);
    m.targetSeconds = value;
    m.targetSubIntervalSeconds = value;
    m.targetEnergyDeliver = value;
    m.measureType = TestSetup::VARh;
    QCOMPARE(Tables::getMeterTestParamStr(GenTestResult(m)), param);
}

void tst_u_SequenceSummary::ctTables_data()
{
    QTest::addColumn<CtTestResult>("result");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("row");
    const QString deltaPhase = QStringLiteral("0.250") + QChar(0x00B0);
    // The measured pair is scaled to the CT's nominal secondary of 5 A: 600 x 5 / 1 = 3000, hence
    // "3000.000 : 5" beside "600.000 : 1.000".
    QTest::newRow("600 A : 1 A on a 5 A CT") << ct(TestSetup::CtRatioAndBurden, 0, 0) << int(Tables::RWB_INDEX)
                                             << "1-1|A|PASS|600.000 : 1.000|3000.000 : 5|1.0012|" + deltaPhase + "|0.300";
    // Scaling would divide by the secondary current, so at 0 A the ratio cell is a dash while the
    // measured pair is still shown.
    QTest::newRow("zero secondary has no ratio")
        << ct(TestSetup::CtRatio, 1, 0, {{0, 600, 0}}) << int(Tables::RAT_INDEX)
        << "1-1|B|PASS|600.000 : 0.000|-|1.0012|" + deltaPhase + "|0.300";
    // A skipped test keeps its phase and its verdict text, and all the value cells are blank.
    CtTestResult skipped = ct(TestSetup::CtRatio, 2, 0);
    skipped.testError = QStringLiteral("Skipped");
    QTest::newRow("skipped") << skipped << int(Tables::RAT_INDEX) << "1-1|C|Skipped|||||";
    // An error other than a skip reads "Invalid", not its own text, and the measured values stay.
    // The meter table differs: it prints the error text itself.
    CtTestResult invalid = ct(TestSetup::CtRatio, 0, 0);
    invalid.testError = QStringLiteral("Probe lost");
    QTest::newRow("errored keeps its values")
        << invalid << int(Tables::RAT_INDEX) << "1-1|A|Invalid|600.000 : 1.000|3000.000 : 5|1.0012|" + deltaPhase + "|0.300";
    QTest::newRow("phase outside A to C: blank values")
        << ct(TestSetup::CtRatioAndBurden, 3, 0) << int(Tables::RWB_INDEX) << "1-1||PASS|||||";
    // The class B-0.5 picks the point at 0.5 ohm, not the last one. From the 5 A of the first
    // point to 4.9 A is -0.1 A, and 0.1 / 5 = 2 %.
    QTest::newRow("burden at the class impedance")
        << ct(TestSetup::CtBurden, 0, 0, {{0, 600, 5}, {0.5, 600, 4.9}, {2, 600, 4.5}}) << int(Tables::BUR_INDEX)
        << "1-1|A|PASS|2.000%|-0.100 amps|5.000 amps|2.00";
    // There is no point at 0.5 ohm, so the last one is used: 4.5 - 5 = -0.5 A, and 0.5 / 5 = 10 %.
    QTest::newRow("burden never at the class: last point")
        << ct(TestSetup::CtBurden, 1, 0, {{0, 600, 5}, {0.4, 600, 4.9}, {2, 600, 4.5}}) << int(Tables::BUR_INDEX)
        << "1-1|B|PASS|10.000%|-0.500 amps|5.000 amps|2.00";
    // The percentage would divide by the first point's current, here 0 A, so it is a dash; the
    // plain difference, 0.1 - 0, is still shown.
    QTest::newRow("burden from zero secondary")
        << ct(TestSetup::CtBurden, 0, 0, {{0, 600, 0}, {0.5, 600, 0.1}}) << int(Tables::BUR_INDEX)
        << "1-1|A|PASS|-|0.100 amps|0.000 amps|2.00";
    // As with the ratio table, a phase without a letter blanks the values and leaves the verdict.
    QTest::newRow("burden phase outside A to C")
        << ct(TestSetup::CtBurden, 7, 0, {{0, 600, 5}}) << int(Tables::BUR_INDEX) << "1-1||PASS||||";
    // Admittance has no burden points, just one figure, rounded from 12.3456 to 12.346.
    CtTestResult adm = ct(TestSetup::CtAdmittance, 1, 0, {});
    adm.millisiemens = 12.3456;
    QTest::newRow("admittance") << adm << int(Tables::ADM_INDEX) << "1-1|B|PASS|12.346 mS";
    CtTestResult admSkipped = adm;
    admSkipped.testError = QStringLiteral("Skipped");
    QTest::newRow("skipped admittance") << admSkipped << int(Tables::ADM_INDEX) << "1-1|B|Skipped|";
    // Index 4 and phase 2 give "5-1" and "C". Verification rows end with the verdict, and this is
    // the CT case that fails, so it also covers the red colour.
    CtTestResult failed = ct(TestSetup::CtVerification, 2, 4, {});
    failed.passed = false;
    QTest::newRow("verification") << failed << int(Tables::CT_VRFY_INDEX) << "5-1|C|FAIL";
}

void tst_u_SequenceSummary::ctTables()
{
    QFETCH(CtTestResult, result);
    QFETCH(int, category);
    QFETCH(QString, row);
    MeterStationSequenceResult r;
    // Filed in slot 0 whatever phase the result names. The letter in the row must therefore come
    // from the result's own phase, as in the "1-1|B" rows.
    r.ctSequenceResult[0].results << result;
    u_SequenceSummary* page = live(r);
    QCOMPARE(page->shownCategory(), category);
    QCOMPARE(rows(page->table()), QStringList{row});
    // The verdict is the third cell in the CT tables, where a single phase cell stands in place of
    // the two tag cells of the meter table.
    const QString verdict = page->table()->getRow(0).value(2);
    // Whatever is neither PASS nor FAIL, here "Skipped" and "Invalid", takes the third colour.
    const QColor expected = verdict == QLatin1String("PASS")   ? QColor(62, 201, 0)
                            : verdict == QLatin1String("FAIL") ? QColor(255, 0, 0)
                                                               : QColor(255, 238, 0);
    QCOMPARE(colour(page->table(), 0, 2), expected);
}

// A phase with more results than phase A, or a run without phase A, keeps its rows.
void tst_u_SequenceSummary::everyPhaseShown_data()
{
    QTest::addColumn<QVector<CtTestResult>>("cts");
    QTest::addColumn<QVector<VtTestResult>>("vts");
    QTest::addColumn<QStringList>("expected");
    // Rows are ordered by test and then by phase. The third test exists on phase B alone, so going
    // by phase A's count of two would lose "3-1 B".
    QTest::newRow("B has three, A two")
        << QVector<CtTestResult>{ct(TestSetup::CtRatio, 0, 0), ct(TestSetup::CtRatio, 0, 1), ct(TestSetup::CtRatio, 1, 0),
                                 ct(TestSetup::CtRatio, 1, 1), ct(TestSetup::CtRatio, 1, 2)}
        << QVector<VtTestResult>{} << QStringList{"1-1 A", "1-1 B", "2-1 A", "2-1 B", "3-1 B"};
    QTest::newRow("no phase A") << QVector<CtTestResult>{ct(TestSetup::CtRatio, 2, 0)} << QVector<VtTestResult>{}
                                << QStringList{"1-1 C"};
    // Phase A is empty here. Index 3 on B and C gives "4-1" twice, B first although C is listed
    // first in the input, and index 4 gives "5-1".
    QTest::newRow("VT on B and C") << QVector<CtTestResult>{} << QVector<VtTestResult>{vt(2, 3), vt(1, 3), vt(2, 4)}
                                   << QStringList{"4-1 B", "4-1 C", "5-1 C"};
}

void tst_u_SequenceSummary::everyPhaseShown()
{
    QFETCH(QVector<CtTestResult>, cts);
    QFETCH(QVector<VtTestResult>, vts);
    QFETCH(QStringList, expected);
    u_SequenceSummary* page = live(run({}, cts, vts));
    QStringList shown;
    for (int r = 0; r < page->table()->getNumRows(); ++r)
        shown << page->table()->getRow(r).value(0) + QLatin1Char(' ') + page->table()->getRow(r).value(1);
    QCOMPARE(shown, expected);
}

void tst_u_SequenceSummary::categoriesAndF1()
{
    // Nothing at all: the last category, empty, every row key off.
    u_SequenceSummary* page = live(MeterStationSequenceResult());
    // With no results in any category, the search for one to show ends at the last.
    QCOMPARE(page->shownCategory(), int(Tables::VT_VRFY_INDEX));
    QCOMPARE(page->form()->lblTestResults->text(), QStringLiteral("VT Verification Results"));
    QCOMPARE(page->table()->getNumRows(), 0);
    QCOMPARE(window->getButtonText(0), QString());
    // Buttons count from zero: 0 is F1, 1 to 3 are DELETE, REDO and REVIEW on F2 to F4, and 4 is
    // F5. SAVE stays on even for an empty run.
    for (int key = 0; key < 4; ++key)
        QVERIFY(!window->isButtonEnabled(key));
    QCOMPARE(window->getButtonText(4), QStringLiteral("SAVE"));
    QVERIFY(window->isButtonEnabled(4));

    // Two categories: F1 alternates, naming the other one.
    SiteScanTestResult scan;
    scan.testType = TestSetup::SiteScanPlus;
    // Index 2 is shown as "3-1".
    scan.testIndex = 2;
    // Eight channels, with 7 left out; the row below counts them in three groups, as 3, 3 and 2.
    for (qint32 channel : {0, 1, 2, 3, 4, 5, 6, 8}) {
        SiteScanChanResult c;
        c.channelNumber = channel;
        scan.chanResults << c;
    }
    MeterStationSequenceResult r = run({}, {ct(TestSetup::CtRatioAndBurden, 0, 0)});
    r.ssResults << scan;
    page = live(r);
    QCOMPARE(page->shownCategory(), int(Tables::RWB_INDEX));
    QCOMPARE(window->getButtonText(0), QStringLiteral("SITESCAN"));
    QVERIFY(page->handleKey(Qt::Key_F1));
    QCOMPARE(page->shownCategory(), int(Tables::SS_INDEX));
    QCOMPARE(rows(page->table()), QStringList{"3-1|3|3|2"});
    QCOMPARE(window->getButtonText(0), QStringLiteral("RwB"));
    // The second press wraps round to the first category, passing over those without results.
    page->handleKey(Qt::Key_F1);
    QCOMPARE(page->shownCategory(), int(Tables::RWB_INDEX));

    // One category: F1 blank and off, and the key does nothing.
    page = live(run({}, {ct(TestSetup::CtDemagnetization, 0, 0, {})}));
    QCOMPARE(window->getButtonText(0), QString());
    QVERIFY(!window->isButtonEnabled(0));
    // The key counts as handled though nothing changes, so it isn't passed on.
    QVERIFY(page->handleKey(Qt::Key_F1));
    QCOMPARE(page->shownCategory(), int(Tables::DEMAG_INDEX));
}

// Which rows are tests: DELETE, REDO (live only) and REVIEW.
void tst_u_SequenceSummary::selectionKeys_data()
{
    QTest::addColumn<QString>("rowStart");
    QTest::addColumn<bool>("fromDatabase");
    QTest::addColumn<bool>("test");
    QTest::newRow("test row, live") << "1-1|" << false << true;
    QTest::newRow("test row, stored") << "1-1|" << true << true;
    QTest::newRow("average") << "AVG|" << false << false;
    QTest::newRow("weighted average") << "Weighted AVG|" << false << false;
    // The prefix is a wholly blank row, that is, a separator between blocks.
    QTest::newRow("separator") << "|||||" << false << false;
    // This row belongs to the as-found block below the tests. It starts with a target name, not
    // with a test number.
    QTest::newRow("as found") << "FL|" << false << false;
}

void tst_u_SequenceSummary::selectionKeys()
{
    QFETCH(QString, rowStart);
    QFETCH(bool, fromDatabase);
    QFETCH(bool, test);
    // Brings out two kinds of row at once: its target name gives the as-found block, and being a
    // second test it gives the separator and the weighted average. The two iterations of the first
    // test give the AVG row.
    MeterTestResult asFound = meter(1, 0, 0.2);
    asFound.wfgTargetName = QStringLiteral("FL");
    const MeterStationSequenceResult r = run({meter(0, 0, 0.1), meter(0, 1, 0.3), asFound});
    u_SequenceSummary* page = fromDatabase ? stored(station(), r) : live(r);
    const int row = rowOf(page->table(), rowStart);
    // Stops here if the row isn't in the table; selecting row -1 would test nothing.
    QVERIFY(row >= 0);
    page->table()->selectRow(row);
    QCOMPARE(window->isButtonEnabled(1), test);
    // REDO needs a live result as well as a test row, since a stored run has no sequence to repeat
    // it in.
    QCOMPARE(window->isButtonEnabled(2), test && !fromDatabase);
    QCOMPARE(window->isButtonEnabled(3), test);
    // The captions stay whatever row is selected; enabling is what changes.
    QCOMPARE(window->getButtonText(1), QStringLiteral("DELETE"));
    QCOMPARE(window->getButtonText(2), QStringLiteral("REDO"));
    QCOMPARE(window->getButtonText(3), QStringLiteral("REVIEW"));
    QCOMPARE(window->getButtonText(4), fromDatabase ? QStringLiteral("BACK") : QStringLiteral("SAVE"));
    // A disabled key is still taken, and does nothing.
    if (!test) {
        QVERIFY(page->handleKey(Qt::Key_F3));
        QVERIFY(page->handleKey(Qt::Key_F2));
        QCOMPARE(requests, QStringList());
    }
}

// A CT burden row asks about one phase; verification rows redo the whole test.
void tst_u_SequenceSummary::redo_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("request");
    // The request reads index, iteration, mode, phase. Row 1 is phase B, so "redo 4 0 0 1" is test
    // 4, iteration 0, mode 0 for the single phase, phase 1. The second button sends mode 1 and
    // leaves the rest alone.
    QTest::newRow("burden, single phase B") << int(Tables::BUR_INDEX) << 1 << "btn1" << true << "redo 4 0 0 1";
    QTest::newRow("burden, all phases") << int(Tables::BUR_INDEX) << 1 << "btn2" << true << "redo 4 0 1 1";
    // An empty request means that none may be sent.
    QTest::newRow("burden, cancelled") << int(Tables::BUR_INDEX) << 0 << "btn3" << true << "";
    // Row 1 is phase B here too, but a whole-test redo goes out as mode 1 with phase 0, without a
    // question. The VT row, also on phase B, does the same.
    QTest::newRow("CT verification") << int(Tables::CT_VRFY_INDEX) << 1 << "" << false << "redo 5 0 1 0";
    QTest::newRow("VT verification") << int(Tables::VT_VRFY_INDEX) << 0 << "" << false << "redo 6 1 1 0";
    QTest::newRow("meter") << int(Tables::MET_INDEX) << 0 << "" << false << "redo 0 0 1 0";
}

void tst_u_SequenceSummary::redo()
{
    QFETCH(int, category);
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(bool, asks);
    QFETCH(QString, request);
    VtTestResult vtTest = vt(1, 6);
    // Differs from the default, so the 1 in "redo 6 1 1 0" shows that the iteration is passed on.
    vtTest.testIteration = 1;
    // One run holds all the categories the data rows need, each with its own test index, so a
    // request built from the wrong table would show a wrong number.
    u_SequenceSummary* page = live(run({meter(0, 0, 0.1)},
                                       {ct(TestSetup::CtBurden, 0, 4), ct(TestSetup::CtBurden, 1, 4),
                                        ct(TestSetup::CtVerification, 0, 5, {}), ct(TestSetup::CtVerification, 1, 5, {})},
                                       {vtTest}));
    showCategory(page, category);
    page->table()->selectRow(row);
    // Armed for the rows that ask nothing as well, so that an unexpected popup is counted instead
    // of blocking the test.
    answerPopups(button);
    QVERIFY(page->handleKey(Qt::Key_F3));
    QTRY_COMPARE(requests.size(), request.isEmpty() ? 0 : 1);
    if (!request.isEmpty())
        QCOMPARE(requests.first(), request);
    // Compared without waiting: the question is modal, so it has been answered by the time
    // handleKey returns, even when the cancelled case sends no request to wait for.
    QCOMPARE(popups.size(), asks ? 1 : 0);
    if (asks) {
        QCOMPARE(popups.first().kind, QStringLiteral("u_MultiOptionMessageBox"));
        QVERIFY(popups.first().text.contains(QStringLiteral("Redo a single ct phase?")));
    }
    // Back from the redo, the same row of the same table.
    showCategory(page, Tables::MET_INDEX == category ? Tables::CT_VRFY_INDEX : Tables::MET_INDEX);
    // The return puts back the category and row remembered when REDO was pressed. The cancelled
    // row checks that this holds without a request too.
    page->showCurrentSequenceResults(true);
    QCOMPARE(page->shownCategory(), category);
    QVERIFY(!page->table()->selectedItems().isEmpty());
    QCOMPARE(page->table()->selectedItems().first()->row(), row);
    // Only once: the next return starts from the first table.
    page->showCurrentSequenceResults(true);
    QCOMPARE(page->shownCategory(), int(Tables::MET_INDEX));
}

void tst_u_SequenceSummary::refusedRedoIsShown()
{
    answers.insert(QStringLiteral("redo"), ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy")));
    // A VT verification is redone without a question, so the one popup expected is the refusal
    // itself.
    u_SequenceSummary* page = live(run({}, {}, {vt(0, 2)}));
    page->table()->selectRow(0);
    answerPopups();
    page->handleKey(Qt::Key_F3);
    QTRY_COMPARE(popups.size(), 1);
    QCOMPARE(popups.first().kind, QStringLiteral("u_MessageBox"));
    QVERIFY(popups.first().text.contains(QStringLiteral("Device is busy")));
    // Without the focus on the table nothing names a test: nothing is redone.
    requests.clear();
    // The row is still selected at this point; it is the focus that the key looks at.
    page->table()->clearFocus();
    page->handleKey(Qt::Key_F3);
    // Lets pending events run, so that a request made late would be in the list before it is
    // checked to be empty.
    ScriptedKevaruCore::settle();
    QCOMPARE(requests, QStringList());
}

void tst_u_SequenceSummary::liveDelete()
{
    u_SequenceSummary* page = live(run({meter(0, 0, 0.1), meter(1, 0, 0.2), meter(1, 1, 0.3)}));
    // "2-2" on screen is index 1, iteration 1, which is what the request must carry.
    page->table()->selectRow(rowOf(page->table(), QStringLiteral("2-2|")));
    answerPopups();
    QVERIFY(page->handleKey(Qt::Key_F2));
    QCOMPARE(requests, QStringList{"remove 1 1"});
    QTRY_COMPARE(popups.size(), 1);
    QVERIFY(popups.first().text.contains(QStringLiteral("Test result deleted successfully.")));
    // The broadcast without the test rebuilds the table.
    S s = window->getPrevSystemStatus();
    // The scripted side just logs the removal, so the test takes the result, the last one of the
    // list, out of the status itself.
    s.stationSequenceResults.meterSequenceResult.results.removeLast();
    core->status(s);
    // The second test is down to one iteration, so its AVG row goes together with "2-2". The count
    // takes in the separator and summary rows, not just the two tests.
    QCOMPARE(page->table()->getNumRows(), 5);
    QCOMPARE(rowOf(page->table(), QStringLiteral("2-2|")), -1);

}

void tst_u_SequenceSummary::liveDeleteRefused()
{
    answers.insert(QStringLiteral("remove"), ErrorCodeString(3, QStringLiteral("Failed to find result in status")));
    u_SequenceSummary* page = live(run({}, {ct(TestSetup::CtRatio, 0, 2), ct(TestSetup::CtRatio, 1, 2)}));
    // Row 1 is phase B, yet the request names index and iteration alone: a removal is for the test
    // on all its phases.
    page->table()->selectRow(1);
    answerPopups();
    page->handleKey(Qt::Key_F2);
    QCOMPARE(requests, QStringList{"remove 2 0"});
    QTRY_COMPARE(popups.size(), 1);
    QVERIFY(popups.first().text.contains(QStringLiteral("Failed to delete test result: Failed to find result in status")));
    // A refusal leaves the table as it was, both phases included.
    QCOMPARE(page->table()->getNumRows(), 2);
}

void tst_u_SequenceSummary::followsStatusOnlyWhenLive()
{
    const MeterStationSequenceResult first = run({meter(0, 0, 0.1)});
    u_SequenceSummary* page = live(first);
    S s = window->getPrevSystemStatus();
    // Works on a copy of the last status, so what the page shows can't change before the
    // broadcast.
    s.stationSequenceResults.ctSequenceResult[0].results << ct(TestSetup::CtRatio, 0, 1);
    core->status(s);
    QCOMPARE(page->shownResult(), s.stationSequenceResults);
    // New results in another category don't pull the page away from the shown table, but F1 now
    // has somewhere to go and names it.
    QCOMPARE(page->shownCategory(), int(Tables::MET_INDEX));
    QCOMPARE(window->getButtonText(0), QStringLiteral("RATIO"));
    // The shown category emptied: the first with results is shown.
    s.stationSequenceResults.meterSequenceResult.results.clear();
    core->status(s);
    QCOMPARE(page->shownCategory(), int(Tables::RAT_INDEX));

    // Stored: broadcasts leave the page alone.
    page = stored(station(), first);
    // The status sent next no longer has the meter test that is on the page, so following it by
    // mistake would change the rows.
    const QStringList before = rows(page->table());
    core->status(s);
    QCOMPARE(page->shownResult(), first);
    QCOMPARE(rows(page->table()), before);
}

void tst_u_SequenceSummary::review_data()
{
    QTest::addColumn<bool>("fromDatabase");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    // A row with a message stays on the summary and shows the text; a row without one opens the
    // named page and must show no popup.
    QTest::newRow("meter drive") << false << int(TestSetup::MeterDrive) << "u_SequenceSummary"
                                 << "Meter Drive / Warmups cannot be reviewed.";
    // The same kind of test can be reviewed live, as the next row checks: what decides is where
    // the result came from.
    QTest::newRow("stored demag") << true << int(TestSetup::CtDemagnetization) << "u_SequenceSummary"
                                  << "Demag test results cannot be viewed after being saved.";
    QTest::newRow("live demag") << false << int(TestSetup::CtDemagnetization) << "u_DemagTestResult" << "";
    QTest::newRow("stored ratio") << true << int(TestSetup::CtRatio) << "u_RatioTestResult" << "";
    QTest::newRow("VT verification") << false << int(TestSetup::VtVerification) << "u_VtVerification" << "";
    QTest::newRow("meter accuracy") << false << int(TestSetup::MeterAccuracy) << "u_MeterTestResult" << "";
    QTest::newRow("stored time run") << true << int(TestSetup::MeterTimeRun) << "u_MeterTestResult" << "";
    QTest::newRow("site scan") << true << int(TestSetup::SiteScanPlus) << "u_SiteScanResult" << "";
}

void tst_u_SequenceSummary::review()
{
    QFETCH(bool, fromDatabase);
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, message);
    MeterStationSequenceResult r;
    const auto kind = TestSetup::TestType(type);
    // Each kind of result has its own place in the run, so the type decides where the one under
    // review is filed. Meter, site scan and VT types are picked out first, and what is left is
    // treated as CT.
    if (TestSetup::isMeterTest(kind)) {
        MeterTestResult test = meter(0, 0, 0);
        test.testType = kind;
        r = run({test});
    } else if (TestSetup::isSiteScanTest(kind)) {
        SiteScanTestResult scan;
        scan.testType = kind;
        r.ssResults << scan;
    } else if (kind == TestSetup::VtVerification) {
        r = run({}, {}, {vt(0, 1)});
    } else {
        // Two phases of one test, as a CT review page may show more than the selected one.
        r = run({}, {ct(kind, 0, 1), ct(kind, 1, 1)});
    }
    u_SequenceSummary* summary = fromDatabase ? stored(station(), r) : live(r);
    summary->table()->selectRow(0);
    answerPopups();
    QVERIFY(summary->handleKey(Qt::Key_F4));
    // Gives an unwanted popup the time to appear; with an expected count of 0 the next line would
    // pass at once.
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(popups.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY(popups.first().text.contains(message));
    QCOMPARE(window->getCurrentPage(), page);
    if (page == QLatin1String("u_RatioTestResult")) {
        auto* ratio = qobject_cast<u_RatioTestResult*>(window->getPageWidget(page));
        // A reviewed result opens for viewing, not for running the test.
        QCOMPARE(ratio->getDisplayState(), u_Page::DISPLAYONLY);
    }
    if (page == QLatin1String("u_MeterTestResult")) {
        // The meter page is handed the reviewed result itself.
        auto* meterPage = qobject_cast<u_MeterTestResult*>(window->getPageWidget(page));
        QVERIFY(meterPage);
        // The state tells the meter page where the result came from, stored or live.
        QCOMPARE(meterPage->shownState(), fromDatabase ? u_Page::SHOW_DB_RESULT : u_Page::SHOW_ACTIVE_REVIEW_RESULT);
        QCOMPARE(int(meterPage->shownResult().testType), type);
    }
}

void tst_u_SequenceSummary::save()
{
    MeterStation where;
    MeterStationSequenceResult result;
    where = ReportFixtures::station(keys, QStringLiteral("SAVE-1"));
    // The station is stored first, as the run saved later in this test belongs to it.
    QCOMPARE(u_Page::myDB().saveMeterStation(where), ErrorCodeString());
    result = ReportFixtures::fullRun(keys, where, QStringLiteral("save-run"));
    // The scripted core stores what the status holds, as the core does.
    connect(window, &Iu_MainWindow::saveTestResultsReq, core, [this] {
        // Plays the core's part in saving: it takes the result from the last status, stamps it
        // with user, time and keys, then stores it. A failed comparison in here returns from the
        // lambda alone.
        S s = window->getPrevSystemStatus();
        ResultSaving::stampTree(s.stationSequenceResults, s.stationInfo,
                                ResultSaving::Stamp{QStringLiteral("tech"), QDateTime::currentDateTime()},
                                [] { return DatabaseHandle::generateUniqueKey(); });
        QCOMPARE(u_Page::myDB().saveMeterStationSequenceResult(s.stationSequenceResults), ErrorCodeString());
    });
    u_SequenceSummary* page = live(result, where);
    // Makes sure the return page is a different one; otherwise the wait for it below would pass
    // without the page being left.
    QVERIFY(window->getSeqReturnPage() != QLatin1String("u_SequenceSummary"));
    answerPopups();
    QVERIFY(page->handleKey(Qt::Key_F5));
    QTRY_COMPARE(popups.size(), 1);
    QVERIFY(popups.first().text.contains(QStringLiteral("Successfully saved test results!")));
    QTRY_COMPARE(window->getCurrentPage(), window->getSeqReturnPage());
    // Read by the separate shell, so this checks the stored row, not what the page or the window
    // remembers.
    QCOMPARE(shell(QStringLiteral("SELECT meterStationId, sequenceName FROM MeterStationSequenceResult "
                                  "WHERE sequenceResultId='save-run';")),
             QStringLiteral("SAVE-1|Full sequence"));
    // Nine rows are three CT tests on three phases. The LIKE pattern takes in the sequences of all
    // the phases, whose ids start with the id of the run.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM CtTestResult t JOIN CtSequenceResult c "
                                  "ON t.ctSequenceResultKey=c.recordKey WHERE c.sequenceResultId LIKE 'save-run-ct%';")),
             QStringLiteral("9"));
}

void tst_u_SequenceSummary::saveRefused()
{
    // Saving is answered by the scripted core's own table of results, not by `answers`, which
    // serves the redo and remove requests.
    core->results.insert(QStringLiteral("saveTestResults"),
                         ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot save sequence data while test "
                                                                  "is in progress.")));
    u_SequenceSummary* page = live(run({meter(0, 0, 0.1)}));
    answerPopups();
    page->handleKey(Qt::Key_F5);
    QTRY_COMPARE(popups.size(), 1);
    QVERIFY(popups.first().text.contains(QStringLiteral("Cannot save sequence data while test")));
    // After a refusal the page must stay up, as the results would otherwise be out of reach and
    // still unsaved.
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSummary"));
}

void tst_u_SequenceSummary::storedDeleteWritesRekeyedCopy()
{
    MeterStation where;
    MeterStationSequenceResult original;
    storeFullRun(where, original, QStringLiteral("DEL-1"));
    // Read back from the database instead of using the tree in memory, so the page starts from
    // what a real load gives.
    u_SequenceSummary* page = stored(where, u_Page::myDB().getMeterStationSequenceResult(original.recordKey));
    // Checks beforehand that the VT points came with the load; the same count on the copy would
    // mean little otherwise.
    QCOMPARE(page->shownResult().vtSequenceResult[0].results.value(0).burdenAndRatioMeasurements.size(), 2);
    // The ratio-with-burden test, all three phases.
    showCategory(page, Tables::RWB_INDEX);
    QCOMPARE(page->table()->getNumRows(), 3);
    // Row 1 is phase B. The checks below expect the test gone on A and C too.
    page->table()->selectRow(1);
    QVERIFY(window->isButtonEnabled(1));
    answerPopups();
    QVERIFY(page->handleKey(Qt::Key_F2));
    QTRY_COMPARE(popups.size(), 1);
    QVERIFY(popups.first().text.contains(QStringLiteral("Test result deleted successfully.")));
    // A stored result is changed in the database, so nothing is asked of the core.
    QVERIFY(requests.isEmpty());

    // Reloaded from the copy: the test is gone, the page on the first category left.
    const MeterStationSequenceResult& copy = page->shownResult();
    // Kept as text for the SQL below, where it tells the copy from the original: both have the
    // same sequenceResultId.
    const QString newKey = QString::number(copy.recordKey);
    QVERIFY(copy.recordKey != original.recordKey);
    QVERIFY(page->isFromDatabase());
    QCOMPARE(page->shownCategory(), int(Tables::MET_INDEX));
    // The reloaded result leaves out the deleted test, although its rows are still in the
    // database, marked as dirty.
    QVERIFY(page->sorted().at(Tables::RWB_INDEX).isEmpty());
    QCOMPARE(page->sorted().at(Tables::ADM_INDEX).size(), 3);
    QCOMPARE(page->sorted().at(Tables::SS_INDEX).size(), 1);
    QCOMPARE(copy.meterSequenceResult.results.size(), original.meterSequenceResult.results.size());
    QCOMPARE(copy.vtSequenceResult[0].results.value(0).burdenAndRatioMeasurements.size(), 2);
    QCOMPARE(copy.ssResults.value(0).chanResults.size(), 9);

    // In the database: a second run of the same id; the deleted test's rows
    // there, dirty, in every phase; every other row under a new key.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM MeterStationSequenceResult WHERE sequenceResultId='DEL-1-run';")),
             QStringLiteral("2"));
    // Gives the keys of the copy's three CT sequences, one per phase, for use as a subquery. A
    // single arg() fills all three %1.
    const QString copyCtRuns = QStringLiteral("SELECT ctSequenceResultKeyA FROM MeterStationSequenceResult WHERE recordKey=%1 "
                                              "UNION SELECT ctSequenceResultKeyB FROM MeterStationSequenceResult WHERE recordKey=%1 "
                                              "UNION SELECT ctSequenceResultKeyC FROM MeterStationSequenceResult WHERE recordKey=%1")
                                   .arg(newKey);
    // Each line is test index, sum of dirty flags, number of rows. "8|3|3" is the deleted test,
    // flagged on all three phases; 7 and 9 have no flag. IFNULL makes an unset flag count as 0.
    QCOMPARE(shell(QStringLiteral("SELECT testIndex, SUM(IFNULL(dirty, 0)), COUNT(*) FROM CtTestResult WHERE ctSequenceResultKey IN (%1) "
                                  "GROUP BY testIndex ORDER BY testIndex;")
                       .arg(copyCtRuns)),
             QStringLiteral("7|0|3\n8|3|3\n9|0|3"));
    // Looks for CT test keys that are in the copy and also in some other run; one shared key would
    // mean that a row had been moved or reused.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM CtTestResult WHERE ctSequenceResultKey IN (%1) AND recordKey IN "
                                  "(SELECT recordKey FROM CtTestResult WHERE ctSequenceResultKey NOT IN (%1));")
                       .arg(copyCtRuns)),
             QStringLiteral("0"));
    // Follows the keys from the run through its phase A VT sequence and test down to the points,
    // so the two are found only if every link was renewed together.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM VtBurdenAndRatioMeasurement m JOIN VtTestResult t ON "
                                  "m.vtTestResultKey=t.recordKey JOIN MeterStationSequenceResult s ON "
                                  "t.vtSequenceResultKey=s.vtSequenceResultKeyA WHERE s.recordKey=%1;")
                       .arg(newKey)),
             QStringLiteral("2"));
    // `before` is the tree as it was built and stored, `after` the copy shown on the page.
    const QVector<VtBurdenAndRatioMeasurement>& before = original.vtSequenceResult[0].results[0].burdenAndRatioMeasurements;
    const QVector<VtBurdenAndRatioMeasurement>& after = copy.vtSequenceResult[0].results[0].burdenAndRatioMeasurements;
    // The original keeps its points.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM VtBurdenAndRatioMeasurement WHERE vtTestResultKey=%1;")
                       .arg(original.vtSequenceResult[0].results[0].recordKey)),
             QStringLiteral("2"));
    QVERIFY(after[0].recordKey != before[0].recordKey && after[1].recordKey != before[1].recordKey);
    // The original is untouched.
    QCOMPARE(u_Page::myDB().getMeterStationSequenceResult(original.recordKey).ctSequenceResult[0].results.size(), 3);

    // A second delete works on the copy.
    popups.clear();
    // The page is on the meter table now, so row 0 is a meter test. The popup list was emptied so
    // that the wait for one popup means this delete and not the first.
    page->table()->selectRow(0);
    page->handleKey(Qt::Key_F2);
    QTRY_COMPARE(popups.size(), 1);
    QCOMPARE(page->shownResult().meterSequenceResult.results.size(), original.meterSequenceResult.results.size() - 1);
}

void tst_u_SequenceSummary::storedDeleteFailureKeepsResult()
{
    // A result that is not in the database has nothing to copy.
    u_SequenceSummary* page = stored(station(), run({meter(0, 0, 0.1)}));
    // A copy by value, so it can't change along with the page.
    const MeterStationSequenceResult before = page->shownResult();
    page->table()->selectRow(0);
    answerPopups();
    page->handleKey(Qt::Key_F2);
    QTRY_COMPARE(popups.size(), 1);
    // QVERIFY2 prints the popup's text when the check fails, which tells which error came instead.
    QVERIFY2(popups.first().text.contains(QStringLiteral("Failed to delete test result: ")), qPrintable(popups.first().text));
    QCOMPARE(page->shownResult(), before);
}

void tst_u_SequenceSummary::leaving()
{
    MeterStation where;
    MeterStationSequenceResult result;
    // Stored for real, because the station's result list and its VIEW key read the run back from
    // the database.
    storeFullRun(where, result, QStringLiteral("BACK-1"));
    // Stored: F5 "BACK" to the sequence selector.
    u_SequenceSummary* page = stored(where, result);
    // Armed ahead of the key, since the selector may put up a popup of its own while it opens.
    answerPopups();
    QVERIFY(page->handleKey(Qt::Key_F5));
    // The selector turns back by itself when it has no sequence to offer.
    QVERIFY2(window->getCurrentPage() == QLatin1String("u_SequenceSelector")
                 || window->getPrevPage() == QLatin1String("u_SequenceSelector"),
             qPrintable(window->getCurrentPage()));
    // Leaving drops the stored mark; otherwise the page could treat the next live result as one
    // from the database.
    QVERIFY(!page->isFromDatabase());
    // Stored: PageUp to the station's results, this one selected.
    // The key itself, as the keypad gives it: it goes one page back, not two.
    page = stored(where, result);
    // Sent to the table as a key event, not through handleKey, so it takes the same path through
    // the widgets as a real press and would be seen if it were handled twice.
    QTest::keyClick(page->table(), Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SiteTestResults"));
    auto* results = qobject_cast<u_SiteTestResults*>(window->getPageWidget(QStringLiteral("u_SiteTestResults")));
    const QList<QTableWidgetItem*> selected = results->table()->selectedItems();
    QVERIFY(!selected.isEmpty());
    // Column 10 of that table holds the run's record key, which tells this run from others of the
    // same station.
    QCOMPARE(results->table()->getRow(selected.first()->row()).value(10).toLongLong(), result.recordKey);
    QVERIFY(!page->isFromDatabase());
    // VIEW there brings it back, stored (the window active again after the popup).
    QApplication::setActiveWindow(window);
    // The focus is put on the result table before its key is pressed, as is done for the summary's
    // own table.
    results->table()->setFocus();
    results->handleKey(Qt::Key_F3);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSummary"));
    QVERIFY(page->isFromDatabase());
    QCOMPARE(page->shownResult().recordKey, result.recordKey);
    QCOMPARE(window->getButtonText(4), QStringLiteral("BACK"));
    // Live: PageUp to the page that started the sequence.
    page = live(run({meter(0, 0, 0.1)}));
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), window->getSeqReturnPage());
}

// The tables in the window, for the eye.
void tst_u_SequenceSummary::pictures()
{
    // A fixed size, so the saved pictures can be compared from run to run.
    window->resize(1024, 600);
    // Index 2, so that it follows the two tests in the run below; with `left` it fills the
    // as-found and as-left block.
    MeterTestResult found = meter(2, 0, -0.125);
    found.wfgTargetName = QStringLiteral("FL");
    MeterTestResult left = meter(3, 0, 0.05);
    left.wfgTargetName = QStringLiteral("FL");
    left.tag = QStringLiteral("LL ACC");
    MeterTestResult demand = meter(4, 0, 0.2);
    demand.testType = TestSetup::MeterDemand;
    demand.tag = QStringLiteral("FL DEM");
    // Mixed on purpose: a failed iteration, a skipped test, a demand test, a zero secondary on
    // phase B and, set below, an error on phase C put the different looks of the rows into few
    // pictures.
    MeterStationSequenceResult r =
        run({meter(0, 0, 0.1), meter(0, 1, 0.3), meter(0, 2, 0.8, QString(), false), meter(1, 0, 0, QStringLiteral("Skipped")),
             found, left, demand},
            {ct(TestSetup::CtRatioAndBurden, 0, 5), ct(TestSetup::CtRatioAndBurden, 1, 5, {{0, 600, 0}}),
             ct(TestSetup::CtRatioAndBurden, 2, 5), ct(TestSetup::CtBurden, 0, 6, {{0, 600, 5}, {0.5, 600, 4.9}}),
             ct(TestSetup::CtBurden, 1, 6, {{0, 600, 5}, {0.5, 600, 4.95}})});
    r.meterSequenceResult.passed = true;
    r.meterSequenceResult.averageError = 0.09;
    r.ctSequenceResult[2].results.first().testError = QStringLiteral("Probe lost");
    u_SequenceSummary* page = live(r);
    page->table()->selectRow(0);
    // Lets the pending layout and painting happen before the window is captured; the same is done
    // ahead of the other pictures.
    QApplication::processEvents();
    // save() is expected to give back a non-empty value; the look of the picture itself is not
    // checked.
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("sequence-summary-meter")).isEmpty());
    // F1 goes from the meter table to ratio with burden, and the press after that to burden, as
    // these are the categories with results.
    page->handleKey(Qt::Key_F1);
    QApplication::processEvents();
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("sequence-summary-ratio-with-burden")).isEmpty());
    page->handleKey(Qt::Key_F1);
    page->table()->selectRow(1);
    QApplication::processEvents();
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("sequence-summary-burden")).isEmpty());

    MeterStation where;
    MeterStationSequenceResult result;
    storeFullRun(where, result, QStringLiteral("PIC-1"));
    // Same page with a database result, so the picture shows it with BACK in place of SAVE.
    stored(where, result);
    QApplication::processEvents();
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("sequence-summary-stored")).isEmpty());
}

// The moc output is included after this because the class with Q_OBJECT is declared in a source
// file and not in a header.
ORVANE_TEST_MAIN(tst_u_SequenceSummary)
#include "tst_u_SequenceSummary.moc"
