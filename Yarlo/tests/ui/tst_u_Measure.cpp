/*
 * Drives the measurement page inside a real main window by feeding it through a scripted core,
 * then reads back what a user would see. Before each test a fresh window and core are built and a
 * model is sent, after which the page under test is the current one. A test then pushes
 * preferences or another model where it needs them, followed by a status. It compares the form's
 * texts and values, the window's title and key texts, or the requests the core recorded. The
 * repaint test adds an event filter that notes which displays were painted.
 */
#include "helpers/LogCapture.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedCore.h"

#include "Linux/ui/popups/u_MessageBox.h"
#include "ui/measure/Ui_u_Measure.h"
#include "ui/measure/u_Measure.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QtTest>

namespace {
// Counts the paint events of a set of widgets and of their children under
// the widget's name.
class PaintCounter : public QObject
{
public:
    // findChildren() searches the whole subtree, so the editor inside a spin box is watched too
    // and reported under the box's name. Children created after this call are not covered.
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        names.insert(widget, widget->objectName());
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            child->installEventFilter(this);
            names.insert(child, widget->objectName());
        }
    }
    QStringList painted() const
    {
        // A QSet has no fixed order, so the names are sorted. Expected lists must therefore be
        // alphabetical, as in spnPhaseErr before spnRcf.
        QStringList list = seen.values();
        list.sort();
        return list;
    }
    // Forgets what was painted but keeps the filters and names, so counting goes on without
    // another watch().
    void reset() { seen.clear(); }

protected:
    // Sees an event before the watched object does. Several paints of one display or of its
    // children end as one entry, because the names go into a set.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            seen.insert(names.value(object));
        // False passes the event on; true would swallow it and the widget would not be drawn.
        return false;
    }

private:
    QHash<QObject*, QString> names;
    QSet<QString> seen;
};
}

// Fixture for the measurement page. QtTest runs init() and cleanup() around every row of a
// data-driven test, not just around every function, so no preference, status or recorded request
// carries over to the next row.
class tst_u_Measure : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void displayInChosenUnits_data();
    void displayInChosenUnits();
    void holdingShowsSummaryAndKeys();
    void titleFollowsHoldAndMeasure_data();
    void titleFollowsHoldAndMeasure();
    void demagModeShowsMeasuredValues();
    void tcfColumnShowsTheTransformerCorrectionFactor();
    void missingFiguresShowADash_data();
    void missingFiguresShowADash();
    void holdKeyRules_data();
    void holdKeyRules();
    void voltageComparatorHasNoF4();
    void f1StartsAndStops();
    void f4ChoosesByItsText_data();
    void f4ChoosesByItsText();
    void refusedRequestShowsError();
    void disabledF4SendsNothing();
    void backKeyStays();
    void boardLinesFollowModel();
    void repaintsOnlyDisplaysThatChange_data();
    void repaintsOnlyDisplaysThatChange();

private:
    const Ui_u_Measure* ui() const { return measure->form(); }
    // Begins with default preferences, so a field not passed here goes back to its default instead
    // of keeping what an earlier call sent.
    void setPrefs(YarloPreferences::PhaseType m, YarloPreferences::RsultType r, YarloPreferences::AbsoluteVsRatio a,
                  bool showTcf = false)
    {
        YarloPreferences p;
        p.mType = m;
        p.rType = r;
        p.avrType = a;
        p.showTcf = showTcf;
        core->prefs(p);
    }
    // A status with current on both channels. The TUT stays at 4.995, so the default reference of
    // 5 gives an RCF of 5 / 4.995, about 1.001. That default is also enough for the hold key on a
    // Boralt-A1, which the key tests rely on.
    YarloStatus live(double rmsRef = 5) const
    {
        YarloStatus s;
        s.boraltAvg = YarloBoralt(rmsRef, 0.005, 4.995, -180, 0.05, false);
        return s;
    }

    u_MainWindow* window = nullptr;
    ScriptedCore* core = nullptr;
    u_Measure* measure = nullptr;
};

void tst_u_Measure::init()
{
    // The window comes first because the core is constructed on it; cleanup() deletes the two in
    // reverse order.
    window = ScriptedCore::startWindow();
    core = new ScriptedCore(window);
    core->model(YarloModel::model_Boralt_A1());
    measure = qobject_cast<u_Measure*>(window->currentPage());
    // Stops here when another page is showing: QtTest then skips the test function but still calls
    // cleanup().
    QVERIFY(measure);
}

