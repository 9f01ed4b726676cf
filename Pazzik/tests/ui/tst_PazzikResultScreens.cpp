/*
 * Opens each result page in a real main window for two board models, feeds it a made-up
 * three-result run and measures whether the texts fit their widgets and the widgets fit the
 * window. The data table names a page, with an optional suffix for the state to show; pagesWhole()
 * turns that into preferences and a status from runStatus(), checks the layout and saves a
 * picture. Each row builds and deletes its own window, and only the temporary root is shared.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/results/u_MeterTestResult.h"
#include "ui/results/u_SequenceSummary.h"

#include <QAbstractSpinBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// The sequence status, summary, test result and results pages at both
// screen sizes, with their titles, keys and every caption, value and column
// header shown whole; the pictures go to build/artefacts/pazzik/.
class tst_PazzikResultScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesWhole_data();
    void pagesWhole();

private:
    // finished makes the sequence wait for the user, and running = false sets the idle mode. Both
    // cases keep the same stored run and active test, so the pages differ only by state.
    static PazzikStatus runStatus(bool finished, bool running = true)
    {
        PazzikStatus s;
        s.operatingMode = running ? PazzikStatus::PZ_MODE_SEQUENCE : PazzikStatus::PZ_MODE_IDLE;
        s.userInputState = finished ? PazzikStatus::PZ_WAIT_PAUSED : PazzikStatus::PZ_WAIT_NONE;
        s.activeService = QStringLiteral("4-Wire, Wye");
        s.meterForm = 9;
        s.activeTestSetup.mtTargetPulses = 10;
        MeterSequenceResult run;
        run.service = s.activeService;
        for (int k = 0; k < 2; ++k) {
            TestSetup setup;
            setup.testIndex = k;
            setup.testIterations = 2;
            setup.mtTag = k == 0 ? QStringLiteral("FL ACC") : QStringLiteral("PF ACC");
            s.sequence.setups << setup;
        }
        for (int k = 0; k < 3; ++k) {
            MeterTestResult r;
            // k = 0 and 1 give iterations 0 and 1 of the first test, and k = 2 gives iteration 0
            // of the second. That covers a repeated test, a second test and, at k = 2, a failed
            // one.
            r.testIndex = k / 2;
            r.testIteration = k % 2;
            r.testType = TestSetup::MeterAccuracy;
            r.tag = k < 2 ? QStringLiteral("FL ACC") : QStringLiteral("PF ACC");
            r.wfgTargetName = r.tag.left(2);
            r.pulses = 10;
            r.percentError = -0.1234 * (k + 1);
            r.passed = k != 2;
            r.metrologyResult.totalWh = 12.5;
            MetrologyResult& m = r.metrologyResult;
            m.rmsVa = m.rmsVb = m.rmsVc = 120.012;
            m.phaseVb = 120.004;
            m.phaseVc = 239.998;
            m.rmsIa = m.rmsIb = m.rmsIc = 2.4998;
            m.phaseIa = 60.001;
            m.phaseIb = 180.002;
            m.phaseIc = 300.003;
            m.frequency = 60.001;
            run.results << r;
        }
        run.averageError = -0.2;
        s.meterSequenceResults = {run};
        // The active test is a copy of the last stored result, with the same index and iteration.
        // While unfinished it is set back to 4 of 10 pulses with 1 s left to stabilize.
        MeterTestResult active = run.results.last();
        if (!finished) {
            active.pulses = 4;
            active.stabalizingTimeRemaining = 1;
        }
        s.activeTestResults = {active};
        WfgSetup drive;
        drive.rmsVa = drive.rmsVb = drive.rmsVc = 120;
        drive.phaseVb = 120;
        drive.phaseVc = 240;
        drive.rmsIa = drive.rmsIb = drive.rmsIc = 2.5;
        drive.phaseIb = 120;
        drive.phaseIc = 240;
        s.activeWfgSetup = drive;
        // The results were copied into the status above, so the target is set on those copies
        // through a reference. The active test is a separate copy and needs its own.
        for (MeterTestResult& r : s.meterSequenceResults.first().results)
            r.wfgTarget = WfgTarget(drive);
        s.activeTestResults.first().wfgTarget = WfgTarget(drive);
        s.avgChanResults.resize(6);
        for (int c = 0; c < 6; ++c) {
            s.avgChanResults[c].acRms = c < 3 ? 119.987 : 2.5012;
            // Channels 0 to 2 are voltages and 3 to 5 currents; each group gets phases 0.01,
            // 120.01 and 240.01.
            s.avgChanResults[c].phase = (c % 3) * 120.0 + 0.01;
        }
        return s;
    }

    QTemporaryDir root;
};

void tst_PazzikResultScreens::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    // The folder has to exist before the database file is put into it.
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")));
}

void tst_PazzikResultScreens::pagesWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("registration");
    for (const char* model : {"Ludran4", "Ludran1"}) {
        const QString m = QLatin1String(model);
        QTest::newRow(qPrintable(m + " status")) << m << "u_SequenceStatus" << "SEQUENCE STATUS" << false;
        QTest::newRow(qPrintable(m + " summary")) << m << "u_SequenceSummary" << "SEQUENCE SUMMARY" << false;
        QTest::newRow(qPrintable(m + " live result")) << m << "u_MeterTestResult" << "METER TEST RESULT" << false;
        QTest::newRow(qPrintable(m + " live result, slewing"))
            << m << "u_MeterTestResult-slewing" << "METER TEST RESULT" << false;
        QTest::newRow(qPrintable(m + " finished result")) << m << "u_MeterTestResult-finished" << "METER TEST RESULT"
                                                          << false;
        // The program's own preference: "REGISTRATION:", the longest caption.
        QTest::newRow(qPrintable(m + " finished result, registration"))
            << m << "u_MeterTestResult-registration-finished" << "METER TEST RESULT" << true;
        QTest::newRow(qPrintable(m + " results")) << m << "u_MeterSeqResultDb" << "METER SEQUENCE RESULTS" << false;
    }
}

void tst_PazzikResultScreens::pagesWhole()
{
    QFETCH(QString, model);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(bool, registration);
    PazzikConfig config;
    config.synthType = PazzikConfig::ThreePhaseUnit;
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.mainBoardFpgaName = model;
    PazzikPreferences prefs;
    prefs.useRegistration = registration;
    u_MainWindow* window = ScriptedPazzikCore::startWindow(config, fixed, prefs);
    // The part before the first hyphen is the page's name and the ending picks the state:
    // "u_MeterTestResult-registration-finished" opens u_MeterTestResult in its finished state.
    // Registration itself comes from its own column.
    const QString name = page.section(QLatin1Char('-'), 0, 0);
    const bool finished = page.endsWith(QLatin1String("finished"));
    // This page is opened with a sequence already running; the others get their first status after
    // they are opened.
    if (name == QLatin1String("u_SequenceStatus"))
        window->systemStatusUpdated(runStatus(false));
    window->gotoPage(name, true);
    // The summary and the results are looked at once the sequence is over.
    const bool running = name == QLatin1String("u_SequenceStatus") || name == QLatin1String("u_MeterTestResult");
    PazzikStatus status = runStatus(finished, running);
    // The longest status line: "Slewing... Waiting for first pulse".
    status.activeTestResults.first().slewWaitingForFirstPulse = page.endsWith(QLatin1String("slewing"));
    window->systemStatusUpdated(status);
    // The summary is handed its run directly, since the case does not reach it through a finished
    // sequence.
    if (name == QLatin1String("u_SequenceSummary")) {
        auto* summary = qobject_cast<u_SequenceSummary*>(window->getPageWidget(name));
        summary->loadSeqResult(runStatus(true).meterSequenceResults.first());
    }
    QApplication::processEvents();
    QWidget* shown = window->getPageWidget(name);
    QCOMPARE(window->getCurrentPage(), name);
    QCOMPARE(window->getPageTitle(), title);
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        // Rich text is left out because its tags would be measured as text, and wrapped labels
        // because they may use several lines.
        if (label->isVisible() && label->textFormat() != Qt::RichText && !label->wordWrap())
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(label->text()));
    }
    for (QLineEdit* field : shown->findChildren<QLineEdit*>()) {
        // The line edit inside a spin box is skipped. For the others eight pixels of the width are
        // held back, so a text 92 wide needs a field of at least 100.
        if (field->isVisible() && !qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            QVERIFY2(field->width() - 8 >= field->fontMetrics().horizontalAdvance(field->text()),
                     qPrintable(field->text()));
    }
    for (u_CustomTableWidget* table : shown->findChildren<u_CustomTableWidget*>()) {
        // The header has its own font, so its captions are measured with that and not with the
        // table's.
        const QFontMetrics header(table->horizontalHeader()->font());
        for (int c = 0; c < table->columnCount(); ++c) {
            if (table->isColumnHidden(c))
                continue;
            const QString text = table->horizontalHeaderItem(c)->text();
            QVERIFY2(table->columnWidth(c) >= header.horizontalAdvance(text), qPrintable(text));
        }
    }
    // bottom() is the last row inside the page, one less than its end, so the comparison is
    // strict: in a window 480 high, 479 still fits. The right edge below is measured one past the
    // last pixel, so there 800 is allowed in a window 800 wide.
    QVERIFY(shown->geometry().bottom() < window->height());
    // Nothing runs past the screen's right edge, where it would be cut.
    for (QWidget* widget : shown->findChildren<QWidget*>()) {
        if (widget->isVisible())
            QVERIFY2(widget->mapTo(window, QPoint(widget->width(), 0)).x() <= window->width(),
                     qPrintable(widget->objectName()));
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    // The window size in the name keeps the two models' pictures apart, and the full page string
    // with its suffix separates the states.
    window->grab().save(folder + QStringLiteral("/screen-%1x%2-").arg(window->width()).arg(window->height()) + page
                        + QStringLiteral(".png"));
    // The window is local to the row, so it is deleted here before the next row starts another.
    delete window;
    QApplication::processEvents();
}

ORVANE_TEST_MAIN(tst_PazzikResultScreens)
#include "tst_PazzikResultScreens.moc"
