/*
 * Writes the averaged measurements of a status into the fields of three sub-pages, either by
 * service channel or by the meter's power pairs, and starts a site scan on F3. The constructor
 * looks up the per-phase widgets by name once and keeps them in lists whose index is the phase.
 * updateUI fills them from whichever status it is given, live or held; holdData, holdStatus and
 * showMeterView are the state behind that choice. The scan is a chain of requests whose callbacks
 * first check that the page still exists.
 */
#include "u_Metrology.h"

#include "Common/drivers/math/StatsCalculator.h"
#include "Common/drivers/math/StatsCalculatorPhase.h"
#include "Ui_u_Metrology.h"
#include "PhaseAngles.h"
#include "PhaseColors.h"
#include "ServiceChannels.h"
#include "ui/KevaruTheme.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>

#include <cmath>

const QString u_Metrology::waveformQuestion =
    QStringLiteral("Do you want to include waveform capture? This will consume more memory!");
const QString u_Metrology::blankSiteQuestion = QStringLiteral(
    "Blank site detected. Results will be associated with an auto-generated site. Are you sure you want to proceed?");

namespace {
const QString degree = QStringLiteral("°");
// Indexed by the sub-page on show and naming the one F1 leads to, hence PAGE 1 at index 2.
const QString nextPage[3] = {QStringLiteral("PAGE 2"), QStringLiteral("PAGE 3"), QStringLiteral("PAGE 1")};

// One character a line, for the narrow view-name label.
QString stackedLetters(const QString& text)
{
    QStringList lines;
    for (const QChar c : text)
        lines << QString(c);
    return lines.join(QLatin1Char('\n'));
}
}

// Keeps the order A, B, C, so a list index is a phase number. A stem the form does not know gives
// null entries, which would only fail when a field is used.
u_Metrology::Fields u_Metrology::phaseFields(const char* stem) const
{
    Fields list;
    for (const char* phase : {"A", "B", "C"})
        list << ui->field(QLatin1String(stem) + QLatin1String(phase));
    return list;
}

u_Metrology::u_Metrology(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Metrology"));
    // The form has to be built before the lookups below, which would otherwise find no widget.
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("METROLOGY");
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char* phase : {"A", "B", "C"}) {
        const QString p = QLatin1String(phase);
        grpVol << ui->group(QStringLiteral("grpVol") + p);
        grpCur << ui->group(QStringLiteral("grpCur") + p);
        grpPwr << ui->group(QStringLiteral("grpPwr") + p);
        grpThdVol << ui->group(QStringLiteral("grpThdVol") + p);
        grpThdCur << ui->group(QStringLiteral("grpThdCur") + p);
        lblVol << ui->label(QStringLiteral("lblVol") + p);
        lblCur << ui->label(QStringLiteral("lblCur") + p);
        lblPwr << ui->label(QStringLiteral("lblPwr") + p);
        lblThdVol << ui->label(QStringLiteral("lblThdVol") + p);
        lblThdCur << ui->label(QStringLiteral("lblThdCur") + p);
    }
    txtVrms = phaseFields("txtVrms");
    txtVph = phaseFields("txtVph");
    txtIrms = phaseFields("txtIrms");
    txtIph = phaseFields("txtIph");
    txtItheta = phaseFields("txtItheta");
    // The form spells these stems "Prb" although the members say "Pb".
    txtPbrms = phaseFields("txtPrbRms");
    txtPbph = phaseFields("txtPrbPh");
    txtPbtheta = phaseFields("txtPrbTheta");
    txtRatio = phaseFields("txtRatio");
    txtPwrW = phaseFields("txtPwrW");
    txtPwrVAR = phaseFields("txtPwrVAR");
    txtPwrVA = phaseFields("txtPwrVA");
    txtPF = phaseFields("txtPF");
    txtFreq = phaseFields("txtFreq");
    txtThdVol = phaseFields("txtThdVol");
    txtStdevVol = phaseFields("txtStdevVol");
    txtThdCur = phaseFields("txtThdCur");
    txtStdevCur = phaseFields("txtStdevCur");
    txtThdPrb = phaseFields("txtThdPrb");
    txtStdevPrb = phaseFields("txtStdevPrb");
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(getPrevPage(), false); }},
             {Qt::Key_F1,
              [this] {
                  // Wraps from the third sub-page to the first. The caption then names the page
                  // after the new one: moving to index 1 shows PAGE 3.
                  const int next = (ui->stackedWidget->currentIndex() + 1) % 3;
                  ui->stackedWidget->setCurrentIndex(next);
                  setButton(0, nextPage[next], true);
              }},
             {Qt::Key_F2,
              [this] {
                  // The caption holds the view a press switches to, so METER VIEW on the button
                  // means the service view is on show. Caption and flag must change together.
                  showMeterView = getButtonText(1) == QLatin1String("METER VIEW");
                  setButton(1, showMeterView ? QStringLiteral("SERVICE VIEW") : QStringLiteral("METER VIEW"), true);
                  showViewType();
                  // Redraws at once, and from the held status during a hold, so that changing the
                  // view does not bring in newer readings.
                  updateUI(holdData ? holdStatus : getPrevSystemStatus());
              },
              F2},
             {Qt::Key_F3, [this] { startSiteScanTest(); }},
             {Qt::Key_F5, [this] {
                  if (getButtonText(4) != QLatin1String("LIVE")) {
                      holdData = true;
                      // Kept for redrawing after F2 and for noticing a change of meter form or
                      // service during the hold.
                      holdStatus = getPrevSystemStatus();
                      setButton(4, QStringLiteral("LIVE"), true);
                  } else {
                      holdData = false;
                      // The fields are not touched here; the next broadcast fills them.
                      holdStatus = KevaruStatus();
                      setButton(4, QStringLiteral("HOLD"), true);
                  }
              }}});
}

