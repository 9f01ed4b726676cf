/*
 * Shows and edits a generator setup in one of four layouts: single, series-parallel, meter
 * elements or service phases. setup() supplies the configuration and data source;
 * systemStatusData() then stores each status, lays the page out again if the site changed, and
 * refills the boxes from the active setup or from measurements. In the other direction,
 * getWfgSetupFromUi() reads the boxes according to viewType. An element voltage in the meter
 * layout can span two phases, so tmpMtrViewVol and tmpSrvViewCdef remember the voltage and the
 * setup it came from, which splitMeterVoltage() needs to divide an entered value.
 */
#include "u_WfgSetupUtil.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Common/structs/MetPowerPair.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/PazzikModel.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/ExclusiveRadioButtons.h"
#include "Linux/ui/KeypadRouter.h"
#include "WfgSetup3PhaseUI.h"
#include "WfgSetupSPhaseUI.h"
#include "Ui_u_WfgSetupUtil.h"
#include "ui/u_Page.h"

#include <QCheckBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>

#include <cmath>

namespace {
constexpr double wfgPi = 3.141592653589793;
constexpr double uncalibratedLimit = 65535;
// Below this a captured element voltage cannot scale an entered one.
constexpr double minSplitVolts = 1e-9;

double wfgRadians(double degrees)
{
    return degrees * wfgPi / 180;
}

double wfgDegrees(double radians)
{
    return radians * 180 / wfgPi;
}

// A box the user is typing in keeps what is typed while broadcasts arrive.
void setBoxUnlessFocused(QDoubleSpinBox* box, double value)
{
    if (!box->hasFocus())
        box->setValue(value);
}

void setBoxUnlessFocused(QCheckBox* box, bool checked)
{
    if (!box->hasFocus())
        box->setChecked(checked);
}

// With these synthesizers a site change keeps the current layout, and loadMetFdData() fills every
// voltage box from channel 0.
bool isSpOrSingleSynth(const PazzikConfig& config)
{
    return config.synthType == PazzikConfig::SinglePhaseUnit || config.synthType == PazzikConfig::SeriesParallelUnit;
}

// Decides in loadMetFdData() whether element voltages come from the power results or are worked
// out from the channel averages.
bool setupHasCurrent(const WfgSetup& setup)
{
    return setup.rmsIa != 0 || setup.rmsIb != 0 || setup.rmsIc != 0;
}
}

u_WfgSetupUtil::u_WfgSetupUtil(QWidget* parent) : FormOwner(parent)
{
    ui->setupUi(this);
    // All four vectors share the order Va, Vb, Vc, Ia, Ib, Ic and are indexed by channel number.
    // In the meter layout entries 0 to 2 stand for the meter's elements instead of phases.
    grpChan = {ui->grpVa, ui->grpVb, ui->grpVc, ui->grpIa, ui->grpIb, ui->grpIc};
    lblChan = {ui->lblVa, ui->lblVb, ui->lblVc, ui->lblIa, ui->lblIb, ui->lblIc};
    spnRms = {ui->spnRmsVa, ui->spnRmsVb, ui->spnRmsVc, ui->spnRmsIa, ui->spnRmsIb, ui->spnRmsIc};
    spnPh = {ui->spnPhaseVa, ui->spnPhaseVb, ui->spnPhaseVc, ui->spnPhaseIa, ui->spnPhaseIb, ui->spnPhaseIc};
    connectEdits();
    // Va is the reference phase.
    ui->spnPhaseVa->setEnabled(false);
    ExclusiveRadioButtons::bind({ui->rdoMeter, ui->rdoService});
}

u_WfgSetupUtil::~u_WfgSetupUtil() = default;

void u_WfgSetupUtil::connectEdits()
{
    // editingFinished and clicked come from the user, not from setValue() or setChecked(), so
    // refilling the boxes from a status does not announce an edit.
    QVector<QDoubleSpinBox*> edited = spnRms + spnPh;
    edited << ui->spnVrms << ui->spnIrms << ui->spnIphase << ui->spnPf << ui->spnFreq;
    for (QDoubleSpinBox* box : edited)
        connect(box, &QDoubleSpinBox::editingFinished, this, &u_WfgSetupUtil::wfgSetupUpdated);
    for (QCheckBox* box : {ui->chkIaEnable, ui->chkIbEnable, ui->chkIcEnable})
        connect(box, &QCheckBox::clicked, this, &u_WfgSetupUtil::wfgSetupUpdated);
    connect(ui->rdoMeter, &QRadioButton::clicked, this, &u_WfgSetupUtil::on_rdoMeter_clicked);
    connect(ui->rdoService, &QRadioButton::clicked, this, &u_WfgSetupUtil::on_rdoService_clicked);
    // valueChanged also fires on setValue(), which is why both slots check the focus before they
    // touch the other box.
    connect(ui->spnIphase, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &u_WfgSetupUtil::on_spnIphase_valueChanged);
    connect(ui->spnPf, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &u_WfgSetupUtil::on_spnPf_valueChanged);
}

