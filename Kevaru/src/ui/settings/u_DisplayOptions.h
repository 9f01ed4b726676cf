#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class QComboBox;
class QIcon;
class Ui_u_DisplayOptions;

// The colour of each phase, the fields (up to three) that name a meter
// station in the station lists, and the words used for six station fields.
// Edits wait for SAVE; CANCEL restores the stored values.
class u_DisplayOptions : public FormOwner<u_Page, Ui_u_DisplayOptions>
{
    Q_OBJECT

public:
    explicit u_DisplayOptions(u_MainWindow* window);

    KevaruPreferences1_0_1 getPreferencesFromUI() const;
    static QIcon createIcon(KevaruPreferences1_0_1::Colors color);

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void phaseColorSelected(int index);
    void on_cmbSFilter1_activated(int index);
    void on_cmbSFilter2_activated(int index);
    void on_cmbSFilter3_activated(int index);
    void textboxEditingFinished();
    void enableSaveOptionIfNeeded();

protected:
    void processShowEvent() override;

private:
    void updateUI(const KevaruPreferences1_0_1& prefs);
    void stationFilterUpdated(QComboBox* box);
    void repopulateStationFilterComboBox(QComboBox* box);
    void updateStationTextFormat();
    void showTab(int index);
    void save();

    int currentTabPageIndex = 0;
};
