#include "u_CalibrationOptions.h"

#include "Ui_u_CalibrationOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

u_CalibrationOptions::u_CalibrationOptions(u_MainWindow* mWindow)
    : u_PrefsRevertSavePage(mWindow), ui(new Ui_u_CalibrationOptions)
{
    ui->setupUi(this);
    installKeypadFilter();
    connect(ui->chkCalDueNotifyEna, &QCheckBox::clicked, this, &u_CalibrationOptions::on_chkCalDueNotifyEna_clicked);
    connect(ui->spnCalDueNotifyDays, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &u_CalibrationOptions::on_spnCalDueNotifyDays_valueChanged);
}

u_CalibrationOptions::~u_CalibrationOptions()
{
    delete ui;
}

void u_CalibrationOptions::updateUI(const PazzikPreferences& prefs)
{
    ui->showNotifyDays(prefs.calDueNotifyDays, 0);
}

PazzikPreferences u_CalibrationOptions::getPrefsFromUI() const
{
    PazzikPreferences prefs = getPrevUserPrefs();
    prefs.calDueNotifyDays = ui->notifyDays();
    return prefs;
}

void u_CalibrationOptions::on_chkCalDueNotifyEna_clicked(bool checked)
{
    ui->showDaysField(checked, checked ? proposedDays : 0);
    updateRevertSaveButtons();
}

void u_CalibrationOptions::on_spnCalDueNotifyDays_valueChanged(int)
{
    updateRevertSaveButtons();
}

void u_CalibrationOptions::retranslateUI()
{
    setPageTitle(tr("CALIBRATION OPTIONS"));
    ui->lblCalibrationNotification->setText(tr("CALIBRATION NOTIFICATION"));
    ui->lblCalDueNote->setText(tr("CALIBRATION DUE NOTIFICATION"));
    ui->lblCalDueDaysNote->setText(QStringLiteral("(") + tr("DAYS BEFORE CAL DUE\nTO SHOW NOTIFICATIONS")
                                   + QStringLiteral(")"));
}
