#pragma once

#include "Common/structs/CallbackTypes.h"

#include <QLabel>
#include <QRadioButton>
#include <QString>

#include <array>

// A program's temperature page on its own page base: the scale choice, sent
// in the preferences as soon as it is made and shown when they come back,
// the legend of the bands for the unit's limits, and a reading's band and
// text; each of the three records that comes shows the readings afresh with
// the newest of the others. Form is the program's form on
// TemperatureScaleFields; Prefs the program's preferences record with its
// useFahrenheit.
template <class Page, class Form, class Prefs>
class TemperaturePage : public Page
{
public:
    // A reading at or below this is no reading.
    static constexpr double noReadingC = -273.15;
    // The looks of the bands, hottest first, then of no reading.
    using BandLooks = std::array<const char*, 4>;

    ~TemperaturePage() override { delete ui; }

    const Form* form() const { return ui; }

    static QString bandLook(double tempC, double cutoffC, double restoreC, const BandLooks& looks)
    {
        if (tempC > cutoffC)
            return QLatin1String(looks[0]);
        if (tempC >= restoreC)
            return QLatin1String(looks[1]);
        if (tempC > noReadingC)
            return QLatin1String(looks[2]);
        return QLatin1String(looks[3]);
    }

    // "-NA-" without a reading, else three decimals in the unit chosen.
    static QString readingText(double tempC, bool useFahrenheit)
    {
        return tempC > noReadingC ? Page::tempToStringFmt(tempC, useFahrenheit, 3) : QStringLiteral("-NA-");
    }

    void on_rdoCelsius_clicked(bool checked)
    {
        if (checked)
            sendUnit(false);
    }

    void on_rdoFahrenheit_clicked(bool checked)
    {
        if (checked)
            sendUnit(true);
    }

    void systemStatusUpdated(const typename Page::Status& status) override
    {
        showTemperatures(status, this->getPrevUserPrefs(), this->getPrevFixedConfig());
    }
    void userPrefUpdated(const Prefs& prefs) override
    {
        showTemperatures(this->getPrevSystemStatus(), prefs, this->getPrevFixedConfig());
    }
    void configUpdated(const typename Page::Config&, const typename Page::FixedConfig& fixedConfig) override
    {
        showTemperatures(this->getPrevSystemStatus(), this->getPrevUserPrefs(), fixedConfig);
    }

protected:
    template <class Window>
    TemperaturePage(Window* window, const QString& title) : Page(window), ui(new Form)
    {
        this->setObjectName(QStringLiteral("u_TemperatureInfo"));
        ui->setupUi(this);
        this->pageState.pageTitle = title;
        this->initExclRdoButtons({ui->rdoCelsius, ui->rdoFahrenheit});
        QObject::connect(ui->rdoCelsius, &QRadioButton::clicked, this, [this](bool on) { on_rdoCelsius_clicked(on); });
        QObject::connect(ui->rdoFahrenheit, &QRadioButton::clicked, this,
                         [this](bool on) { on_rdoFahrenheit_clicked(on); });
        this->installKeypadFilter();
    }

    // The scale chosen and the legend's ranges for the limits, in that unit.
    void showScale(bool useFahrenheit, double restoreC, double cutoffC)
    {
        ui->rdoFahrenheit->setChecked(useFahrenheit);
        ui->rdoCelsius->setChecked(!useFahrenheit);
        const QString restore = Page::tempToStringFmt(restoreC, useFahrenheit, 0);
        const QString cutoff = Page::tempToStringFmt(cutoffC, useFahrenheit, 0);
        ui->lblCoolTemp->setText(QLatin1Char('<') + restore);
        ui->lblHotTemp->setText(restore + QLatin1Char('-') + cutoff);
        ui->lblExtremeTemp->setText(QLatin1Char('>') + cutoff);
    }

    // The readings, the scale and the legend from these records.
    virtual void showTemperatures(const typename Page::Status& status, const Prefs& prefs,
                                  const typename Page::FixedConfig& fixedConfig) = 0;

    // What follows the core's answer to a new scale; nothing unless a program says.
    virtual eLambda unitAnswer() { return eLambda(); }

    void processShowEvent() override
    {
        if (this->refreshPage)
            ui->rdoFahrenheit->setFocus(Qt::OtherFocusReason);
    }

    Form* ui;

private:
    void sendUnit(bool useFahrenheit)
    {
        Prefs prefs = this->getPrevUserPrefs();
        prefs.useFahrenheit = useFahrenheit;
        this->setUserPreferences(prefs, unitAnswer());
    }
};
