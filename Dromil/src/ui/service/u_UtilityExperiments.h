/*
 * Declares the experiments page, which supplies the form and its two-way copy to the preferences
 * and leaves saving to its base class.
 */
#pragma once

#include "ui/settings/u_PrefsEditPage.h"

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// The experimental testing options of the preferences, saved on SAVE.
class u_UtilityExperiments : public u_PrefsEditPage
{
    Q_OBJECT

public:
    explicit u_UtilityExperiments(u_MainWindow* window);

    DromilPreferences getPrefsFromUi() const override;

protected:
    void fillForm(const DromilPreferences& prefs) override;
    QString menuPage() const override { return QStringLiteral("u_UtilityMenu"); }

private:
    void buildForm();

    // These widgets are created in buildForm inside the page's group box, and Qt deletes them
    // together with it.
    QDoubleSpinBox* spnRampRateValue;
    QSpinBox* spnRampRatePeriod;
    QCheckBox* chkDin70121;
    QCheckBox* chkIsoI5118_2;
    QSpinBox* spnPwrDelToB2Interval;
    QCheckBox* chkShowInstValues;
    QCheckBox* chkSkipLoadboxSelfTest;
    QCheckBox* chkAllow800VTest;
};
