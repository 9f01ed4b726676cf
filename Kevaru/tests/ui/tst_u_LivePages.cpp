/*
 * Exercises the metrology, phasors and waveforms pages with one synthetic three-phase status that
 * each test adjusts before broadcasting it. Channels 0 to 2 are voltages, 3 to 5 currents and 6 to
 * 8 probes, each group in the order A, B, C, and most checks rest on that layout. Statuses flow
 * from the scripted core to the page; key presses and combo boxes flow back as requests, which the
 * core records and can refuse. Dialogs are answered by a handler that has to be in place before
 * the key that opens them.
 */
#include "helpers/ModalAnswer.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Common/structs/staticStructs/Service.h"
#include "ui/live/Ui_u_Metrology.h"
#include "ui/live/Ui_u_Phasors.h"
#include "ui/plots/Ui_u_WaveformDisplay.h"
#include "ui/live/ServiceChannels.h"
#include "ui/live/u_Metrology.h"
#include "ui/live/u_Phasors.h"
#include "ui/live/u_Waveforms.h"
#include "ui/plots/u_PhaseDiagram.h"
#include "ui/plots/u_WaveformDisplay.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <cmath>

using S = KevaruStatus;

// The metrology, phasors and waveforms pages on a scripted core.
class tst_u_LivePages : public QObject
{
    Q_OBJECT

private slots:
    // A new window and core for every row keep recorded requests, hold states and remembered probe
    // models apart.
    void init();
    void cleanup();

    void metrologyViews_data();
    void metrologyViews();
    void forms5And45TakeBOnPairs1And3_data();
    void forms5And45TakeBOnPairs1And3();
    void metrologyValues_data();
    void metrologyValues();
    void metrologyHoldFollowsStationChange();
    void siteScanStart_data();
    void siteScanStart();
    void siteScanRefused();

    void phasorRotationAndThresholds_data();
    void phasorRotationAndThresholds();
    void phasorAngles();
    void rangedProbeOnC_data();
    void rangedProbeOnC();
    void fixedProbeModelSetOnce();

    void waveformsProbesAndPhases();
    void waveformsSinglePhase();

private:
    // Three phases: V 240 at 0/240/120 (or as given), I 5 A 30 degrees behind,
    // probes 600 A in phase with the currents, THD 0.05.
    static S live(qint32 form = 9, const QString& service = Service::service_4_Wire_Wye().serviceName())
    {
        S s;
        s.stationInfo.meter.meterForm = form;
        s.stationInfo.stationService = service;
        // A non-zero key stands for a stored station; siteScanStart uses 0 for a blank one.
        s.stationInfo.recordKey = 12;
        QVector<MetFdChanStat> avg(9), sd(9);
        QVector<MetFdChan> inst(9);
        for (int ch = 0; ch < 9; ++ch) {
            const int phase = ch % 3;
            avg[ch].acRms = ch < 3 ? 240 : ch < 6 ? 5 : 600;
            // Phase C gets 480 degrees, wrapped to 120; the currents come out at 30, 270 and 150.
            avg[ch].phase = std::fmod(phase * 240.0 + (ch >= 3 ? 30 : 0), 360);
            avg[ch].thd = 0.05;
            // A spread of 1e-5 of the value reads as 10 ppm on every channel.
            sd[ch].acRms = avg[ch].acRms * 1e-5;
            inst[ch].acRms = avg[ch].acRms;
            inst[ch].dataPoints = QVector<double>(1024);
            // The phase is subtracted, so a larger angle means a later wave; sqrt(2) turns the RMS
            // value into a peak. One cycle takes 256 points.
            for (int j = 0; j < 1024; ++j)
                inst[ch].dataPoints[j] = avg[ch].acRms * std::sqrt(2) * std::sin(2 * M_PI * j / 256 - avg[ch].phase * M_PI / 180);
        }
        s.metResultsFd.chanAvg = avg;
        s.metResultsFd.chanStdev = sd;
        s.metResultsFd.chanInst = inst;
        for (int i = 0; i < 3; ++i) {
            s.metResultsFd.powerAvg[i].vAcRms = 415.5;
            s.metResultsFd.powerAvg[i].realPower = 1000;
            s.metResultsFd.powerAvg[i].reactivePower = 500;
            // The period is given rather than the frequency, and 1/60 s has to be shown as 60 Hz.
            s.metResultsTd.powerAvg[i].seconds = 1 / 60.0;
            // Ratios and probe waveforms are shown only for calibrated probes, so tests switch
            // this off to see them vanish.
            s.probes[i].calibrated = true;
        }
        return s;
    }
    template <typename Page>
    Page* open(const QString& name)
    {
        // Navigation comes first, then the lookup; the cast yields null if the page is of another
        // type.
        window->gotoPage(name, true);
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    // Counts from zero: key(1) is the label of F2 and key(4) that of F5.
    QString key(int n) { return window->getButtonText(quint32(n)); }

    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
};

void tst_u_LivePages::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
}

