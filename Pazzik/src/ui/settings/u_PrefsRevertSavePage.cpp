#include "u_PrefsRevertSavePage.h"

#include <QPointer>

u_PrefsRevertSavePage::u_PrefsRevertSavePage(u_MainWindow* mWindow)
    : u_Page(mWindow)
{
    setKeys({{Qt::Key_F3,
              [this] {
                  updateUI(getPrevUserPrefs());
                  updateRevertSaveButtons();
              },
              F3},
             {Qt::Key_F4, [this] { save(); }, F4},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_PreferencesMenu"), false); }}});
}

void u_PrefsRevertSavePage::updateRevertSaveButtons()
{
    const bool changed = getPrefsFromUI() != getPrevUserPrefs();
    setButton(F3, changed ? revertText() : QString(), changed);
    setButton(F4, changed ? saveText() : QString(), changed);
}

void u_PrefsRevertSavePage::userPrefUpdated(const PazzikPreferences& prefs)
{
    updateUI(prefs);
    retranslateUI();
}

void u_PrefsRevertSavePage::save()
{
    QPointer<u_PrefsRevertSavePage> self(this);
    setUserPreferences(getPrefsFromUI(), [self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode == 0) {
            self->showSuccessMsg(self->savedText(), self->savedTimeoutMs());
            self->updateRevertSaveButtons();
        } else {
            self->showErrorMsg(asPlainMessage(self->saveErrorText() + error.toString()), 0);
        }
    });
}
