#include "u_CalibrationOptions.h"

#include "Ui_u_CalibrationOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

u_CalibrationOptions::u_CalibrationOptions(u_MainWindow* window)
    : u_PrefsEditPage(window, QStringLiteral("Notification option for calibration has been updated!")),
      ui(new Ui_u_CalibrationOptions)
{
    setObjectName(QStringLiteral("u_CalibrationOptions"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("CALIBRATION OPTIONS");
    installKeypadFilter();
    setFirstFocus(ui->chkCalDueNotifyEna);
    connect(ui->chkCalDueNotifyEna, &QCheckBox::clicked, this, [this] {
        showCalNotifDays();
        updateSaveCancelButtons();
    });
    connect(ui->spnCalDueNotifyDays, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &u_PrefsEditPage::updateSaveCancelButtons);
    initTabGrpOrder({ui->chkCalDueNotifyEna, ui->spnCalDueNotifyDays});
}

u_CalibrationOptions::~u_CalibrationOptions()
{
    delete ui;
}

void u_CalibrationOptions::fillForm(const DromilPreferences& prefs)
{
    ui->showNotifyDays(prefs.calDueNotifyDays, defaultNotifyDays);
}

void u_CalibrationOptions::showCalNotifDays()
{
    if (!ui->chkCalDueNotifyEna->isChecked()) {
        ui->showDaysField(false, defaultNotifyDays);
        return;
    }
    const qint32 stored = getPrevUserPrefs().calDueNotifyDays;
    ui->showDaysField(true, stored == -1 ? defaultNotifyDays : stored);
}

DromilPreferences u_CalibrationOptions::getPrefsFromUi() const
{
    DromilPreferences prefs = getPrevUserPrefs();
    prefs.calDueNotifyDays = ui->notifyDays();
    return prefs;
}
