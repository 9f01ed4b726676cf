#pragma once

#include "ui/u_Page.h"

class Ui_u_ConfigurationInfo;

// What the unit is made of: versions, boards' part and serial numbers,
// thermal limits, the MITM cable's data, MAC addresses and the model.
class u_ConfigurationInfo : public u_Page
{
    Q_OBJECT

public:
    explicit u_ConfigurationInfo(u_MainWindow* window);
    ~u_ConfigurationInfo() override;

    // "-NA-" for an empty text and for the version of a board never described.
    static QString cleanUpStrToDisplay(const QString& text);
    void gotoNextTab();
    const Ui_u_ConfigurationInfo* form() const { return ui; }

public slots:
    void configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig) override;
    void systemStatusUpdated(const DromilStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;

private:
    void showAccessory(const DromilFixedConfig& fixedConfig);
    void showNetworkAddresses();

    Ui_u_ConfigurationInfo* ui;
};
