/*
 * Shows one site scan as phasors, waveforms or harmonics, for a running test as well as a finished
 * one. Results enter through load, which stores them with service and meter form, resets pConfig
 * and the buttons and fills all three views; status updates call it only for a changed result.
 * Keys change pConfig, rewrite the button's text and redraw the view from mResult. Many handlers
 * act on that text, so texts and handlers must change together. Channels are numbered 0 to 2 for
 * voltages, 3 to 5 for currents and 6 to 8 for probes.
 */
#include "u_SiteScanResult.h"

#include "Ui_u_SiteScanResult.h"
#include "ui/KevaruTheme.h"
#include "ui/live/ChartTitle.h"
#include "ui/live/PhaseAngles.h"
#include "ui/live/PhaseColors.h"
#include "ui/live/ServiceChannels.h"
#include "ui/plots/u_PhaseDiagram.h"
#include "ui/plots/u_WaveformDisplay.h"

#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStackedWidget>

#include <cmath>
#include <memory>

namespace {
const QString degree = QStringLiteral("°");
// Indexed by PHASE. ALL must stay last, since processViewKey also falls back to its place for a
// text it does not find.
const QString phaseKeys[4] = {QStringLiteral("PHASE A"), QStringLiteral("PHASE B"), QStringLiteral("PHASE C"),
                              QStringLiteral("ALL")};
// These are the positions of the pages in the stacked widget and follow the order in which setupUi
// adds them.
enum View { PhasorView = 0, WaveformView = 1, HarmonicView = 2 };
}

// The position in this list is the channel number, and plotItemNames, plotLayers and the colors go
// by the same position. A new or moved entry has to be carried through all of them.
const QList<u_SiteScanResult::PLOT_ITEM> u_SiteScanResult::plotItemList = {
    VA_PLOT, VB_PLOT, VC_PLOT, IA_PLOT, IB_PLOT, IC_PLOT, PA_PLOT, PB_PLOT, PC_PLOT};
const QList<u_SiteScanResult::PLOT_ITEM> u_SiteScanResult::iItems = {IA_PLOT, IB_PLOT, IC_PLOT};
const QStringList u_SiteScanResult::plotItemNames = {
    QStringLiteral("Va"), QStringLiteral("Vb"), QStringLiteral("Vc"), QStringLiteral("Ia"), QStringLiteral("Ib"),
    QStringLiteral("Ic"), QStringLiteral("ProbeA"), QStringLiteral("ProbeB"), QStringLiteral("ProbeC")};

