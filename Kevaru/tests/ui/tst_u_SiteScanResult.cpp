/*
 * Feeds recorded site scans to the result page and checks what it shows, labels and remembers. The
 * scans are built in memory and reach the page by two routes: inside a status, as while a test
 * runs, or through onTestResultReceived with a station and a display state, as when a stored
 * result is looked at. The tests then press soft keys and read back the page's config, its widgets
 * and the window's button labels. A new window and scripted core are made before a test and
 * deleted after it, so key presses in one test leave nothing behind for the next.
 */
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/TestRegistry.h"
#include "helpers/UiArtefacts.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "ui/results/Ui_u_SiteScanResult.h"
#include "ui/results/u_SiteScanResult.h"
#include "ui/plots/u_PhaseDiagram.h"
#include "ui/plots/u_WaveformDisplay.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

#include <cmath>

using S = KevaruStatus;

// The site scan result driven by recorded results on a scripted core: the
// way a result arrives, the soft keys of each view and what each view draws.
class tst_u_SiteScanResult : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function and, for the data-driven ones,
    // around every row, so a row does not see the window of the row before it.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row. Renaming one of the pair without the other cuts that link.
    void followsTheRunningTest_data();
    void followsTheRunningTest();
    void unchangedResultKeepsChoices();
    void waitResultIsNotRemembered();
    void displayOnlyIgnoresStatuses();
    void reviewNeedsOneSiteScan();
    void simpleScanNeverOffersWaveform();
    void plusScanCyclesViews();
    void phasorViewFromStoredValues();
    void phasorPanelTakesTheUsersColours();
    void meterViewOfForm45();
    void waveformViewRows_data();
    void waveformViewRows();
    void harmonicItemsCycle();
    void harmonicColumnsHideFirst();
    void nextPhaseSinglePhase();
    void pageUp_data();
    void pageUp();
    void pictures();

public:
    // A recorded scan: voltages 240 V at 0, 120, 240 degrees, currents 5 A
    // 30 degrees behind, probes 600 A on the given phases, a 5th harmonic of
    // 20 % on Va, samples of 4 cycles.
    static SiteScanTestResult recorded(TestSetup::TestType type, qint64 key, const QVector<int>& channels)
    {
        // The type goes in twice, through the setup and as testType. The recordKey is what the
        // page later gives back as rememberedKey.
        SiteScanTestResult r{TestSetup(type)};
        r.testType = type;
        r.recordKey = key;
        // Channels 0 to 2 are voltages, 3 to 5 currents and 6 to 8 probes, so ch % 3 is the phase
        // within each group. Channel 7 is therefore the probe on phase B, with 600 A.
        for (int ch : channels) {
            SiteScanChanResult c;
            c.channelNumber = ch;
            const int phase = ch % 3;
            const double rms = ch < 3 ? 240 : ch < 6 ? 5 : 600;
            c.rms = rms;
            // Channel 2 gets 240 degrees and channel 5 gets 240 + 30 = 270. A lag is stored as a
            // positive angle, which is why the sine below subtracts c.phase.
            c.phase = std::fmod(120.0 * phase + (ch >= 3 ? 30 : 0), 360);
            c.harms[1] = Complex(rms, 0);
            // The harmonic's order is its index. Here it is 0.2 * 240 = 48 beside a fundamental of
            // 240, which harmonicColumnsHideFirst reads back as a 20 % column.
            if (ch == 0)
                c.harms[5] = Complex(0.2 * rms, 0);
            // One cycle takes 256 samples, so 1024 of them make the four cycles. The peak is the
            // rms value times the square root of 2, about 339 for 240 V.
            for (int j = 0; j < 1024; ++j)
                c.datapoints[j] = rms * std::sqrt(2) * std::sin(2 * M_PI * j / 256 - c.phase * M_PI / 180);
            r.chanResults << c;
        }
        return r;
    }
    static S statusWith(S::ZV_OPERATING_MODE mode, S::ZV_USER_WAIT_STATE wait, const SiteScanTestResult& r)
    {
        // The mode and the wait state decide how the page takes the result: in a sequence without
        // a wait its key is remembered, during a delay or a pause it is not, as
        // followsTheRunningTest checks.
        S s;
        s.operatingMode = mode;
        s.userInputState = wait;
        s.activeTestResult = GenTestResult(r);
        s.stationInfo.stationService = Service::service_4_Wire_Wye().serviceName();
        s.stationInfo.meter.meterForm = 9;
        return s;
    }

