#pragma once

#include "Linux/ui/diagnostics/DbViewerForm.h"

// The field tester's database viewer form, in a settings page's column.
class Ui_u_ViewDbDiag : public DbViewerForm
{
public:
    void setupUi(QWidget* page);
};
