#pragma once

#include "Linux/ui/diagnostics/ConfigurationPage.h"
#include "ui/system/Ui_u_Configuration.h"
#include "ui/u_Page.h"

// What the unit is: software, kernel, FPGA and schema versions, board part
// and serial numbers, generator and thermal limits, the Ethernet address.
// Nothing here can be edited.
class u_Configuration : public ConfigurationPage<u_Page, Ui_u_Configuration>
{
    Q_OBJECT

public:
    explicit u_Configuration(u_MainWindow* window);

    static QString getTempStringFmt(double tempC, bool useFahrenheit, qint32 decimals);

public slots:
    void configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig) override;

protected:
    void processShowEvent() override;
    void leave() override;
};
