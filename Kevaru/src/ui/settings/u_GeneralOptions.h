#pragma once

#include "Linux/ui/settings/GeneralOptionsPage.h"
#include "ui/settings/Ui_u_GeneralOptions.h"
#include "ui/u_Page.h"

// The field tester's brightness, default country and state, clock and time
// zone; a refused edit is shown and the form goes back to what is stored.
class u_GeneralOptions : public GeneralOptionsPage<u_Page, Ui_u_GeneralOptions, KevaruPreferences1_0_1>
{
    Q_OBJECT

public:
    explicit u_GeneralOptions(u_MainWindow* window);

protected:
    eLambda prefsAnswer() override;
};
