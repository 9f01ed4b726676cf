/*
 * Fills the tabs of an engineering page from the system status: averages, standard deviations and
 * distortion. A preference change sets suffixes, decimals and column labels, while the numbers are
 * scaled to the same preferences when the next status comes, so the two handlers have to agree on
 * units. A configuration change decides whether the burden boxes are shown, and the status handler
 * skips them while they are hidden. Function keys pick a tab; counted presses of Space or Return
 * open other pages.
 */
#include "u_Engineering.h"

#include "Linux/ui/PressCounter.h"
#include "Ui_u_Engineering.h"
#include "ui/measure/u_Measure.h"
#include "ui/u_MainWindow.h"
#include "ui/measure/DisplayBox.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QTabWidget>

namespace {
// The hidden key sequences outlive the page: one per key, for the life of the program.
PressCounter& spaceSequence()
{
    static PressCounter sequence(u_Engineering::sequencePresses, u_Engineering::sequenceGapMs);
    return sequence;
}

// Counts apart from Space: three presses of Space and two of Return open nothing.
PressCounter& returnSequence()
{
    static PressCounter sequence(u_Engineering::sequencePresses, u_Engineering::sequenceGapMs);
    return sequence;
}

bool isSummary(YarloStatus::YRL_HOLD_AND_MEASURE_MODE mode)
{
    return mode == YarloStatus::YRL_HAM_MEASURING || mode == YarloStatus::YRL_HAM_HOLDING;
}

// Works on its own copy, so the status record stays as it came. The conversion is a plain factor
// without offset, which is why it fits averages and deviations alike: with a factor of 60, a phase
// of 0.01 becomes 0.6 and a deviation of 0.001 becomes 0.06.
YarloBoralt convertPhases(YarloBoralt b, double factor)
{
    b.phaseErrChan *= factor;
    b.phaseTutMeasured *= factor;
    b.phaseTutComputed *= factor;
    b.phaseErrMeasured *= factor;
    b.phaseErrComputed *= factor;
    return b;
}

void fillTab(const Ui_u_Engineering::StatTab& t, const YarloBoralt& b, const YarloBurden& burden, bool showTcf,
             bool withBurden)
{
    DisplayBox::show(t.spnRefRms, b.rmsRef);
    DisplayBox::show(t.spnErrorRms, b.rmsErrChan);
    DisplayBox::show(t.spnErrorPhase, b.phaseErrChan);
    DisplayBox::show(t.spnTutMeasRms, b.rmsTutMeasured);
    DisplayBox::show(t.spnTutMeasPhase, b.phaseTutMeasured);
    DisplayBox::show(t.spnTutCompRms, b.rmsTutComputed);
    DisplayBox::show(t.spnTutCompPhase, b.phaseTutComputed);
    if (withBurden) {
        DisplayBox::show(t.spnBurden, burden.impedance);
        DisplayBox::show(t.spnBurdenPhase, burden.impedancePhase);
    }
    DisplayBox::show(t.spnTutMeasRcf, b.rcfMeasured);
    DisplayBox::show(t.spnTutMeasPhaseErr, b.phaseErrMeasured);
    // The box holds either figure; userPrefUpdated names the column from the same showTcf flag, so
    // both places must change together.
    DisplayBox::show(t.spnTutMeasTcf, showTcf ? b.tcf2Measured : b.accClassMeasured);
    DisplayBox::show(t.spnTutCompRcf, b.rcfComputed);
    DisplayBox::show(t.spnTutCompPhaseErr, b.phaseErrComputed);
    DisplayBox::show(t.spnTutCompTcf, showTcf ? b.tcf2Computed : b.accClassComputed);
}

void showComputed(const Ui_u_Engineering::StatTab& t, bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(t.lblTutComp), static_cast<QWidget*>(t.lblComputed),
                       static_cast<QWidget*>(t.spnTutCompRms), static_cast<QWidget*>(t.spnTutCompPhase),
                       static_cast<QWidget*>(t.spnTutCompRcf), static_cast<QWidget*>(t.spnTutCompPhaseErr),
                       static_cast<QWidget*>(t.spnTutCompTcf)})
        w->setVisible(visible);
}
}

u_Engineering::u_Engineering(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Engineering"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("EXTRA INFO");
    // F1 to F3 select tabs 0 to 2 by position; the button texts set in processShowEvent follow the
    // same order, so moving a tab means changing both.
    setKeys({{Qt::Key_F1, [this] { ui->tabWidget->setCurrentIndex(0); }},
             {Qt::Key_F2, [this] { ui->tabWidget->setCurrentIndex(1); }},
             {Qt::Key_F3, [this] { ui->tabWidget->setCurrentIndex(2); }},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_Measure"), false); }},
             {Qt::Key_Space,
              [this] {
                  if (spaceSequence().press())
                      gotoPage(QStringLiteral("u_Diagnostics"), false);
              }},
             {Qt::Key_Return,
              [this] {
                  if (returnSequence().press())
                      gotoPage(QStringLiteral("u_Waveforms"), false);
              }}});
}

void u_Engineering::configUpdated(const YarloConfig&, const YarloFixedConfig& fixedConfig)
{
    // Burden figures belong to one model; on others the labels and boxes are hidden on both tabs
    // and fillTab leaves them alone.
    hasBurdenData = fixedConfig.model.model() == YarloModel::model_Boralt_A1X().model();
    for (QWidget* w : {static_cast<QWidget*>(ui->raw.lblBurden), static_cast<QWidget*>(ui->stdev.lblBurden),
                       static_cast<QWidget*>(ui->raw.spnBurden), static_cast<QWidget*>(ui->stdev.spnBurden),
                       static_cast<QWidget*>(ui->raw.spnBurdenPhase), static_cast<QWidget*>(ui->stdev.spnBurdenPhase)})
        w->setVisible(hasBurdenData);
}

