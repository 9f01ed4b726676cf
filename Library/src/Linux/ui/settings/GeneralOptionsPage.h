#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/staticStructs/LocationArea.h"
#include "Common/structs/staticStructs/TimeZone.h"
#include "Linux/ui/UiDebounceTimer.h"
#include "Linux/ui/settings/UnitTimeZone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QSpinBox>
#include <QTimeEdit>

#include <type_traits>

// Whether a preferences record carries brightness and a default area.
template <class Prefs, class = void>
struct PrefsHaveBrightness : std::false_type
{
};
template <class Prefs>
struct PrefsHaveBrightness<Prefs, std::void_t<decltype(std::declval<Prefs&>().brightnessLevel)>> : std::true_type
{
};

// A program's general options on its own page base: the unit's clock, shown
// only; the time zone, sent timeZoneDelayMs after the last pick so only the
// last of quick picks goes; where the form has them, the brightness and the
// default area, sent together userPrefsDelayMs after the last change. No
// SAVE for these. F1 opens the network setup, PAGE UP the program's menu.
// Form is the program's form on GeneralOptionsFields; Prefs the program's
// preferences record. A program whose page is no more than this makes it
// from its row (title, menu, zone fallback).
template <class Page, class Form, class Prefs>
class GeneralOptionsPage : public Page
{
public:
    static constexpr int userPrefsDelayMs = 100;
    static constexpr int timeZoneDelayMs = 1000;

    ~GeneralOptionsPage() override { delete ui; }

    const Form* form() const { return ui; }

    void on_cmbTimeZone_activated(int) { timeZoneDebounce->restart(); }
    void on_chkAutoAdjust_clicked(bool checked)
    {
        ui->spnBrightness->setEnabled(!checked);
        prefsDebounce->restart();
    }
    void on_spnBrightness_valueChanged(int) { prefsDebounce->restart(); }
    void on_cmbCountry_activated(const QString& country)
    {
        fillUpStateCmbBox(country);
        prefsDebounce->restart();
    }
    void on_cmbState_activated(const QString&) { prefsDebounce->restart(); }

    void updateCoreTimeZone()
    {
        const QString zone = UnitTimeZone::linuxZone(ui->cmbTimeZone->currentText(), zoneFallback);
        this->setDateTime(this->getPrevSystemStatus().currentDateTime.toUTC(), zone, eLambda());
    }

    // The clock of every status.
    void systemStatusUpdated(const typename Page::Status& status) override { showClock(status.currentDateTime); }
    void userPrefUpdated([[maybe_unused]] const Prefs& prefs) override
    {
        if constexpr (PrefsHaveBrightness<Prefs>::value) {
            if (ui->cmbCountry)
                showBrightnessAndArea(prefs);
        }
    }

    // menuPage: where PAGE UP goes; zoneFallback: the zone without a zone file.
    template <class Window>
    GeneralOptionsPage(Window* window, const QString& title, const QString& menuPage, const QString& zoneFallback)
        : Page(window), ui(new Form), menuPage(menuPage), zoneFallback(zoneFallback),
          timeZoneDebounce(new UiDebounceTimer(timeZoneDelayMs, [this] { updateCoreTimeZone(); }, this)),
          prefsDebounce(new UiDebounceTimer(userPrefsDelayMs, [this] { updateCoreUserPrefs(); }, this))
    {
        this->setObjectName(QStringLiteral("u_GeneralOptions"));
        timeZoneDebounce->setObjectName(QStringLiteral("delayUpdateTimeZoneTmr"));
        prefsDebounce->setObjectName(QStringLiteral("delayUpdateUserPrefsTmr"));
        ui->setupUi(this);
        this->installKeypadFilter();
        this->pageState.pageTitle = title;
        ui->cmbTimeZone->clear();
        ui->cmbTimeZone->addItems(TimeZone::getAllWindowsTimeZone());
        QObject::connect(ui->cmbTimeZone, QOverload<int>::of(&QComboBox::activated), this,
                         [this](int index) { on_cmbTimeZone_activated(index); });
        if (ui->cmbCountry)
            connectBrightnessAndArea();
    }

protected:
    // The unit's wired network.
    virtual void openNetworkSetup() { this->showNetworkPopup(this->getPrevSystemStatus().ethernet); }
    // The core's answer to new brightness or area: a refusal is logged.
    virtual eLambda prefsAnswer()
    {
        return [](ErrorCodeString error) {
            if (error.errorCode != 0)
                qWarning() << "GeneralOptionsPage::updateCoreUserPrefs()" << error.toString();
        };
    }