void u_WfgSetupUtil::setup(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig, ViewDataSource source)
{
    // With this off, the radio buttons switch the layout here instead of emitting
    // meterViewSelected or serviceViewSelected.
    isDumbUI = false;
    UIViewType view = VIEW_SERVICE;
    // Measured data start in the service layout whatever the synthesizer is; the two
    // single-voltage layouts are for the other sources.
    if (source != MET_FD && config.synthType == PazzikConfig::SinglePhaseUnit)
        view = VIEW_SINGLE;
    else if (source != MET_FD && config.synthType == PazzikConfig::SeriesParallelUnit)
        view = VIEW_SP;
    // updateView() takes limits and visibility from these members, so they are stored before it
    // runs.
    dataSource = source;
    prevConfig = config;
    prevFixedConfig = fixedConfig;
    updateView(view, false);
}

void u_WfgSetupUtil::configData(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig)
{
    const bool calibrated = fixedConfig.isWfgCalibrated;
    const QVector<QDoubleSpinBox*> voltages = {ui->spnVrms, ui->spnRmsVb, ui->spnRmsVc};
    const QVector<QDoubleSpinBox*> currents = {ui->spnIrms, ui->spnRmsIa, ui->spnRmsIb, ui->spnRmsIc};
    // setDecimals() also rounds the value a box already holds: with no decimals, 120.4 becomes
    // 120.
    for (QDoubleSpinBox* box : voltages + currents + QVector<QDoubleSpinBox*>{ui->spnRmsVa})
        box->setDecimals(calibrated ? 3 : 0);
    for (QDoubleSpinBox* box : voltages)
        box->setMaximum(calibrated ? config.maxSynVoltage : uncalibratedLimit);
    for (QDoubleSpinBox* box : currents)
        box->setMaximum(calibrated ? config.maxSynCurrent : uncalibratedLimit);
    // Outside the service layout the Va box may hold an element voltage between two phases, so its
    // limit is the line-to-line one.
    double vaLimit = uncalibratedLimit;
    if (calibrated)
        vaLimit = viewType == VIEW_SERVICE ? config.maxSynVoltage : config.maxLineToLineVoltage;
    ui->spnRmsVa->setMaximum(vaLimit);
}

void u_WfgSetupUtil::systemStatusData(const PazzikStatus& status)
{
    const bool siteChanged = status.meterForm != currentStatus.meterForm
                             || status.activeService != currentStatus.activeService
                             || status.meterInfos != currentStatus.meterInfos;
    // The comparison above needs the previous status and updateView() below needs the new one, so
    // the copy has to sit between them.
    currentStatus = status;
    // Passing false drops the figures in the boxes in favour of nominal ones for the new site. A
    // single or series-parallel layout stays as it is; otherwise the form decides, with the meter
    // layout preferred wherever the form has one.
    if (siteChanged) {
        if (isSpOrSingleSynth(prevConfig) || viewType == VIEW_SINGLE || viewType == VIEW_SP)
            updateView(viewType, false);
        else
            updateView(MeterFormInfo(status.meterForm).hasMeterView() ? VIEW_METER : VIEW_SERVICE, false);
    }
    switch (dataSource) {
    case ACTIVE_WFG_SETUP:
        // In idle mode the active setup is not loaded, so figures entered for the next run stay in
        // the boxes.
        if (status.operatingMode != PazzikStatus::PZ_MODE_IDLE)
            loadWfgSetupData();
        break;
    case MET_FD:
        loadMetFdData();
        break;
    default:
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported Data Source type: %1").arg(int(dataSource));
        break;
    }
}

void u_WfgSetupUtil::setTitle(const QString& title)
{
    uiTitle = title;
    ui->lblTitle->setText(title);
}

