#pragma once

#include "ui/u_Page.h"

class Ui_u_Configuration;

// What the unit is: software, kernel, FPGA and schema versions, board part
// and serial numbers, generator and thermal limits, the Ethernet address.
// Nothing here can be edited.
class u_Configuration : public u_Page
{
    Q_OBJECT

public:
    explicit u_Configuration(u_MainWindow* window);
    ~u_Configuration() override;

    static QString getTempStringFmt(double tempC, bool useFahrenheit, qint32 decimals);
    const Ui_u_Configuration* form() const { return ui; }

public slots:
    void configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void gotoNextTab();

    Ui_u_Configuration* ui;
};