    // Shows the stored brightness and area; a value the user is stepping is
    // not overwritten.
    void showBrightnessAndArea(const Prefs& prefs)
    {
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

    void showClock(const QDateTime& now)
    {
        ui->deDate->setDate(now.date());
        ui->teTime->setTime(now.time());
    }

    void showUnitTimeZone()
    {
        ui->cmbTimeZone->setCurrentText(TimeZone::getWindowsTimeZone(UnitTimeZone::read(zoneFallback)));
    }

    void processShowEvent() override
    {
        this->setButton(Page::F1, QStringLiteral("Network"), true);
        for (qint32 key : {Page::F2, Page::F3, Page::F4, Page::F5})
            this->setButton(key, QString(), false);
        showUnitTimeZone();
        if (ui->chkAutoAdjust)
            ui->chkAutoAdjust->setFocus(Qt::OtherFocusReason);
    }

    bool processKeyEvent(qint32 key) override
    {
        switch (key) {
        case Qt::Key_PageUp:
            this->gotoPage(menuPage, false);
            return true;
        case Qt::Key_F1:
            openNetworkSetup();
            return true;
        default:
            return false;
        }
    }

    Form* ui;

private:
    void connectBrightnessAndArea()
    {
        ui->cmbCountry->clear();
        ui->cmbCountry->addItems(LocationArea::getAllCountries());
        fillUpStateCmbBox(ui->cmbCountry->currentText());
        QObject::connect(ui->chkAutoAdjust, &QCheckBox::clicked, this,
                         [this](bool checked) { on_chkAutoAdjust_clicked(checked); });
        QObject::connect(ui->spnBrightness, QOverload<int>::of(&QSpinBox::valueChanged), this,
                         [this](int value) { on_spnBrightness_valueChanged(value); });
        QObject::connect(ui->cmbCountry, &QComboBox::textActivated, this,
                         [this](const QString& country) { on_cmbCountry_activated(country); });
        QObject::connect(ui->cmbState, &QComboBox::textActivated, this,
                         [this](const QString& state) { on_cmbState_activated(state); });
        this->initTabGrpOrder({ui->chkAutoAdjust, ui->cmbTimeZone});
    }

    void fillUpStateCmbBox(const QString& country)
    {
        ui->cmbState->clear();
        ui->cmbState->addItems(LocationArea::getStates(country));
        ui->cmbState->setEnabled(true);
    }

    void updateCoreUserPrefs()
    {
        if constexpr (PrefsHaveBrightness<Prefs>::value) {
            if (!ui->cmbCountry)
                return;
            Prefs prefs = this->getPrevUserPrefs();
            prefs.brightnessAutoAdjust = ui->chkAutoAdjust->isChecked();
            prefs.brightnessLevel = ui->spnBrightness->value();
            prefs.defaultCountry = ui->cmbCountry->currentText();
            prefs.defaultState = ui->cmbState->currentText();
            if (prefs == this->getPrevUserPrefs())
                return;
            this->setUserPreferences(prefs, prefsAnswer());
        }
    }

    const QString menuPage;
    const QString zoneFallback;
    UiDebounceTimer* timeZoneDebounce;
    UiDebounceTimer* prefsDebounce;
};
