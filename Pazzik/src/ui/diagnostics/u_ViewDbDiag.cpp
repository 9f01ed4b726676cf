/*
 * Sets up the shared database viewer with keys F1 and F4 and its translated title.
 */
#include "u_ViewDbDiag.h"

#include "Common/database/DatabaseHandle.h"

u_ViewDbDiag::u_ViewDbDiag(u_MainWindow* mWindow) : DbViewerPage(mWindow, F1, F4) {}

void u_ViewDbDiag::retranslateUI()
{
    setPageTitle(tr("DB VIEWER"));
}