u_SiteScanResult::u_SiteScanResult(u_MainWindow* window)
    : FormOwner(window), mForm(9)
{
    setObjectName(QStringLiteral("u_SiteScanResult"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("SITE SCAN RESULT");

    plotterPhasor = new u_PhaseDiagram(ui->phasor.plotterWidget);
    auto* phasorLayout = new QHBoxLayout(ui->phasor.plotterWidget);
    phasorLayout->setContentsMargins(0, 0, 0, 0);
    phasorLayout->addWidget(plotterPhasor);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    plotterWaveform = new u_WaveformDisplay(ui->wPlotterWaveform);
    auto* waveLayout = new QHBoxLayout(ui->wPlotterWaveform);
    waveLayout->setContentsMargins(0, 0, 0, 0);
    waveLayout->addWidget(plotterWaveform);
    ui->lblCycles->raise();
    ui->cmbCycles->raise();

    plotterHarmonic = new u_HarmonicPlotter(890, 360, ui->wPlotterHarmonic);
    const QVector<int> layers = plotterHarmonic->setUpChannelSpectrum();
    for (int k = 0; k < plotItemList.size(); ++k) {
        plotColors.insert(plotItemList[k], u_HarmonicPlotter::defaultPhaseColor(k));
        plotLayers[k] = layers[k];
    }
    // textActivated comes only from a choice by the user, so the setCurrentText in
    // updateWaveformPage does not call back into this slot.
    connect(ui->cmbCycles, &QComboBox::textActivated, this,
            &u_SiteScanResult::on_cmbCycles_activated);
    installKeypadFilter();
}

// Searches by channel number because the place in the list need not equal it: channel 5 may be the
// third entry, which gives 2. The result is -1 when the scan has no such channel.
int u_SiteScanResult::getChannelIndex(qint32 channel) const
{
    for (int i = 0; i < mResult.chanResults.size(); ++i) {
        if (mResult.chanResults[i].channelNumber == channel)
            return i;
    }
    return -1;
}

void u_SiteScanResult::load(const SiteScanTestResult& result, const QString& service, qint64 meterForm,
                            const QString& f5)
{
    // The result, service and form must be in place first: getHarmonicData and the three page
    // updates read them.
    mResult = result;
    mServ = Service(service);
    // Only the low byte is taken as the form: 265 (0x109) gives 9.
    mForm = MeterFormInfo(static_cast<unsigned char>(meterForm & 0xff));
    getHarmonicData();
    // Each loaded result starts from the default view settings, so choices made for the previous
    // one are lost. The status handlers therefore avoid loading the same result twice.
    pConfig = PageConfig();
    pConfig.pShowMeterView = mForm.hasMeterView();
    pConfig.wNumOfCycles = 2;
    pConfig.wShowVol = true;
    setButton(0, QStringLiteral("HARMONIC"), true);
    setButton(1, QStringLiteral("PRIMARY"), true);
    if (mForm.hasMeterView())
        setButton(2, QStringLiteral("SERVICE VIEW"), true);
    else
        setButton(2, QString(), false);
    setButton(3, QString(), false);
    setButton(4, f5, !f5.isEmpty());
    updatePhasorPage();
    updateWaveformPage();
    updateHarmonicPage();
    ui->stackedWidget->setCurrentIndex(PhasorView);
}

// Accepts exactly one result, which must be a site scan; anything else leaves the page as it was.
// F5 gets an empty text and is thereby turned off, so page up is the way out.
void u_SiteScanResult::onTestResultReceived(const QVector<GenTestResult>& results, const MeterStation& station,
                                            u_Page::TestDisplayState state)
{
    if (results.size() != 1) {
        qWarning() << Q_FUNC_INFO << "Results size should be 1";
        return;
    }
    if (!results.first().isSiteScanTestResult()) {
        qWarning() << Q_FUNC_INFO << "Result passed should be a site scan test result";
        return;
    }
    load(results.first().castAsSiteScanTestResult(), station.stationService, station.meter.meterForm, QString());
    displayState = state;
}

void u_SiteScanResult::systemStatusUpdated(const KevaruStatus& status)
{
    // A running scan takes the page over, even from a stored result. Without one, DISPLAYONLY
    // shuts status updates out, while DISPLAYACTIVE still lets the idle branch refresh the result.
    const bool scanning = status.activeTestResult.isSiteScanTestResult();
    if (scanning)
        displayState = ACTIVE;
    else if (displayState == DISPLAYONLY)
        return;
    if (status.operatingMode == KevaruStatus::ZV_MODE_IDLE) {
        onIdleState(status);
    } else if (status.operatingMode == KevaruStatus::ZV_MODE_SEQUENCE && scanning) {
        if (status.userInputState == KevaruStatus::ZV_WAIT_DELAY || status.userInputState == KevaruStatus::ZV_WAIT_PAUSED)
            onWaitState(status);
        else
            onActiveState(status);
    }
}

void u_SiteScanResult::onActiveState(const KevaruStatus& status)
{
    const SiteScanTestResult& r = status.activeTestResult.castAsSiteScanTestResult();
    // A status may repeat the same result; loading it again would throw the user back to the
    // phasor view with default settings.
    if (r == mResult)
        return;
    load(r, status.stationInfo.stationService, status.stationInfo.meter.meterForm, QStringLiteral("CANCEL"));
    // onIdleState finds the finished scan in the sequence results by this key, when it is no
    // longer the active test.
    lastActiveTestRecordKey = r.recordKey;
}

void u_SiteScanResult::onWaitState(const KevaruStatus& status)
{
    const SiteScanTestResult& r = status.activeTestResult.castAsSiteScanTestResult();
    if (r != mResult)
        load(r, status.stationInfo.stationService, status.stationInfo.meter.meterForm, QStringLiteral("CONTINUE"));
}

void u_SiteScanResult::onIdleState(const KevaruStatus& status)
{
    const SiteScanTestResult* match = nullptr;
    // There is no break, so of several entries with this key the last one counts. The pointer
    // stays valid because it points into the status passed in.
    for (const SiteScanTestResult& r : status.stationSequenceResults.ssResults) {
        if (r.recordKey == lastActiveTestRecordKey)
            match = &r;
    }
    if (match && *match != mResult)
        load(*match, status.stationInfo.stationService, status.stationInfo.meter.meterForm, QStringLiteral("CONTINUE"));
}

void u_SiteScanResult::processShowEvent()
{
    if (!refreshPage)
        return;
    setButton(0, QStringLiteral("HARMONIC"), true);
    setButton(1, QStringLiteral("SECONDARY"), true);
    setButton(2, QString(), false);
    setButton(3, QString(), false);
    setButton(4, QStringLiteral("CANCEL"), true);
    ui->stackedWidget->setCurrentIndex(PhasorView);
}

void u_SiteScanResult::updatePhasorPage()
{
    Ui_PhasorPanel& f = ui->phasor;
    const MetrologyResult& mr = mResult.metrologyResult;
    const MetPowerPairsSet pp = ServiceChannels::screenPowerPairs(mForm);
    const double pairRms[3] = {mr.pp1VRms, mr.pp2VRms, mr.pp3VRms};
    const double pairPhase[3] = {mr.pp1VPhase, mr.pp2VPhase, mr.pp3VPhase};
    u_PhaseDiagram::PhasorValues phasors;
    for (int i = 0; i < 3; ++i) {
        // For i = 1 the channels are 1 for the voltage, 4 for the current and 7 for the probe. In
        // the service view a value counts only if the service has the channel and the scan
        // recorded it; otherwise it becomes 0. Probes go by the service's current channel.
        const bool voltSvc = ServiceChannels::hasChannel(mServ, i);
        const bool curSvc = ServiceChannels::hasChannel(mServ, i + 3);
        const SiteScanChanResult v = mResult.getChanResult(i);
        const SiteScanChanResult c = mResult.getChanResult(i + 3);
        const SiteScanChanResult p = mResult.getChanResult(i + 6);
        const bool haveV = hasResultChannel(i);
        const double vs = voltSvc && haveV ? v.rms : 0;
        const double thetaVs = voltSvc && haveV ? PhaseAngles::ang(v.phase) : 0;
        // The meter view's voltage is that of a pair and comes from the metrology values. It
        // depends on the pair being enabled, not on the service.
        const double vm = haveV && pp[i].ena ? pairRms[i] : 0;
        const double thetaVm = haveV && pp[i].ena ? PhaseAngles::ang(pairPhase[i]) : 0;
        const double current = curSvc && hasResultChannel(i + 3) ? c.rms : 0;
        const double thetaI = curSvc && hasResultChannel(i + 3) ? PhaseAngles::ang(c.phase) : 0;
        const double prb = curSvc && hasResultChannel(i + 6) ? p.rms : 0;
        const double thetaP = curSvc && hasResultChannel(i + 6) ? PhaseAngles::ang(p.phase) : 0;
        // Probe current to measured current, scaled to 5: 200 over 2.5 gives 400, which the field
        // shows with :5 behind it. With no current the ratio is 0 and the division is avoided.
        const double ratio = current != 0 ? prb / current * 5 : 0;

        const QString letter = ServiceChannels::phaseLetters().at(i);
        if (pConfig.pShowMeterView) {
            f.grpV[i]->setVisible(pp[i].ena);
            f.lblV[i]->setText(QStringLiteral("Voltage %1-%2").arg(letter, ServiceChannels::secondVoltageLetter(pp[i].v2)));
            f.txtVrms[i]->setText(numToStringFmt(vm, 4));
            f.txtVPh[i]->setText(numToStringFmt(thetaVm, 3) + degree);
        } else {
            f.grpV[i]->setVisible(voltSvc);
            f.lblV[i]->setText(QStringLiteral("Voltage %1").arg(letter));
            f.txtVrms[i]->setText(numToStringFmt(vs, 4));
            f.txtVPh[i]->setText(numToStringFmt(thetaVs, 3) + degree);
        }
        f.grpI[i]->setVisible(curSvc);
        if (curSvc) {
            f.lblI[i]->setText(QStringLiteral("Phase ") + letter);
            f.txtIrms[i]->setText(numToStringFmt(current, 4));
            f.txtIPh[i]->setText(numToStringFmt(thetaI, 3) + degree);
            for (QLineEdit* edit : {f.txtPrms[i], f.txtPPh[i], f.txtThetaP[i], f.txtRatio[i]})
                edit->setVisible(true);
            f.txtPrms[i]->setText(numToStringFmt(prb, 3));
            f.txtPPh[i]->setText(numToStringFmt(thetaP, 3) + degree);
            f.txtThetaP[i]->setText(numToStringFmt(PhaseAngles::angDiff(thetaI - thetaP), 3) + degree);
            f.txtRatio[i]->setText(numToStringFmt(ratio, 2) + QStringLiteral(":5"));
            // The angle between current and voltage has no meaning without a voltage channel, so
            // the field is hidden then. It is taken against the service voltage in both views.
            f.txtTheta[i]->setVisible(voltSvc);
            f.txtTheta[i]->setText(numToStringFmt(PhaseAngles::angDiff(thetaI - thetaVs), 3) + degree);
        }
        // Voltages up to 10 and currents up to 0.01 get no arrow, though their numbers still stand
        // in the fields. The diagram does not switch to pair voltages in meter view.
        if (voltSvc && vs > 10) {
            phasors.visible[i] = true;
            phasors.phase[i] = thetaVs;
        }
        // Current and probe share one arrow per phase: pShowPrimary picks the probe, otherwise the
        // current is drawn.
        if (curSvc && (pConfig.pShowPrimary ? prb > 0.01 : current > 0.01)) {
            phasors.visible[i + 3] = true;
            phasors.phase[i + 3] = pConfig.pShowPrimary ? thetaP : thetaI;
        }
    }
    plotterPhasor->setPhaseDiagram(phasors);
    // With B at 120 and C at 240 the order is ABC; with B at 240 and C at 120 it is CBA. Equal
    // angles count as ABC.
    f.lblPhaseRotation->setText(phasors.phase[2] >= phasors.phase[1] ? QStringLiteral("PHASE ROTATION: ABC")
                                                                      : QStringLiteral("PHASE ROTATION: CBA"));
    f.lblViewType->setText(pConfig.pShowMeterView ? QStringLiteral("METER VIEW") : QStringLiteral("SERVICE VIEW"));
    f.lblPhasorTitle->setText(pConfig.pShowPrimary ? QStringLiteral("PRIMARY") : QStringLiteral("SECONDARY"));
}

void u_SiteScanResult::updateWaveformPage()
{
    auto info = std::make_unique<u_WaveformDisplay::WaveInfo>();
    info->numOfCycles = pConfig.wNumOfCycles;
    info->showProbeCurrent = pConfig.wCurrent == PRI;
    // Rows 0 to 2 are voltages, rows 3 to 5 either currents or probes. For k = 1, row 4 takes
    // channel 4, or channel 7 when wCurrent is PRI.
    for (int k = 0; k < 3; ++k) {
        const bool selected = pConfig.wPhase == k || pConfig.wPhase == ALL;
        info->enable[k] = hasResultChannel(k) && selected && pConfig.wShowVol;
        const int source = pConfig.wCurrent == PRI ? k + 6 : k + 3;
        info->enable[k + 3] = pConfig.wCurrent != HIDE && hasResultChannel(source) && selected;
        const int channels[2] = {k, source};
        for (int r = 0; r < 2; ++r) {
            const int row = k + 3 * r;
            if (!info->enable[row])
                continue;
            // The enable check comes first because getChannelIndex gives -1 for a channel the scan
            // lacks, which is no valid index.
            const MetWaveform& samples = mResult.chanResults[getChannelIndex(channels[r])].datapoints;
            std::copy(samples.cbegin(), samples.cend(), info->dataPoints[row]);
        }
    }
    plotterWaveform->setWaveformDisplay(*info);
    ui->cmbCycles->setCurrentText(QString::number(pConfig.wNumOfCycles));
}

void u_SiteScanResult::getHarmonicData()
{
    pointsMap.clear();
    for (int k = 0; k < plotItemList.size(); ++k) {
        QList<QPointF> points;
        const int index = getChannelIndex(k);
        if (index >= 0) {
            const SiteScanChanResult& r = mResult.chanResults[index];
            // The points are percentages of the channel's RMS: a harmonic of 6 on 120 is 5.
            // harms[0] is left out. An RMS of 0 gives values that are not finite, and
            // updateHarmonicPage drops those.
            for (int h = 1; h <= 50; ++h) {
                // Harmonics are RMS phasors: a pure sine's first one is its RMS.
                points << QPointF(h, r.harms[h].magnitude() / r.rms * 100);
            }
        }
        pointsMap.insert(plotItemList[k], points);
    }
}

bool u_SiteScanResult::isColumnItemValid(PLOT_ITEM item) const
{
    const int k = plotItemList.indexOf(item);
    if (k < 0 || !hasResultChannel(k))
        return false;
    // A probe goes by the current channel of its phase: ProbeB, at 7, asks for channel 4.
    return ServiceChannels::hasChannel(mServ, k <= 5 ? k : k - 3);
}

int u_SiteScanResult::getNextValidColumnItemIndex(const QList<PLOT_ITEM>& list, int start) const
{
    if (start < 0 || start >= list.size()) {
        qWarning() << Q_FUNC_INFO << "Error: Inputs to functions are not valid!";
        return start;
    }
    // Begins behind start and wraps: from 7 in a list of 9 it tries 8, 0, 1 and so on. The last
    // step is start itself, and start is also returned when nothing is valid, so callers read an
    // unchanged index as no other item to offer.
    for (int k = 1; k <= list.size(); ++k) {
        const int pos = (start + k) % list.size();
        if (isColumnItemValid(list[pos]))
            return pos;
    }
    return start;
}

bool u_SiteScanResult::phaseHasData(int phase) const
{
    // Probes are not asked: a phase with probe data alone is passed over.
    return (ServiceChannels::hasChannel(mServ, phase) && hasResultChannel(phase))
           || (ServiceChannels::hasChannel(mServ, phase + 3) && hasResultChannel(phase + 3));
}

u_SiteScanResult::PHASE u_SiteScanResult::getNextPhase(PHASE phase) const
{
    // The order is A, B, C, ALL and back to A, without the phases that have no data. With only A
    // and C filled it runs A, C, ALL, A. ALL needs no data, so it ends the search when no phase
    // qualifies.
    switch (phase) {
    case A:
        return phaseHasData(B) ? B : phaseHasData(C) ? C : ALL;
    case B:
        return phaseHasData(C) ? C : ALL;
    case C:
        return ALL;
    default:
        return phaseHasData(A) ? A : phaseHasData(B) ? B : phaseHasData(C) ? C : ALL;
    }
}

QImage u_SiteScanResult::getPlotTitle(qint32 items, const QSize& size) const
{
    QVector<ChartTitle::TitlePart> parts;
    for (int k = 0; k < plotItemList.size(); ++k) {
        const PLOT_ITEM item = plotItemList[k];
        if (items & item)
            parts << ChartTitle::TitlePart{plotItemNames[k], plotColors.value(item), iItems.contains(item)};
    }
    return ChartTitle::plotTitle(parts, size);
}

void u_SiteScanResult::updateHarmonicPage()
{
    const PLOT_ITEM item = pConfig.hCurrColumnPlotItem;
    const int k = plotItemList.indexOf(item);
    // Title and clearing come before the exit, so a channel without data shows its name over an
    // empty plot and not the columns of the previous one.
    ui->lblTitle->setPixmap(QPixmap::fromImage(getPlotTitle(item, ui->lblTitle->size())));
    plotterHarmonic->clearPlottings();
    QList<QPointF> points = pointsMap.value(item);
    if (!isColumnItemValid(item) || points.isEmpty())
        return;
    // The first harmonic usually dwarfs the rest. Without it the axis fits the others: with 100, 5
    // and 3 the highest value falls to 5.
    if (!pConfig.hShowFirstPoint)
        points.removeFirst();
    const bool logScale = pConfig.hYScaleMode == LOG_SCALE;
    QList<QPointF> drawable;
    double low = INFINITY;
    double high = -INFINITY;
    for (const QPointF& p : qAsConst(points)) {
        // No place on the chart for a value that is not finite, or not above
        // 0 on a logarithmic axis.
        if (!std::isfinite(p.y()) || (logScale && p.y() <= 0))
            continue;
        drawable << p;
        low = qMin(low, p.y());
        high = qMax(high, p.y());
    }
    plotterHarmonic->setYScaleMode(pConfig.hYScaleMode);
    if (logScale)
        plotterHarmonic->setupYLogRange(low, high);
    else
        plotterHarmonic->setupYGrad(high);
    plotterHarmonic->_resolveScale();
    plotterHarmonic->drawCartesian();
    plotterHarmonic->plotPoints(plotLayers[k], drawable, COLUMN_PLOT);
}

void u_SiteScanResult::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    Ui_PhasorPanel& f = ui->phasor;
    for (int i = 0; i < 3; ++i) {
        const PhaseColors::Colors c = PhaseColors::phaseChoice(prefs, i);
        for (QWidget* group : {f.grpV[i], f.grpI[i]})
            KevaruTheme::setPhaseRole(group, QStringLiteral("phaseGroup"), c);
        for (QWidget* banner : {f.lblV[i], f.lblI[i]})
            KevaruTheme::setPhaseRole(banner, QStringLiteral("phaseBanner"), c);
        for (QLineEdit* edit : {f.txtVrms[i], f.txtVPh[i], f.txtIrms[i], f.txtIPh[i], f.txtTheta[i], f.txtPrms[i],
                                f.txtPPh[i], f.txtThetaP[i], f.txtRatio[i]})
            KevaruTheme::setPhaseRole(edit, QStringLiteral("phaseField"), c);
    }
    const QColor a = PhaseColors::phaseColor(prefs, 0);
    const QColor b = PhaseColors::phaseColor(prefs, 1);
    const QColor c = PhaseColors::phaseColor(prefs, 2);
    plotterPhasor->updatePlotColors({a, b, c, a, b, c});
    plotterWaveform->updatePlotColors({a, b, c, a, b, c});
    for (int k = 0; k < plotItemList.size(); ++k) {
        // k % 3 is the phase: Ib, at 4, and ProbeB, at 7, both give 1. The title takes the new
        // color when updateHarmonicPage next runs.
        const QColor color = PhaseColors::phaseColor(prefs, k % 3);
        plotColors.insert(plotItemList[k], color);
        plotterHarmonic->setLayerColor(plotLayers[k], color);
    }
}

void u_SiteScanResult::on_cmbCycles_activated(const QString& text)
{
    pConfig.wNumOfCycles = text.toInt();
    updateWaveformPage();
}

// Brings the phasor view back with texts taken from pConfig, so settings made before leaving it
// still match their buttons. Nothing is redrawn: load and the key handlers keep the plots up to
// date even while another view is in front.
void u_SiteScanResult::showPhasorKeys()
{
    setButton(0, QStringLiteral("HARMONIC"), true);
    setButton(1, pConfig.pShowPrimary ? QStringLiteral("SECONDARY") : QStringLiteral("PRIMARY"), true);
    if (mForm.hasMeterView())
        setButton(2, pConfig.pShowMeterView ? QStringLiteral("SERVICE VIEW") : QStringLiteral("METER VIEW"), true);
    else
        setButton(2, QString(), false);
    setButton(3, QString(), false);
    ui->stackedWidget->setCurrentIndex(PhasorView);
}

void u_SiteScanResult::showHarmonicKeys()
{
    // F1 offers the waveform view only for SiteScanPlus: there it runs phasor, harmonic, waveform,
    // otherwise it switches between the first two.
    setButton(0, mResult.testType == TestSetup::SiteScanPlus ? QStringLiteral("WAVEFORM") : QStringLiteral("PHASOR"), true);
    setButton(1, pConfig.hYScaleMode == LOG_SCALE ? QStringLiteral("LINEAR") : QStringLiteral("LOG"), true);
    setButton(2, pConfig.hShowFirstPoint ? QStringLiteral("HIDE 1ST") : QStringLiteral("SHOW 1ST"), true);
    const int c = plotItemList.indexOf(pConfig.hCurrColumnPlotItem);
    const int n = getNextValidColumnItemIndex(plotItemList, c);
    setButton(3, n == c ? QString() : plotItemNames[n], n != c);
    ui->stackedWidget->setCurrentIndex(HarmonicView);
}

void u_SiteScanResult::showWaveformKeys()
{
    setButton(0, QStringLiteral("PHASOR"), true);
    setButton(1, pConfig.wShowVol ? QStringLiteral("HIDE V") : QStringLiteral("SHOW V"), true);
    // Indexed by wCurrent, so the order has to be HIDE, PRI, SEC; the texts must match the steps
    // in processViewKey.
    const QString current[3] = {QStringLiteral("SHOW I"), QStringLiteral("HIDE I"), QStringLiteral("SHOW PROBES")};
    setButton(2, current[pConfig.wCurrent], true);
    const PHASE n = getNextPhase(pConfig.wPhase);
    // If only A has data, the steps are ALL, A, ALL. Two steps that come back to the start mean
    // there is no real choice, so F4 is turned off.
    if (getNextPhase(n) == pConfig.wPhase)
        setButton(3, QString(), false);
    else
        setButton(3, phaseKeys[n], true);
    ui->stackedWidget->setCurrentIndex(WaveformView);
}

bool u_SiteScanResult::processKeyEvent(qint32 key)
{
    // Outside a running test page up returns to the summary. In ACTIVE it cancels while the system
    // is busy, and once the system is idle it goes on to the next test.
    if (key == Qt::Key_PageUp) {
        if (displayState != ACTIVE)
            gotoPage(QStringLiteral("u_SequenceSummary"), false);
        else if (getPrevSystemStatus().operatingMode != KevaruStatus::ZV_MODE_IDLE)
            cancelTest();
        else
            continueNextTest(eLambda());
        // With the key reset, onIdleState stops looking for the scan that was left.
        lastActiveTestRecordKey = 0;
        return true;
    }
    const int button = key - Qt::Key_F1;
    if (button < 0 || button > 4)
        return false;
    // A key whose button is off counts as handled, so it has no effect and is not passed on.
    if (!isButtonEnabled(button))
        return true;
    const QString label = getButtonText(button);
    if (key == Qt::Key_F1) {
        if (label == QLatin1String("PHASOR"))
            showPhasorKeys();
        else if (label == QLatin1String("HARMONIC"))
            showHarmonicKeys();
        else if (label == QLatin1String("WAVEFORM"))
            showWaveformKeys();
        return true;
    }
    if (key == Qt::Key_F5) {
        if (label == QLatin1String("CANCEL")) {
            cancelTest();
            lastActiveTestRecordKey = 0;
        } else if (label == QLatin1String("CONTINUE")) {
            if (displayState == DISPLAYACTIVE)
                gotoPage(QStringLiteral("u_SequenceSummary"), false);
            else
                continueNextTest(eLambda());
            lastActiveTestRecordKey = 0;
        }
        return true;
    }
    processViewKey(key, ui->stackedWidget->currentIndex());
    return true;
}

void u_SiteScanResult::processViewKey(qint32 key, int view)
{
    const int button = key - Qt::Key_F1;
    const QString label = getButtonText(button);
    if (view == PhasorView) {
        if (key == Qt::Key_F2) {
            pConfig.pShowPrimary = label == QLatin1String("PRIMARY");
            setButton(1, pConfig.pShowPrimary ? QStringLiteral("SECONDARY") : QStringLiteral("PRIMARY"), true);
            updatePhasorPage();
        } else if (key == Qt::Key_F3 && (label == QLatin1String("METER VIEW") || label == QLatin1String("SERVICE VIEW"))) {
            pConfig.pShowMeterView = label == QLatin1String("METER VIEW");
            setButton(2, pConfig.pShowMeterView ? QStringLiteral("SERVICE VIEW") : QStringLiteral("METER VIEW"), true);
            updatePhasorPage();
        }
    } else if (view == WaveformView) {
        if (key == Qt::Key_F2) {
            pConfig.wShowVol = !pConfig.wShowVol;
            setButton(1, pConfig.wShowVol ? QStringLiteral("HIDE V") : QStringLiteral("SHOW V"), true);
            updateWaveformPage();
        } else if (key == Qt::Key_F3) {
            // Maps the text on the key to the new state and the text that follows: currents,
            // probes, hidden, and round again.
            static const QMap<QString, std::pair<CURRENT, QString>> steps = {
                {QStringLiteral("SHOW PROBES"), {PRI, QStringLiteral("HIDE I")}},
                {QStringLiteral("HIDE I"), {HIDE, QStringLiteral("SHOW I")}},
                {QStringLiteral("SHOW I"), {SEC, QStringLiteral("SHOW PROBES")}},
            };
            const auto step = steps.constFind(label);
            if (step != steps.constEnd()) {
                pConfig.wCurrent = step->first;
                setButton(2, step->second, true);
                updateWaveformPage();
            }
        } else if (key == Qt::Key_F4) {
            // The search stops before the last entry, so PHASE C gives 2, while ALL and a text not
            // in the list both give 3.
            const int index = std::find(std::begin(phaseKeys), std::end(phaseKeys) - 1, label) - std::begin(phaseKeys);
            pConfig.wPhase = PHASE(index);
            setButton(3, phaseKeys[getNextPhase(pConfig.wPhase)], true);
            updateWaveformPage();
        }
    } else if (view == HarmonicView) {
        if (key == Qt::Key_F2) {
            pConfig.hYScaleMode = pConfig.hYScaleMode == LINEAR_SCALE ? LOG_SCALE : LINEAR_SCALE;
            setButton(1, pConfig.hYScaleMode == LOG_SCALE ? QStringLiteral("LINEAR") : QStringLiteral("LOG"), true);
            updateHarmonicPage();
        } else if (key == Qt::Key_F3) {
            pConfig.hShowFirstPoint = !pConfig.hShowFirstPoint;
            setButton(2, pConfig.hShowFirstPoint ? QStringLiteral("HIDE 1ST") : QStringLiteral("SHOW FIRST"), true);
            updateHarmonicPage();
        } else if (key == Qt::Key_F4) {
            const int c = plotItemList.indexOf(pConfig.hCurrColumnPlotItem);
            const int n = getNextValidColumnItemIndex(plotItemList, c);
            // n is the channel to show now, m the one the button offers next. With only Va and Ia
            // valid and Va shown, n is 3, m is 0 and the button reads Va.
            const int m = getNextValidColumnItemIndex(plotItemList, n);
            pConfig.hCurrColumnPlotItem = plotItemList.value(n, pConfig.hCurrColumnPlotItem);
            // m equals n when the new channel is the only valid one, and c equals n when there was
            // nothing to move to.
            if (m == n || c == n)
                setButton(3, QString(), false);
            else
                setButton(3, plotItemNames[m], true);
            updateHarmonicPage();
        }
    }
}
