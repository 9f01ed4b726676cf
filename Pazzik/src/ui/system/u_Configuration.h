#pragma once

#include "ui/u_Page.h"

class Ui_u_Configuration;

// "CONFIGURATION INFO": read-only, on five tabs, the identity and revisions
// of the system, its boards and serial-bus modules, the database schema, the
// thermal limits and the Ethernet address. The secondary board's tab is
// there only on a unit that drives a generator unit.
class u_Configuration : public u_Page
{
    Q_OBJECT

public:
    explicit u_Configuration(u_MainWindow* mWindow);
    ~u_Configuration() override;

    const Ui_u_Configuration* form() const { return ui; }

public slots:
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) override;
    void userPrefUpdated(const PazzikPreferences& prefs) override;
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void fillSecondaryBoard(const PazzikFixedConfig& fixedConfig);
    void fillSockets(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig);
    void fillThermal(const PazzikFixedConfig& fixedConfig, bool useFahrenheit);
    void fillMacAddress();

    Ui_u_Configuration* ui;
    QWidget* sBoardWidget;
};
