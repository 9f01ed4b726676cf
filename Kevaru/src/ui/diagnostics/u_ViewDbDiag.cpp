/*
 * Hands the window and the two paging keys to the DbViewerPage base.
 */
#include "u_ViewDbDiag.h"

#include "Common/database/DatabaseHandle.h"

u_ViewDbDiag::u_ViewDbDiag(u_MainWindow* window) : DbViewerPage(window, F4, F5) {}
