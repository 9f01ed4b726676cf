#pragma once

#include "Linux/ui/kit/FormWidgets.h"
#include "Linux/ui/kit/ListPageForm.h"

// Form of a station's test results, 1000 x 500: the station and the date
// filter over the list of results.
class Ui_u_SiteTestResults : public ListPageForm
{
public:
    QGroupBox* groupBox_4;
    QLabel* label_3;
    QLineEdit* txtSelectedStationName;
    QLabel* label;
    QPushButton* btnPerformedToday;
    QLabel* label_4;
    QDateEdit* dateFrom;
    QLabel* label_2;
    QDateEdit* dateTo;

    void setupUi(QWidget* page);
};