void tst_u_Measure::cleanup()
{
    delete core;
    delete window;
}

// The test casts the integer columns to the preference enums: mType 0 is degrees, 1 milliradians
// and 2 minutes; rType 0 is RCF and 1 percent error; avrType 0 is amps and 1 percent of full
// scale. The expected texts also fix the number of decimals, which changes with the unit.
void tst_u_Measure::displayInChosenUnits_data()
{
    QTest::addColumn<int>("mType");
    QTest::addColumn<int>("rType");
    QTest::addColumn<int>("avrType");
    QTest::addColumn<double>("rcf");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("rmsRef");
    QTest::addColumn<QString>("rcfText");
    QTest::addColumn<QString>("phaseText");
    QTest::addColumn<QString>("refText");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("rcfHeader");

    // (1.0012345 - 1) * 100 = 0.12345, with five decimals where the RCF itself has seven.
    QTest::newRow("percent error") << 0 << 1 << 0 << 1.0012345 << 0.0 << 5.0 << "0.12345"
                                   << "0.00000°" << "5.00000" << "Amps" << "%Error";
    QTest::newRow("rcf") << 0 << 0 << 0 << 1.0012345 << 0.05 << 5.0 << "1.0012345"
                         << "0.05000°" << "5.00000" << "Amps" << "RCF";
    QTest::newRow("minutes") << 2 << 0 << 0 << 1.0 << 0.01 << 5.0 << "1.0000000"
                             << "0.600'" << "5.00000" << "Amps" << "RCF";
    // 0.01 * pi / 180 * 1000 = 0.1745. The next row repeats the conversion at a hundred times the
    // angle, where more digits of the factor count.
    QTest::newRow("milliradians of 0.01 degree") << 1 << 0 << 0 << 1.0 << 0.01 << 5.0 << "1.0000000"
                                                 << "0.1745 mrad" << "5.00000" << "Amps" << "RCF";
    QTest::newRow("milliradians of one degree") << 1 << 0 << 0 << 1.0 << 1.0 << 5.0 << "1.0000000"
                                                << "17.4533 mrad" << "5.00000" << "Amps" << "RCF";
    // 12 A shown as 240 % means a full scale of 5 A for this model: 12 / 5 * 100. The ratio has
    // three decimals, amps have five.
    QTest::newRow("percent ratio of full scale") << 0 << 0 << 1 << 1.0 << 0.0 << 12.0 << "1.0000000"
                                                 << "0.00000°" << "240.000" << "% ratio full scale" << "RCF";
    QTest::newRow("negative phase") << 2 << 1 << 0 << 0.9995 << -0.05 << 5.0 << "-0.05000"
                                    << "-3.000'" << "5.00000" << "Amps" << "%Error";
}

void tst_u_Measure::displayInChosenUnits()
{
    QFETCH(int, mType);
    QFETCH(int, rType);
    QFETCH(int, avrType);
    QFETCH(double, rcf);
    QFETCH(double, phase);
    QFETCH(double, rmsRef);
    QFETCH(QString, rcfText);
    QFETCH(QString, phaseText);
    QFETCH(QString, refText);
    QFETCH(QString, units);
    QFETCH(QString, rcfHeader);

    setPrefs(YarloPreferences::PhaseType(mType), YarloPreferences::RsultType(rType),
             YarloPreferences::AbsoluteVsRatio(avrType));
    YarloStatus s;
    // The computed fields are set by hand and need not agree with the rms values; the page has to
    // show these figures and not work them out again.
    s.boraltAvg.rmsRef = rmsRef;
    s.boraltAvg.rcfComputed = rcf;
    s.boraltAvg.phaseTutComputed = phase;
    core->status(s);
    QCOMPARE(ui()->spnRcf->text(), rcfText);
    QCOMPARE(ui()->spnPhaseErr->text(), phaseText);
    QCOMPARE(ui()->spnRef->text(), refText);
    QCOMPARE(ui()->lblUnitsRef->text(), units);
    QCOMPARE(ui()->lblUnitsTut->text(), units);
    QCOMPARE(ui()->lblRcf->text(), rcfHeader);
}

