#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QList>

class QCheckBox;
class Ui_u_Options;

// The preferences page: display and measurement preferences, the 5 A / 1 A
// reference choice on models with that relay, network settings and the way to
// the system information page. Nothing takes effect until Save, which sends
// the edited preferences and, on relay models, the chosen reference mode.
class u_Options : public FormOwner<u_Page, Ui_u_Options>
{
    Q_OBJECT

public:
    explicit u_Options(u_MainWindow* window);

    YarloPreferences getPreferencesFromUI() const;

public slots:
    void systemStatusUpdated(const YarloStatus& status) override;
    void userPrefUpdated(const YarloPreferences& prefs) override;
    void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig) override;

protected:
    void processShowEvent() override;

private slots:
    void on_chkAbsolute_clicked();
    void on_chkPRatio_clicked();
    void on_chkRCF_clicked();
    void on_chkPErr_clicked();
    void on_chkDegrees_clicked();
    void on_chkMiliRads_clicked();
    void on_chkMinutes_clicked();
    void on_chkShowTCF_clicked();
    void on_chkAutoRD_clicked();
    void on_chkAutoPrint_clicked();
    void on_chk5A_clicked();
    void on_chk1A_clicked();
    void on_chkProdMode_clicked();
    void on_chkEngMode_clicked();
    void on_spnMeasure_valueChanged(int value);

private:
    void updateResetButton();
    void selectExclusive(QCheckBox* chosen, const QList<QCheckBox*>& group);
    void applyReferenceChoice(const YarloStatus& status, const YarloStatus& previous);
    bool hasRelay() const;
    // F1: the stored preferences and reference shown again.
    void resetToStored();
    void save();

    bool refInitialized = false;
};
