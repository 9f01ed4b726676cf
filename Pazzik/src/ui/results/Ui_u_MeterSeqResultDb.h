#pragma once

#include "Linux/ui/kit/FormWidgets.h"
#include "Linux/ui/kit/ListPageForm.h"

// Form of the meter sequence results browser: its list of results in a
// column.
class Ui_u_MeterSeqResultDb : public ListPageForm
{
public:
    QVBoxLayout* verticalLayout;

    void setupUi(QWidget* page);
};