void tst_u_Measure::holdingShowsSummaryAndKeys()
{
    YarloStatus s = live();
    s.holdAndMeasureMode = YarloStatus::YRL_HAM_HOLDING;
    // The summary and the running average get different RCFs, 1.25 and 9, so the last check tells
    // which of the two is on display while holding.
    s.boraltSummaryAvg.rcfComputed = 1.25;
    s.boraltAvg.rcfComputed = 9;
    core->status(s);
    QCOMPARE(window->getPageTitle(), QStringLiteral("HOLDING DATA"));
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("RELEASE"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F1));
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("PRINT"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F4));
    QCOMPARE(ui()->spnRcf->value(), 1.25);
}

void tst_u_Measure::titleFollowsHoldAndMeasure_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("f1");
    QTest::newRow("idle") << 0 << "LIVE MEASUREMENTS" << "HOLD DATA";
    QTest::newRow("settling") << 1 << "SETTLING..." << "RELEASE";
    QTest::newRow("measuring") << 2 << "AVERAGING..." << "RELEASE";
    QTest::newRow("holding") << 3 << "HOLDING DATA" << "RELEASE";
    // An unknown mode blanks the title but leaves F1 as the status before it set it, which is why
    // the test sends an idle status first.
    QTest::newRow("unknown keeps F1") << 7 << "" << "HOLD DATA";
}

void tst_u_Measure::titleFollowsHoldAndMeasure()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, f1);
    LogCapture log;
    core->status(live());
    YarloStatus s = live();
    s.holdAndMeasureMode = YarloStatus::YRL_HOLD_AND_MEASURE_MODE(mode);
    core->status(s);
    QCOMPARE(window->getPageTitle(), title);
    QCOMPARE(window->getButtonText(Iu_Page::F1), f1);
    // Just the unknown mode may warn, and exactly once over the two statuses.
    QCOMPARE(log.count(QStringLiteral("Unsupported mode:"), QtWarningMsg), mode > 3 ? 1 : 0);
}

void tst_u_Measure::demagModeShowsMeasuredValues()
{
    YarloStatus s = live();
    s.operatingMode = YarloStatus::YRL_MODE_DEMAG;
    // Different measured and computed values, 4.5 and 1.5, show which one the TUT box takes in
    // demagnetisation.
    s.boraltAvg.rmsTutMeasured = 4.5;
    s.boraltAvg.rmsTutComputed = 1.5;
    core->status(s);
    QCOMPARE(ui()->spnTut->value(), 4.5);
    QCOMPARE(window->getPageTitle(), QStringLiteral("DEMAG"));
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("NORMAL"));

    core->model(YarloModel::model_Boralt_A1X());
    core->status(s);
    QCOMPARE(window->getPageTitle(), QStringLiteral("DEMAG | RMM"));
}

// 200:5 CT with RCF 1.001 and the TUT 3 minutes ahead: the TCF is 1.001 -
// 3/2600, below the RCF; the column headed TCF shows it, not the RCF.
void tst_u_Measure::tcfColumnShowsTheTransformerCorrectionFactor()
{
    YarloPreferences p;
    p.showTcf = true;
    core->prefs(p);
    YarloStatus s;
    // 5.005 / 5 = 1.001 is the RCF, and 0.05 degree is the 3 minutes. The TCF is then about 1.001
    // - 0.00115 = 0.99985, below 1 while the RCF is above it, so the check against 1.0 fails if
    // the RCF is shown instead.
    s.boraltAvg = YarloBoralt(5.005, 0.005, 5, -180, 0.05, false);
    core->status(s);
    QCOMPARE(ui()->lblAccuClass->text(), QStringLiteral("TCF"));
    // The box keeps four decimals, so the expected figure is rounded the same way before
    // comparing.
    QCOMPARE(ui()->spnAccuClass->value(), std::round(s.boraltAvg.tcf2Computed * 1e4) / 1e4);
    QVERIFY(ui()->spnAccuClass->value() < 1.0);

    p.showTcf = false;
    core->prefs(p);
    core->status(s);
    QCOMPARE(ui()->lblAccuClass->text(), QStringLiteral("ACC. CLASS"));
    QCOMPARE(ui()->spnAccuClass->value(), std::round(s.boraltAvg.accClassComputed * 1e4) / 1e4);
}