private:
    u_SiteScanResult* open()
    {
        // The page is looked up by name in the window and is not deleted by the tests. The pointer
        // must not be used after cleanup has deleted the window.
        window->gotoPage(QStringLiteral("u_SiteScanResult"), true);
        return qobject_cast<u_SiteScanResult*>(window->getPageWidget(QStringLiteral("u_SiteScanResult")));
    }
    MeterStation station(qint32 form = 9) const
    {
        // The meter form matters to the view: form 9 is the usual case here, while form 45 makes
        // the page open in its meter view.
        MeterStation st;
        st.stationService = Service::service_4_Wire_Wye().serviceName();
        st.meter.meterForm = form;
        return st;
    }
    // QVERIFY returns from this helper and not from the calling test. A key the page does not
    // handle marks the test as failed, but the lines after the press still run.
    void press(u_SiteScanResult* page, Qt::Key key) { QVERIFY(page->handleKey(key)); }
    // Buttons count from 0, so key(0) is the label of F1 and key(4) that of F5.
    QString key(int n) { return window->getButtonText(quint32(n)); }

    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    // Three voltages, three currents and three probes. Tests about absent channels pass a shorter
    // list of their own.
    const QVector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
};

void tst_u_SiteScanResult::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
}

void tst_u_SiteScanResult::cleanup()
{
    // The core was built on the window, so it goes first. Running the events afterwards lets
    // whatever the teardown posted be handled before the next window is started.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_SiteScanResult::followsTheRunningTest_data()
{
    // The enums travel as int and are cast back in the test, which spares them a registration as
    // column types.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wait");
    QTest::addColumn<QString>("f5");
    QTest::addColumn<qint64>("remembered");
    // Without a wait F5 cancels and the key 7 is remembered. While the sequence waits F5
    // continues, and a remembered key of 0 means that none was kept.
    QTest::newRow("running") << int(S::ZV_MODE_SEQUENCE) << int(S::ZV_WAIT_NONE) << "CANCEL" << qint64(7);
    QTest::newRow("delay") << int(S::ZV_MODE_SEQUENCE) << int(S::ZV_WAIT_DELAY) << "CONTINUE" << qint64(0);
    QTest::newRow("paused") << int(S::ZV_MODE_SEQUENCE) << int(S::ZV_WAIT_PAUSED) << "CONTINUE" << qint64(0);
}

void tst_u_SiteScanResult::followsTheRunningTest()
{
    QFETCH(int, mode);
    QFETCH(int, wait);
    u_SiteScanResult* page = open();
    const SiteScanTestResult r = recorded(TestSetup::SiteScanPlus, 7, all);
    page->systemStatusUpdated(statusWith(S::ZV_OPERATING_MODE(mode), S::ZV_USER_WAIT_STATE(wait), r));
    QCOMPARE(page->result(), r);
    // QTEST compares with the named column of the current row, so f5 and remembered need no
    // QFETCH.
    QTEST(key(4), "f5");
    QTEST(page->rememberedKey(), "remembered");
    QCOMPARE(page->getDisplayState(), u_Page::ACTIVE);
}

void tst_u_SiteScanResult::unchangedResultKeepsChoices()
{
    u_SiteScanResult* page = open();
    const SiteScanTestResult r = recorded(TestSetup::SiteScanPlus, 7, all);
    page->systemStatusUpdated(statusWith(S::ZV_MODE_SEQUENCE, S::ZV_WAIT_NONE, r));
    // F2 moves one choice away from its loaded state. Had the second, equal status reloaded the
    // page, pShowPrimary would be false again, as it is after the scan with key 8 below.
    press(page, Qt::Key_F2);
    QVERIFY(page->config().pShowPrimary);
    page->systemStatusUpdated(statusWith(S::ZV_MODE_SEQUENCE, S::ZV_WAIT_NONE, r));
    QVERIFY(page->config().pShowPrimary);
    // A new capture is loaded afresh.
    page->systemStatusUpdated(statusWith(S::ZV_MODE_SEQUENCE, S::ZV_WAIT_NONE, recorded(TestSetup::SiteScanPlus, 8, all)));
    QVERIFY(!page->config().pShowPrimary);
    QCOMPARE(page->rememberedKey(), qint64(8));

    // At the end of the sequence the remembered result comes from the
    // station's results, with CONTINUE.
    S idle;
    idle.stationInfo = station();
    // The stored copy shares key 8 with the live scan but has just channels 0 and 3, so the
    // comparison tells which of the two is on the page. The entry with key 3 stands before it, so
    // taking the first stored result would fail.
    SiteScanTestResult stored = recorded(TestSetup::SiteScanPlus, 8, {0, 3});
    idle.stationSequenceResults.ssResults << recorded(TestSetup::SiteScanPlus, 3, all) << stored;
    page->systemStatusUpdated(idle);
    QCOMPARE(page->result(), stored);
    QCOMPARE(key(4), QStringLiteral("CONTINUE"));
}

void tst_u_SiteScanResult::waitResultIsNotRemembered()
{
    u_SiteScanResult* page = open();
    const SiteScanTestResult r = recorded(TestSetup::SiteScanPlus, 9, all);
    // The delay makes the page show the scan without keeping its key. The idle status below offers
    // a different scan under the same key 9, and the page must stay with the one it has.
    page->systemStatusUpdated(statusWith(S::ZV_MODE_SEQUENCE, S::ZV_WAIT_DELAY, r));
    S idle;
    idle.stationInfo = station();
    idle.stationSequenceResults.ssResults << recorded(TestSetup::SiteScanPlus, 9, {0});
    page->systemStatusUpdated(idle);
    QCOMPARE(page->result(), r);
}

void tst_u_SiteScanResult::displayOnlyIgnoresStatuses()
{
    u_SiteScanResult* page = open();
    const SiteScanTestResult r = recorded(TestSetup::SiteScanSimple, 4, all);
    // A result opened for display has no running test to act on, so F5 is both blank and disabled.
    page->onTestResultReceived({GenTestResult(r)}, station(), u_Page::DISPLAYONLY);
    QCOMPARE(key(4), QString());
    QVERIFY(!window->isButtonEnabled(4));
    S other;
    other.operatingMode = S::ZV_MODE_SEQUENCE;
    other.activeTestResult = GenTestResult(TestSetup::MeterAccuracy);
    // Two kinds of status alternate, a running test that is no site scan and a blank one, repeated
    // so that a change which needs more than one status to appear would show as well.
    for (int i = 0; i < 3; ++i) {
        page->systemStatusUpdated(other);
        page->systemStatusUpdated(S());
    }
    QCOMPARE(page->result(), r);
    QCOMPARE(page->getDisplayState(), u_Page::DISPLAYONLY);
    // A running site scan takes over.
    page->systemStatusUpdated(statusWith(S::ZV_MODE_SEQUENCE, S::ZV_WAIT_NONE, recorded(TestSetup::SiteScanPlus, 5, all)));
    QCOMPARE(page->getDisplayState(), u_Page::ACTIVE);
}

void tst_u_SiteScanResult::reviewNeedsOneSiteScan()
{
    u_SiteScanResult* page = open();
    const SiteScanTestResult r = recorded(TestSetup::SiteScanSimple, 4, all);
    // The expected warning has to be announced before the call that raises it, and Qt Test fails
    // the test if it does not come. Each half of this test is refused for another reason: two
    // results, then one of the wrong type.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Results size should be 1")));
    page->onTestResultReceived({GenTestResult(r), GenTestResult(r)}, station(), u_Page::DISPLAYONLY);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("should be a site scan test result")));
    page->onTestResultReceived({GenTestResult(TestSetup::CtRatio)}, station(), u_Page::DISPLAYONLY);
    // A refused call leaves the page as it was opened: a blank result, and ACTIVE although
    // DISPLAYONLY was passed in.
    QCOMPARE(page->result(), SiteScanTestResult());
    QCOMPARE(page->getDisplayState(), u_Page::ACTIVE);
}

