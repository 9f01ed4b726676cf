#pragma once

#include "Linux/ui/diagnostics/DbViewerForm.h"

// The charger tester's database viewer form in its themed page.
class Ui_u_ViewDbDiag : public DbViewerForm
{
public:
    void setupUi(QWidget* page);
};
