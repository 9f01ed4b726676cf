/*
 * Gives the engineering page preferences, models and measurement statuses, and reads back the
 * boxes of its raw and standard deviation tabs. Each test gets a new window and core on a model
 * without a burden, already on the page. Hidden key sequences are timed by a simulated clock that
 * is installed before the first window is built and moves only when a test advances it. Where a
 * test sets units, the preferences go in before the status.
 */
#include "helpers/ScriptedCore.h"
#include "helpers/TestRegistry.h"

#include "Linux/ui/UiElapsedTimer.h"
#include "Sim/SimClock.h"
#include "ui/diagnostics/Ui_u_Engineering.h"
#include "ui/diagnostics/u_Engineering.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QtTest>

class tst_u_Engineering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void hiddenSequences_data();
    void hiddenSequences();
    void unitsAndConversions_data();
    void unitsAndConversions();
    void summariesWhileHolding();
    void missingFiguresShowADash();
    void burdenOnlyOnItsModel();
    void demagHidesComputedRows();
    void distortionHeldWhileHolding();

private:
    const Ui_u_Engineering* ui() const { return page->form(); }

    // Shared by all tests and never set back, so time from one test carries on into the next;
    // init() allows for that.
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    u_MainWindow* window = nullptr;
    ScriptedCore* core = nullptr;
    u_Engineering* page = nullptr;
};

void tst_u_Engineering::initTestCase()
{
    // Runs once, before the first init(), so the pages are built with the simulated clock in
    // place.
    UiElapsedTimer::setClock(clock);
}

void tst_u_Engineering::cleanupTestCase()
{
    // Takes the simulated clock out again once the last test is done.
    UiElapsedTimer::setClock(nullptr);
}

void tst_u_Engineering::init()
{
    window = ScriptedCore::startWindow();
    core = new ScriptedCore(window);
    core->model(YarloModel::model_Boralt_A1());
    window->gotoPage(QStringLiteral("u_Engineering"), false);
    page = qobject_cast<u_Engineering*>(window->currentPage());
    QVERIFY(page);
    // Whatever an earlier test left of a sequence has run out.
    clock->advance(5000);
}

void tst_u_Engineering::cleanup()
{
    delete core;
    delete window;
}

// Each gap is the time before a key press. The limit lies between neighbouring presses, not over
// the whole sequence: the first row takes 3700 ms in total and still counts. A gap of exactly 1000
// ms is accepted, 1001 ms starts the count afresh.
void tst_u_Engineering::hiddenSequences_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("gapsMs");
    QTest::addColumn<QString>("page");
    QTest::newRow("five spaces") << int(Qt::Key_Space) << QList<int>{0, 900, 900, 900, 1000} << "u_Diagnostics";
    QTest::newRow("four spaces, a pause, one") << int(Qt::Key_Space) << QList<int>{0, 100, 100, 100, 1001}
                                               << "u_Engineering";
    QTest::newRow("five returns") << int(Qt::Key_Return) << QList<int>{0, 10, 10, 10, 10} << "u_Waveforms";
    QTest::newRow("four returns") << int(Qt::Key_Return) << QList<int>{0, 10, 10, 10} << "u_Engineering";
}

void tst_u_Engineering::hiddenSequences()
{
    QFETCH(int, key);
    QFETCH(QList<int>, gapsMs);
    // The expected page name; inside this function it hides the member of the same name.
    QFETCH(QString, page);
    for (int gap : gapsMs) {
        // Moves simulated time only, so the long gaps cost no real waiting.
        clock->advance(gap);
        QTest::keyClick(window, Qt::Key(key));
    }
    QCOMPARE(window->getCurrentPage(), page);
}

