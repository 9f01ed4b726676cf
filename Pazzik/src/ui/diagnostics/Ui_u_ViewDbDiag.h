#pragma once

#include "Linux/ui/diagnostics/DbViewerForm.h"

class QVBoxLayout;

// The meter test board's database viewer form, 1000 x 500 at most.
class Ui_u_ViewDbDiag : public DbViewerForm
{
public:
    void setupUi(QWidget* page);

    QVBoxLayout* verticalLayout = nullptr;
};
