/*
 * Turns a status into phasors, number fields per phase and a phase rotation text.
 * systemStatusUpdated settles the view when the meter form changes, draws through updateUI and
 * then keeps the status in holdStatus. F2 and F3 flip a flag and draw again from that kept status,
 * so they also work on hold. Button texts are part of the state: processKeyEvent reads them to
 * decide what a press means.
 */
#include "u_Phasors.h"

#include "Ui_u_Phasors.h"
#include "PhaseAngles.h"
#include "PhaseColors.h"
#include "ServiceChannels.h"
#include "ui/KevaruTheme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

const QString u_Phasors::rangedProbeModel = QStringLiteral("R57-1946");

namespace {
const QString phasorsDegree = QStringLiteral("°");
}

// The combos are connected before they are filled, so filling them already reaches
// onProbeRangeChanged. The layout makes plotter a child of plotterWidget.
u_Phasors::u_Phasors(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Phasors"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("PHASORS");
    plotter = new u_PhaseDiagram(ui->plotterWidget);
    auto* layout = new QHBoxLayout(ui->plotterWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plotter);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    installKeypadFilter();
    // Filling a combo fires its slot twice: range 255 (which the core drops)
    // on clearing, then range 0 for that probe.
    for (int p = 0; p < 3; ++p) {
        connect(ui->cmbProbeRangePhase[p], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, p](int index) { onProbeRangeChanged(p, index); });
        ui->cmbProbeRangePhase[p]->clear();
        ui->cmbProbeRangePhase[p]->addItems(KevaruStatus::tirvelProbeRangeList);
    }
}

void u_Phasors::onProbeRangeChanged(int probe, int index)
{
    // An emptied combo reports index -1, which the cast turns into 255.
    setProbeRange(quint8(probe), quint8(index));
}

void u_Phasors::processShowEvent()
{
    if (!refreshPage)
        return;
    setButton(0, QString(), false);
    setButton(1, QStringLiteral("PRIMARY"), true);
    setButton(2, QStringLiteral("METER VIEW"), true);
    setButton(3, QString(), false);
    setButton(4, QStringLiteral("HOLD"), true);
    // With 0 here the next status with a nonzero form picks the view and button 2 anew, so the
    // service view set below may not last.
    lastForm = 0;
    showPrimary = false;
    showMeterView = false;
    holdData = false;
    ui->lblPhasorTitle->setText(QStringLiteral("SECONDARY"));
    ui->lblViewType->setText(QStringLiteral("SERVICE VIEW"));
}

void u_Phasors::systemStatusUpdated(const KevaruStatus& status)
{
    const MeterStation& station = status.stationInfo;
    // Hold drops a status while form and service match the kept one. If either differs, the status
    // is drawn and kept though holdData stays true, and the page is then frozen on it.
    if (holdData && station.meter.meterForm == holdStatus.stationInfo.meter.meterForm
        && station.stationService == holdStatus.stationInfo.stationService)
        return;
    // Runs on a change of form, so a view picked with F3 survives the statuses that follow. A form
    // with a meter view starts in it.
    if (station.meter.meterForm != lastForm) {
        // The low byte selects the form, 0x0109 giving 9, while lastForm holds the whole number.
        const MeterFormInfo form(static_cast<unsigned char>(station.meter.meterForm & 0xff));
        showMeterView = form.hasMeterView();
        if (form.hasMeterView())
            setButton(2, QStringLiteral("SERVICE VIEW"), true);
        else
            setButton(2, QString(), false);
        lastForm = station.meter.meterForm;
    }
    updateUI(status);
    holdStatus = status;
}