void u_WfgSetupUtil::setReadOnly(bool readOnly)
{
    // Covers the three-phase boxes and the frequency; the boxes of the single-phase page are not
    // touched.
    for (QDoubleSpinBox* box : spnRms + spnPh + QVector<QDoubleSpinBox*>{ui->spnFreq}) {
        box->setReadOnly(readOnly);
        box->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::TabFocus);
        // The sheet selects read-only boxes by the property: polish again.
        box->style()->unpolish(box);
        box->style()->polish(box);
    }
}

void u_WfgSetupUtil::retranslate()
{
    const QString colon = QStringLiteral(":");
    ui->lblFreq->setText(tr("FREQ") + colon);
    ui->lblVoltage->setText(tr("VOLTAGE") + colon);
    ui->lblCurrent->setText(tr("CURRENT") + colon);
    ui->lblPhase->setText(tr("PHASE") + colon);
    ui->lblPowerFactor->setText(tr("POWER FACTOR") + colon);
    ui->lblEnabled->setText(tr("ENABLED") + colon);
    ui->lblViewType->setText(tr("VIEW TYPE") + colon);
    ui->rdoMeter->setText(tr("METER"));
    ui->rdoService->setText(tr("SERVICE"));
}

u_WfgSetupUtil::FormViewType u_WfgSetupUtil::getFormViewType() const
{
    return ui->rdoMeter->isChecked() ? METER_VIEW : SERVICE_VIEW;
}

void u_WfgSetupUtil::setFrequency(double frequency)
{
    ui->spnFreq->setValue(frequency);
}

void u_WfgSetupUtil::setViewTypeVisible(bool visible)
{
    ui->grpViewType->setVisible(visible);
}

void u_WfgSetupUtil::setChanVisible(int channel, bool visible)
{
    if (channel >= 0 && channel < grpChan.size())
        grpChan.at(channel)->setVisible(visible);
}

void u_WfgSetupUtil::setFormViewType(FormViewType type)
{
    switch (type) {
    case METER_VIEW: ui->rdoMeter->setChecked(true); break;
    case SERVICE_VIEW: ui->rdoService->setChecked(true); break;
    default: qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported type: %1").arg(int(type)); break;
    }
}

void u_WfgSetupUtil::setUIType(UIType type)
{
    // The enum value doubles as the page index of the stacked widget, so the order of the pages
    // must match the enum.
    switch (type) {
    case UI_3PHASE:
    case UI_SP: ui->stackedWidget->setCurrentIndex(int(type)); break;
    default: qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported type: %1").arg(int(type)); break;
    }
}

WfgSetup3PhaseUI& u_WfgSetupUtil::get3PhaseUI()
{
    // Built at the first request and then kept, so a reference a host holds stays valid as long as
    // this widget. It refers to the three vectors themselves, not to copies, so they must not be
    // destroyed before it.
    if (!_3PUI)
        _3PUI = std::make_unique<WfgSetup3PhaseUI>(spnRms, spnPh, lblChan, this);
    return *_3PUI;
}

WfgSetupSPhaseUI& u_WfgSetupUtil::getSPPhaseUI()
{
    if (!_SPUI)
        _SPUI = std::make_unique<WfgSetupSPhaseUI>(ui->spnVrms, ui->spnIrms, ui->spnIphase, ui->spnPf,
                                                   ui->chkIaEnable, ui->chkIbEnable, ui->chkIcEnable, this);
    return *_SPUI;
}

void u_WfgSetupUtil::installKeypadFilter(QObject* filter)
{
    KeypadRouter::install(this, filter);
}

void u_WfgSetupUtil::on_rdoMeter_clicked(bool checked)
{
    if (isDumbUI) {
        emit meterViewSelected();
        return;
    }
    // Passing true carries the entered figures over into the other layout instead of going back to
    // nominal ones.
    if (checked)
        updateView(VIEW_METER, true);
}

void u_WfgSetupUtil::on_rdoService_clicked(bool checked)
{
    if (isDumbUI) {
        emit serviceViewSelected();
        return;
    }
    if (checked)
        updateView(VIEW_SERVICE, true);
}

// The angle and the power factor follow each other only as the user types.
void u_WfgSetupUtil::on_spnIphase_valueChanged(double value)
{
    // Typing 60 degrees sets the power factor to 0.5. That change fires the other slot too, but
    // its box has no focus, so the exchange ends there.
    if (ui->spnIphase->hasFocus())
        ui->spnPf->setValue(std::cos(wfgRadians(value)));
}

void u_WfgSetupUtil::on_spnPf_valueChanged(double value)
{
    // acos() yields 0 to 180 degrees, so the sign of an angle is not recovered: a power factor of
    // 0.5 gives 60, never -60.
    if (ui->spnPf->hasFocus())
        ui->spnIphase->setValue(wfgDegrees(std::acos(value)));
}

