#include "u_UserInfo.h"

#include "Ui_u_UserInfo.h"

#include <QLineEdit>

u_UserInfo::u_UserInfo(u_MainWindow* window)
    : FormOwner(window, QStringLiteral("User & system names have been updated!"))
{
    setObjectName(QStringLiteral("u_UserInfo"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("USER INFO");
    installKeypadFilter();
    connect(ui->txtUserName, &QLineEdit::textChanged, this, &u_PrefsEditPage::updateSaveCancelButtons);
    connect(ui->txtSysName, &QLineEdit::textChanged, this, &u_PrefsEditPage::updateSaveCancelButtons);
    initTabGrpOrder({ui->txtUserName, ui->txtSysName});
}

DromilPreferences u_UserInfo::getPrefsFromUi() const
{
    DromilPreferences prefs = getPrevUserPrefs();
    prefs.userName = ui->txtUserName->text().trimmed();
    prefs.sysName = ui->txtSysName->text().trimmed();
    return prefs;
}

void u_UserInfo::fillForm(const DromilPreferences& prefs)
{
    ui->txtUserName->setText(prefs.userName);
    ui->txtSysName->setText(prefs.sysName);
}
