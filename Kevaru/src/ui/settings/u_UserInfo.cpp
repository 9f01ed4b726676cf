/*
 * Edits two text preferences against the stored copy and keeps the editing state in the soft keys.
 * Loading fills both fields and clears F4, F5 and the warning; each later text change compares the
 * fields with the stored values and switches them on or off together. The key handler then reads
 * that state back, so an enabled F5 stands for unsaved edits, both for saving and for the question
 * asked on PageUp.
 */
#include "u_UserInfo.h"

#include "Ui_u_UserInfo.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>

u_UserInfo::u_UserInfo(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_UserInfo"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("USER INFO");
    ui->grpWarning->hide();
    connect(ui->txtUserName, &QLineEdit::textChanged, this, &u_UserInfo::enableSaveOptionIfNeeded);
    connect(ui->txtSysName, &QLineEdit::textChanged, this, &u_UserInfo::enableSaveOptionIfNeeded);
    initTabGrpOrder({ui->txtUserName, ui->txtSysName});
}

void u_UserInfo::updateUI(const KevaruPreferences1_0_1& prefs)
{
    // Both setText calls can fire textChanged, and after the first the other field may still hold
    // an edit, which would switch the keys on. The warning and the keys are therefore cleared
    // last.
    ui->txtUserName->setText(prefs.userName);
    ui->txtSysName->setText(prefs.sysName);
    ui->grpWarning->hide();
    setButton(F4, QString(), false);
    setButton(F5, QString(), false);
}

void u_UserInfo::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    updateUI(prefs);
}

void u_UserInfo::processShowEvent()
{
    ui->txtUserName->setFocus(Qt::OtherFocusReason);
    ui->txtUserName->selectAll();
}

void u_UserInfo::enableSaveOptionIfNeeded()
{
    // Loading while hidden must not touch the soft keys of the page in front.
    if (!isVisible())
        return;
    const KevaruPreferences1_0_1& stored = getPrevUserPrefs();
    const bool edited = ui->txtUserName->text() != stored.userName || ui->txtSysName->text() != stored.sysName;
    setButton(F4, edited ? QStringLiteral("REVERT") : QString(), edited);
    setButton(F5, edited ? QStringLiteral("SAVE") : QString(), edited);
    ui->grpWarning->setVisible(edited);
}

void u_UserInfo::saveNewPrefs()
{
    // Starts from a full copy of the stored preferences, so that saving these two leaves the
    // others as they were.
    KevaruPreferences1_0_1 prefs = getPrevUserPrefs();
    prefs.userName = ui->txtUserName->text();
    prefs.sysName = ui->txtSysName->text();
    // The result may arrive after the page is destroyed; the guarded pointer is then null and the
    // callback does nothing.
    QPointer<u_UserInfo> self(this);
    setUserPreferences(prefs, [self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode == 0)
            self->showSuccessMsg(QStringLiteral("Successfully saved!"), DEFAULT_POPUP_TIMEOUT);
        else
            self->showErrorMsg(error.errorString, 0);
    });
}

bool u_UserInfo::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F4:
        if (isButtonEnabled(F4))
            updateUI(getPrevUserPrefs());
        return true;
    case Qt::Key_F5:
        if (isButtonEnabled(F5))
            saveNewPrefs();
        return true;
    case Qt::Key_PageUp:
        // Any answer but OK keeps the page and its edits.
        if (isButtonEnabled(F5)) {
            if (showYesNoMsgBox(QStringLiteral("Discard changes?"), QStringLiteral("OK"), QStringLiteral("CANCEL"), true)
                != QDialog::Accepted)
                return true;
            updateUI(getPrevUserPrefs());
        }
        gotoPage(QStringLiteral("u_SettingsMenu"), false);
        return true;
    default:
        return false;
    }
}