void tst_u_LivePages::cleanup()
{
    // The core was built on the window and goes first; events still waiting are then handled
    // before the next test starts.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_LivePages::metrologyViews_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("meterView");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QString>("bannerA");
    QTest::addColumn<QString>("bannerC");
    // An empty F2 label means that the form offers no meter view to switch to.
    QTest::newRow("form 9, no meter view") << 9 << false << "" << "Voltage A" << "Voltage C";
    // In the meter view the voltages are taken between lines, so both banners name B as the second
    // side.
    QTest::newRow("form 45 opens in meter view") << 45 << true << "SERVICE VIEW" << "Voltage A-B" << "Voltage C-B";
    QTest::newRow("form 5 takes B on pairs 1 and 3") << 5 << false << "" << "Voltage A" << "Voltage C";
}

void tst_u_LivePages::metrologyViews()
{
    QFETCH(int, form);
    QFETCH(bool, meterView);
    auto* page = open<u_Metrology>(QStringLiteral("u_Metrology"));
    core->status(live(form));
    // The page itself picks the view from the form in the first status; no key has been pressed
    // yet.
    QCOMPARE(page->isMeterView(), meterView);
    QTEST(key(1), "f2");
    QTEST(page->form()->label(QStringLiteral("lblVolA"))->text(), "bannerA");
    QTEST(page->form()->label(QStringLiteral("lblVolC"))->text(), "bannerC");
    // The label breaks its text over two lines, so the line break is removed before comparing.
    QCOMPARE(page->form()->lblViewType->text().remove(QLatin1Char('\n')),
             meterView ? QStringLiteral("METER VIEW") : QStringLiteral("SERVICE VIEW"));
    if (meterView) {
        // F2 switches to the service view at once and back.
        QVERIFY(page->handleKey(Qt::Key_F2));
        QCOMPARE(key(1), QStringLiteral("METER VIEW"));
        QCOMPARE(page->form()->label(QStringLiteral("lblVolA"))->text(), QStringLiteral("Voltage A"));
        core->status(live(form));
        // The next status still carries a form that opens in meter view, but the choice made with
        // F2 has to win over it.
        QVERIFY(!page->isMeterView());
    }
}

void tst_u_LivePages::forms5And45TakeBOnPairs1And3_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("5") << 5;
    QTest::newRow("45") << 45;
}

void tst_u_LivePages::forms5And45TakeBOnPairs1And3()
{
    QFETCH(int, form);
    const MetPowerPairsSet pairs = ServiceChannels::screenPowerPairs(MeterFormInfo(quint8(form)));
    // Indices 0 and 2 are pairs 1 and 3; channel 1 is the voltage of phase B.
    QCOMPARE(pairs[0].v2, 1);
    QCOMPARE(pairs[2].v2, 1);
    QCOMPARE(ServiceChannels::secondVoltageLetter(pairs[0].v2), QStringLiteral("B"));
    // With no second voltage channel the pair is measured against neutral.
    QCOMPARE(ServiceChannels::secondVoltageLetter(NA), QStringLiteral("N"));
}

