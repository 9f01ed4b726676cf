/*
 * Shows three text preferences in line edits and gathers them again. updateUI fills the fields,
 * edits refresh the revert and save buttons, and getPrefsFromUI returns the held preferences with
 * the three texts put over them.
 */
#include "u_UserInfo.h"

#include "Ui_u_UserInfo.h"

#include <QLabel>
#include <QLineEdit>

u_UserInfo::u_UserInfo(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    // Unlike textEdited, textChanged also fires when setText changes the text, so updateUI
    // refreshes the buttons too.
    for (QLineEdit* field : {ui->txtUserName, ui->txtSysName, ui->txtLocCode})
        connect(field, &QLineEdit::textChanged, this, &u_UserInfo::updateRevertSaveButtons);
    initTabGrpOrder({ui->txtUserName});
}

void u_UserInfo::updateUI(const PazzikPreferences& prefs)
{
    ui->txtUserName->setText(prefs.userName);
    ui->txtSysName->setText(prefs.sysName);
    ui->txtLocCode->setText(prefs.locationCode);
}

PazzikPreferences u_UserInfo::getPrefsFromUI() const
{
    // The copy keeps the preferences that have no field here.
    PazzikPreferences prefs = getPrevUserPrefs();
    prefs.userName = ui->txtUserName->text();
    prefs.sysName = ui->txtSysName->text();
    prefs.locationCode = ui->txtLocCode->text();
    return prefs;
}

void u_UserInfo::processShowEvent()
{
    updateRevertSaveButtons();
    ui->txtUserName->setFocus(Qt::OtherFocusReason);
}

void u_UserInfo::retranslateUI()
{
    setPageTitle(tr("USER INFO"));
    const QString colon = QStringLiteral(":");
    ui->lblUserNameTitle->setText(tr("USER NAME"));
    ui->lblSysNameTitle->setText(tr("SYSTEM NAME"));
    ui->lblLocCodeTitle->setText(tr("LOCATION CODE"));
    ui->lblUserName->setText(tr("USER NAME") + colon);
    ui->lblSysName->setText(tr("SYSTEM NAME") + colon);
    ui->lblLocCode->setText(tr("LOCATION CODE") + colon);
}