void tst_u_SiteScanResult::simpleScanNeverOffersWaveform()
{
    u_SiteScanResult* page = open();
    page->onTestResultReceived({GenTestResult(recorded(TestSetup::SiteScanSimple, 4, all))}, station(),
                               u_Page::DISPLAYACTIVE);
    QStringList seen;
    for (int i = 0; i < 6; ++i) {
        // The label is noted before the press, so seen[0] is what F1 offers on the phasor view.
        // Six presses go round the two views three times.
        seen << key(0);
        press(page, Qt::Key_F1);
        // Index 1 of the stack is the waveform view, 0 the phasor view and 2 the harmonic view.
        QVERIFY(page->form()->stackedWidget->currentIndex() != 1);
    }
    QVERIFY(!seen.contains(QStringLiteral("WAVEFORM")));
    QCOMPARE(seen.mid(0, 2), QStringList({"HARMONIC", "PHASOR"}));
}

void tst_u_SiteScanResult::plusScanCyclesViews()
{
    u_SiteScanResult* page = open();
    page->onTestResultReceived({GenTestResult(recorded(TestSetup::SiteScanPlus, 4, all))}, station(),
                               u_Page::DISPLAYACTIVE);
    // From the phasor view F1 leads to the harmonics, the waveforms, back to the phasors and round
    // again. The last entry shows that the cycle closes.
    const int views[] = {2, 1, 0, 2};
    for (int view : views) {
        press(page, Qt::Key_F1);
        QCOMPARE(page->form()->stackedWidget->currentIndex(), view);
    }
}

