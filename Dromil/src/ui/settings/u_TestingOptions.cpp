#include "u_TestingOptions.h"

#include "Ui_u_TestingOptions.h"

#include <QRadioButton>
#include <QSpinBox>

u_TestingOptions::u_TestingOptions(u_MainWindow* window)
    : FormOwner(window, QStringLiteral("Testing options have been updated!"))
{
    setObjectName(QStringLiteral("u_TestingOptions"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("TESTING OPTIONS");
    installKeypadFilter();
    setFirstFocus(ui->spnKWhDigits);
    initExclRdoButtons({ui->rdo60Hz, ui->rdo50Hz});
    initExclRdoButtons({ui->rdoBeeperOn, ui->rdoBeeperOff});
    for (QRadioButton* button : {ui->rdo60Hz, ui->rdo50Hz, ui->rdoBeeperOn, ui->rdoBeeperOff})
        connect(button, &QRadioButton::clicked, this, &u_PrefsEditPage::updateSaveCancelButtons);
    connect(ui->spnKWhDigits, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &u_PrefsEditPage::updateSaveCancelButtons);
    initTabGrpOrder({ui->spnKWhDigits, ui->rdo60Hz, ui->rdoBeeperOn});
}

DromilPreferences u_TestingOptions::getPrefsFromUi() const
{
    DromilPreferences prefs = getPrevUserPrefs();
    prefs.digitsForKWh = ui->spnKWhDigits->value();
    prefs.use50HzFreq = ui->rdo50Hz->isChecked();
    prefs.beeperSound = ui->rdoBeeperOn->isChecked();
    return prefs;
}

void u_TestingOptions::fillForm(const DromilPreferences& prefs)
{
    ui->spnKWhDigits->setValue(prefs.digitsForKWh);
    ui->rdo50Hz->setChecked(prefs.use50HzFreq);
    ui->rdo60Hz->setChecked(!prefs.use50HzFreq);
    ui->rdoBeeperOn->setChecked(prefs.beeperSound);
    ui->rdoBeeperOff->setChecked(!prefs.beeperSound);
}
