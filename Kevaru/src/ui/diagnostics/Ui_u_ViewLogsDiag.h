#pragma once

#include "Linux/ui/diagnostics/LogViewerForm.h"

// The field tester's log viewer form, in a settings page's column.
class Ui_u_ViewLogsDiag : public LogViewerForm
{
public:
    void setupUi(QWidget* page);
};
