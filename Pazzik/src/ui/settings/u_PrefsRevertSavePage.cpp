#include "u_PrefsRevertSavePage.h"

#include <QPointer>

u_PrefsRevertSavePage::u_PrefsRevertSavePage(u_MainWindow* mWindow) : u_Page(mWindow) {}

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

bool u_PrefsRevertSavePage::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F3:
        if (isButtonEnabled(F3)) {
            updateUI(getPrevUserPrefs());
            updateRevertSaveButtons();
        }
        return true;
    case Qt::Key_F4:
        if (isButtonEnabled(F4))
            save();
        return true;
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_PreferencesMenu"), false);
        return true;
    default:
        return false;
    }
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
