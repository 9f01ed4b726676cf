#pragma once

#include "Linux/ui/diagnostics/ConfigurationPage.h"
#include "ui/system/Ui_u_ConfigurationInfo.h"
#include "ui/u_Page.h"

// What the unit is made of: versions, boards' part and serial numbers,
// thermal limits, the MITM cable's data, MAC addresses and the model.
class u_ConfigurationInfo : public ConfigurationPage<u_Page, Ui_u_ConfigurationInfo>
{
    Q_OBJECT

public:
    explicit u_ConfigurationInfo(u_MainWindow* window);

    // "-NA-" for an empty text and for the version of a board never described.
    static QString cleanUpStrToDisplay(const QString& text);

public slots:
    void configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig) override;
    void systemStatusUpdated(const DromilStatus& status) override;

protected:
    void leave() override;

private:
    void showAccessory(const DromilFixedConfig& fixedConfig);
    void showNetworkAddresses();
};
