#pragma once

#include "ui/u_Page.h"

class Ui_u_UserInfo;

// The user name (also the inserted-by name of records saved without one)
// and the system name. Edits wait for SAVE; leaving with unsaved edits asks.
class u_UserInfo : public u_Page
{
    Q_OBJECT

public:
    explicit u_UserInfo(u_MainWindow* window);
    ~u_UserInfo() override;

    const Ui_u_UserInfo* form() const { return ui; }

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void updateUI(const KevaruPreferences1_0_1& prefs);
    void enableSaveOptionIfNeeded();
    void saveNewPrefs();

    Ui_u_UserInfo* ui;
};
