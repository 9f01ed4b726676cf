#pragma once

#include "u_PrefsRevertSavePage.h"

class Ui_u_UserInfo;

// "USER INFO": the user name, system name and location code. The core
// checks them; a refusal comes back as "Save error: " and its reason.
class u_UserInfo : public u_PrefsRevertSavePage
{
    Q_OBJECT

public:
    explicit u_UserInfo(u_MainWindow* mWindow);
    ~u_UserInfo() override;

    const Ui_u_UserInfo* form() const { return ui; }
    PazzikPreferences getPrefsFromUI() const override;
    void updateUI(const PazzikPreferences& prefs) override;

public slots:
    void retranslateUI() override;

protected:
    void processShowEvent() override;
    QString savedText() const override { return tr("Successfully saved options!"); }
    qint32 savedTimeoutMs() const override { return 0; }
    QString saveErrorText() const override { return tr("Save error: "); }
    QString revertText() const override { return tr("REVERT"); }
    QString saveText() const override { return tr("SAVE"); }

private:
    Ui_u_UserInfo* ui;
};