// Draws one status. chanAvg holds voltages at i, secondary currents at i + 3 and probes at p + 6,
// so phase B with its own probe reads 1, 4 and 7. value() gives a default entry where the list is
// too short.
void u_Phasors::updateUI(const KevaruStatus& s)
{
    const QVector<MetFdChanStat>& avg = s.metResultsFd.chanAvg;
    const Service svc(s.stationInfo.stationService);
    const MeterFormInfo form(static_cast<unsigned char>(s.stationInfo.meter.meterForm & 0xff));
    const MetPowerPairsSet pp = ServiceChannels::screenPowerPairs(form);
    const bool singleProbe = s.ctTestWithSingleProbe();
    const bool sequence = s.operatingMode == KevaruStatus::ZV_MODE_SEQUENCE;
    u_PhaseDiagram::PhasorValues phasors;
    bool anyRange = false;

    for (int i = 0; i < 3; ++i) {
        // A single-probe CT test reads probe 0 in the three passes, and the check below shows it
        // just in the row of the phase under test. Otherwise row i has probe i.
        const int p = singleProbe ? 0 : i;
        const bool voltSvc = ServiceChannels::hasChannel(svc, i);
        const bool voltMtr = pp[i].ena;
        const bool cur = ServiceChannels::hasChannel(svc, i + 3);
        const bool theta = voltSvc && cur;
        bool probe = ServiceChannels::hasChannel(svc, p + 3) && ServiceChannels::probeUsable(s, p);
        if (singleProbe)
            probe = probe && s.activeTestResult.isCtTestResult() && i == s.activeTestResult.phase();
        const QString model = s.probes[p].getModel();
        const bool range = model == rangedProbeModel;
        anyRange = anyRange || range;

        // A probe without ranges goes to range 0 when its model text changes; prevModel keeps the
        // call from being repeated with each status.
        if (!range && model != prevModel[p]) {
            prevModel[p] = model;
            probeRange[p] = 0;
            setProbeRange(quint8(p), 0);
        }

        const double vs = avg.value(i).acRms;
        const double thetaVs = PhaseAngles::ang(avg.value(i).phase);
        const double vm = s.metResultsFd.powerAvg[i].vAcRms;
        const double thetaVm = PhaseAngles::ang(s.metResultsFd.powerAvg[i].vPhase);
        const double current = avg.value(i + 3).acRms;
        const double thetaI = PhaseAngles::ang(avg.value(i + 3).phase);
        const double dI = PhaseAngles::angDiff(thetaI - thetaVs);
        const double prb = avg.value(p + 6).acRms;
        const double thetaP = PhaseAngles::ang(avg.value(p + 6).phase);
        const double dP = PhaseAngles::angDiff(thetaI - thetaP);
        // CT ratio on a 5 A secondary: 200 at the probe and 2.5 in the secondary give 200 / 2.5 *
        // 5 = 400, shown as 400 to 5.
        const double ratio = prb / current * 5;

        // The angle of a near-zero signal means little, so 10 or less draws no phasor; the text
        // fields have no such limit. The diagram keeps to the service voltages in meter view too.
        if (voltSvc && vs > 10) {
            phasors.visible[i] = true;
            phasors.phase[i] = thetaVs;
        }
        // Primary and secondary share slots 3 to 5, so one kind is drawn at a time.
        if (showPrimary ? (probe && prb > 0.01) : (cur && current > 0.01)) {
            phasors.visible[i + 3] = true;
            phasors.phase[i + 3] = showPrimary ? thetaP : thetaI;
        }

        const QString letter = ServiceChannels::phaseLetters().at(i);
        // Pairs of the meter form and channels of the service are separate conditions, so the
        // voltage groups shown can differ between the views.
        if (showMeterView) {
            ui->grpV[i]->setVisible(voltMtr);
            if (voltMtr) {
                ui->lblV[i]->setText(QStringLiteral("Voltage %1-%2").arg(letter, ServiceChannels::secondVoltageLetter(pp[i].v2)));
                ui->txtVrms[i]->setText(numToStringFmt(vm, 4));
                ui->txtVPh[i]->setText(numToStringFmt(thetaVm, 3) + phasorsDegree);
            }
        } else {
            ui->grpV[i]->setVisible(voltSvc);
            if (voltSvc) {
                ui->lblV[i]->setText(QStringLiteral("Voltage %1").arg(letter));
                ui->txtVrms[i]->setText(numToStringFmt(vs, 4));
                ui->txtVPh[i]->setText(numToStringFmt(thetaVs, 3) + phasorsDegree);
            }
        }

        ui->grpI[i]->setVisible(cur);
        if (cur) {
            ui->lblI[i]->setText(QStringLiteral("Phase ") + letter);
            ui->txtTheta[i]->setVisible(theta);
            ui->txtPrms[i]->setVisible(probe);
            ui->txtPPh[i]->setVisible(probe);
            ui->txtThetaP[i]->setVisible(probe);
            ui->txtRatio[i]->setVisible(probe);
            QComboBox* combo = ui->cmbProbeRangePhase[i];
            combo->setVisible(range);
            {
                // The status's range is shown, not sent back.
                const QSignalBlocker quiet(combo);
                combo->setCurrentIndex(s.probeRanges[i]);
            }
            // In sequence mode the range can be read but not changed here.
            combo->setEnabled(range && !sequence);
            ui->txtIrms[i]->setText(numToStringFmt(current, 4));
            ui->txtIPh[i]->setText(numToStringFmt(thetaI, 3) + phasorsDegree);
            ui->txtTheta[i]->setText(numToStringFmt(dI, 3) + phasorsDegree);
            ui->txtPrms[i]->setText(numToStringFmt(prb, 3));
            ui->txtPPh[i]->setText(numToStringFmt(thetaP, 3) + phasorsDegree);
            ui->txtThetaP[i]->setText(numToStringFmt(dP, 3) + phasorsDegree);
            ui->txtRatio[i]->setText(numToStringFmt(ratio, 2) + QStringLiteral(":5"));
        }
    }
    ui->lblProbeRange->setVisible(anyRange);
    plotter->setPhaseDiagram(phasors);
    // A voltage without a phasor counts as angle 0. B at 120 and C at 240 read ABC, B at 240 and C
    // at 120 read CBA, and with neither visible 0 >= 0 gives ABC.
    const double vb = phasors.visible[1] ? phasors.phase[1] : 0;
    const double vc = phasors.visible[2] ? phasors.phase[2] : 0;
    ui->lblPhaseRotation->setText(vc >= vb ? QStringLiteral("PHASE ROTATION: ABC") : QStringLiteral("PHASE ROTATION: CBA"));
    ui->lblViewType->setText(showMeterView ? QStringLiteral("METER VIEW") : QStringLiteral("SERVICE VIEW"));
}