// No current in the TUT: the ratio and the class divide by zero. The boxes
// show a dash, not the end of their range, and numbers again once the current
// is back, a value at the bottom of a box's range included.
void tst_u_Measure::missingFiguresShowADash_data()
{
    QTest::addColumn<int>("rType");
    QTest::addColumn<bool>("showTcf");
    QTest::addColumn<bool>("demag");
    QTest::addColumn<double>("tutRms");
    QTest::newRow("no current at all, RCF and class") << 0 << false << false << 0.0;
    QTest::newRow("no current at all, percent error and TCF") << 1 << true << false << 0.0;
    QTest::newRow("no TUT in demagnetisation") << 0 << false << true << 0.0;
}

void tst_u_Measure::missingFiguresShowADash()
{
    QFETCH(int, rType);
    QFETCH(bool, showTcf);
    QFETCH(bool, demag);
    QFETCH(double, tutRms);
    setPrefs(YarloPreferences::Minutes, YarloPreferences::RsultType(rType), YarloPreferences::AbsoluteValues,
             showTcf);
    YarloStatus s;
    s.operatingMode = demag ? YarloStatus::YRL_MODE_DEMAG : YarloStatus::YRL_MODE_NORMAL;
    // In demagnetisation only the TUT channel is lost; otherwise the whole bench.
    s.boraltAvg = demag ? YarloBoralt(5, 0.005, tutRms, -180, 0, false) : YarloBoralt(0, 0, tutRms, -180, 0, false);
    core->status(s);
    QCOMPARE(ui()->spnRcf->text(), QStringLiteral("-"));
    QCOMPARE(ui()->spnAccuClass->text(), QStringLiteral("-"));
    // Zero current is a real reading and stays a number; the dash is for figures that would need
    // it as a divisor.
    QCOMPARE(ui()->spnTut->text(), QStringLiteral("0.00000"));
    QCOMPARE(ui()->spnPhaseErr->text(), QStringLiteral("0.000'"));

    // Both channels are back at 5: the RCF is 5 / 5 = 1, or an error of 0 percent, and the class
    // is 0. Those zeros have to appear as numbers and not be taken for the dash. The operating
    // mode stays as the row set it.
    s.boraltAvg = YarloBoralt(5, 0, 5, -180, 0, false);
    core->status(s);
    QCOMPARE(ui()->spnRcf->text(), rType == 0 ? QStringLiteral("1.0000000") : QStringLiteral("0.00000"));
    QCOMPARE(ui()->spnAccuClass->text(), showTcf ? QStringLiteral("1.0000") : QStringLiteral("0.0000"));
}

void tst_u_Measure::holdKeyRules_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("rmsRef");
    QTest::addColumn<int>("opMode");
    QTest::addColumn<int>("compMode");
    QTest::addColumn<int>("burdenIndex");
    QTest::addColumn<bool>("enabled");
    // Taken from the model, so the first two rows stay at the limit and just under it if the limit
    // changes.
    const double minRef = YarloModel::model_Boralt_A1().hamMinRef();
    QTest::newRow("at the minimum") << "Boralt-A1" << minRef << 0 << 0 << 0 << true;
    QTest::newRow("just below") << "Boralt-A1" << minRef * 0.999 << 0 << 0 << 0 << false;
    // A Boralt-A1X with enough current still cannot hold while compensation is idle; operating
    // mode 4, external calibration, lifts that condition.
    QTest::newRow("compensation idle") << "Boralt-A1X" << 5.0 << 0 << 0 << 0 << false;
    QTest::newRow("external calibration, compensation idle") << "Boralt-A1X" << 5.0 << 4 << 0 << 0 << true;
    QTest::newRow("compensating, no adjustable burden") << "Boralt-A1X" << 5.0 << 0 << 1 << 0 << true;
}

