#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_TestingOptions;

// The preferences that steer testing: pacing of a sequence, CT phase
// pauses, end-of-sequence notes, the default multiplier and CT test type,
// percent error or registration, the beeper, probes as current channels and
// the secondary tap of 5s and 45s. Edits wait for SAVE; CANCEL restores.
class u_TestingOptions : public FormOwner<u_Page, Ui_u_TestingOptions>
{
    Q_OBJECT

public:
    static const QStringList ctTestTypes;
    // The delay offered when the stored one is "wait for the user".
    static constexpr int defaultDelaySeconds = 15;

    explicit u_TestingOptions(u_MainWindow* window);

    KevaruPreferences1_0_1 getPreferencesFromUI() const;

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    void processShowEvent() override;

private:
    void setPreferencesToUI(const KevaruPreferences1_0_1& prefs);
    void settingsChanged();
    void enableCancelEditButtons(bool enable);
    void enableTimeDelaySpnBox(bool enable);
    void showTab(int index);
    void save();

    int currentTabPageIndex = 0;
};
