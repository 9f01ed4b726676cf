#include "u_PrefsEditPage.h"

#include <QDialog>

const QString u_PrefsEditPage::leaveQuestion =
    QStringLiteral("Are you sure you want to cancel? Any changes will be lost.");

u_PrefsEditPage::u_PrefsEditPage(u_MainWindow* window, const QString& successMessage)
    : u_Page(window), successMessage(successMessage)
{
}

void u_PrefsEditPage::setPrefsToUi(const DromilPreferences& prefs)
{
    lockButtonUpdate = true;
    fillForm(prefs);
    lockButtonUpdate = false;
}

void u_PrefsEditPage::updateSaveCancelButtons()
{
    if (lockButtonUpdate)
        return;
    enableSaveCancelButtons(getPrefsFromUi() != getPrevUserPrefs());
}

void u_PrefsEditPage::enableSaveCancelButtons(bool enable)
{
    setButton(F4, enable ? QStringLiteral("CANCEL") : QString(), enable);
    setButton(F5, enable ? QStringLiteral("SAVE") : QString(), enable);
}

void u_PrefsEditPage::userPrefUpdated(const DromilPreferences& prefs)
{
    setPrefsToUi(prefs);
    enableSaveCancelButtons(false);
}

bool u_PrefsEditPage::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F4:
        if (isButtonEnabled(F4)) {
            setPrefsToUi(getPrevUserPrefs());
            enableSaveCancelButtons(false);
        }
        return true;
    case Qt::Key_F5:
        if (isButtonEnabled(F5))
            save();
        return true;
    case Qt::Key_PageUp:
        if (getPrefsFromUi() == getPrevUserPrefs()
            || showYesNoMsgBox(leaveQuestion, QStringLiteral("YES"), QStringLiteral("NO"), true) == QDialog::Accepted)
            gotoPage(menuPage(), false);
        return true;
    default:
        return false;
    }
}

void u_PrefsEditPage::save()
{
    setUserPreferences(getPrefsFromUi(), [this](ErrorCodeString error) {
        if (error.errorCode == 0)
            showSuccessMsg(successMessage, DEFAULT_POPUP_TIMEOUT);
        else
            showErrorMsg(errorText(error), 0);
    });
}
