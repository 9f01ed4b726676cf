/*
 * Gives the shared log viewer its title, its list heading and the folder to read.
 */
#include "u_ViewLogsDiag.h"

#include "Common/drivers/RootPath.h"

#include <QDir>

u_ViewLogsDiag::u_ViewLogsDiag(u_MainWindow* mWindow) : LogViewerPage(mWindow, QStringLiteral("LOGS VIEWER")) {}

QString u_ViewLogsDiag::logFolder()
{
    // absolutePath() also reduces the doubled slashes to single ones.
    return QDir(RootPath::resolve(QStringLiteral("/home/root//Pazzik//logs/"))).absolutePath();
}

void u_ViewLogsDiag::retranslateUI()
{
    setPageTitle(tr("LOGS VIEWER"));
    ui->logListTable->setHorizontalHeaderLabels({tr("LOG LIST")});
}