void tst_u_SiteScanResult::phasorViewFromStoredValues()
{
    u_SiteScanResult* page = open();
    // Probe A only: every current group still shows its probe fields.
    page->onTestResultReceived({GenTestResult(recorded(TestSetup::SiteScanSimple, 4, {0, 1, 2, 3, 4, 5, 6}))},
                               station(), u_Page::DISPLAYACTIVE);
    const Ui_PhasorPanel& f = page->form()->phasor;
    QCOMPARE(f.txtVrms[1]->text(), QStringLiteral("240.0000"));
    QCOMPARE(f.txtVPh[1]->text(), QStringLiteral("120.000°"));
    // Theta is the current's angle less the voltage's, 30 - 0 for phase A. The ratio sets the
    // probe's 600 A against the 5 A current, and phase C, which has no probe in this scan, shows
    // 0.00 in its place.
    QCOMPARE(f.txtTheta[0]->text(), QStringLiteral("30.000°"));
    QCOMPARE(f.txtRatio[0]->text(), QStringLiteral("600.00:5"));
    QCOMPARE(f.txtRatio[2]->text(), QStringLiteral("0.00:5"));
    QVERIFY(!f.txtRatio[2]->isHidden());
    QCOMPARE(f.lblPhaseRotation->text(), QStringLiteral("PHASE ROTATION: ABC"));
    QVERIFY(page->diagram()->phasors().visible[5]);
    // PRIMARY: only the probe that was captured has a phasor.
    press(page, Qt::Key_F2);
    // Phasors 3 to 5 are the currents of A to C. Under PRIMARY they stand for the probes 6 to 8,
    // so phasor 3 stays because channel 6 exists and phasor 5 goes because channel 8 does not.
    QVERIFY(page->diagram()->phasors().visible[3]);
    QVERIFY(!page->diagram()->phasors().visible[5]);
    QCOMPARE(f.lblPhasorTitle->text(), QStringLiteral("PRIMARY"));
}

