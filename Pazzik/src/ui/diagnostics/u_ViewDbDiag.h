#pragma once

#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/u_Page.h"

// "DB VIEWER" of the meter test board: F1 the rows before, F4 the rows after.
class u_ViewDbDiag : public DbViewerPage<u_Page, Ui_u_ViewDbDiag>
{
    Q_OBJECT

public:
    explicit u_ViewDbDiag(u_MainWindow* mWindow);

public slots:
    void retranslateUI() override;
};
