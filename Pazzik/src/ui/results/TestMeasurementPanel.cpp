/*
 * Puts one set of measurements into the generator widget, channel by channel. show() sets the
 * frequency and picks the layout by synthesizer type; both layouts then walk the three phases,
 * with voltage channel p and current channel p + 3 handled in the same pass. The service, or the
 * power pair in the meter view, decides whether a channel is visible, and the target decides
 * whether it shows a reading or a disabled 0. The widget keeps its state between calls, so each
 * visible channel has its fields enabled or disabled anew.
 */
#include "TestMeasurementPanel.h"

#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "ui/live/Ui_u_WfgSetupUtil.h"
#include "ui/u_Page.h"
#include "ui/live/WfgSetup3PhaseUI.h"
#include "ui/live/u_WfgSetupUtil.h"

#include <QDoubleSpinBox>

#include <cmath>

namespace {
const char* const panelLetters[] = {"A", "B", "C"};

double panelPhase360(double phase)
{
    const double rounded = std::round(phase * 1000.0) / 1000.0;
    const double wrapped = std::fmod(std::fmod(rounded, 360.0) + 360.0, 360.0);
    // 359.9996 rounds to 360.000: that is 0 degrees.
    return wrapped >= 359.9995 ? 0.0 : wrapped;
}

// True as soon as one phase has a target current. In the meter view this chooses between the
// measured pair voltages and those worked out from the phase voltages.
bool panelHasCurrent(const WfgTarget& target)
{
    return target.rmsIa != 0 || target.rmsIb != 0 || target.rmsIc != 0;
}
}

// Enables the fields as well as filling them, since showZero() may have disabled them on an
// earlier call. With phaseShown false the phase field is left untouched, and the caller has to set
// it.
void TestMeasurementPanel::showChannel(u_WfgSetupUtil* widget, int channel, double rms, double phase, bool phaseShown)
{
    WfgSetup3PFieldSet& fields = widget->get3PhaseUI()[channel];
    fields[WfgFieldAPI::RMS].setDecNumPlaces(3).setValue(rms).setEnabled(true);
    if (phaseShown)
        fields[WfgFieldAPI::PHASE].setDecNumPlaces(3).setValue(panelPhase360(phase)).setEnabled(true);
}

void TestMeasurementPanel::showZero(u_WfgSetupUtil* widget, int channel)
{
    WfgSetup3PFieldSet& fields = widget->get3PhaseUI()[channel];
    fields[WfgFieldAPI::RMS].setDecNumPlaces(3).setValue(0).setEnabled(false);
    fields[WfgFieldAPI::PHASE].setDecNumPlaces(3).setValue(0).setEnabled(false);
}

void TestMeasurementPanel::show(u_WfgSetupUtil* widget, const TestMeasurements& shown, const Service& service,
                                const MeterFormInfo& form, PazzikConfig::PZ_SYNTHESIZER_TYPES synth,
                                const QString& phaseWord, const QString& voltageWord)
{
    widget->setFrequency(shown.frequency);
    if (synth == PazzikConfig::SinglePhaseUnit || synth == PazzikConfig::SeriesParallelUnit)
        showSinglePhase(widget, shown, service, synth == PazzikConfig::SeriesParallelUnit, phaseWord);
    else
        showThreePhase(widget, shown, service, form, phaseWord, voltageWord);
}

void TestMeasurementPanel::showSinglePhase(u_WfgSetupUtil* widget, const TestMeasurements& shown,
                                           const Service& service, bool seriesParallel, const QString& phaseWord)
{
    widget->setViewTypeVisible(false);
    for (int p = 0; p < 3; ++p) {
        WfgSetup3PFieldSet& voltage = widget->get3PhaseUI()[p];
        voltage[WfgFieldAPI::LABEL].setText(phaseWord + QLatin1Char(' ') + QLatin1String(panelLetters[p]));
        const bool voltageShown = service.chan(p).rms() != 0;
        widget->setChanVisible(p, voltageShown);
        if (voltageShown) {
            // One voltage output feeds every phase.
            if (shown.target.chan(0).rms == 0) {
                showZero(widget, p);
            } else {
                // Index 0 is meant for all three phases here, as in the target test above. The
                // phase field is skipped in this call and then set to a disabled 0.
                showChannel(widget, p, shown.rms[0], 0, false);
                voltage[WfgFieldAPI::PHASE].setValue(0).setEnabled(false);
            }
        }
        const int current = p + 3;
        // The plain single-phase layout shows phase A's current alone, even for a service with
        // three currents. The series-parallel layout shows each current the service has.
        const bool currentShown = service.chan(current).rms() != 0 && (p == 0 || seriesParallel);
        widget->setChanVisible(current, currentShown);
        if (!currentShown)
            continue;
        if (shown.target.chan(current).rms == 0)
            showZero(widget, current);
        else
            showChannel(widget, current, shown.rms[current], shown.phase[current], true);
    }
}

