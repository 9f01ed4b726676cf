#pragma once

#include "Linux/ui/settings/GeneralOptionsFields.h"

class QWidget;

// Form of the charger tester's general options: display brightness, date and
// time with the time zone, and the default country and state of a new
// charger's site.
class Ui_u_GeneralOptions : public GeneralOptionsFields
{
public:
    void setupUi(QWidget* page);
};