// Each phase's group, banner and fields in the colour the user chose for it,
// painted by the page's rules.
void tst_u_SiteScanResult::phasorPanelTakesTheUsersColours()
{
    u_SiteScanResult* page = open();
    page->onTestResultReceived({GenTestResult(recorded(TestSetup::SiteScanSimple, 4, all))}, station(),
                               u_Page::DISPLAYACTIVE);
    KevaruPreferences1_0_1 prefs;
    // Three different colours, so that a widget painted in another phase's colour is caught.
    prefs.colorPHA = KevaruPreferences1_0_1::Purple;
    prefs.colorPHB = KevaruPreferences1_0_1::Green;
    prefs.colorPHC = KevaruPreferences1_0_1::Orange;
    page->userPrefUpdated(prefs);
    const Ui_PhasorPanel& f = page->form()->phasor;
    const KevaruPreferences1_0_1::Colors chosen[3] = {prefs.colorPHA, prefs.colorPHB, prefs.colorPHC};
    for (int i = 0; i < 3; ++i) {
        const QColor full = KevaruPreferences1_0_1::getQColor(chosen[i]);
        QCOMPARE(ThemeRole::role(f.grpI[i]), KevaruTheme::phaseRole(QStringLiteral("phaseGroup"), chosen[i]));
        QCOMPARE(ThemeRole::role(f.lblV[i]), KevaruTheme::phaseRole(QStringLiteral("phaseBanner"), chosen[i]));
        QCOMPARE(ThemeRole::role(f.txtRatio[i]), KevaruTheme::phaseRole(QStringLiteral("phaseField"), chosen[i]));
        // The role says which rule applies, and the grabbed pixel shows that the rule really
        // paints. The points lie on the edges, left for the group, bottom for the banner and top
        // for the field, to keep clear of the text.
        const QImage group = f.grpV[i]->grab().toImage();
        QCOMPARE(group.pixelColor(1, group.height() / 2), full);
        const QImage banner = f.lblV[i]->grab().toImage();
        QCOMPARE(banner.pixelColor(banner.width() / 2, banner.height() - 2), full);
        const QImage field = f.txtVrms[i]->grab().toImage();
        QCOMPARE(field.pixelColor(field.width() / 2, 0), full);
    }
}

void tst_u_SiteScanResult::meterViewOfForm45()
{
    u_SiteScanResult* page = open();
    SiteScanTestResult r = recorded(TestSetup::SiteScanSimple, 4, all);
    // The phase voltages would give 240 times the square root of 3, about 415.69. The stored 415.5
    // differs from that, so the field can show 415.5000 only if it takes the stored value.
    r.metrologyResult.pp1VRms = 415.5;
    r.metrologyResult.pp1VPhase = 30;
    page->onTestResultReceived({GenTestResult(r)}, station(45), u_Page::DISPLAYACTIVE);
    QVERIFY(page->config().pShowMeterView);
    const Ui_PhasorPanel& f = page->form()->phasor;
    QCOMPARE(f.lblV[0]->text(), QStringLiteral("Voltage A-B"));
    QCOMPARE(f.txtVrms[0]->text(), QStringLiteral("415.5000"));
    QCOMPARE(f.lblV[2]->text(), QStringLiteral("Voltage C-B"));
    QCOMPARE(key(2), QStringLiteral("SERVICE VIEW"));
}

