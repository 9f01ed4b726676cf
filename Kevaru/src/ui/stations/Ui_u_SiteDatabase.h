#pragma once

#include "Linux/ui/kit/FormWidgets.h"
#include "Linux/ui/kit/ListPageForm.h"

// Form of the station database, 1000 x 500: the search row with the USB
// import over the station list.
class Ui_u_SiteDatabase : public ListPageForm
{
public:
    QGroupBox* grpTop;
    QLabel* lblSearchStation;
    QLineEdit* txtSearch;
    QPushButton* btnImportFromUsb;

    void setupUi(QWidget* page);
};
