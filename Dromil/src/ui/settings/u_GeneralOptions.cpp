#include "u_GeneralOptions.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/LocationArea.h"
#include "Common/structs/staticStructs/TimeZone.h"
#include "Linux/ui/UiDebounceTimer.h"
#include "Ui_u_GeneralOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QFile>
#include <QSpinBox>
#include <QTimeEdit>

namespace {
// The zone named in the unit's zone file, UTC without one.
QString unitTimeZone()
{
    QFile file(RootPath::resolve(QStringLiteral("/etc/timezone")));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("UTC");
    QByteArray text = file.readAll();
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    return QString::fromUtf8(text).trimmed();
}
}

u_GeneralOptions::u_GeneralOptions(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_GeneralOptions),
      delayUpdateTimeZoneTmr(new UiDebounceTimer(timeZoneDelayMs, [this] { updateCoreTimeZone(); }, this)),
      delayUpdateUserPrefsTmr(new UiDebounceTimer(userPrefsDelayMs, [this] { updateCoreUserPrefs(); }, this))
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

    connect(ui->chkAutoAdjust, &QCheckBox::clicked, this, &u_GeneralOptions::on_chkAutoAdjust_clicked);
    connect(ui->spnBrightness, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &u_GeneralOptions::on_spnBrightness_valueChanged);
    connect(ui->cmbTimeZone, QOverload<int>::of(&QComboBox::activated), this,
            &u_GeneralOptions::on_cmbTimeZone_activated);
    connect(ui->cmbCountry, &QComboBox::textActivated, this,
            &u_GeneralOptions::on_cmbCountry_activated);
    connect(ui->cmbState, &QComboBox::textActivated, this,
            &u_GeneralOptions::on_cmbState_activated);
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
    ui->cmbTimeZone->setCurrentText(TimeZone::getWindowsTimeZone(unitTimeZone()));
    ui->chkAutoAdjust->setFocus(Qt::OtherFocusReason);
}

void u_GeneralOptions::systemStatusUpdated(const DromilStatus& status)
{
    ui->deDate->setDate(status.currentDateTime.date());
    ui->teTime->setTime(status.currentDateTime.time());
}

void u_GeneralOptions::userPrefUpdated(const DromilPreferences& prefs)
{
    // A value the user is stepping is not overwritten.
    if (!ui->spnBrightness->hasFocus())
        ui->spnBrightness->setValue(int(prefs.brightnessLevel));
    ui->chkAutoAdjust->setChecked(prefs.brightnessAutoAdjust);
    ui->spnBrightness->setEnabled(!prefs.brightnessAutoAdjust);
    if (ui->cmbCountry->currentText() != prefs.defaultCountry) {
        ui->cmbCountry->setCurrentText(prefs.defaultCountry);
        fillUpStateCmbBox(prefs.defaultCountry);
    }
    if (ui->cmbState->currentText() != prefs.defaultState)
        ui->cmbState->setCurrentText(prefs.defaultState);
}

bool u_GeneralOptions::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_PreferencesMenu"), false);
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
    delayUpdateUserPrefsTmr->restart();
}

void u_GeneralOptions::on_spnBrightness_valueChanged(int)
{
    delayUpdateUserPrefsTmr->restart();
}

void u_GeneralOptions::on_cmbTimeZone_activated(int)
{
    delayUpdateTimeZoneTmr->restart();
}

void u_GeneralOptions::on_cmbCountry_activated(const QString& country)
{
    fillUpStateCmbBox(country);
    delayUpdateUserPrefsTmr->restart();
}

void u_GeneralOptions::on_cmbState_activated(const QString&)
{
    delayUpdateUserPrefsTmr->restart();
}

void u_GeneralOptions::fillUpStateCmbBox(const QString& country)
{
    ui->cmbState->clear();
    ui->cmbState->addItems(LocationArea::getStates(country));
    ui->cmbState->setEnabled(true);
}

void u_GeneralOptions::updateCoreUserPrefs()
{
    DromilPreferences prefs = getPrevUserPrefs();
    prefs.brightnessAutoAdjust = ui->chkAutoAdjust->isChecked();
    prefs.brightnessLevel = ui->spnBrightness->value();
    prefs.defaultCountry = ui->cmbCountry->currentText();
    prefs.defaultState = ui->cmbState->currentText();
    if (prefs == getPrevUserPrefs())
        return;
    setUserPreferences(prefs, [](ErrorCodeString error) {
        if (error.errorCode != 0)
            qWarning() << "void u_GeneralOptions::updateCoreUserPrefs()" << error.toString();
    });
}

void u_GeneralOptions::updateCoreTimeZone()
{
    QString zone = TimeZone::getLinuxTimeZone(ui->cmbTimeZone->currentText());
    if (zone.isEmpty())
        zone = QStringLiteral("UTC");
    setDateTime(getPrevSystemStatus().currentDateTime.toUTC(), zone, eLambda());
}
