#include "u_GeneralOptions.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/LocationArea.h"
#include "Common/structs/staticStructs/TimeZone.h"
#include "Ui_u_GeneralOptions.h"
#include "ui/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>

u_GeneralOptions::u_GeneralOptions(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_GeneralOptions), delayUpdateTimeZoneTmr(new QTimer(this)),
      delayUpdateUserPrefsTmr(new QTimer(this))
{
    setObjectName(QStringLiteral("u_GeneralOptions"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("GENERAL OPTIONS");
    ui->cmbTimeZone->clear();
    ui->cmbTimeZone->addItems(TimeZone::getAllWindowsTimeZone());
    ui->cmbCountry->clear();
    ui->cmbCountry->addItems(LocationArea::getAllCountries());
    fillUpStateCmbBox(ui->cmbCountry->currentText());
    delayUpdateTimeZoneTmr->setObjectName(QStringLiteral("delayUpdateTimeZoneTmr"));
    delayUpdateUserPrefsTmr->setObjectName(QStringLiteral("delayUpdateUserPrefsTmr"));
    delayUpdateTimeZoneTmr->setSingleShot(true);
    delayUpdateUserPrefsTmr->setSingleShot(true);
    connect(delayUpdateTimeZoneTmr, &QTimer::timeout, this, &u_GeneralOptions::updateCoreTimeZone);
    connect(delayUpdateUserPrefsTmr, &QTimer::timeout, this, &u_GeneralOptions::updateCoreUserPrefs);
    connect(ui->chkAutoAdjust, &QCheckBox::clicked, this, &u_GeneralOptions::on_chkAutoAdjust_clicked);
    connect(ui->spnBrightness, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &u_GeneralOptions::on_spnBrightness_valueChanged);
    connect(ui->cmbCountry, &QComboBox::textActivated, this,
            &u_GeneralOptions::on_cmbCountry_activated);
    connect(ui->cmbState, &QComboBox::textActivated, this,
            &u_GeneralOptions::on_cmbState_activated);
    connect(ui->cmbTimeZone, QOverload<int>::of(&QComboBox::activated), this,
            &u_GeneralOptions::on_cmbTimeZone_activated);
    initTabGrpOrder({ui->chkAutoAdjust, ui->cmbTimeZone});
}

u_GeneralOptions::~u_GeneralOptions()
{
    delete ui;
}

void u_GeneralOptions::processShowEvent()
{
    setButton(F1, QStringLiteral("Network"), true);
    for (qint32 key : {F2, F3, F4, F5})
        setButton(key, QString(), false);
    QString zone = TimeZone::DEFAULT_LINUX_TIMEZONE;
    QFile file(RootPath::resolve(QStringLiteral("/etc/timezone")));
    if (file.exists() && file.open(QIODevice::ReadOnly))
        zone = QString::fromUtf8(file.readAll());
    ui->cmbTimeZone->setCurrentText(TimeZone::getWindowsTimeZone(zone.trimmed()));
    ui->chkAutoAdjust->setFocus(Qt::OtherFocusReason);
}

void u_GeneralOptions::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    // A value the user is typing is not overwritten.
    if (!ui->spnBrightness->hasFocus())
        ui->spnBrightness->setValue(int(prefs.brightnessLevel));
    ui->chkAutoAdjust->setChecked(prefs.brightnessAutoAdjust);
    ui->spnBrightness->setEnabled(!prefs.brightnessAutoAdjust);
    if (ui->cmbCountry->currentText() != prefs.defaultCountry) {
        const int country = ui->cmbCountry->findText(prefs.defaultCountry);
        if (country >= 0)
            ui->cmbCountry->setCurrentIndex(country);
        fillUpStateCmbBox(prefs.defaultCountry);
    }
    if (ui->cmbState->currentText() != prefs.defaultState) {
        const int state = ui->cmbState->findText(prefs.defaultState);
        if (state >= 0)
            ui->cmbState->setCurrentIndex(state);
    }
}

void u_GeneralOptions::systemStatusUpdated(const KevaruStatus& status)
{
    ui->teTime->setTime(status.currentDateTime.time());
    ui->deDate->setDate(status.currentDateTime.date());
}

bool u_GeneralOptions::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_SettingsMenu"), false);
        return true;
    case Qt::Key_F1:
        showNetworkPopup(getPrevSystemStatus().ethernet);
        return true;
    default:
        return false;
    }
}

void u_GeneralOptions::on_chkAutoAdjust_clicked(bool checked)
{
    ui->spnBrightness->setEnabled(!checked);
    delayUpdateUserPrefsTmr->start(userPrefsDelayMs);
}

void u_GeneralOptions::on_spnBrightness_valueChanged(int)
{
    delayUpdateUserPrefsTmr->start(userPrefsDelayMs);
}

void u_GeneralOptions::on_cmbCountry_activated(const QString& country)
{
    fillUpStateCmbBox(country);
    delayUpdateUserPrefsTmr->start(userPrefsDelayMs);
}

void u_GeneralOptions::on_cmbState_activated(const QString&)
{
    delayUpdateUserPrefsTmr->start(userPrefsDelayMs);
}

void u_GeneralOptions::on_cmbTimeZone_activated(int)
{
    delayUpdateTimeZoneTmr->start(timeZoneDelayMs);
}

void u_GeneralOptions::fillUpStateCmbBox(const QString& country)
{
    ui->cmbState->clear();
    ui->cmbState->addItems(LocationArea::getStates(country));
    ui->cmbState->setEnabled(true);
}

void u_GeneralOptions::updateCoreUserPrefs()
{
    KevaruPreferences1_0_1 prefs = getPrevUserPrefs();
    prefs.brightnessAutoAdjust = ui->chkAutoAdjust->isChecked();
    prefs.brightnessLevel = ui->spnBrightness->value();
    prefs.defaultCountry = ui->cmbCountry->currentText();
    prefs.defaultState = ui->cmbState->currentText();
    if (prefs == getPrevUserPrefs())
        return;
    QPointer<u_GeneralOptions> self(this);
    setUserPreferences(prefs, [self](ErrorCodeString error) {
        if (error.errorCode == 0 || !self)
            return;
        qWarning() << Q_FUNC_INFO << error.toString();
        // A refused edit is shown, and the form goes back to what is stored.
        self->showErrorMsg(PageKeys::errorText(error), 0);
        if (!self)
            return;
        self->ui->spnBrightness->setValue(int(self->getPrevUserPrefs().brightnessLevel));
        self->userPrefUpdated(self->getPrevUserPrefs());
    });
}

void u_GeneralOptions::updateCoreTimeZone()
{
    const QString zone = TimeZone::getLinuxTimeZone(ui->cmbTimeZone->currentText());
    setDateTime(getPrevSystemStatus().currentDateTime.toUTC(), zone, eLambda());
}
