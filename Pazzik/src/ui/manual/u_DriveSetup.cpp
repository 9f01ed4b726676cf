#include "u_DriveSetup.h"

#include "FormServiceLists.h"
#include "Ui_u_DriveSetup.h"
#include "ui/equipment/MeterInfoReturn.h"
#include "ui/live/u_WfgSetupUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QVariant>

namespace {
const QString driveSetupName = QStringLiteral("ADV");
}

u_DriveSetup::u_DriveSetup(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    ui->widWfgSetup->setup(getPrevConfig(), getPrevFixedConfig(), u_WfgSetupUtil::ACTIVE_WFG_SETUP);
    connect(ui->widWfgSetup, &u_WfgSetupUtil::wfgSetupUpdated, this, &u_DriveSetup::updateLive);
    connect(ui->cmbMeterForm, QOverload<int>::of(&QComboBox::activated), this, &u_DriveSetup::on_cmbMeterForm_activated);
    connect(ui->cmbService, QOverload<int>::of(&QComboBox::activated), this, &u_DriveSetup::on_cmbService_activated);
    ui->widWfgSetup->setTitle(tr("WAVEFORM"));
}

void u_DriveSetup::retranslateUI()
{
    setPageTitle(tr("DRIVE SETUP"));
    const QString colon = QStringLiteral(":");
    ui->lblFormService->setText(tr("FORM & SERVICE"));
    ui->lblForm->setText(tr("FORM") + colon);
    ui->lblService->setText(tr("SERVICE") + colon);
    ui->widWfgSetup->retranslate();
    setPowerKeys(getPrevSystemStatus());
    setButton(F3, tr("STATS"), true);
    setUnitTestKey(getPrevConfig());
    setButton(F5, QString(), false);
}

void u_DriveSetup::setPowerKeys(const PazzikStatus& status)
{
    setButton(F1, status.isVoltageOn() ? tr("VOLTAGE OFF") : tr("VOLTAGE ON"), true);
    setButton(F2, status.isLoadOn() ? tr("LOAD OFF") : tr("LOAD ON"), true);
}

void u_DriveSetup::setUnitTestKey(const PazzikConfig& config)
{
    setButton(F4, config.accuracyCapable ? tr("UNIT TEST") : QString(), config.accuracyCapable);
}

// Called before the window keeps the new records: the lists are made from
// the new ones.
void u_DriveSetup::configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig)
{
    FormServiceLists::fillForms(ui->cmbMeterForm, fixedConfig.applicableMeterForms);
    const PazzikStatus& status = getPrevSystemStatus();
    showFormAndService(status.meterForm, status.activeService, config, fixedConfig);
    ui->widWfgSetup->configData(config, fixedConfig);
    if (config.synthType != getPrevConfig().synthType)
        redrawUi(status, config);
    setUnitTestKey(config);
}

void u_DriveSetup::setMeterInfoToUi(quint8 form, const QString& service)
{
    showFormAndService(form, service, getPrevConfig(), getPrevFixedConfig());
}

void u_DriveSetup::showFormAndService(quint8 form, const QString& service, const PazzikConfig& config,
                                      const PazzikFixedConfig& fixedConfig)
{
    const quint8 shown = FormServiceLists::shownForm(form, fixedConfig.numExpectedSockets);
    const int formItem = ui->cmbMeterForm->findText(QString::number(shown));
    if (formItem >= 0)
        ui->cmbMeterForm->setCurrentIndex(formItem);
    FormServiceLists::fillServices(ui->cmbService, shown, config.isSpOrSinglePhaseSynth());
    const int serviceItem = ui->cmbService->findText(service);
    if (serviceItem >= 0)
        ui->cmbService->setCurrentIndex(serviceItem);
}

void u_DriveSetup::on_cmbMeterForm_activated(int index)
{
    const quint8 form = quint8(ui->cmbMeterForm->itemData(index).toUInt() & 0xFF);
    FormServiceLists::fillServices(ui->cmbService, form, getPrevConfig().isSpOrSinglePhaseSynth());
    // A new form takes fresh meters: nothing of the previous ones fits it.
    updateMeterInfo(metersForForm(form), ui->cmbService->currentData().toString());
}

void u_DriveSetup::on_cmbService_activated(int index)
{
    const QString service = ui->cmbService->itemData(index).toString();
    if (getPrevFixedConfig().numExpectedSockets != 0)
        updateMeterInfo(getMeterInfos(), service);
    else
        updateMeterInfo(QVector<Meter>{Meter(getPrevSystemStatus().meterForm)}, service);
}

