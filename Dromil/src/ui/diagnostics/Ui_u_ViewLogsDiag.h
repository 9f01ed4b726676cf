#pragma once

#include "Linux/ui/diagnostics/LogViewerForm.h"

// The charger tester's log viewer form; the live page uses its text view alone.
class Ui_u_ViewLogsDiag : public LogViewerForm
{
public:
    void setupUi(QWidget* page);
    // The log text view in the theme's "viewLog" look.
    static QPlainTextEdit* logView(QWidget* parent);
};