// Has two views for the voltages: by service phase, or by the form's power pairs as the meter sees
// them. The currents are shown by service channel in both.
void TestMeasurementPanel::showThreePhase(u_WfgSetupUtil* widget, const TestMeasurements& shown,
                                          const Service& service, const MeterFormInfo& form,
                                          const QString& phaseWord, const QString& voltageWord)
{
    widget->setViewTypeVisible(form.hasMeterView());
    // A meter view left from an earlier form would otherwise still be in force when the view type
    // is read below.
    if (!form.hasMeterView())
        widget->setFormViewType(u_WfgSetupUtil::SERVICE_VIEW);
    const bool meterView = widget->getFormViewType() == u_WfgSetupUtil::METER_VIEW;
    const WfgSetup targetSetup(shown.target);
    // Holds the measured phase voltages in the form deriveMeterViewVoltage() takes, so that it can
    // work on them just as on the target. Phase A's angle is not filled in, as that phase is the
    // reference.
    WfgSetup measured;
    measured.rmsVa = shown.rms[0];
    measured.rmsVb = shown.rms[1];
    measured.phaseVb = shown.phase[1];
    measured.rmsVc = shown.rms[2];
    measured.phaseVc = shown.phase[2];
    const MetPowerPairsSet pairs = form.powerPairs();

    for (int p = 0; p < 3; ++p) {
        WfgSetup3PFieldSet& voltage = widget->get3PhaseUI()[p];
        if (!meterView) {
            const bool voltageShown = service.chan(p).rms() != 0;
            widget->setChanVisible(p, voltageShown);
            voltage[WfgFieldAPI::LABEL].setText(phaseWord + QLatin1Char(' ') + QLatin1String(panelLetters[p]));
            if (voltageShown) {
                if (shown.target.chan(p).rms == 0) {
                    showZero(widget, p);
                } else {
                    // Passes the phase on for B and C only; phase A's field is emptied below.
                    showChannel(widget, p, shown.rms[p], shown.phase[p], p != 0);
                    if (p == 0) {
                        // Phase A is the reference: no angle of its own.
                        widget->form()->spnPhaseVa->clear();
                        widget->form()->spnPhaseVa->setEnabled(false);
                    }
                }
            }
        } else {
            // In this view the pair's own flag decides whether the row is visible, and the
            // service's voltage channel is not asked.
            const MetPowerPair& pair = pairs[p];
            widget->setChanVisible(p, pair.ena);
            if (pair.ena) {
                const QString wiring = u_Page::getVoltagePhaseString(pair);
                voltage[WfgFieldAPI::LABEL].setText(wiring == QLatin1String("NA")
                                                        ? wiring
                                                        : voltageWord + QLatin1Char(' ') + wiring);
                // Worked out from the target and not from the readings, so a small stray reading
                // does not make a pair that should be at 0 look live.
                const u_Page::MtrChan nominal = u_Page::deriveMeterViewVoltage(pair, targetSetup);
                if (nominal.rms == 0) {
                    showZero(widget, p);
                } else if (panelHasCurrent(shown.target)) {
                    showChannel(widget, p, shown.pairRms[p], shown.pairPhase[p], true);
                } else {
                    // Without a target current the pair readings are not used, and the voltage
                    // across the pair is worked out from the measured phase voltages.
                    const u_Page::MtrChan seen = u_Page::deriveMeterViewVoltage(pair, measured);
                    showChannel(widget, p, seen.rms, seen.phase, true);
                }
                // The first pair is the angle reference of this view, so the phase showChannel()
                // has just written is replaced by a disabled 0. A nominal of 0 needs nothing more,
                // as showZero() has done the same.
                if (p == 0 && nominal.rms != 0)
                    voltage[WfgFieldAPI::PHASE].setValue(0).setEnabled(false);
            }
        }
        const int current = p + 3;
        const bool currentShown = service.chan(current).rms() != 0;
        widget->setChanVisible(current, currentShown);
        if (!currentShown)
            continue;
        if (shown.target.chan(current).rms == 0)
            showZero(widget, current);
        else
            showChannel(widget, current, shown.rms[current], shown.phase[current], true);
    }
}
