#pragma once

#include "Linux/ui/kit/FormWidgets.h"
#include "Linux/ui/kit/ListPageForm.h"

// Form of the charger database page: the search box over the list of
// chargers with its entries line and key notes.
class Ui_u_ChargerDb : public ListPageForm
{
public:
    QGroupBox* grpTop;
    QLabel* lblSearchCharger;
    QLineEdit* txtSearch;

    void setupUi(QWidget* page);
};