void u_Metrology::showViewType()
{
    ui->lblViewType->setText(stackedLetters(showMeterView ? QStringLiteral("METER VIEW") : QStringLiteral("SERVICE VIEW")));
}

void u_Metrology::processShowEvent()
{
    if (!refreshPage)
        return;
    setButton(0, nextPage[0], true);
    // The disabled button also tells updateUI that no view has been chosen yet. For a form with a
    // meter view the first update then switches to it, although showMeterView starts as false
    // below.
    setButton(1, QString(), false);
    setButton(2, QStringLiteral("SCAN"), true);
    setButton(3, QString(), false);
    setButton(4, QStringLiteral("HOLD"), true);
    showMeterView = false;
    holdData = false;
    holdStatus = KevaruStatus();
    ui->stackedWidget->setCurrentIndex(0);
    showViewType();
}

// During a hold a status is ignored unless the meter form or the service differs from the held
// one. Visible groups and captions depend on both, so such a status is shown once and becomes the
// new held one.
void u_Metrology::systemStatusUpdated(const KevaruStatus& status)
{
    if (!holdData) {
        updateUI(status);
        return;
    }
    if (status.stationInfo.meter.meterForm == holdStatus.stationInfo.meter.meterForm
        && status.stationInfo.stationService == holdStatus.stationInfo.stationService)
        return;
    updateUI(status);
    holdStatus = status;
}