void u_WfgSetupUtil::focusAndSelect(QDoubleSpinBox* box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void u_WfgSetupUtil::cycleFocus(QDoubleSpinBox* first, QDoubleSpinBox* second, QDoubleSpinBox* third)
{
    // isVisibleTo() asks whether a box would show if the window did, so a box in a hidden group
    // counts as hidden even before the window appears.
    const QWidget* top = first->window();
    const bool secondShown = second->isVisibleTo(top);
    const bool thirdShown = third->isVisibleTo(top);
    // First is the answer for every case not caught below: focus on the third box, focus
    // elsewhere, or second focused with no third shown. With the second box hidden, the order is
    // first, third, first.
    QDoubleSpinBox* next = first;
    if (first->hasFocus())
        next = secondShown ? second : (thirdShown ? third : first);
    else if (second->hasFocus() && thirdShown)
        next = third;
    focusAndSelect(next);
}

void u_WfgSetupUtil::traverseVoltage()
{
    if (viewType == VIEW_SINGLE || viewType == VIEW_SP)
        focusAndSelect(ui->spnVrms);
    else if (viewType == VIEW_METER || viewType == VIEW_SERVICE)
        cycleFocus(ui->spnRmsVa, ui->spnRmsVb, ui->spnRmsVc);
}

void u_WfgSetupUtil::traverseCurrent()
{
    if (viewType == VIEW_SINGLE || viewType == VIEW_SP)
        focusAndSelect(ui->spnIrms);
    else if (viewType == VIEW_METER || viewType == VIEW_SERVICE)
        cycleFocus(ui->spnRmsIa, ui->spnRmsIb, ui->spnRmsIc);
}

void u_WfgSetupUtil::traversePhase()
{
    if (viewType == VIEW_SINGLE || viewType == VIEW_SP)
        focusAndSelect(ui->spnIphase);
    else if (viewType == VIEW_METER || viewType == VIEW_SERVICE)
        cycleFocus(ui->spnPhaseIa, ui->spnPhaseIb, ui->spnPhaseIc);
}

void u_WfgSetupUtil::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The B and C columns keep the A column's width when groups are hidden.
    for (QLabel* filler : {ui->lblBWidthFiller, ui->lblCWidthFiller}) {
        // A minimum of 0 marks a filler that has no width yet, so the width is fixed once and
        // later shows leave it alone.
        if (filler->minimumWidth() == 0) {
            filler->setMinimumWidth(ui->grpVa->width());
            filler->setMaximumWidth(ui->grpVa->width());
        }
    }
}

double u_WfgSetupUtil::voltageLimit() const
{
    return prevFixedConfig.isWfgCalibrated ? prevConfig.maxLineToLineVoltage : uncalibratedLimit;
}

bool u_WfgSetupUtil::isDcModel() const
{
    return prevFixedConfig.deviceModel == PazzikModel::model_Fexo14().model()
           || prevFixedConfig.deviceModel == PazzikModel::model_Fexo15().model();
}

void u_WfgSetupUtil::updateView(UIViewType vType, bool retainWfgValues)
{
    // Without a stored meter, one made from the form alone supplies the nominal voltage and
    // current.
    const Meter meter = currentStatus.meterInfos.isEmpty() ? Meter(currentStatus.meterForm)
                                                           : currentStatus.meterInfos.first();
    const MeterFormInfo formRow(currentStatus.meterForm);
    const Service service(currentStatus.activeService);
    // To keep the values, the boxes are read by the layout being left, so this has to happen
    // before any box is refilled and while viewType still names the old layout. That is why
    // viewType is assigned only at the end.
    const WfgSetup cdefs = retainWfgValues ? getWfgSetupFromUi(true)
                                           : WfgSetup(currentStatus.meterForm, meter.meterVoltage, meter.meterTA,
                                                      QStringLiteral("ADV"), service);
    ui->spnFreq->setValue(cdefs.frequency);
    switch (vType) {
    case VIEW_SINGLE:
    case VIEW_SP: layOutSingle(vType, cdefs, service); break;
    case VIEW_METER: layOutMeter(cdefs, formRow, service); break;
    case VIEW_SERVICE: layOutService(cdefs, formRow, service); break;
    default:
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported viewType: %1").arg(int(vType));
        break;
    }
    viewType = vType;
}

