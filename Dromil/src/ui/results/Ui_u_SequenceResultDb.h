#pragma once

#include "Linux/ui/kit/FormWidgets.h"
#include "Linux/ui/kit/ListPageForm.h"

// Form of the sequence result database page: the header line over the
// list of results.
class Ui_u_SequenceResultDb : public ListPageForm
{
public:
    QGroupBox* grpTop;
    QLabel* lblHeader;

    void setupUi(QWidget* page);
};