void u_Metrology::updateUI(const KevaruStatus& s)
{
    const bool extCal = s.operatingMode == KevaruStatus::ZV_MODE_EXT_CALIBRATION;
    // External calibration raises each of the three precisions to six decimals.
    const int rmsDec = extCal ? 6 : 4;
    const int dec3 = extCal ? 6 : 3;
    const int dec2 = extCal ? 6 : 2;
    const Service svc(s.stationInfo.stationService);
    // Only the low byte of the stored form number is used.
    const MeterFormInfo form(static_cast<unsigned char>(s.stationInfo.meter.meterForm & 0xff));

    // A form without a meter view forces the service view. Otherwise a disabled button means the
    // first update for such a form and selects the meter view; once the button is enabled, the
    // user's choice is left alone.
    if (!form.hasMeterView()) {
        showMeterView = false;
        setButton(1, QString(), false);
    } else if (!isButtonEnabled(1)) {
        showMeterView = true;
        setButton(1, QStringLiteral("SERVICE VIEW"), true);
    }
    showViewType();
    const MetPowerPairsSet pp = ServiceChannels::screenPowerPairs(form);
    // Names the voltage of a pair. v1 and v2 are indices into the phase letters and the sign of v2
    // is the operation: 2 appends a minus and letter 2, -2 a plus and the same letter. NA is a
    // marker and not an index, so it is tested before the sign; as v2 it means against neutral. An
    // index without a letter shows a question mark.
    const auto caption = [](const MetPowerPair& pair) {
        if (pair.v1 == NA)
            return QStringLiteral("NA");
        QString text = QStringLiteral("Voltage ") + ServiceChannels::phaseLetters().value(pair.v1, QStringLiteral("?"));
        if (pair.v2 == NA)
            return text + QStringLiteral("-N");
        if (pair.v2 > 0)
            return text + QLatin1Char('-') + ServiceChannels::phaseLetters().value(pair.v2, QStringLiteral("?"));
        return text + QLatin1Char('+') + ServiceChannels::phaseLetters().value(std::abs(pair.v2), QStringLiteral("?"));
    };

    const QVector<MetFdChanStat>& avg = s.metResultsFd.chanAvg;
    const QVector<MetFdChanStat>& sd = s.metResultsFd.chanStdev;
    // Collect the present phases for the summary column while the loop fills the phase columns.
    StatsCalculator vRms, vThd, iRms, iThd, pRms, pThd, freq;
    // Angles have a calculator of their own, since a plain mean fails where they wrap: 359 and 1
    // degrees would give 180 instead of 0.
    StatsCalculatorPhase iTheta(false), pTheta(false);
    double P = 0;
    double Q = 0;
    bool anyProbe = false;

    for (int i = 0; i < 3; ++i) {
        // Channels come as three voltages, three currents and three probes; value() gives a
        // default entry where the list is shorter.
        const MetFdChanStat v = avg.value(i);
        const MetFdChanStat c = avg.value(i + 3);
        const MetFdChanStat p = avg.value(i + 6);
        const MetFdPowerStat& pAvg = s.metResultsFd.powerAvg[i];
        const MetFdPowerStat& pSd = s.metResultsFd.powerStdev[i];
        // Taken from the time-domain results, and its reciprocal is the frequency: 0.02 s shows as
        // 50 Hz.
        const double period = s.metResultsTd.powerAvg[i].seconds;
        const bool volt = ServiceChannels::hasChannel(svc, i);
        const bool cur = ServiceChannels::hasChannel(svc, i + 3);
        const bool probe = ServiceChannels::probeUsable(s, i);
        // An enabled pair decides the power group and the totals in both views, and in the meter
        // view the voltage groups too.
        const bool pair = pp[i].ena;
        const QString letter = ServiceChannels::phaseLetters().at(i);

        // The meter view takes its voltages from the power pairs, the service view from the
        // voltage channels; currents and probes below are the same for both.
        if (showMeterView) {
            grpVol[i]->setVisible(pair);
            grpThdVol[i]->setVisible(pair);
            lblVol[i]->setText(caption(pp[i]));
            lblThdVol[i]->setText(caption(pp[i]));
            txtVrms[i]->setText(numToStringFmt(pAvg.vAcRms, rmsDec));
            txtVph[i]->setText(numToStringFmt(PhaseAngles::ang(pAvg.vPhase), dec3) + degree);
            txtThdVol[i]->setText(numToStringFmt(pAvg.vThd * 100, dec2));
            // Parts per million of the reading: a deviation of 0.0012 at 120 gives 10.
            txtStdevVol[i]->setText(numToStringFmt(pSd.vAcRms * 1000000 / pAvg.vAcRms, dec2));
        } else {
            grpVol[i]->setVisible(volt);
            grpThdVol[i]->setVisible(volt);
            lblVol[i]->setText(QStringLiteral("Voltage %1").arg(letter));
            lblThdVol[i]->setText(QStringLiteral("Voltage %1").arg(letter));
            txtVrms[i]->setText(numToStringFmt(v.acRms, rmsDec));
            txtVph[i]->setText(numToStringFmt(PhaseAngles::ang(v.phase), dec3) + degree);
            txtThdVol[i]->setText(numToStringFmt(v.thd * 100, dec2));
            txtStdevVol[i]->setText(numToStringFmt(sd.value(i).acRms * 1000000 / v.acRms, dec2));
        }

        grpCur[i]->setVisible(cur);
        grpThdCur[i]->setVisible(cur);
        txtIrms[i]->setText(numToStringFmt(c.acRms, rmsDec));
        txtIph[i]->setText(numToStringFmt(PhaseAngles::ang(c.phase), dec3) + degree);
        // Relative to the phase's own voltage channel, in the meter view as well.
        txtItheta[i]->setText(numToStringFmt(PhaseAngles::angDiff(c.phase - v.phase), dec3) + degree);
        txtPbrms[i]->setText(numToStringFmt(p.acRms, dec3));
        txtPbph[i]->setText(numToStringFmt(PhaseAngles::ang(p.phase), dec3) + degree);
        // The probe is compared with the current of its phase, not with the voltage.
        txtPbtheta[i]->setText(numToStringFmt(PhaseAngles::angDiff(p.phase - c.phase), dec3) + degree);
        // Scaled to a secondary of 5: a probe reading of 200 against a current of 2.5 shows as
        // 400.00:5.
        txtRatio[i]->setText(numToStringFmt(p.acRms / c.acRms * 5, dec2) + QStringLiteral(":5"));
        txtThdCur[i]->setText(numToStringFmt(c.thd * 100, dec2));
        txtStdevCur[i]->setText(numToStringFmt(sd.value(i + 3).acRms * 1000000 / c.acRms, dec2));
        txtThdPrb[i]->setText(numToStringFmt(p.thd * 100, dec2));
        txtStdevPrb[i]->setText(numToStringFmt(sd.value(i + 6).acRms * 1000000 / p.acRms, dec2));
        // The angle has no reference when the service lacks this voltage, even though the current
        // itself is shown.
        txtItheta[i]->setVisible(volt);
        // These fields share their groups with the current, so they are hidden one by one rather
        // than with the group.
        for (QLineEdit* edit : {txtPbrms[i], txtPbph[i], txtPbtheta[i], txtRatio[i], txtThdPrb[i], txtStdevPrb[i]})
            edit->setVisible(probe);

        grpPwr[i]->setVisible(pair);
        txtPwrW[i]->setText(numToStringFmt(pAvg.realPower, dec3));
        txtPwrVA[i]->setText(numToStringFmt(pAvg.apparentPower, dec3));
        txtPwrVAR[i]->setText(numToStringFmt(pAvg.reactivePower, dec3));
        txtPF[i]->setText(numToStringFmt(pAvg.pf, dec3));
        txtFreq[i]->setText(numToStringFmt(1 / period, dec3));

        // Only channels of the service are counted. An absent phase reading 0 would pull the mean
        // of 120 and 120 down to 80.
        if (volt) {
            vRms.computeStats(v.acRms);
            vThd.computeStats(v.thd);
        }
        if (cur) {
            iRms.computeStats(c.acRms);
            iThd.computeStats(c.thd);
            if (volt)
                iTheta.computeStats(c.phase - v.phase);
            // A probe counts only where its current channel exists, because its angle is taken
            // against that current.
            if (probe) {
                anyProbe = true;
                pRms.computeStats(p.acRms);
                pThd.computeStats(p.thd);
                pTheta.computeStats(p.phase - c.phase);
            }
        }
        // Totals follow the enabled pairs, which need not be the phases whose voltage channels
        // exist.
        if (pair) {
            freq.computeStats(1 / period);
            P += pAvg.realPower;
            Q += pAvg.reactivePower;
        }
    }
    // Apparent power of the summed P and Q, not the sum of the phase values: 300 and 400 give 500,
    // and the total power factor below is then 0.6.
    const double S = std::sqrt(P * P + Q * Q);

    // The averages come from the voltage channels, while the meter view shows pairs, so the
    // voltage summary is hidden there.
    for (const char* name : {"grpVolSumm", "grpThdVolSumm"})
        ui->group(QLatin1String(name))->setVisible(!showMeterView);
    for (const char* name : {"lblVSummary", "lblThdVSummary"})
        ui->label(QLatin1String(name))->setVisible(!showMeterView);
    if (!showMeterView) {
        ui->field(QStringLiteral("txtVrmsAvg"))->setText(numToStringFmt(vRms.getAvg(), rmsDec));
        ui->field(QStringLiteral("txtThdVolAvg"))->setText(numToStringFmt(vThd.getAvg() * 100, dec2));
    }
    // External calibration keeps the probe summary on show even if no phase counted a probe.
    const bool probeSummary = anyProbe || extCal;
    for (const char* name : {"txtPrbRmsAvg", "txtPrbThetaAvg", "txtThdPrbAvg"})
        ui->field(QLatin1String(name))->setVisible(probeSummary);
    for (const char* name : {"lblPSummary", "lblThetaPSummary", "lblThdProbeSummary"})
        ui->label(QLatin1String(name))->setVisible(probeSummary);

    ui->field(QStringLiteral("txtIrmsAvg"))->setText(numToStringFmt(iRms.getAvg(), rmsDec));
    // The mean goes through angDiff like the phase values, so both columns use the same angle
    // range.
    ui->field(QStringLiteral("txtIthetaAvg"))->setText(numToStringFmt(PhaseAngles::angDiff(iTheta.getAvg()), dec3) + degree);
    ui->field(QStringLiteral("txtPrbRmsAvg"))->setText(numToStringFmt(pRms.getAvg(), dec3));
    ui->field(QStringLiteral("txtPrbThetaAvg"))->setText(numToStringFmt(PhaseAngles::angDiff(pTheta.getAvg()), dec3) + degree);
    ui->field(QStringLiteral("txtPwrWAvg"))->setText(numToStringFmt(P, dec3));
    ui->field(QStringLiteral("txtPwrVARAvg"))->setText(numToStringFmt(Q, dec3));
    ui->field(QStringLiteral("txtPwrVAAvg"))->setText(numToStringFmt(S, dec3));
    ui->field(QStringLiteral("txtPFAvg"))->setText(numToStringFmt(P / S, dec3));
    ui->field(QStringLiteral("txtFreqAvg"))->setText(numToStringFmt(freq.getAvg(), dec3));
    ui->field(QStringLiteral("txtThdCurAvg"))->setText(numToStringFmt(iThd.getAvg() * 100, dec2));
    ui->field(QStringLiteral("txtThdPrbAvg"))->setText(numToStringFmt(pThd.getAvg() * 100, dec2));
}