void tst_u_Measure::holdKeyRules()
{
    QFETCH(QString, model);
    QFETCH(double, rmsRef);
    QFETCH(int, opMode);
    QFETCH(int, compMode);
    QFETCH(int, burdenIndex);
    QFETCH(bool, enabled);
    core->model(YarloModel(model));
    YarloStatus s;
    s.boraltAvg.rmsRef = rmsRef;
    s.operatingMode = YarloStatus::YRL_OPERATING_MODE(opMode);
    s.activeCompStatus.operatingMode = compMode;
    // Both indexes get the same number, 0 in the present rows, so a selected burden that differs
    // from the configured one is not covered.
    s.activeBurdenStatus.selectedBurdenIndex = quint8(burdenIndex);
    s.activeBurdenStatus.configuredBurdenIndex = quint8(burdenIndex);
    core->status(s);
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("HOLD DATA"));
    QCOMPARE(window->isButtonEnabled(Iu_Page::F1), enabled);
}

void tst_u_Measure::voltageComparatorHasNoF4()
{
    core->model(YarloModel::model_Boralt_E1());
    // Runs through the four known modes because F4 changes with them on other models: a Boralt-A1
    // shows PRINT there while holding.
    for (int mode = 0; mode < 4; ++mode) {
        YarloStatus s = live();
        s.holdAndMeasureMode = YarloStatus::YRL_HOLD_AND_MEASURE_MODE(mode);
        core->status(s);
        QCOMPARE(window->getButtonText(Iu_Page::F4), QString());
        QVERIFY(!window->isButtonEnabled(Iu_Page::F4));
    }
    QCOMPARE(ui()->lblUnitsRef->text(), QStringLiteral("Volts"));
}

void tst_u_Measure::f1StartsAndStops()
{
    YarloPreferences p;
    p.holdAndMeasureSeconds = 7;
    core->prefs(p);
    core->status(live());
    QTest::keyClick(window, Qt::Key_F1);
    // Comparing the whole list also proves that nothing else was sent, setup included.
    QCOMPARE(core->requests, QStringList{QStringLiteral("startHoldAndMeasure")});
    QCOMPARE(core->holdSeconds, 7);

    YarloStatus s = live();
    s.holdAndMeasureMode = YarloStatus::YRL_HAM_SETTLING;
    core->status(s);
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(core->requests.last(), QStringLiteral("stopHoldAndMeasure"));
}

// Operating mode 2 is demagnetisation and hold mode 3 is holding, so F4 reads NORMAL in the second
// row and PRINT in the third.
void tst_u_Measure::f4ChoosesByItsText_data()
{
    QTest::addColumn<int>("opMode");
    QTest::addColumn<int>("hamMode");
    QTest::addColumn<QString>("request");
    QTest::newRow("demagnetise") << 0 << 0 << "gotoDemagMode";
    QTest::newRow("back to normal") << 2 << 0 << "gotoNormalMode";
    QTest::newRow("print") << 0 << 3 << "sendSerialData";
}

void tst_u_Measure::f4ChoosesByItsText()
{
    QFETCH(int, opMode);
    QFETCH(int, hamMode);
    QFETCH(QString, request);
    YarloStatus s = live();
    s.operatingMode = YarloStatus::YRL_OPERATING_MODE(opMode);
    s.holdAndMeasureMode = YarloStatus::YRL_HOLD_AND_MEASURE_MODE(hamMode);
    core->status(s);
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(core->requests, QStringList{request});
}

void tst_u_Measure::refusedRequestShowsError()
{
    core->results.insert(QStringLiteral("gotoDemagMode"), ErrorCodeString(4, QStringLiteral("Signal present")));
    core->status(live());
    QString shown;
    // Armed before the key press, because a modal box may run its own event loop and hold up the
    // press until it is closed. The timer can fire inside that loop, copy the text and accept the
    // box. Without a box the text stays empty and the comparison below times out.
    QTimer::singleShot(50, this, [&shown] {
        if (auto* box = qobject_cast<u_MessageBox*>(QApplication::activeModalWidget())) {
            shown = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
            box->accept();
        }
    });
    QTest::keyClick(window, Qt::Key_F4);
    QTRY_COMPARE(shown, QStringLiteral("Error performing Demag: 4: Signal present"));
}