void u_WfgSetupUtil::layOutSingle(UIViewType vType, const WfgSetup& cdefs, const Service& service)
{
    ui->stackedWidget->setCurrentIndex(UI_SP);
    ui->grpViewType->hide();
    const bool sp = vType == VIEW_SP;
    // The enables appear only where there is a choice to make. A service that uses Ia alone shows
    // none of them; one that also uses Ib shows Ia and Ib.
    const bool ib = service.chan(4).rms() != 0;
    const bool ic = service.chan(5).rms() != 0;
    ui->lblEnabled->setVisible(sp && (ib || ic));
    ui->chkIaEnable->setVisible(sp && (ib || ic));
    ui->chkIbEnable->setVisible(sp && ib);
    ui->chkIcEnable->setVisible(sp && ic);
    ui->spnVrms->setValue(cdefs.rmsVa);
    ui->spnIrms->setValue(cdefs.rmsIa);
    ui->spnIphase->setValue(cdefs.phaseIa);
    // Set directly, because on_spnIphase_valueChanged() does nothing unless the angle box has the
    // focus.
    ui->spnPf->setValue(std::cos(wfgRadians(cdefs.phaseIa)));
    if (sp) {
        ui->chkIaEnable->setChecked(cdefs.rmsIa != 0);
        ui->chkIbEnable->setChecked(cdefs.rmsIb != 0);
        ui->chkIcEnable->setChecked(cdefs.rmsIc != 0);
    }
}

void u_WfgSetupUtil::layOutMeter(const WfgSetup& cdefs, const MeterFormInfo& formRow, const Service& service)
{
    ui->stackedWidget->setCurrentIndex(UI_3PHASE);
    ui->grpViewType->show();
    for (int k = 0; k < 3; ++k) {
        const MetPowerPair pair = formRow.powerPair(k);
        if (!pair.ena) {
            grpChan.at(k)->hide();
            // Zero marks an element without a captured voltage; splitMeterVoltage() then turns to
            // the service's nominal phasors.
            tmpMtrViewVol[size_t(k)] = 0;
            continue;
        }
        const u_Page::MtrChan seen = u_Page::deriveMeterViewVoltage(pair, cdefs);
        // The limit is raised before the value goes in, as setValue() would cut the voltage down
        // to the old maximum.
        if (k == 0)
            ui->spnRmsVa->setMaximum(voltageLimit());
        grpChan.at(k)->show();
        lblChan.at(k)->setText(tr("Voltage ") + u_Page::getVoltagePhaseString(pair));
        spnRms.at(k)->setValue(seen.rms);
        spnPh.at(k)->setValue(k == 0 ? 0 : seen.phase);
        // Keeps the voltage as derived, before the box rounds it. It belongs with tmpSrvViewCdef
        // below: both must come from the same setup, or the later split would scale by a wrong
        // ratio.
        tmpMtrViewVol[size_t(k)] = seen.rms;
    }
    for (int c = I_WfgChannelRecord::firstCurrent; c < I_WfgChannelRecord::channelCount; ++c) {
        const bool used = service.chan(c).rms() != 0;
        grpChan.at(c)->setVisible(used);
        if (!used)
            continue;
        lblChan.at(c)->setText(tr("PHASE %1").arg(u_Page::getPhaseName(c - I_WfgChannelRecord::firstCurrent)));
        spnRms.at(c)->setValue(cdefs.chan(c).rms);
        spnPh.at(c)->setValue(cdefs.chan(c).phase);
    }
    tmpSrvViewCdef = cdefs;
}

void u_WfgSetupUtil::layOutService(const WfgSetup& cdefs, const MeterFormInfo& formRow, const Service& service)
{
    ui->stackedWidget->setCurrentIndex(UI_3PHASE);
    // The choice between meter and service is offered only with a three-phase synthesizer or none,
    // and only if the form has a meter layout.
    const bool threePhaseSynth =
        prevConfig.synthType == PazzikConfig::NoSynthesizer || prevConfig.synthType == PazzikConfig::ThreePhaseUnit;
    ui->grpViewType->setVisible(threePhaseSynth && formRow.hasMeterView());
    for (int c = 0; c < I_WfgChannelRecord::channelCount; ++c) {
        // Channels 4 and 5 are Ib and Ic, which stay hidden on a single-phase unit even where the
        // service uses them.
        const bool used = service.chan(c).rms() != 0
                          && !(c >= 4 && prevConfig.synthType == PazzikConfig::SinglePhaseUnit);
        grpChan.at(c)->setVisible(used);
        if (!used)
            continue;
        if (c < I_WfgChannelRecord::firstCurrent)
            spnRms.at(c)->setMaximum(voltageLimit());
        // Voltage and current of one phase get the same name: channels 1 and 4 both give 1.
        lblChan.at(c)->setText(QStringLiteral("PHASE %1").arg(u_Page::getPhaseName(c % 3)));
        spnRms.at(c)->setValue(cdefs.chan(c).rms);
        spnPh.at(c)->setValue(cdefs.chan(c).phase);
    }
}

