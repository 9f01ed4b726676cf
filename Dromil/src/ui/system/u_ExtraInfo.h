#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_ExtraInfo;

// The charger's control pilot and proximity pin as the GFCI board measures
// them, live: the classified state with the voltage window that defines it,
// and the measured levels. Opened from the test result page; PageUp returns.
class u_ExtraInfo : public FormOwner<u_Page, Ui_u_ExtraInfo>
{
    Q_OBJECT

public:
    // Window texts of one control-pilot state: two lines, high bound first.
    struct StateInfo
    {
        QString stateName;
        QString cpHVolLimit;
        QString cpLVolLimit;
    };
    struct ProxInfo
    {
        QString proxStatus;
        QString ppVolLimit;
    };

    explicit u_ExtraInfo(u_MainWindow* window);

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;
};