void tst_u_LivePages::metrologyValues_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Modes travel through the table as int, which a test column accepts without registering the
    // enum as a meta type.
    const int idle = S::ZV_MODE_IDLE;
    const int ext = S::ZV_MODE_EXT_CALIBRATION;
    // The probe reads 600 A while the current channel reads 5 A, and the ratio is written against
    // a secondary of 5.
    QTest::newRow("ratio 600 A over 5 A") << idle << "txtRatioA" << "600.00:5";
    QTest::newRow("voltage 4 decimals") << idle << "txtVrmsB" << "240.0000";
    QTest::newRow("angle wrapped") << idle << "txtVphB" << "240.000°";
    // The current of phase B is at 270 degrees and its voltage at 240, which leaves 30.
    QTest::newRow("current angle against voltage") << idle << "txtIthetaB" << "30.000°";
    QTest::newRow("THD 0.05 in percent") << idle << "txtThdVolA" << "5.00";
    // A deviation of 0.00005 A on 5 A is 1e-5, or 10 ppm.
    QTest::newRow("stdev in ppm") << idle << "txtStdevCurA" << "10.00";
    QTest::newRow("frequency") << idle << "txtFreqC" << "60.000";
    QTest::newRow("power sum") << idle << "txtPwrWAvg" << "3000.000";
    // From 3000 W and 1500 var: sqrt(3000² + 1500²) = 3354.102.
    QTest::newRow("apparent sum") << idle << "txtPwrVAAvg" << "3354.102";
    // Power is added up over the phases, but current is averaged, so three times 5 A stay 5 A.
    QTest::newRow("current mean") << idle << "txtIrmsAvg" << "5.0000";
    // External calibration shows voltages and ratios with more decimals than the idle mode.
    QTest::newRow("external calibration 6 decimals") << ext << "txtVrmsA" << "240.000000";
    QTest::newRow("external calibration ratio") << ext << "txtRatioA" << "600.000000:5";
}

void tst_u_LivePages::metrologyValues()
{
    QFETCH(int, mode);
    QFETCH(QString, field);
    auto* page = open<u_Metrology>(QStringLiteral("u_Metrology"));
    S s = live();
    s.operatingMode = S::ZV_OPERATING_MODE(mode);
    core->status(s);
    QTEST(page->form()->field(field)->text(), "text");
}

void tst_u_LivePages::metrologyHoldFollowsStationChange()
{
    auto* page = open<u_Metrology>(QStringLiteral("u_Metrology"));
    core->status(live());
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(key(4), QStringLiteral("LIVE"));
    S changed = live();
    // The changed voltage tells a frozen picture, still at 240, from a refreshed one.
    changed.metResultsFd.chanAvg[0].acRms = 100;
    core->status(changed);
    QCOMPARE(page->form()->field(QStringLiteral("txtVrmsA"))->text(), QStringLiteral("240.0000"));
    // Uncalibrated probes while frozen: the same station changes nothing.
    changed.probes[0].calibrated = false;
    core->status(changed);
    // Visibility is asked relative to the group box, so the answer does not depend on whether the
    // window is on screen.
    QVERIFY(page->form()->field(QStringLiteral("txtRatioA"))->isVisibleTo(page->form()->group(QStringLiteral("grpCurA"))));
    // Another service refreshes the frozen picture.
    changed.stationInfo.stationService = Service::service_4_Wire_Delta().serviceName();
    core->status(changed);
    // The refresh takes in everything held back so far: the 100 V and the uncalibrated probe,
    // whose ratio now disappears.
    QCOMPARE(page->form()->field(QStringLiteral("txtVrmsA"))->text(), QStringLiteral("100.0000"));
    QVERIFY(!page->form()->field(QStringLiteral("txtRatioA"))->isVisibleTo(page->form()->group(QStringLiteral("grpCurA"))));
    // The page stays on hold after that single refresh.
    QCOMPARE(key(4), QStringLiteral("LIVE"));
}

void tst_u_LivePages::siteScanStart_data()
{
    QTest::addColumn<qint64>("stationKey");
    QTest::addColumn<bool>("waveforms");
    QTest::addColumn<bool>("blankYes");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("testType");
    // With waveforms the scan runs as test type 16, without them as 15.
    QTest::newRow("stored, YES") << qint64(12) << true << true << QStringList{"gotoSequenceMode SiteScan"} << 16;
    QTest::newRow("stored, NO") << qint64(12) << false << true << QStringList{"gotoSequenceMode SiteScan"} << 15;
    // A blank station has to be set before sequence mode is requested, and the list comparison
    // checks that order.
    QTest::newRow("blank, Yes") << qint64(0) << true << true
                                << QStringList{"setStation ", "gotoSequenceMode SiteScan"} << 16;
    // Declining the second question sends nothing at all, and -1 marks that no sequence is
    // expected.
    QTest::newRow("blank, No") << qint64(0) << false << false << QStringList{} << -1;
}

