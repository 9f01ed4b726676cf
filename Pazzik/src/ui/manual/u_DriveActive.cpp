#include "u_DriveActive.h"

#include "Ui_u_DriveActive.h"
#include "ui/live/u_WfgSetupUtil.h"

#include <QLabel>
#include <QLineEdit>

u_DriveActive::u_DriveActive(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    ui->widWfgSetup->setup(getPrevConfig(), getPrevFixedConfig(), u_WfgSetupUtil::MET_FD);
    ui->widWfgSetup->setReadOnly(true);
    ui->widWfgSetup->setTitle(tr("MEASUREMENTS"));
    setKeys({{Qt::Key_F1, [this] { gotoPage(QStringLiteral("u_TemperatureInfo"), false); }},
             {Qt::Key_F2, [this] { onBtnF2Clicked(); }},
             {Qt::Key_PageUp, [this] { onPageUpClicked(); }}});
}

PressCounter& u_DriveActive::metrologyCounter()
{
    static PressCounter counter(metrologyPresses, metrologyMaxGapMs);
    return counter;
}

void u_DriveActive::systemStatusUpdated(const PazzikStatus& status)
{
    ui->widWfgSetup->systemStatusData(status);
    ui->txtForm->setText(numToStringFmt(status.meterForm, 0));
    QString service = status.activeService;
    if (getPrevConfig().isSpOrSinglePhaseSynth())
        service.remove(QStringLiteral("SP "));
    ui->txtService->setText(service);
}

void u_DriveActive::configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig)
{
    ui->widWfgSetup->configData(config, fixedConfig);
}

void u_DriveActive::retranslateUI()
{
    setPageTitle(tr("DRIVE ACTIVE"));
    setButton(F1, tr("TEMPS"), true);
    for (qint32 key : {F2, F3, F4, F5})
        setButton(key, QString(), false);
    const QString colon = QStringLiteral(":");
    ui->lblFormService->setText(tr("FORM & SERVICE"));
    ui->lblForm->setText(tr("FORM") + colon);
    ui->lblService->setText(tr("SERVICE") + colon);
    ui->widWfgSetup->retranslate();
}

void u_DriveActive::onBtnF2Clicked()
{
    if (metrologyCounter().press())
        gotoPage(QStringLiteral("u_ViewMetrology"), false);
}

// Leaving the generator's calibration ends it; a drive goes on running.
void u_DriveActive::onPageUpClicked()
{
    if (getPrevSystemStatus().operatingMode != PazzikStatus::PZ_MODE_WFG_CALIBRATION) {
        gotoPage(QStringLiteral("u_DriveSetup"), false);
        return;
    }
    gotoIdleMode([this](ErrorCodeString) { gotoPage(QStringLiteral("u_DriveSetup"), true); });
}
