#pragma once

#include "Linux/ui/sequences/TestSetupFields.h"

class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QWidget;

// Form of the test setup wizard: the title, a stack of nine pages (in the
// order of u_TestSetup::PageState), BACK, the key hint, NEXT and CANCEL.
// setupUi ends by binding the popup's on_<widget>_<signal> slots.
class Ui_u_TestSetup : public TestSetupFields
{
public:
    QGridLayout* gridLayout;
    QStackedWidget* stackedWidget;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

private:
    void setupChoicePages();
    void setupAdvancedLoadPage();
    void setupTestPages();
    void setupButtons(QDialog* dialog);
};