void tst_u_LivePages::siteScanStart()
{
    QFETCH(qint64, stationKey);
    QFETCH(bool, waveforms);
    QFETCH(bool, blankYes);
    QFETCH(QStringList, requests);
    QFETCH(int, testType);
    auto* page = open<u_Metrology>(QStringLiteral("u_Metrology"));
    S s = live();
    s.stationInfo.recordKey = stationKey;
    // A ratio other than zero makes it visible that starting on a blank station clears it.
    s.stationInfo.ct[1].ctRatios.first().priNoml = 400;
    core->status(s);
    QStringList asked;
    whenModal([&](QWidget* modal) {
        QLabel* label = modal->findChild<QLabel*>(QStringLiteral("lblMsg"));
        asked << (label ? label->text() : QString());
        const bool first = asked.size() == 1;
        // The two dialogs spell their buttons differently, YES and NO in the first, Yes and No in
        // the second, and the comparison is case-sensitive.
        const QString answer = first ? (waveforms ? "YES" : "NO") : (blankYes ? "Yes" : "No");
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->text() == answer) {
                button->click();
                break;
            }
        }
        // True says that no further dialog is expected: after the only question for a stored
        // station, or after the second for a blank one.
        return !first || stationKey != 0;
    });
    QVERIFY(page->handleKey(Qt::Key_F3));
    ScriptedKevaruCore::settle();
    // Dialogs and requests follow through the event loop, so these checks poll instead of looking
    // once.
    QTRY_COMPARE(asked.value(0), u_Metrology::waveformQuestion);
    if (stationKey == 0)
        QTRY_COMPARE(asked.value(1), u_Metrology::blankSiteQuestion);
    QTRY_COMPARE(core->requests, requests);
    // A declined scan leaves no sequence to look into.
    if (testType < 0)
        return;
    QCOMPARE(core->sequences.size(), 1);
    QCOMPARE(core->sequences[0].setups.size(), 1);
    QCOMPARE(int(core->sequences[0].setups[0].testType), testType);
    if (stationKey == 0) {
        for (const Ct& ct : core->stations[0].ct) {
            // Every CT of the station sent must have its primary cleared and its secondary at 5,
            // including the one set to 400 above.
            QCOMPARE(ct.ctRatios.first().priNoml, 0.0);
            QCOMPARE(ct.ctRatios.first().secNoml, 5.0);
        }
    }
    QTRY_COMPARE(window->getCurrentPage(), QStringLiteral("u_SiteScanResult"));
}

void tst_u_LivePages::siteScanRefused()
{
    auto* page = open<u_Metrology>(QStringLiteral("u_Metrology"));
    core->status(live());
    // The refusal is keyed by request name, so the scan gets as far as the mode change and fails
    // there.
    core->results.insert(QStringLiteral("gotoSequenceMode"), ErrorCodeString(7, QStringLiteral("Device is busy")));
    QString shown;
    whenModal([&](QWidget* modal) {
        QLabel* label = modal->findChild<QLabel*>(QStringLiteral("lblMsg"));
        const QString text = label ? label->text() : QString();
        // Dialogs are told apart by their text: the question gets NO and the wait goes on, while
        // the next one is taken as the error.
        if (text == u_Metrology::waveformQuestion) {
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("NO"))
                    button->click();
            }
            return false;
        }
        shown = text;
        modal->close();
        return true;
    });
    QVERIFY(page->handleKey(Qt::Key_F3));
    QTRY_COMPARE(shown, QStringLiteral("Error Code: 7. Error Message: Device is busy."));
    // After a refusal the page must not move on to the scan result.
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Metrology"));
}