WfgSetup u_WfgSetupUtil::getWfgSetupFromUi(bool includeCurrents) const
{
    WfgSetup out;
    const MeterFormInfo formRow(currentStatus.meterForm);
    const Service service(currentStatus.activeService);
    out.frequency = ui->spnFreq->value();
    switch (viewType) {
    case VIEW_SINGLE:
        out.rmsVa = ui->spnVrms->value();
        out.rmsIa = ui->spnIrms->value();
        out.phaseIa = ui->spnIphase->value();
        break;
    case VIEW_SP: {
        out.rmsVa = ui->spnVrms->value();
        const QCheckBox* enables[] = {ui->chkIaEnable, ui->chkIbEnable, ui->chkIcEnable};
        for (int i = 0; i < 3; ++i) {
            const int c = I_WfgChannelRecord::firstCurrent + i;
            // Each enabled current gets the same amperes, with the entered angle added to its own
            // service angle. With the service at 240 and 30 in the box the channel is set to 270,
            // and loadWfgSetupData() subtracts the 240 again to show 30.
            if (service.chan(c).rms() == 0 || !enables[i]->isChecked())
                continue;
            WChanSetup channel = out.chan(c);
            channel.rms = ui->spnIrms->value();
            channel.phase = service.chan(c).phase() + ui->spnIphase->value();
        }
        break;
    }
    case VIEW_METER:
        for (int k = 0; k < 3; ++k) {
            const MetPowerPair pair = formRow.powerPair(k);
            if (!pair.ena || pair.v1 == NA)
                continue;
            // An element on a single phase maps straight to that channel. One across two phases
            // holds a combined voltage, which must be divided first.
            if (pair.v2 == NA) {
                WChanSetup channel = out.chan(pair.v1);
                channel.rms = spnRms.at(k)->value();
                channel.phase = spnPh.at(k)->value();
            } else {
                splitMeterVoltage(out, k, pair, service);
            }
        }
        for (int c = I_WfgChannelRecord::firstCurrent; c < I_WfgChannelRecord::channelCount; ++c) {
            if (service.chan(c).rms() == 0)
                continue;
            WChanSetup channel = out.chan(c);
            channel.rms = spnRms.at(c)->value();
            channel.phase = spnPh.at(c)->value();
        }
        break;
    case VIEW_SERVICE:
        for (int c = 0; c < I_WfgChannelRecord::channelCount; ++c) {
            if (service.chan(c).rms() == 0)
                continue;
            WChanSetup channel = out.chan(c);
            channel.rms = spnRms.at(c)->value();
            channel.phase = spnPh.at(c)->value();
        }
        break;
    default:
        break;
    }
    // Comes after the switch so that it applies to every layout.
    if (!includeCurrents)
        out.clearCurrents();
    return out;
}

// The captured setup tells how the element's voltage divides between its two
// phases. Where it held no voltage on the element there is no proportion to
// keep: the service's nominal phasors give it instead, and without those the
// two channels stay off rather than take a quotient of zeros.
void u_WfgSetupUtil::splitMeterVoltage(WfgSetup& out, int pair, const MetPowerPair& powerPair,
                                       const Service& service) const
{
    const int first = powerPair.v1;
    // v2 can be negative, and its size alone is the channel number. The caller has already ruled
    // out NA for both phases.
    const int second = std::abs(powerPair.v2);
    const WfgSetup* reference = &tmpSrvViewCdef;
    double referenceVolts = tmpMtrViewVol[size_t(pair)];
    WfgSetup nominal;
    // Written as a negated comparison so that a NaN also counts as no voltage.
    if (!(referenceVolts > minSplitVolts)) {
        for (int c = 0; c < I_WfgChannelRecord::firstCurrent; ++c) {
            WChanSetup channel = nominal.chan(c);
            channel.rms = service.chan(c).rms();
            channel.phase = service.chan(c).phase();
        }
        reference = &nominal;
        referenceVolts = u_Page::deriveMeterViewVoltage(powerPair, nominal).rms;
    }
    if (!(referenceVolts > minSplitVolts))
        return;
    // One factor for both phases keeps their proportion and angles. If 208 V was captured with 120
    // V on each phase, entering 104 gives a factor of 0.5 and puts 60 V on each.
    const double scale = spnRms.at(pair)->value() / referenceVolts;
    for (int c : {first, second}) {
        WChanSetup channel = out.chan(c);
        channel.rms = reference->chan(c).rms * scale;
        channel.phase = reference->chan(c).phase;
    }
}

