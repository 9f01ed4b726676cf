#pragma once

#include "MeterFieldsForm.h"

// Form of the meter information page: the meter fields with the captions
// the page translates, and a form box that stays disabled.
class Ui_u_MeterInfo : public MeterFieldsForm
{
public:
    void setupUi(QWidget* page);
};
