/*
 * Runs the disconnect page between the operator and the instrument's status. The configuration
 * fills the form list and sets the current limit, the status's meter form then picks the entry,
 * and from the form follow the voltage shown and the starting current. Function keys send requests
 * and change no widget in their handler; captions and state fields are redrawn by showState() from
 * a status. Voltage gates the rest: back voltage and load can be switched only while it is on.
 */
#include "u_DisconnectMode.h"

#include "Ui_u_DisconnectMode.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

u_DisconnectMode::u_DisconnectMode(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    // textActivated fires on the operator's choice only, so selecting a form from code doesn't
    // come back through this slot.
    connect(ui->cmbDiscForm, &QComboBox::textActivated, this, &u_DisconnectMode::on_cmbDiscForm_activated);
    connect(ui->spnIrms, &QDoubleSpinBox::editingFinished, this, &u_DisconnectMode::updateLive);
}

// Form 12's socket modules run from the same 240 V as form 2's.
int u_DisconnectMode::formVolts(quint8 form)
{
    return form == 2 || form == 12 ? 240 : 120;
}

// selectForm() returns the entry really selected, which can differ from the form asked for. In
// that case the selected one is passed on as the meter's form, unless the list is empty. Voltage
// and current are then set from the selected form: form 12 shows 240 V, form 1 shows 120 V. Any
// current entered before is replaced by the form's own.
void u_DisconnectMode::setDiscInfoToUi(quint8 form)
{
    const quint8 selected = selectForm(ui->cmbDiscForm, form);
    if (selected != form && ui->cmbDiscForm->count() > 0)
        setMeterInfoByForm(selected);
    ui->spnVrms->setValue(formVolts(selected));
    ui->spnIrms->setValue(Meter(selected).meterTA);
}

// The order matters: the form must be in the list before it can be selected, and the limit must
// stand before the current is set, because a spin box clamps a value to the range it has at that
// moment.
void u_DisconnectMode::configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig)
{
    fillForms(ui->cmbDiscForm, fixedConfig.applicableDisconnectForms);
    setCurrentLimit(ui->spnIrms, config.maxSynCurrent);
    setDiscInfoToUi(getPrevSystemStatus().meterForm);
}

void u_DisconnectMode::systemStatusUpdated(const PazzikStatus& status)
{
    // Reloading only on a changed form keeps a current the operator has entered from being
    // overwritten by every status.
    if (status.meterForm != selectedForm(ui->cmbDiscForm))
        setDiscInfoToUi(status.meterForm);
    // The form can't be changed while the instrument is in any mode but idle.
    ui->cmbDiscForm->setEnabled(status.operatingMode == PazzikStatus::PZ_MODE_IDLE);
    showState(status);
}

// Back voltage and load count as on only together with the voltage, whatever their own flags say.
// With the voltage off, F2 and F3 are blank and disabled, and processKeyEvent() relies on that
// state.
void u_DisconnectMode::showState(const PazzikStatus& status)
{
    const bool voltage = status.isVoltageOn();
    const bool backVoltage = voltage && status.disconnectModeBackVoltageEnabled;
    const bool load = voltage && status.isLoadOn();
    ui->txtBackVoltageStatus->setText(stateText(backVoltage));
    ui->txtLoadStatus->setText(stateText(load));
    setButton(F1, voltage ? tr("VOLTAGE OFF") : tr("VOLTAGE ON"), true);
    setButton(F2, !voltage ? QString() : backVoltage ? tr("DISABLE BV") : tr("ENABLE BV"), voltage);
    setButton(F3, !voltage ? QString() : load ? tr("LOAD OFF") : tr("LOAD ON"), voltage);
    setButton(F4, QString(), false);
    setButton(F5, QString(), false);
}

void u_DisconnectMode::retranslateUI()
{
    setPageTitle(tr("DISCONNECT MODE"));
    // The button captions and state texts are translated too, so they are rebuilt from the last
    // status.
    showState(getPrevSystemStatus());
    const QString colon = QStringLiteral(":");
    ui->lblSetup->setText(tr("SETUP"));
    ui->lblDiscForm->setText(tr("FORM") + colon);
    ui->lblVrms->setText(tr("VOLTAGE") + colon);
    ui->lblIrms->setText(tr("SET CURRENT") + colon);
    ui->lblResult->setText(tr("RESULT"));
    ui->lblBackVoltageStatus->setText(tr("BACK VOLTAGE") + colon);
    ui->lblLoadStatus->setText(tr("LOAD") + colon);
}

void u_DisconnectMode::on_cmbDiscForm_activated(const QString& text)
{
    // Text that is no number gives 0.
    const quint8 form = quint8(text.toUInt() & 0xFF);
    setDiscInfoToUi(form);
    // Read back from the list, since the selection may have settled on another form than the text
    // named.
    setMeterInfoByForm(selectedForm(ui->cmbDiscForm));
}

void u_DisconnectMode::updateLive()
{
    // Editing also ends when the page is left: idle mode has been asked
    // for then, and the mode must not be sent again behind it.
    if (!isVisible())
        return;
    const PazzikStatus& status = getPrevSystemStatus();
    // editingFinished also comes when the box merely loses focus, so an unchanged current is not
    // sent again. With the load off, the new value waits in the box until F3 sends it.
    if (status.operatingMode == PazzikStatus::PZ_MODE_DISCONNECT && status.isLoadOn()
        && ui->spnIrms->value() != status.disconnectModeCurrent)
        request(&u_MainWindow::gotoDisconnectModeReq, ui->spnIrms->value(), true, showErrLambda);
}

// F1 to F3 return true even when their button is disabled, so such a press ends here and never
// reaches processSharedKey().
bool u_DisconnectMode::processKeyEvent(qint32 key)
{
    const PazzikStatus& status = getPrevSystemStatus();
    const bool voltage = status.isVoltageOn();
    switch (key) {
    case Qt::Key_F1:
        // Switching the voltage off means going to idle mode; switching it on enters disconnect
        // mode with 0 A and no back voltage.
        if (voltage)
            gotoIdleMode(showErrLambda);
        else
            request(&u_MainWindow::gotoDisconnectModeReq, 0.0, false, showErrLambda);
        return true;
    case Qt::Key_F2:
        // Toggling back voltage asks for 0 A, the same current that LOAD OFF sends.
        if (isButtonEnabled(F2))
            request(&u_MainWindow::gotoDisconnectModeReq, 0.0, !status.disconnectModeBackVoltageEnabled, showErrLambda);
        return true;
    case Qt::Key_F3:
        // LOAD ON sends the current in the box, LOAD OFF sends 0; both ask for back voltage as
        // well.
        if (isButtonEnabled(F3))
            request(&u_MainWindow::gotoDisconnectModeReq, status.isLoadOn() ? 0.0 : ui->spnIrms->value(), true,
                    showErrLambda);
        return true;
    default:
        return processSharedKey(key, ui->cmbDiscForm, ui->spnIrms);
    }
}