void tst_u_Measure::disabledF4SendsNothing()
{
    YarloStatus s = live();
    s.holdAndMeasureMode = YarloStatus::YRL_HAM_MEASURING;
    core->status(s);
    QVERIFY(!window->isButtonEnabled(Iu_Page::F4));
    QTest::keyClick(window, Qt::Key_F4);
    s.holdAndMeasureMode = YarloStatus::YRL_HAM_IDLE;
    // Without reference current the hold key is below its minimum, so the same status object now
    // tests F1. The check at the end covers both presses.
    s.boraltAvg.rmsRef = 0;
    core->status(s);
    QTest::keyClick(window, Qt::Key_F1);
    QVERIFY(core->requests.isEmpty());
}

void tst_u_Measure::backKeyStays()
{
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Measure"));
}

void tst_u_Measure::boardLinesFollowModel()
{
    core->model(YarloModel::model_Boralt_A1X());
    YarloStatus s = live();
    s.activeCompStatus.operatingMode = 0;
    core->status(s);
    QVERIFY(ui()->lblActiveCompStatus->isVisible());
    QVERIFY(ui()->lblActiveBurdenStatus->isVisible());
    QCOMPARE(ui()->lblActiveCompStatus->text(), QStringLiteral("ActiveComp: NOT COMPENSATING"));
    QVERIFY(ui()->lblActiveBurdenStatus->text().startsWith(QStringLiteral("ActiveBurden: ")));
    // The model alone hides the lines; no further status is needed.
    core->model(YarloModel::model_Boralt_A1());
    QVERIFY(ui()->lblActiveCompStatus->isHidden());
    QVERIFY(ui()->lblActiveBurdenStatus->isHidden());
}

// Statuses come 15 times a second and mostly repeat the readings; a display
// whose text stays the same must not be painted again.
void tst_u_Measure::repaintsOnlyDisplaysThatChange_data()
{
    // The steps are added to live(), whose reference is 5 and RCF about 1.0010010. 2e-6 leaves the
    // text at 5.00000, 2e-5 makes it 5.00002, and 1e-7 moves the seventh decimal of the RCF.
    QTest::addColumn<double>("refStep");
    QTest::addColumn<double>("rcfStep");
    QTest::addColumn<double>("phaseStep");
    QTest::addColumn<QStringList>("painted");
    QTest::newRow("same readings") << 0.0 << 0.0 << 0.0 << QStringList();
    QTest::newRow("reference below its last digit") << 2e-6 << 0.0 << 0.0 << QStringList();
    QTest::newRow("reference in its last digit") << 2e-5 << 0.0 << 0.0 << QStringList{"spnRef"};
    QTest::newRow("rcf in its last digit") << 0.0 << 1e-7 << 0.0 << QStringList{"spnRcf"};
    QTest::newRow("phase and rcf") << 0.0 << 1e-6 << 1e-3 << QStringList{"spnPhaseErr", "spnRcf"};
}

void tst_u_Measure::repaintsOnlyDisplaysThatChange()
{
    QFETCH(double, refStep);
    QFETCH(double, rcfStep);
    QFETCH(double, phaseStep);
    QFETCH(QStringList, painted);
    // An unexposed window may get no paint events, and the waits below would then run out.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PaintCounter counter;
    for (QWidget* box : {ui()->spnRef, ui()->spnTut, ui()->spnRcf, ui()->spnPhaseErr, ui()->spnAccuClass})
        counter.watch(box);
    // A label asked to repaint after the status is painted in the same pass
    // as every display the status dirtied: once it is, that pass is over.
    PaintCounter flushed;
    flushed.watch(ui()->lblUnitsTut);
    YarloStatus s = live();
    core->status(s);
    ui()->lblUnitsTut->update();
    QTRY_VERIFY(!flushed.painted().isEmpty());
    counter.reset();

    // Fields are changed directly, so the RCF is not worked out again from the new reference: a
    // step in the reference should reach that one display alone.
    s.boraltAvg.rmsRef += refStep;
    s.boraltAvg.rcfComputed += rcfStep;
    s.boraltAvg.phaseTutComputed += phaseStep;
    core->status(s);
    // Cleared before the label is asked again; otherwise the paint of the first pass would end the
    // wait at once.
    flushed.reset();
    ui()->lblUnitsTut->update();
    QTRY_VERIFY(!flushed.painted().isEmpty());
    QCOMPARE(counter.painted(), painted);
}

ORVANE_TEST_MAIN(tst_u_Measure)
#include "tst_u_Measure.moc"