void tst_u_Engineering::unitsAndConversions_data()
{
    QTest::addColumn<int>("mType");
    QTest::addColumn<int>("rType");
    QTest::addColumn<QString>("phaseText");
    QTest::addColumn<QString>("rcfText");
    QTest::addColumn<QString>("rcfStdText");
    QTest::addColumn<QString>("header");
    QTest::newRow("milliradians, percent error") << 1 << 1 << "17.4533 mrad" << "-0.05000" << "0.01000" << "%Error";
    QTest::newRow("minutes, rcf") << 2 << 0 << "60.000'" << "0.9995000" << "0.0001000" << "RCF";
    QTest::newRow("degrees") << 0 << 0 << "1.00000°" << "0.9995000" << "0.0001000" << "RCF";
}

void tst_u_Engineering::unitsAndConversions()
{
    QFETCH(int, mType);
    QFETCH(int, rType);
    QFETCH(QString, phaseText);
    QFETCH(QString, rcfText);
    QFETCH(QString, rcfStdText);
    QFETCH(QString, header);
    YarloPreferences p;
    // The rows carry plain integers, turned into the enums here: 0, 1 and 2 for degrees,
    // milliradians and minutes, 0 and 1 for RCF and percent error.
    p.mType = YarloPreferences::PhaseType(mType);
    p.rType = YarloPreferences::RsultType(rType);
    core->prefs(p);
    YarloStatus s;
    s.boraltAvg.phaseTutMeasured = 1;
    s.boraltAvg.rcfMeasured = 0.9995;
    s.boraltStd.rcfMeasured = 0.0001;
    s.burdenAvg.impedancePhase = 1;
    core->status(s);
    QCOMPARE(ui()->raw.spnTutMeasPhase->text(), phaseText);
    QCOMPARE(ui()->raw.spnTutMeasRcf->text(), rcfText);
    QCOMPARE(ui()->stdev.spnTutMeasRcf->text(), rcfStdText);
    QCOMPARE(ui()->raw.lblRcf->text(), header);
    QCOMPARE(ui()->stdev.lblRcf->text(), header);
    QCOMPARE(ui()->raw.spnRefPhase->value(), 0.0);
    // The burden's phase stays in degrees whichever phase unit is chosen.
    QCOMPARE(ui()->raw.spnBurdenPhase->suffix(), QStringLiteral("°"));
}

void tst_u_Engineering::summariesWhileHolding()
{
    YarloStatus s;
    // Four different figures, so each box tells which record it was filled from.
    s.boraltAvg.rmsRef = 1;
    s.boraltSummaryAvg.rmsRef = 2;
    s.boraltStd.rmsRef = 0.1;
    s.boraltSummaryStd.rmsRef = 0.2;
    // Measuring and holding both show the summary records, on both tabs.
    for (auto mode : {YarloStatus::YRL_HAM_MEASURING, YarloStatus::YRL_HAM_HOLDING}) {
        s.holdAndMeasureMode = mode;
        core->status(s);
        QCOMPARE(ui()->raw.spnRefRms->value(), 2.0);
        QCOMPARE(ui()->stdev.spnRefRms->value(), 0.2);
    }
    // While settling, the page goes back to the running average, although the summary is still in
    // the status.
    s.holdAndMeasureMode = YarloStatus::YRL_HAM_SETTLING;
    core->status(s);
    QCOMPARE(ui()->raw.spnRefRms->value(), 1.0);
}

// No current: the ratios and classes, and their spread, are missing. Both
// tabs show a dash for them, in every unit, and the finite rows as numbers.
void tst_u_Engineering::missingFiguresShowADash()
{
    YarloPreferences p;
    p.rType = YarloPreferences::PercentError;
    core->prefs(p);
    YarloStatus s;
    s.boraltAvg = YarloBoralt(0, 0, 0, -180, 0, false);
    // Not-a-number and infinity must both end as a dash; one of each is tried on the deviation
    // tab.
    s.boraltStd.rcfComputed = qQNaN();
    s.boraltStd.accClassMeasured = qInf();
    core->status(s);
    for (const QDoubleSpinBox* box : {ui()->raw.spnTutMeasRcf, ui()->raw.spnTutCompRcf, ui()->raw.spnTutMeasTcf,
                                      ui()->raw.spnTutCompTcf, ui()->stdev.spnTutCompRcf, ui()->stdev.spnTutMeasTcf})
        QVERIFY2(box->text() == QStringLiteral("-"), qPrintable(box->objectName() + ": " + box->text()));
    QCOMPARE(ui()->raw.spnRefRms->text(), QStringLiteral("0.00000"));
    // A zero spread is a real figure. It must read zero, not a dash, and not the -100 that the
    // formula for the raw percent error would give.
    QCOMPARE(ui()->stdev.spnTutMeasRcf->text(), QStringLiteral("0.00000"));
}