void u_Metrology::showError(const ErrorCodeString& error)
{
    showErrorMsg(QStringLiteral("Error Code: %1. Error Message: %2.").arg(error.errorCode).arg(error.errorString), 0);
}

// Asks about waveforms, then starts the sequence. A station without a record first needs the
// user's consent and a station request, and the sequence follows only if that succeeds.
void u_Metrology::startSiteScanTest()
{
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("SiteScan");
    TestSetup setup;
    // Declining does not cancel the scan, it only selects the simple one.
    const bool waveforms = showYesNoMsgBox(waveformQuestion, QStringLiteral("YES"), QStringLiteral("NO"), false)
                           == QDialog::Accepted;
    setup.testType = waveforms ? TestSetup::SiteScanPlus : TestSetup::SiteScanSimple;
    sequence.setups << setup;

    // A callback may run after the page is gone; the pointer is null by then, which a captured
    // this would not show.
    QPointer<u_Metrology> self(this);
    // Serves as the last step of both paths. Error code 0 means success and opens the result page;
    // other codes are reported and the page stays.
    const auto started = [self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode != 0)
            self->showError(error);
        else
            self->gotoPage(QStringLiteral("u_SiteScanResult"), false);
    };
    // A record key of 0 marks the blank site that needs the second question.
    if (getMeterStationInfo().recordKey != 0) {
        request(&u_MainWindow::gotoSequenceModeReq, sequence, started);
        return;
    }
    if (showYesNoMsgBox(blankSiteQuestion, QStringLiteral("Yes"), QStringLiteral("No"), true) != QDialog::Accepted)
        return;
    // A copy, so the changes below take effect only through the station request.
    MeterStation station = getMeterStationInfo();
    for (Ct& ct : station.ct) {
        ct = Ct();
        // Each entry starts afresh with a first ratio of 0:5. This relies on a default Ct already
        // having one ratio, as first() needs an element.
        ct.ctRatios.first().priNoml = 0;
        ct.ctRatios.first().secNoml = 5;
    }
    // Sequence and callback are captured by value, because this function has returned by the time
    // a late answer arrives.
    request(&u_MainWindow::setStationReq, station, [self, sequence, started](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode != 0)
            self->showError(error);
        else
            self->request(&u_MainWindow::gotoSequenceModeReq, sequence, started);
    });
}

