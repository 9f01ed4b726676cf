#pragma once

#include "Linux/ui/FormOwner.h"
#include "u_PrefsRevertSavePage.h"

class Ui_u_TestingOptions;

// "TESTING OPTIONS": beeper, title flashing, result format and whether test
// notes are asked for at the end of a sequence.
class u_TestingOptions : public FormOwner<u_PrefsRevertSavePage, Ui_u_TestingOptions>
{
    Q_OBJECT

public:
    explicit u_TestingOptions(u_MainWindow* mWindow);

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