// A button's text names what a press will bring, not the present state, so the new flag follows
// from the text.
bool u_Phasors::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_PageUp:
        gotoPage(getPrevPage(), false);
        return true;
    case Qt::Key_F2:
        showPrimary = getButtonText(1) == QLatin1String("PRIMARY");
        ui->lblPhasorTitle->setText(showPrimary ? QStringLiteral("PRIMARY") : QStringLiteral("SECONDARY"));
        setButton(1, showPrimary ? QStringLiteral("SECONDARY") : QStringLiteral("PRIMARY"), true);
        updateUI(holdStatus);
        return true;
    case Qt::Key_F3:
        // Without a meter view the key is still reported as handled.
        if (!isButtonEnabled(2))
            return true;
        showMeterView = getButtonText(2) == QLatin1String("METER VIEW");
        ui->lblViewType->setText(showMeterView ? QStringLiteral("METER VIEW") : QStringLiteral("SERVICE VIEW"));
        setButton(2, showMeterView ? QStringLiteral("SERVICE VIEW") : QStringLiteral("METER VIEW"), true);
        updateUI(holdStatus);
        return true;
    case Qt::Key_F5:
        // Nothing is drawn here; systemStatusUpdated drops or draws the next status according to
        // holdData.
        holdData = getButtonText(4) != QLatin1String("LIVE");
        setButton(4, holdData ? QStringLiteral("LIVE") : QStringLiteral("HOLD"), true);
        return true;
    default:
        return false;
    }
}

void u_Phasors::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    updateColors(prefs);
}

void u_Phasors::updateColors(const KevaruPreferences1_0_1& prefs)
{
    // Six colours in phasor order, voltages then currents, so both phasors of a phase match.
    plotter->updatePlotColors({PhaseColors::phaseColor(prefs, 0), PhaseColors::phaseColor(prefs, 1), PhaseColors::phaseColor(prefs, 2),
                               PhaseColors::phaseColor(prefs, 0), PhaseColors::phaseColor(prefs, 1), PhaseColors::phaseColor(prefs, 2)});
    for (int i = 0; i < 3; ++i) {
        const PhaseColors::Colors c = PhaseColors::phaseChoice(prefs, i);
        for (QWidget* group : {ui->grpV[i], ui->grpI[i]})
            KevaruTheme::setPhaseRole(group, QStringLiteral("phaseGroup"), c);
        for (QWidget* banner : {ui->lblV[i], ui->lblI[i]})
            KevaruTheme::setPhaseRole(banner, QStringLiteral("phaseBanner"), c);
        for (QLineEdit* edit : {ui->txtVrms[i], ui->txtVPh[i], ui->txtIrms[i], ui->txtIPh[i], ui->txtTheta[i],
                                ui->txtPrms[i], ui->txtPPh[i], ui->txtThetaP[i], ui->txtRatio[i]})
            KevaruTheme::setPhaseRole(edit, QStringLiteral("phaseField"), c);
        KevaruTheme::setPhaseRole(ui->cmbProbeRangePhase[i], QStringLiteral("phaseCombo"), c);
    }
}