void tst_u_Engineering::burdenOnlyOnItsModel()
{
    // init() chose the model without a burden. The figure is in the status all the same, but the
    // box must stay hidden and keep 0.
    YarloStatus s;
    s.burdenAvg.impedance = 0.5;
    core->status(s);
    QVERIFY(ui()->raw.spnBurden->isHidden());
    QVERIFY(ui()->stdev.lblBurden->isHidden());
    QCOMPARE(ui()->raw.spnBurden->value(), 0.0);

    core->model(YarloModel::model_Boralt_A1X());
    // The same status is sent again after the change of model, and now its 0.5 reaches the box.
    core->status(s);
    // isHidden() reads the widget's own flag, so it also works for a widget on a tab that is not
    // in front; isVisible() would need every parent to be visible.
    QVERIFY(!ui()->raw.spnBurden->isHidden());
    QVERIFY(!ui()->stdev.lblBurden->isHidden());
    QCOMPARE(ui()->raw.spnBurden->value(), 0.5);
}

// Demagnetising hides the computed rows on both tabs, and the next status in normal mode must
// bring them back.
void tst_u_Engineering::demagHidesComputedRows()
{
    YarloStatus s;
    s.operatingMode = YarloStatus::YRL_MODE_DEMAG;
    core->status(s);
    for (const auto* t : {&ui()->raw, &ui()->stdev}) {
        QVERIFY(t->lblComputed->isHidden());
        QVERIFY(t->spnTutCompTcf->isHidden());
        QVERIFY(t->lblTutComp->isHidden());
    }
    s.operatingMode = YarloStatus::YRL_MODE_NORMAL;
    core->status(s);
    QVERIFY(ui()->raw.lblComputed->isVisible());
    QVERIFY(ui()->raw.spnTutCompRms->isVisible());
}

void tst_u_Engineering::distortionHeldWhileHolding()
{
    YarloStatus s;
    // Before the first result the channel list is empty: nothing is read.
    core->status(s);
    QCOMPARE(ui()->spnRefThd->value(), 0.0);
    // Six entries make indexes 3, 4 and 5 valid. Entry 3 feeds the reference box and entry 4 the
    // error box. Entry 5 is close to entry 3, so a wrong index would show as 1.300 instead of
    // 1.200.
    s.metResults.chanInst.resize(6);
    s.metResults.chanInst[3].thd = 0.012;
    s.metResults.chanInst[4].thd = 0.5;
    s.metResults.chanInst[5].thd = 0.013;
    core->status(s);
    // Fractions are shown as percent: 0.012 * 100 = 1.2.
    QCOMPARE(ui()->spnRefThd->text(), QStringLiteral("1.200 %"));
    QCOMPARE(ui()->spnErrorThd->value(), 50.0);
    s.holdAndMeasureMode = YarloStatus::YRL_HAM_HOLDING;
    // While holding, a new figure must not replace the one shown.
    s.metResults.chanInst[3].thd = 0.02;
    core->status(s);
    QCOMPARE(ui()->spnRefThd->value(), 1.2);
    // The same 0.02 gets through as soon as the hold ends, and reads 2.
    s.holdAndMeasureMode = YarloStatus::YRL_HAM_IDLE;
    core->status(s);
    QCOMPARE(ui()->spnRefThd->value(), 2.0);
}

ORVANE_TEST_MAIN(tst_u_Engineering)
#include "tst_u_Engineering.moc"
