#pragma once

#include "Linux/ui/diagnostics/LogViewerForm.h"

class QVBoxLayout;

// The meter test board's log viewer form, 1000 x 500 at most, the search
// row above the text.
class Ui_u_ViewLogsDiag : public LogViewerForm
{
public:
    void setupUi(QWidget* page);
    // A read-only text view that takes focus, as the status viewer's tabs.
    static QPlainTextEdit* logView(QWidget* parent, const char* name);

    QVBoxLayout* verticalLayout = nullptr;
};
