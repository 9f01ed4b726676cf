#include "u_PrefsEditPage.h"

#include <QDialog>

const QString u_PrefsEditPage::leaveQuestion =
    QStringLiteral("Are you sure you want to cancel? Any changes will be lost.");

u_PrefsEditPage::u_PrefsEditPage(u_MainWindow* window, const QString& successMessage)
    : u_Page(window), successMessage(successMessage)
{
    setKeys({{Qt::Key_F4,
              [this] {
                  setPrefsToUi(getPrevUserPrefs());
                  enableSaveCancelButtons(false);
              },
              F4},
             {Qt::Key_F5, [this] { save(); }, F5},
             {Qt::Key_PageUp, [this] {
                  if (getPrefsFromUi() == getPrevUserPrefs()
                      || showYesNoMsgBox(leaveQuestion, QStringLiteral("YES"), QStringLiteral("NO"), true)
                             == QDialog::Accepted)
                      gotoPage(menuPage(), false);
              }}});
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

void u_PrefsEditPage::save()
{
    setUserPreferences(getPrefsFromUi(), [this](ErrorCodeString error) {
        if (error.errorCode == 0)
            showSuccessMsg(successMessage, DEFAULT_POPUP_TIMEOUT);
        else
            showErrorMsg(errorText(error), 0);
    });
}
