#pragma once

#include "MeterFieldsForm.h"

// Form of the meter editor page: the meter fields with fixed captions.
class Ui_u_MeterInfoEditor : public MeterFieldsForm
{
public:
    void setupUi(QWidget* page);
};