void tst_u_SiteScanResult::waveformViewRows_data()
{
    QTest::addColumn<QVector<int>>("channels");
    QTest::addColumn<QVector<bool>>("rows");
    // The rows are Va, Vb, Vc, Ia, Ib, Ic, and with the probes shown a current row takes the
    // channel three above it: row 4 needs channel 7. In the second case channel 4 exists, but
    // without probe B row 4 stays off.
    QTest::newRow("Vb and probe B") << QVector<int>{1, 7} << QVector<bool>{false, true, false, false, true, false};
    QTest::newRow("Vb without probe B") << QVector<int>{1, 4} << QVector<bool>{false, true, false, false, false, false};
}

void tst_u_SiteScanResult::waveformViewRows()
{
    QFETCH(QVector<int>, channels);
    QFETCH(QVector<bool>, rows);
    u_SiteScanResult* page = open();
    SiteScanTestResult r = recorded(TestSetup::SiteScanPlus, 4, channels);
    page->onTestResultReceived({GenTestResult(r)}, station(), u_Page::DISPLAYACTIVE);
    press(page, Qt::Key_F1);
    press(page, Qt::Key_F1);
    QCOMPARE(key(0), QStringLiteral("PHASOR"));
    QCOMPARE(key(2), QStringLiteral("SHOW PROBES"));
    press(page, Qt::Key_F3);
    QCOMPARE(key(2), QStringLiteral("HIDE I"));
    // Phase B: F4 steps A, then B.
    while (page->config().wPhase != u_SiteScanResult::B && key(3) != QString())
        press(page, Qt::Key_F4);
    const u_WaveformDisplay::WaveInfo& info = page->waveforms()->waveInfo();
    for (int i = 0; i < 6; ++i)
        QCOMPARE(info.enable[i], rows[i]);
    QVERIFY(info.showProbeCurrent);
    // Sample 10 of channel 7 is about -590, far beyond what a 5 A current reaches, so the row
    // holds the probe's samples.
    if (rows[4])
        QCOMPARE(info.dataPoints[4][10], r.getChanResult(7).datapoints[10]);
}

void tst_u_SiteScanResult::harmonicItemsCycle()
{
    u_SiteScanResult* page = open();
    page->onTestResultReceived({GenTestResult(recorded(TestSetup::SiteScanSimple, 4, {0, 1, 2}))}, station(),
                               u_Page::DISPLAYACTIVE);
    press(page, Qt::Key_F1);
    // The label of F4 names the item the next press will bring, not the one on show: with Va
    // plotted it reads Vb, and after Vc it wraps to Va.
    QCOMPARE(key(3), QStringLiteral("Vb"));
    press(page, Qt::Key_F4);
    QCOMPARE(page->config().hCurrColumnPlotItem, u_SiteScanResult::VB_PLOT);
    QCOMPARE(key(3), QStringLiteral("Vc"));
    press(page, Qt::Key_F4);
    QCOMPARE(key(3), QStringLiteral("Va"));

    page->onTestResultReceived({GenTestResult(recorded(TestSetup::SiteScanSimple, 5, {0}))}, station(),
                               u_Page::DISPLAYACTIVE);
    press(page, Qt::Key_F1);
    QCOMPARE(key(3), QString());
    QVERIFY(!window->isButtonEnabled(3));
    // An index of -1 is refused with a warning and the answer -1.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Inputs to functions are not valid")));
    QCOMPARE(page->getNextValidColumnItemIndex(u_SiteScanResult::plotItemList, -1), -1);
}

void tst_u_SiteScanResult::harmonicColumnsHideFirst()
{
    u_SiteScanResult* page = open();
    page->onTestResultReceived({GenTestResult(recorded(TestSetup::SiteScanSimple, 4, all))}, station(),
                               u_Page::DISPLAYACTIVE);
    const QList<QPointF> points = page->points(u_SiteScanResult::VA_PLOT);
    QCOMPARE(points.size(), 50);
    // The columns are percentages of the fundamental and start at order 1, so order n is at index
    // n - 1: the 5th is 48 / 240 = 20 % at index 4.
    QCOMPARE(points[0], QPointF(1, 100));
    QCOMPARE(points[4], QPointF(5, 20));
    QCOMPARE(page->chart()->getMaxY(), 100.0);
    press(page, Qt::Key_F1);
    press(page, Qt::Key_F3);
    QCOMPARE(key(2), QStringLiteral("SHOW FIRST"));
    // The 20 % column now fills the chart.
    QCOMPARE(page->chart()->getMaxY(), 20.0);
    press(page, Qt::Key_F2);
    // A logarithmic axis cannot reach zero, so its lower end must be positive.
    QCOMPARE(page->chart()->getYScaleMode(), LOG_SCALE);
    QVERIFY(page->chart()->getMinY() > 0);
}

