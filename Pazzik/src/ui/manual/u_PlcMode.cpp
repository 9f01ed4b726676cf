#include "u_PlcMode.h"

#include "Ui_u_PlcMode.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

u_PlcMode::u_PlcMode(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    connect(ui->cmbPlcForm, &QComboBox::textActivated, this, &u_PlcMode::on_cmbPlcForm_activated);
    connect(ui->spnIrms, &QDoubleSpinBox::editingFinished, this, &u_PlcMode::updateLive);
}

QVector<int> u_PlcMode::offeredVoltages(bool hasXfrmBoard)
{
    QVector<int> offered;
    for (int volts : {480, 277, 240, 208, 120}) {
        if (hasXfrmBoard || volts == 240 || volts == 120)
            offered << volts;
    }
    return offered;
}

void u_PlcMode::setPlcInfoToUi(quint8 form, bool hasXfrmBoard)
{
    const Meter meter(form);
    const quint8 selected = selectForm(ui->cmbPlcForm, form);
    if (selected != form && ui->cmbPlcForm->count() > 0)
        setMeterInfoByForm(selected);
    ui->cmbVoltage->clear();
    for (int volts : offeredVoltages(hasXfrmBoard))
        ui->cmbVoltage->addItem(QString::number(volts), double(volts));
    ui->cmbVoltage->setCurrentIndex(ui->cmbVoltage->findData(meter.meterVoltage));
    ui->cmbVoltage->setEnabled(ui->cmbVoltage->count() > 1);
    ui->spnIrms->setValue(meter.meterTA);
}

double u_PlcMode::selectedVoltage() const
{
    return ui->cmbVoltage->currentIndex() < 0 ? 0.0 : ui->cmbVoltage->currentData().toDouble();
}

void u_PlcMode::configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig)
{
    fillForms(ui->cmbPlcForm, fixedConfig.applicablePlcForms);
    setCurrentLimit(ui->spnIrms, config.maxSynCurrent);
    setPlcInfoToUi(getPrevSystemStatus().meterForm, fixedConfig.hasXfrmBoard);
}

void u_PlcMode::systemStatusUpdated(const PazzikStatus& status)
{
    if (status.meterForm != selectedForm(ui->cmbPlcForm))
        setPlcInfoToUi(status.meterForm, getPrevFixedConfig().hasXfrmBoard);
    ui->cmbPlcForm->setEnabled(status.operatingMode == PazzikStatus::PZ_MODE_IDLE);
    ui->cmbVoltage->setEnabled(!status.isVoltageOn() && ui->cmbVoltage->count() > 1);
    showState(status);
}

void u_PlcMode::showState(const PazzikStatus& status)
{
    ui->txtLoadStatus->setText(stateText(status.isLoadOn()));
    setButton(F1, status.isVoltageOn() ? tr("VOLTAGE OFF") : tr("VOLTAGE ON"), true);
    setButton(F2, status.isLoadOn() ? tr("LOAD OFF") : tr("LOAD ON"), true);
    for (qint32 key : {F3, F4, F5})
        setButton(key, QString(), false);
}

void u_PlcMode::retranslateUI()
{
    setPageTitle(tr("PLC MODE"));
    showState(getPrevSystemStatus());
    const QString colon = QStringLiteral(":");
    ui->lblSetup->setText(tr("SETUP"));
    ui->lblPlcForm->setText(tr("FORM") + colon);
    ui->lblVoltage->setText(tr("VOLTAGE") + colon);
    ui->lblIrms->setText(tr("SET CURRENT") + colon);
    ui->lblResult->setText(tr("RESULT"));
    ui->lblLoadStatus->setText(tr("LOAD") + colon);
}

void u_PlcMode::on_cmbPlcForm_activated(const QString& text)
{
    setPlcInfoToUi(quint8(text.toUInt() & 0xFF), getPrevFixedConfig().hasXfrmBoard);
    setMeterInfoByForm(selectedForm(ui->cmbPlcForm));
}

void u_PlcMode::updateLive()
{
    // Editing also ends when the page is left: idle mode has been asked
    // for then, and the mode must not be sent again behind it.
    if (!isVisible())
        return;
    const PazzikStatus& status = getPrevSystemStatus();
    if (status.operatingMode == PazzikStatus::PZ_MODE_PLC && status.isLoadOn()
        && ui->spnIrms->value() != status.plcModeCurrent)
        request(&u_MainWindow::gotoPlcModeReq, status.plcModeVoltage, ui->spnIrms->value(), showErrLambda);
}

void u_PlcMode::sendPlc(double current)
{
    if (ui->cmbVoltage->currentIndex() < 0) {
        focusIfEnabled(ui->cmbVoltage);
        return;
    }
    request(&u_MainWindow::gotoPlcModeReq, selectedVoltage(), current, showErrLambda);
}

bool u_PlcMode::processKeyEvent(qint32 key)
{
    const PazzikStatus& status = getPrevSystemStatus();
    switch (key) {
    case Qt::Key_F1:
        if (status.isVoltageOn())
            gotoIdleMode(showErrLambda);
        else
            sendPlc(0.0);
        return true;
    case Qt::Key_F2:
        sendPlc(status.isLoadOn() ? 0.0 : ui->spnIrms->value());
        return true;
    case Qt::Key_F7:
        focusIfEnabled(ui->cmbVoltage);
        return true;
    default:
        return processSharedKey(key, ui->cmbPlcForm, ui->spnIrms);
    }
}