void tst_u_LivePages::phasorRotationAndThresholds_data()
{
    QTest::addColumn<double>("vb");
    QTest::addColumn<double>("vc");
    QTest::addColumn<double>("va");
    QTest::addColumn<bool>("drawnA");
    QTest::addColumn<QString>("rotation");
    // B at 240 lags C at 120, so the peaks come in the order A, C, B.
    QTest::newRow("CBA") << 240.0 << 120.0 << 240.0 << true << "PHASE ROTATION: CBA";
    QTest::newRow("ABC") << 120.0 << 240.0 << 240.0 << true << "PHASE ROTATION: ABC";
    // The voltage limit is exclusive: exactly 10 V is left out, slightly more is drawn. The
    // rotation is still found without a drawn A.
    QTest::newRow("10.000 V not drawn") << 120.0 << 240.0 << 10.0 << false << "PHASE ROTATION: ABC";
    QTest::newRow("10.001 V drawn") << 120.0 << 240.0 << 10.001 << true << "PHASE ROTATION: ABC";
}

void tst_u_LivePages::phasorRotationAndThresholds()
{
    QFETCH(double, vb);
    QFETCH(double, vc);
    QFETCH(double, va);
    auto* page = open<u_Phasors>(QStringLiteral("u_Phasors"));
    S s = live();
    s.metResultsFd.chanAvg[1].phase = vb;
    s.metResultsFd.chanAvg[2].phase = vc;
    s.metResultsFd.chanAvg[0].acRms = va;
    // Far below the 5 A of the other phases, this current must be left out while channel 4 stays.
    s.metResultsFd.chanAvg[3].acRms = 0.01;
    core->status(s);
    QTEST(page->diagram()->phasors().visible[0], "drawnA");
    QTEST(page->form()->lblPhaseRotation->text(), "rotation");
    QVERIFY(!page->diagram()->phasors().visible[3]);
    QVERIFY(page->diagram()->phasors().visible[4]);
}

void tst_u_LivePages::phasorAngles()
{
    auto* page = open<u_Phasors>(QStringLiteral("u_Phasors"));
    S s = live();
    s.metResultsFd.chanAvg[0].phase = 10;
    s.metResultsFd.chanAvg[3].phase = 350;
    s.metResultsFd.chanAvg[1].phase = -0.0004;
    s.metResultsFd.chanAvg[2].phase = 359.9996;
    core->status(s);
    // 350 - 10 is 340 degrees, shown as the shorter turn of -20.
    QCOMPARE(page->form()->txtTheta[0]->text(), QStringLiteral("-20.000°"));
    // Rounding alone would give a negative zero here and 360.000 on the next line; both have to
    // read as plain zero.
    QCOMPARE(page->form()->txtVPh[1]->text(), QStringLiteral("0.000°"));
    QCOMPARE(page->form()->txtVPh[2]->text(), QStringLiteral("0.000°"));
    QCOMPARE(page->form()->txtRatio[0]->text(), QStringLiteral("600.00:5"));
    // PRIMARY draws the probes.
    QVERIFY(page->handleKey(Qt::Key_F2));
    QCOMPARE(page->form()->lblPhasorTitle->text(), QStringLiteral("PRIMARY"));
    QCOMPARE(key(1), QStringLiteral("SECONDARY"));
    // The value 30 comes from probe channel 6; the current channel itself was set to 350 above.
    QCOMPARE(page->diagram()->phasors().phase[3], 30.0);
}

void tst_u_LivePages::rangedProbeOnC_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("idle") << int(S::ZV_MODE_IDLE) << true;
    QTest::newRow("sequence") << int(S::ZV_MODE_SEQUENCE) << false;
}

void tst_u_LivePages::rangedProbeOnC()
{
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    auto* page = open<u_Phasors>(QStringLiteral("u_Phasors"));
    S s = live();
    s.operatingMode = S::ZV_OPERATING_MODE(mode);
    // Only the probe on C has a selectable range, so its combo box alone may show.
    s.probes[2].setModel(u_Phasors::rangedProbeModel);
    s.probeRanges[2] = 1;
    core->status(s);
    const Ui_u_Phasors* f = page->form();
    QVERIFY(!f->cmbProbeRangePhase[0]->isVisibleTo(page));
    QVERIFY(!f->cmbProbeRangePhase[1]->isVisibleTo(page));
    QVERIFY(f->cmbProbeRangePhase[2]->isVisibleTo(page));
    QVERIFY(f->lblProbeRange->isVisibleTo(page));
    QCOMPARE(f->cmbProbeRangePhase[2]->currentIndex(), 1);
    QCOMPARE(f->cmbProbeRangePhase[2]->isEnabled(), enabled);
    // Opening the page and the first status may already have sent range requests, so the record is
    // emptied before the step under test.
    core->requests.clear();
    // Code can change the index of a disabled combo box too, so in sequence mode the page itself
    // has to hold the request back.
    f->cmbProbeRangePhase[2]->setCurrentIndex(2);
    // Channel 8, range 2; nothing in sequence mode.
    QCOMPARE(core->requests, enabled ? QStringList{"setProbeRange 8 2"} : QStringList{});
}

