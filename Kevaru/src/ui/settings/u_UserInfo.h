#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_UserInfo;

// The user name (also the inserted-by name of records saved without one)
// and the system name. Edits wait for SAVE; leaving with unsaved edits asks.
class u_UserInfo : public FormOwner<u_Page, Ui_u_UserInfo>
{
    Q_OBJECT

public:
    explicit u_UserInfo(u_MainWindow* window);

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void updateUI(const KevaruPreferences1_0_1& prefs);
    void enableSaveOptionIfNeeded();
    void saveNewPrefs();
};