void u_WfgSetupUtil::loadWfgSetupData()
{
    const WfgSetup active = currentStatus.activeWfgSetup;
    // With the load off the current boxes are left alone in every layout, so entered currents
    // survive while only voltage is applied.
    const bool loadOn = currentStatus.isLoadOn();
    const MeterFormInfo formRow(currentStatus.meterForm);
    const Service service(currentStatus.activeService);
    setBoxUnlessFocused(ui->spnFreq, active.frequency);
    switch (viewType) {
    case VIEW_SINGLE:
        setBoxUnlessFocused(ui->spnVrms, active.rmsVa);
        if (loadOn) {
            setBoxUnlessFocused(ui->spnIrms, active.rmsIa);
            // Angle and power factor are one quantity in two boxes, so focus on either holds back
            // both; otherwise the partner would drift from what is being typed.
            if (!ui->spnIphase->hasFocus() && !ui->spnPf->hasFocus()) {
                ui->spnIphase->setValue(active.phaseIa);
                ui->spnPf->setValue(std::cos(wfgRadians(active.phaseIa)));
            }
        }
        break;
    case VIEW_SP: {
        setBoxUnlessFocused(ui->spnVrms, active.rmsVa);
        if (!loadOn)
            break;
        // The layout has one box for amperes, so the first current that is not zero stands for
        // all: 0, 5 and 5 shows 5, and three zeros show 0.
        double amps = 0;
        for (double rms : {active.rmsIa, active.rmsIb, active.rmsIc}) {
            if (rms != 0) {
                amps = rms;
                break;
            }
        }
        setBoxUnlessFocused(ui->spnIrms, amps);
        if (!ui->spnIphase->hasFocus() && !ui->spnPf->hasFocus()) {
            // The shown angle is the fallback when no current used by the service is active.
            double angle = ui->spnIphase->value();
            for (int c = I_WfgChannelRecord::firstCurrent; c < I_WfgChannelRecord::channelCount; ++c) {
                if (service.chan(c).rms() != 0 && active.chan(c).rms != 0) {
                    // The box holds the angle relative to the service, brought into 0 to 360. An
                    // active phase of 10 against a service phase of 240 gives -230, shown as 130.
                    angle = euclideanModulo(active.chan(c).phase - service.chan(c).phase(), 360);
                    break;
                }
            }
            ui->spnIphase->setValue(angle);
            ui->spnPf->setValue(std::cos(wfgRadians(angle)));
        }
        setBoxUnlessFocused(ui->chkIaEnable, active.rmsIa != 0);
        setBoxUnlessFocused(ui->chkIbEnable, active.rmsIb != 0);
        setBoxUnlessFocused(ui->chkIcEnable, active.rmsIc != 0);
        break;
    }
    case VIEW_METER:
        for (int k = 0; k < 3; ++k) {
            const MetPowerPair pair = formRow.powerPair(k);
            if (!pair.ena) {
                tmpMtrViewVol[size_t(k)] = 0;
                continue;
            }
            const u_Page::MtrChan seen = u_Page::deriveMeterViewVoltage(pair, active);
            setBoxUnlessFocused(spnRms.at(k), seen.rms);
            setBoxUnlessFocused(spnPh.at(k), k == 0 ? 0 : seen.phase);
            // Updated even if the box has the focus and keeps its typed value, so that value is
            // later scaled against the setup now active.
            tmpMtrViewVol[size_t(k)] = seen.rms;
        }
        if (loadOn) {
            for (int c = I_WfgChannelRecord::firstCurrent; c < I_WfgChannelRecord::channelCount; ++c) {
                if (service.chan(c).rms() == 0)
                    continue;
                setBoxUnlessFocused(spnRms.at(c), active.chan(c).rms);
                setBoxUnlessFocused(spnPh.at(c), active.chan(c).phase);
            }
        }
        tmpSrvViewCdef = active;
        break;
    case VIEW_SERVICE:
        for (int c = 0; c < I_WfgChannelRecord::channelCount; ++c) {
            if (service.chan(c).rms() == 0 || (c >= I_WfgChannelRecord::firstCurrent && !loadOn))
                continue;
            setBoxUnlessFocused(spnRms.at(c), active.chan(c).rms);
            setBoxUnlessFocused(spnPh.at(c), active.chan(c).phase);
        }
        break;
    default:
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported viewType: %1").arg(int(viewType));
        break;
    }
}