void tst_u_LivePages::fixedProbeModelSetOnce()
{
    open<u_Phasors>(QStringLiteral("u_Phasors"));
    S s = live();
    s.probes[0].setModel(QStringLiteral("FIX-1"));
    core->requests.clear();
    core->status(s);
    // Repeating the same model must not send the range again with every broadcast.
    core->status(s);
    // Probe A is channel 6, and a fixed probe is put on range 0.
    QCOMPARE(core->count(QStringLiteral("setProbeRange 6 0")), 1);
    s.probes[0].setModel(QStringLiteral("FIX-2"));
    core->status(s);
    QCOMPARE(core->count(QStringLiteral("setProbeRange 6 0")), 2);
    s.probes[0].setModel(u_Phasors::rangedProbeModel);
    core->status(s);
    s.probes[0].setModel(QStringLiteral("FIX-2"));
    core->status(s);
    // A ranged probe in between does not make the page forget the last fixed model, so the return
    // of FIX-2 sends nothing.
    QCOMPARE(core->count(QStringLiteral("setProbeRange 6 0")), 2);
}

void tst_u_LivePages::waveformsProbesAndPhases()
{
    auto* page = open<u_Waveforms>(QStringLiteral("u_Waveforms"));
    const S s = live();
    core->status(s);
    QCOMPARE(key(2), QStringLiteral("SHOW PROBES"));
    QVERIFY(page->handleKey(Qt::Key_F3));
    QCOMPARE(key(2), QStringLiteral("HIDE I"));
    // Held by reference, so the checks after F4 read the state as it is then.
    const u_WaveformDisplay::WaveInfo& info = page->display()->waveInfo();
    QVERIFY(info.showProbeCurrent);
    QVERIFY(info.enable[3] && info.enable[4] && info.enable[5]);
    // Probes take over the display slots of the currents: slot 3 now carries channel 6, at 600 A
    // instead of 5 A.
    QCOMPARE(info.dataPoints[3][20], s.metResultsFd.chanInst[6].dataPoints[20]);
    // Grabbing renders the display before its label is read.
    page->display()->grab();
    QCOMPARE(page->display()->form()->lblIA->text(), QStringLiteral("ProbeA"));
    // F4 from "PHASE A": phase A only, F4 then names B.
    QVERIFY(page->handleKey(Qt::Key_F4));
    QCOMPARE(page->shownPhases(), u_Waveforms::A);
    QCOMPARE(key(3), QStringLiteral("PHASE B"));
    // Slot 3 is still the probe of phase A, because the choice of phase leaves the probe view on.
    QVERIFY(info.enable[0] && info.enable[3]);
    QVERIFY(!info.enable[1] && !info.enable[4] && !info.enable[2]);
    // Uncalibrated probe A: no current row for it.
    S uncalibrated = s;
    uncalibrated.probes[0].calibrated = false;
    core->status(uncalibrated);
    QVERIFY(!page->display()->waveInfo().enable[3]);
}

void tst_u_LivePages::waveformsSinglePhase()
{
    auto* page = open<u_Waveforms>(QStringLiteral("u_Waveforms"));
    core->status(live(9, Service::service_2_Wire_1Ph().serviceName()));
    // With a single phase there is nothing to step through, so F4 is blank and disabled.
    QCOMPARE(key(3), QString());
    QVERIFY(!window->isButtonEnabled(3));
    const u_WaveformDisplay::WaveInfo& info = page->display()->waveInfo();
    // Only the voltage and current of phase A remain, although the status carries data on all nine
    // channels.
    QVERIFY(info.enable[0] && info.enable[3]);
    QVERIFY(!info.enable[1] && !info.enable[2] && !info.enable[4] && !info.enable[5]);
}

ORVANE_TEST_MAIN(tst_u_LivePages)
#include "tst_u_LivePages.moc"
