#pragma once

#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/u_Page.h"

// The field tester's database, twelve rows at a time (F4 back, F5 on).
class u_ViewDbDiag : public DbViewerPage<u_Page, Ui_u_ViewDbDiag>
{
    Q_OBJECT

public:
    explicit u_ViewDbDiag(u_MainWindow* window);
};
