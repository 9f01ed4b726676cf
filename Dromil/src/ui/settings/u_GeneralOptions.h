#pragma once

#include "Linux/ui/settings/GeneralOptionsPage.h"
#include "ui/settings/Ui_u_GeneralOptions.h"
#include "ui/u_Page.h"

// The charger tester's brightness, time zone and the default area of a new
// charger's site.
class u_GeneralOptions : public GeneralOptionsPage<u_Page, Ui_u_GeneralOptions, DromilPreferences>
{
    Q_OBJECT

public:
    explicit u_GeneralOptions(u_MainWindow* window);

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;
    void userPrefUpdated(const DromilPreferences& prefs) override;

protected:
    void openNetworkSetup() override;
    eLambda prefsAnswer() override;
};