void u_DriveSetup::updateMeterInfo(const QVector<Meter>& meters, const QString& service)
{
    lockSiteUI = true;
    request(&u_MainWindow::setMeterInfoReq, meters, service, [this](ErrorCodeString err) {
        lockSiteUI = false;
        if (err.errorCode != 0)
            showErrorMsg(asPlainMessage(tr("Error Code: ") + QString::number(err.errorCode) + tr(". Error Message: ")
                                        + err.errorString + QStringLiteral(".")),
                         0);
    });
}

// Called before the window keeps the new status: the stored one is the previous.
void u_DriveSetup::systemStatusUpdated(const PazzikStatus& status)
{
    ui->widWfgSetup->systemStatusData(status);
    const PazzikStatus& previous = getPrevSystemStatus();
    const bool sameSite = status.meterForm == previous.meterForm && status.activeService == previous.activeService
                          && status.meterInfos == previous.meterInfos;
    if (!sameSite) {
        if (!lockSiteUI)
            setMeterInfoToUi(status.meterForm, status.activeService);
        redrawUi(status, getPrevConfig());
    }
    const bool idle = status.operatingMode == PazzikStatus::PZ_MODE_IDLE;
    ui->cmbMeterForm->setEnabled(idle);
    ui->cmbService->setEnabled(idle);
    setPowerKeys(status);
}

void u_DriveSetup::redrawUi(const PazzikStatus&, const PazzikConfig&)
{
    if (!ui->cmbService->hasFocus())
        ui->cmbMeterForm->setFocus(Qt::OtherFocusReason);
}

void u_DriveSetup::drive(const WfgSetup& setup)
{
    request(&u_MainWindow::gotoMeterDriveModeReq, driveSetupName, setup, getPrevSystemStatus().activeService,
            showErrLambda);
}

bool u_DriveSetup::processKeyEvent(qint32 key)
{
    const PazzikStatus& status = getPrevSystemStatus();
    switch (key) {
    case Qt::Key_PageUp:
        gotoIdleMode(showErrLambda);
        gotoPage(QStringLiteral("u_ManualMenu"), false);
        return true;
    case Qt::Key_F1:
        if (status.isVoltageOn())
            gotoIdleMode(showErrLambda);
        else
            drive(ui->widWfgSetup->getWfgSetupFromUi(false));
        return true;
    case Qt::Key_F2:
        if (status.isLoadOn()) {
            WfgSetup voltagesOnly = status.activeWfgSetup;
            voltagesOnly.clearCurrents();
            drive(voltagesOnly);
        } else {
            drive(ui->widWfgSetup->getWfgSetupFromUi(true));
        }
        return true;
    case Qt::Key_F3:
        gotoPage(QStringLiteral("u_DriveActive"), false);
        return true;
    case Qt::Key_F4:
        if (getPrevConfig().accuracyCapable)
            startUnitTest();
        return true;
    case Qt::Key_F5:
        return true;
    case Qt::Key_F6:
        ui->cmbMeterForm->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_F7:
        ui->widWfgSetup->traverseVoltage();
        return true;
    case Qt::Key_F8:
        ui->widWfgSetup->traverseCurrent();
        return true;
    case Qt::Key_F9:
        ui->widWfgSetup->traversePhase();
        return true;
    default:
        return false;
    }
}

// The unit test takes the setup shown here; the meter information page
// leads to it once the sockets' meters are entered.
void u_DriveSetup::startUnitTest()
{
    if (QWidget* unitTest = getPageWidget(QStringLiteral("u_UnitTestSetup")))
        unitTest->setProperty("setup", QVariant::fromValue(ui->widWfgSetup->getWfgSetupFromUi(true)));
    MeterInfoReturn::show(this);
}

void u_DriveSetup::updateLive()
{
    // Editing also ends as the page is left, after idle mode was asked for
    // on the way out: the drive must not be sent again behind it.
    if (!isVisible())
        return;
    const PazzikStatus& status = getPrevSystemStatus();
    if (status.operatingMode == PazzikStatus::PZ_MODE_IDLE)
        return;
    const WfgSetup edited = ui->widWfgSetup->getWfgSetupFromUi(status.isLoadOn());
    if (edited != status.activeWfgSetup)
        drive(edited);
}

void u_DriveSetup::processShowEvent()
{
    u_Page::processShowEvent();
    if (!refreshPage)
        return;
    lockSiteUI = false;
    const PazzikStatus& status = getPrevSystemStatus();
    setMeterInfoToUi(status.meterForm, status.activeService);
    redrawUi(status, getPrevConfig());
}