// Gives the groups, banners and fields of a phase its preferred colours on all three sub-pages,
// hidden ones included. Summary widgets are not touched.
void u_Metrology::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    for (int i = 0; i < 3; ++i) {
        const PhaseColors::Colors c = PhaseColors::phaseChoice(prefs, i);
        for (QGroupBox* group : {grpVol[i], grpCur[i], grpPwr[i], grpThdVol[i], grpThdCur[i]})
            KevaruTheme::setPhaseRole(group, QStringLiteral("phaseGroup"), c);
        for (QLabel* label : {lblVol[i], lblCur[i], lblPwr[i], lblThdVol[i], lblThdCur[i]})
            KevaruTheme::setPhaseRole(label, QStringLiteral("phaseBanner"), c);
        // Pointers avoid copying the lists. A new per-phase field has to be added here too, or it
        // will not follow the preferences.
        for (const Fields* list : {&txtVrms, &txtVph, &txtIrms, &txtIph, &txtItheta, &txtPbrms, &txtPbph, &txtPbtheta,
                                   &txtRatio, &txtPwrW, &txtPwrVAR, &txtPwrVA, &txtPF, &txtFreq, &txtThdVol,
                                   &txtStdevVol, &txtThdCur, &txtStdevCur, &txtThdPrb, &txtStdevPrb})
            KevaruTheme::setPhaseRole(list->at(i), QStringLiteral("phaseField"), c);
    }
}
