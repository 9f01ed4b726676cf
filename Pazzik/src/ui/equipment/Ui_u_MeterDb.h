#pragma once

#include "Linux/ui/kit/FormWidgets.h"
#include "Linux/ui/kit/ListPageForm.h"

// Form of the meter database page: the search line over the list of meters.
class Ui_u_MeterDb : public ListPageForm
{
public:
    QGroupBox* grpTop;
    QLabel* lblSearchStation;
    QLineEdit* txtSearch;

    void setupUi(QWidget* page);
};