void u_Engineering::userPrefUpdated(const YarloPreferences& prefs)
{
    QString suffix = QStringLiteral("°");
    // The decimals keep the last digit comparable across units: 0.00001° is 0.0006', shown to
    // 0.001', and 0.0001 mrad is about 0.000006°. Any other phase setting is shown in degrees.
    int decimals = 5;
    if (prefs.mType == YarloPreferences::Minutes) {
        suffix = QStringLiteral("'");
        decimals = 3;
    } else if (prefs.mType == YarloPreferences::MilliRads) {
        suffix = QStringLiteral(" mrad");
        decimals = 4;
    }
    const bool rcf = prefs.rType == YarloPreferences::RCF;
    for (const Ui_u_Engineering::StatTab* t : {&ui->raw, &ui->stdev}) {
        for (QDoubleSpinBox* box : {t->spnRefPhase, t->spnErrorPhase, t->spnTutMeasPhase, t->spnTutCompPhase,
                                    t->spnTutMeasPhaseErr, t->spnTutCompPhaseErr}) {
            box->setSuffix(suffix);
            box->setDecimals(decimals);
        }
        // convertPhases leaves the burden's phase alone, so its unit does not follow the
        // preference.
        t->spnBurdenPhase->setSuffix(QStringLiteral("°"));
        t->spnBurdenPhase->setDecimals(5);
        t->lblRcf->setText(rcf ? QStringLiteral("RCF") : QStringLiteral("%Error"));
        // Seven decimals of a ratio and five of a percentage resolve the same step: 0.0000001
        // times 100 is 0.00001 %.
        t->spnTutMeasRcf->setDecimals(rcf ? 7 : 5);
        t->spnTutCompRcf->setDecimals(rcf ? 7 : 5);
        t->lblAccuClass->setText(prefs.showTcf ? QStringLiteral("TCF") : QStringLiteral("ACC. CLASS"));
    }
}

// The "TCF" columns show the linear transformer correction factor, as the
// measure page does.
void u_Engineering::systemStatusUpdated(const YarloStatus& status)
{
    const YarloPreferences& prefs = getPrevUserPrefs();
    const bool summary = isSummary(status.holdAndMeasureMode);
    const double factor = u_Measure::phaseFactor(prefs.mType);
    YarloBoralt avg = convertPhases(summary ? status.boraltSummaryAvg : status.boraltAvg, factor);
    YarloBoralt std = convertPhases(summary ? status.boraltSummaryStd : status.boraltStd, factor);
    // A percentage error is the distance from a ratio of 1, so 1.00025 becomes 0.025. A deviation
    // has no such offset to remove and is only scaled: 0.00002 becomes 0.002.
    if (prefs.rType == YarloPreferences::PercentError) {
        avg.rcfMeasured = (avg.rcfMeasured - 1) * 100;
        avg.rcfComputed = (avg.rcfComputed - 1) * 100;
        std.rcfMeasured *= 100;
        std.rcfComputed *= 100;
    }
    fillTab(ui->raw, avg, summary ? status.burdenSummaryAvg : status.burdenAvg, prefs.showTcf, hasBurdenData);
    fillTab(ui->stdev, std, summary ? status.burdenSummaryStd : status.burdenStd, prefs.showTcf, hasBurdenData);

    // In demag mode the computed figures are hidden but still filled, so their boxes are current
    // when the mode ends.
    const bool computed = status.operatingMode != YarloStatus::YRL_MODE_DEMAG;
    showComputed(ui->raw, computed);
    showComputed(ui->stdev, computed);
    showThd(status);
}

// Before the first metrology result the channel list may not reach the
// model's channels; the boxes then keep what they show.
void u_Engineering::showThd(const YarloStatus& status)
{
    const YarloModel& model = getPrevFixedConfig().model;
    const QVector<MetFdChan>& chans = status.metResults.chanInst;
    auto inRange = [&](int index) { return index >= 0 && index < chans.size(); };
    // A negative index fails the check like one past the end, and one bad index leaves all three
    // boxes as they are, so they do not mix two results.
    if (!inRange(model.refIndex()) || !inRange(model.errIndex()) || !inRange(model.tutIndex()))
        return;
    // While holding, distortion figures already shown stay frozen. Three zeros count as nothing
    // shown yet, so a status that arrives during a hold still fills them.
    if (status.holdAndMeasureMode == YarloStatus::YRL_HAM_HOLDING
        && (ui->spnRefThd->value() != 0 || ui->spnErrorThd->value() != 0 || ui->spnTutMeasThd->value() != 0))
        return;
    DisplayBox::show(ui->spnRefThd, chans.at(model.refIndex()).thd * 100);
    DisplayBox::show(ui->spnErrorThd, chans.at(model.errIndex()).thd * 100);
    DisplayBox::show(ui->spnTutMeasThd, chans.at(model.tutIndex()).thd * 100);
}

void u_Engineering::processShowEvent()
{
    setButton(F1, QStringLiteral("RAW"), true);
    setButton(F2, QStringLiteral("STDEV"), true);
    setButton(F3, QStringLiteral("DISTORTION"), true);
    setButton(F4, QString(), false);
}