void u_WfgSetupUtil::loadMetFdData()
{
    const WfgSetup active = currentStatus.activeWfgSetup;
    const Service service(currentStatus.activeService);
    const MeterFormInfo formRow(currentStatus.meterForm);
    const PazzikStatus::PZ_OPERATING_MODE mode = currentStatus.operatingMode;
    const bool extCal = mode == PazzikStatus::PZ_MODE_EXT_CALIBRATION;
    const bool dc = isDcModel();
    // A channel the active setup leaves at zero shows 0 rather than its reading, except during
    // external calibration, where readings count whatever the setup says.
    const auto driven = [&](int c) { return active.chan(c).rms != 0 || extCal; };
    const auto measured = [this](int c) { return currentStatus.avgChanResults.value(c); };
    // Unlike loadWfgSetupData(), this writes without checking the focus, so each status replaces
    // what a box holds.
    const auto show = [this](int c, double rms, double phase) {
        spnRms.at(c)->setValue(rms);
        spnPh.at(c)->setValue(phase);
    };

    // The precision is set before any value, because setValue() rounds to the decimals in force at
    // that moment.
    for (QDoubleSpinBox* box : spnRms + spnPh)
        box->setDecimals(extCal ? 6 : 3);
    ui->spnFreq->setValue(active.frequency);

    if (isSpOrSingleSynth(prevConfig)) {
        for (int p = 0; p < 3; ++p) {
            // The series-parallel generator has one voltage, measured on Va.
            if (service.chan(p).rms() != 0)
                show(p, driven(0) ? measured(0).acRms : 0, 0);
            const int c = p + I_WfgChannelRecord::firstCurrent;
            // A single-phase unit shows only Ia; a series-parallel unit shows every current the
            // service uses.
            if (service.chan(c).rms() != 0 && (p == 0 || prevConfig.synthType == PazzikConfig::SeriesParallelUnit))
                show(c, driven(c) ? measured(c).acRms : 0, driven(c) ? measured(c).phase : 0);
        }
        return;
    }
    for (int p = 0; p < 3; ++p) {
        if (viewType == VIEW_METER) {
            const MetPowerPair pair = formRow.powerPair(p);
            if (pair.ena) {
                // The active setup, not the measurement, decides whether the element is on; if it
                // yields no voltage here, the boxes show zeros.
                const u_Page::MtrChan made = u_Page::deriveMeterViewVoltage(pair, active);
                if (made.rms == 0) {
                    show(p, 0, 0);
                } else {
                    u_Page::MtrChan seen;
                    // With a current set, the element's voltage is taken from the power results.
                    // With none, it is derived from the averaged channel voltages in the same way
                    // as from a setup.
                    if (setupHasCurrent(active)) {
                        seen = {currentStatus.avgPowerResults[p].vAcRms, currentStatus.avgPowerResults[p].vPhase};
                    } else {
                        WfgSetup phasors;
                        phasors.rmsVa = measured(0).acRms;
                        phasors.rmsVb = measured(1).acRms;
                        phasors.phaseVb = measured(1).phase;
                        phasors.rmsVc = measured(2).acRms;
                        phasors.phaseVc = measured(2).phase;
                        seen = u_Page::deriveMeterViewVoltage(pair, phasors);
                    }
                    show(p, seen.rms, p == 0 ? 0 : seen.phase);
                    spnPh.at(p)->setEnabled(p != 0);
                }
            }
        } else if (service.chan(p).rms() != 0) {
            // On a DC model the dc reading replaces the AC RMS and the angle is 0. Channel 0 shows
            // an angle of 0 on any model, being the reference for the others.
            if (driven(p))
                show(p, dc ? measured(p).dc : measured(p).acRms, p > 0 && !dc ? measured(p).phase : 0);
            else
                show(p, 0, 0);
        }
        const int c = p + I_WfgChannelRecord::firstCurrent;
        if (service.chan(c).rms() == 0)
            continue;
        if (!driven(c))
            show(c, 0, 0);
        else if (dc)
            show(c, measured(c).dc, 0);
        else
            show(c, measured(c).acRms, measured(c).phase);
    }
}
