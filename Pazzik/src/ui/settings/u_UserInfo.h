#pragma once

#include "Linux/ui/FormOwner.h"
#include "u_PrefsRevertSavePage.h"

class Ui_u_UserInfo;

// "USER INFO": the user name, system name and location code. The core
// checks them; a refusal comes back as "Save error: " and its reason.
class u_UserInfo : public FormOwner<u_PrefsRevertSavePage, Ui_u_UserInfo>
{
    Q_OBJECT

public:
    explicit u_UserInfo(u_MainWindow* mWindow);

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
};
