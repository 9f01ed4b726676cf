/*
 * Shows one meter test result, live while a sequence runs or finished from a saved record. Data
 * enters through systemStatusUpdated or showTestResult, which store the result, the station and a
 * display state and then call redrawUI; that sets the parts common to both cases and hands over to
 * drawRunning or drawFinished. The display state decides which page is shown, what F5 does and
 * whether later updates may replace the result, so it has to be set before a redraw.
 */
#include "u_MeterTestResult.h"

#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/ui/utils/MeterTestProgress.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "Ui_u_MeterTestResult.h"
#include "ui/live/PhaseAngles.h"
#include "ui/live/ServiceChannels.h"
#include "MeterResultTexts.h"
#include "Linux/ui/kit/TextFit.h"
#include "ui/plots/u_PhaseDiagram.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <algorithm>
using Texts = MeterResultTexts;

namespace {
const QString zero = QStringLiteral("0.000");
const QString meterViewText = QStringLiteral("METER VIEW");
const QString serviceViewText = QStringLiteral("SERVICE VIEW");
const QString summaryPage = QStringLiteral("u_SequenceSummary");

// Redraws come with status updates, so equal text is skipped: setText on a QLineEdit would also
// move the cursor and drop the selection.
void setTextIfChanged(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}
}

u_MeterTestResult::u_MeterTestResult(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_MeterTestResult)
{
    setObjectName(QStringLiteral("u_MeterTestResult"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("METER TEST RESULTS");
    // The plot needs plotterWidget as its parent, so this has to follow setupUi.
    plotter = new u_PhaseDiagram(ui->plotterWidget);
    auto* layout = new QHBoxLayout(ui->plotterWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plotter);
    setKeys({{Qt::Key_F1, [this] { onBtnF1Pressed(); }},
             {Qt::Key_F5, [this] { onBtnF5Pressed(); }},
             {Qt::Key_PageUp, [this] { onBtnPageUpPressed(); }}});
}

u_MeterTestResult::~u_MeterTestResult()
{
    // Only the form object is deleted by hand; the plotter sits in the layout of plotterWidget and
    // goes with its Qt parent.
    delete ui;
}

void u_MeterTestResult::showTestResult(const GenTestResult& result, const MeterStation& meterStation,
                                       u_Page::DisplayState state)
{
    // Only the two states for saved results are accepted here; the running and paused states are
    // set by systemStatusUpdated alone. Any other call leaves the screen as it was.
    if (!result.isMeterTestResult() || (state != SHOW_ACTIVE_REVIEW_RESULT && state != SHOW_DB_RESULT))
        return;
    resultDisplayState = state;
    testResult = result;
    station = meterStation;
    // The status passed here has no effect on the values drawn, since both accepted states lead to
    // drawFinished, which does not take it.
    redrawUI(getPrevSystemStatus());
}

void u_MeterTestResult::systemStatusUpdated(const KevaruStatus& status)
{
    if (!status.activeTestResult.isMeterTestResult()) {
        // Without a meter result in the status, a reviewed result can still be refreshed from the
        // saved sequence results; the other states keep what they show.
        if (resultDisplayState == SHOW_ACTIVE_REVIEW_RESULT)
            reload(status, false);
        return;
    }
    // A running sequence takes over the screen from every state, including a result opened from
    // the database.
    if (status.operatingMode == KevaruStatus::ZV_MODE_SEQUENCE) {
        const bool waiting = status.userInputState == KevaruStatus::ZV_WAIT_DELAY
                             || status.userInputState == KevaruStatus::ZV_WAIT_PAUSED;
        // Both kinds of waiting count as paused, which shows the finished page and turns F5 into
        // CONTINUE.
        resultDisplayState = waiting ? SHOW_ACTIVE_PAUSED_RESULT : SHOW_ACTIVE_RESULT;
        testResult = status.activeTestResult;
        station = status.stationInfo;
        redrawUI(status);
        return;
    }
    switch (resultDisplayState) {
    case SHOW_ACTIVE_RESULT:
    case SHOW_ACTIVE_PAUSED_RESULT:
        // The sequence has ended: from now on the saved form of the test.
        resultDisplayState = SHOW_ACTIVE_REVIEW_RESULT;
        reload(status, true);
        break;
    case SHOW_ACTIVE_REVIEW_RESULT:
        reload(status, false);
        break;
    // A database result does not belong to the current sequence, so status updates must not
    // replace it.
    case SHOW_DB_RESULT:
        break;
    }
}

// Looks up the saved record with the same test index and iteration as the one on screen and takes
// it over if it differs. With forced set it redraws even when the record is equal, which is needed
// when the state has just changed and the page must switch from running to finished. The first
// match wins; without a match nothing changes.
void u_MeterTestResult::reload(const KevaruStatus& status, bool forced)
{
    const MeterTestResult& held = testResult.castAsMeterTestResult();
    for (const MeterTestResult& saved : status.stationSequenceResults.meterSequenceResult.results) {
        if (saved.testIndex != held.testIndex || saved.testIteration != held.testIteration)
            continue;
        if (forced || saved != held) {
            testResult = GenTestResult(saved);
            station = status.stationInfo;
            redrawUI(status);
        }
        return;
    }
}

void u_MeterTestResult::redrawUI(const KevaruStatus& status)
{
    const MeterTestResult& result = testResult.castAsMeterTestResult();
    // Only the low byte of the stored form number is used, so 0x0105 would give form 5.
    const MeterFormInfo meterForm(static_cast<unsigned char>(station.meter.meterForm & 0xff));
    const Service service(station.stationService);
    const MetPowerPairsSet pairs = ServiceChannels::screenPowerPairs(meterForm);

    // The meter view is switched on the first time a form offers it. After that canShowMeterView
    // stays true, so the user's F1 choice survives later redraws until a form without a meter view
    // resets both flags.
    if (meterForm.hasMeterView()) {
        if (!canShowMeterView)
            canShowMeterView = showMeterView = true;
        // The key offers the other view; the label names the one shown.
        setButton(F1, showMeterView ? serviceViewText : meterViewText, true);
        setTextIfChanged(ui->lblViewType, showMeterView ? meterViewText : serviceViewText);
    } else {
        canShowMeterView = showMeterView = false;
        setButton(F1, QString(), false);
        setTextIfChanged(ui->lblViewType, serviceViewText);
    }

    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int phase = 0; phase < 3; ++phase) {
        // Phase A is always shown. The others depend on the enabled power pair in meter view, or
        // on the service's channel in service view. Channels 0 to 2 are voltages and 3 to 5
        // currents, so phase B uses channels 1 and 4.
        const bool voltageShown = phase == 0 || (showMeterView ? pairs[phase].ena : ServiceChannels::hasChannel(service, phase));
        ui->grpV[phase]->setVisible(voltageShown);
        ui->grpI[phase]->setVisible(phase == 0 || ServiceChannels::hasChannel(service, 3 + phase));
        const QString caption = showMeterView ? getVoltagePhaseString(pairs[phase]) : letters.at(phase);
        setTextIfChanged(ui->lblV[phase], QStringLiteral("PHASE ") + caption);
    }

    setTextIfChanged(ui->txtTag, result.tag);
    // Iterations count from 0 in the data and from 1 on screen.
    setTextIfChanged(ui->txtIter, QString::number(result.testIteration + 1));

    // A paused test is already drawn as finished, although its sequence is still active.
    if (resultDisplayState == SHOW_ACTIVE_RESULT)
        drawRunning(status);
    else
        drawFinished();

    for (int key = F2; key <= F4; ++key)
        setButton(key, QString(), false);
    // The caption has to agree with onBtnF5Pressed: CANCEL only while the test runs, CONTINUE in
    // the three other states.
    setButton(F5, resultDisplayState == SHOW_ACTIVE_RESULT ? QStringLiteral("CANCEL") : QStringLiteral("CONTINUE"),
              true);
}

// A value at or below the threshold shows 0.000 for both magnitude and angle, since the angle of a
// missing signal means nothing. Above it, 120.0456 shows as 120.046. The reference channel shows
// angle 0.000 whatever degrees holds.
void u_MeterTestResult::showReading(QLineEdit* magnitude, QLineEdit* angle, double value, double degrees,
                                    double threshold, bool reference)
{
    if (value > threshold) {
        setTextIfChanged(magnitude, QString::number(value, 'f', 3));
        setTextIfChanged(angle, reference ? zero : QString::number(PhaseAngles::ang(degrees), 'f', 3));
    } else {
        setTextIfChanged(magnitude, zero);
        setTextIfChanged(angle, zero);
    }
}

void u_MeterTestResult::drawRunning(const KevaruStatus& status)
{
    const MeterTestResult& result = testResult.castAsMeterTestResult();
    setTextIfChanged(ui->txtTestStatus, Texts::testStatus(result));
    ui->stackedWidget->setCurrentIndex(0);

    const MeterTestProgress progress = MeterTestProgress::of(result, status.activeTestSetup);
    // When there is no progress to show, these four fields keep their previous text.
    if (progress.shown) {
        setTextIfChanged(ui->lblParam, progress.quantity + QLatin1Char(':'));
        setTextIfChanged(ui->txtPreset, progress.preset);
        setTextIfChanged(ui->txtActual, progress.actual);
        setTextIfChanged(ui->txtRemain, progress.remaining);
    }
    setTextIfChanged(ui->lblWHrs, Texts::energyLabel(result));
    setTextIfChanged(ui->txtWHrs, Texts::energyValue(result));

    const bool timeRun = result.testType == TestSetup::MeterTimeRun;
    ui->lblPulsesTrun->setVisible(timeRun);
    ui->txtPulsesTrun->setVisible(timeRun);
    // Before the first pulse the core counts -1.
    setTextIfChanged(ui->txtPulsesTrun, timeRun ? QString::number(qMax(0, result.pulses)) : QString());

    const Service service(station.stationService);
    const QVector<MetFdChanStat>& chans = status.metResultsFd.chanAvg;
    u_PhaseDiagram::PhasorValues phasors;
    for (int phase = 0; phase < 3; ++phase) {
        // QVector::value returns a default-constructed entry for an index past the end, so a
        // status with fewer than six channels does not cause an out-of-range access.
        const MetFdChanStat voltage = chans.value(phase);
        const MetFdChanStat current = chans.value(3 + phase);
        if (showMeterView) {
            const MetFdPowerStat& pair = status.metResultsFd.powerAvg[phase];
            showReading(ui->txtV[phase], ui->txtVPhi[phase], pair.vAcRms, pair.vPhase, Texts::shownVolts, phase == 0);
        } else {
            showReading(ui->txtV[phase], ui->txtVPhi[phase], voltage.acRms, voltage.phase, Texts::shownVolts,
                        phase == 0);
        }
        showReading(ui->txtI[phase], ui->txtIPhi[phase], current.acRms, current.phase, Texts::shownAmps, false);
        // The diagram uses the service channels in both views, with phase A voltage fixed at 0
        // degrees as the reference. Only the text fields follow the meter view.
        phasors.phase[phase] = phase == 0 ? 0.0 : voltage.phase;
        phasors.phase[3 + phase] = current.phase;
        phasors.visible[phase] = ServiceChannels::hasChannel(service, phase) && voltage.acRms > Texts::shownVolts;
        phasors.visible[3 + phase] = ServiceChannels::hasChannel(service, 3 + phase) && current.acRms > Texts::shownAmps;
    }
    plotter->setPhaseDiagram(phasors);
    setTextIfChanged(ui->lblPhaseRotation, Texts::phaseRotation(phasors.phase[1], phasors.phase[2]));
}

void u_MeterTestResult::drawFinished()
{
    const MeterTestResult& result = testResult.castAsMeterTestResult();
    setTextIfChanged(ui->txtTestStatus, QStringLiteral("Test Finished"));
    ui->stackedWidget->setCurrentIndex(1);

    setTextIfChanged(ui->txtResultsPreset, Texts::presetText(result));
    const QString actual = Texts::actualText(result);
    // Label and field disappear together when the result has no actual value.
    ui->lblResultsActual->setVisible(!actual.isEmpty());
    ui->txtResultsActual->setVisible(!actual.isEmpty());
    if (!actual.isEmpty())
        setTextIfChanged(ui->txtResultsActual, actual);

    const Texts::Caption error = Texts::error(result, getPrevUserPrefs().useRegistration);
    setTextIfChanged(ui->lblErr, error.label);
    setTextIfChanged(ui->txtErr, error.value);
    const Texts::Caption accumulated = Texts::accumulated(result);
    setTextIfChanged(ui->lblAccWhr, accumulated.label);
    setTextIfChanged(ui->txtAccWhr, accumulated.value);
    const Texts::Caption badge = Texts::badge(result);
    // The text is fitted again only when it changes; the role is set on each redraw, as the
    // badge's value is a theme role and not display text.
    if (ui->lblStat->text() != badge.label) {
        ui->lblStat->setText(badge.label);
        TextFit::fit(ui->lblStat);
    }
    ThemeRole::setRole(ui->lblStat, badge.value);

    const Service service(station.stationService);
    const MetrologyResult& m = result.metrologyResult;
    // The arrays put the separately named fields in phase order A, B, C, so the loop can pick them
    // by index. The first voltage angle is 0 in both views because it is the reference.
    const double serviceVolts[3] = {m.rmsVa, m.rmsVb, m.rmsVc};
    const double meterVolts[3] = {m.pp1VRms, m.pp2VRms, m.pp3VRms};
    const double serviceAngles[3] = {0.0, m.phaseVb, m.phaseVc};
    const double meterAngles[3] = {0.0, m.pp2VPhase, m.pp3VPhase};
    const double amps[3] = {m.rmsIa, m.rmsIb, m.rmsIc};
    const double ampAngles[3] = {m.phaseIa, m.phaseIb, m.phaseIc};
    u_PhaseDiagram::PhasorValues phasors;
    for (int phase = 0; phase < 3; ++phase) {
        const double volts = showMeterView ? meterVolts[phase] : serviceVolts[phase];
        const double voltAngle = showMeterView ? meterAngles[phase] : serviceAngles[phase];
        showReading(ui->txtV[phase], ui->txtVPhi[phase], volts, voltAngle, Texts::shownVolts, phase == 0);
        showReading(ui->txtI[phase], ui->txtIPhi[phase], amps[phase], ampAngles[phase], Texts::shownAmps, false);
        // As in drawRunning, the diagram keeps to the service values even when the fields show the
        // meter view.
        phasors.phase[phase] = serviceAngles[phase];
        phasors.phase[3 + phase] = ampAngles[phase];
        phasors.visible[phase] = ServiceChannels::hasChannel(service, phase) && serviceVolts[phase] > Texts::shownVolts;
        phasors.visible[3 + phase] = ServiceChannels::hasChannel(service, 3 + phase) && amps[phase] > Texts::shownAmps;
    }
    plotter->setPhaseDiagram(phasors);
    setTextIfChanged(ui->lblPhaseRotation, Texts::phaseRotation(m.phaseVb, m.phaseVc));
}

void u_MeterTestResult::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    const KevaruPreferences1_0_1::Colors chosen[3] = {prefs.colorPHA, prefs.colorPHB, prefs.colorPHC};
    // Restyling is skipped when the three colours are unchanged. The flag is needed for the first
    // call, when appliedColors does not yet describe what the widgets show.
    if (colorsApplied && std::equal(chosen, chosen + 3, appliedColors))
        return;
    for (int phase = 0; phase < 3; ++phase) {
        const KevaruPreferences1_0_1::Colors color = chosen[phase];
        appliedColors[phase] = color;
        for (QWidget* banner : {ui->lblV[phase], ui->lblI[phase]})
            KevaruTheme::setPhaseRole(banner, QStringLiteral("phaseBanner"), color);
        for (QWidget* field : {ui->txtV[phase], ui->txtVPhi[phase], ui->txtI[phase], ui->txtIPhi[phase]})
            KevaruTheme::setPhaseRole(field, QStringLiteral("phaseField"), color);
        for (QWidget* group : {ui->grpV[phase], ui->grpI[phase]})
            KevaruTheme::setPhaseRole(group, QStringLiteral("phaseGroup"), color);
    }
    colorsApplied = true;
    const QColor a = KevaruPreferences1_0_1::getQColor(chosen[0]);
    const QColor b = KevaruPreferences1_0_1::getQColor(chosen[1]);
    const QColor c = KevaruPreferences1_0_1::getQColor(chosen[2]);
    // The three colours are given twice, for voltages and then currents, in the same order as the
    // phasor arrays.
    plotter->updatePlotColors({a, b, c, a, b, c});
}

void u_MeterTestResult::onBtnF1Pressed()
{
    if (!canShowMeterView)
        return;
    showMeterView = !showMeterView;
    redrawUI(getPrevSystemStatus());
}

void u_MeterTestResult::onBtnF5Pressed()
{
    switch (resultDisplayState) {
    case SHOW_ACTIVE_RESULT:
        cancelTest();
        break;
    // The pause is the one state in which F5 moves the sequence on to its next test.
    case SHOW_ACTIVE_PAUSED_RESULT:
        continueNextTest(eLambda());
        break;
    case SHOW_ACTIVE_REVIEW_RESULT:
    case SHOW_DB_RESULT:
        gotoPage(summaryPage, false);
        break;
    }
}

void u_MeterTestResult::onBtnPageUpPressed()
{
    // Differs from F5 during a pause: this key cancels the test there instead of continuing.
    if (resultDisplayState == SHOW_ACTIVE_RESULT || resultDisplayState == SHOW_ACTIVE_PAUSED_RESULT)
        cancelTest();
    else
        gotoPage(summaryPage, false);
}