void tst_u_SiteScanResult::nextPhaseSinglePhase()
{
    u_SiteScanResult* page = open();
    page->onTestResultReceived({GenTestResult(recorded(TestSetup::SiteScanPlus, 4, {0, 3}))}, station(),
                               u_Page::DISPLAYACTIVE);
    // Channels 0 and 3 both belong to phase A, so the cycle is ALL, A, ALL.
    QCOMPARE(page->getNextPhase(u_SiteScanResult::ALL), u_SiteScanResult::A);
    QCOMPARE(page->getNextPhase(u_SiteScanResult::A), u_SiteScanResult::ALL);
    press(page, Qt::Key_F1);
    press(page, Qt::Key_F1);
    QCOMPARE(key(3), QString());
    QVERIFY(!window->isButtonEnabled(3));
}

void tst_u_SiteScanResult::pageUp_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("pageAfter");
    QTest::newRow("review") << int(u_Page::DISPLAYONLY) << int(S::ZV_MODE_IDLE) << "" << "u_SequenceSummary";
    QTest::newRow("idle") << int(u_Page::ACTIVE) << int(S::ZV_MODE_IDLE) << "" << "u_SequenceSummary";
}

void tst_u_SiteScanResult::pageUp()
{
    QFETCH(int, state);
    QFETCH(int, mode);
    u_SiteScanResult* page = open();
    S s;
    s.operatingMode = S::ZV_OPERATING_MODE(mode);
    core->status(s);
    // Set after the status has gone out, so that the state under test is the one in force when the
    // key is pressed.
    page->setDisplayState(u_Page::TestDisplayState(state));
    press(page, Qt::Key_PageUp);
    QTEST(window->getCurrentPage(), "pageAfter");
    QCOMPARE(page->rememberedKey(), qint64(0));
}

// Each view of a recorded scan with waveforms, in the window, for the eye.
void tst_u_SiteScanResult::pictures()
{
    u_SiteScanResult* page = open();
    window->resize(1024, 600);
    // F3 has another meaning in each view: below it hides the first harmonic, then shows the
    // probes. The order of the presses therefore decides what each picture holds.
    page->systemStatusUpdated(statusWith(S::ZV_MODE_SEQUENCE, S::ZV_WAIT_NONE, recorded(TestSetup::SiteScanPlus, 7, all)));
    QApplication::processEvents();
    // save returns an empty string when no picture was written. The events are run before it so
    // that the window has been painted in its new state.
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("site-scan-recorded-phasor")).isEmpty());
    press(page, Qt::Key_F1);
    QApplication::processEvents();
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("site-scan-recorded-harmonic-va")).isEmpty());
    press(page, Qt::Key_F3);
    QApplication::processEvents();
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("site-scan-recorded-harmonic-hide-first")).isEmpty());
    press(page, Qt::Key_F1);
    QApplication::processEvents();
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("site-scan-recorded-waveform")).isEmpty());
    press(page, Qt::Key_F3);
    QApplication::processEvents();
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("site-scan-recorded-waveform-probes")).isEmpty());
}

// The .moc file has to be included at the end because a class with Q_OBJECT is declared in this
// source file and not in a header.
ORVANE_TEST_MAIN(tst_u_SiteScanResult)
#include "tst_u_SiteScanResult.moc"
