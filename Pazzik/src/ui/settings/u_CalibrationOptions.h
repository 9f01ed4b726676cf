#pragma once

#include "Linux/ui/settings/CalDueNotifyFields.h"
#include "u_PrefsRevertSavePage.h"

class Ui_u_CalibrationOptions;

// "CALIBRATION OPTIONS": whether, and how many days before the calibration
// falls due, the unit warns about it (-1: never).
class u_CalibrationOptions : public u_PrefsRevertSavePage
{
    Q_OBJECT

public:
    static constexpr int proposedDays = CalDueNotifyFields::proposedDays;

    explicit u_CalibrationOptions(u_MainWindow* mWindow);
    ~u_CalibrationOptions() override;

    const Ui_u_CalibrationOptions* form() const { return ui; }
    PazzikPreferences getPrefsFromUI() const override;
    void updateUI(const PazzikPreferences& prefs) override;

public slots:
    void on_chkCalDueNotifyEna_clicked(bool checked);
    void on_spnCalDueNotifyDays_valueChanged(int value);
    void retranslateUI() override;

protected:
    QString savedText() const override { return tr("Successfully saved Calibration Options!"); }
    qint32 savedTimeoutMs() const override { return 5000; }
    QString saveErrorText() const override { return tr("Save error: "); }
    QString revertText() const override { return tr("REVERT"); }
    QString saveText() const override { return tr("SAVE"); }

private:
    Ui_u_CalibrationOptions* ui;
};
