#pragma once

#include "Linux/ui/Iu_MenuPage.h"
#include "ui/u_Page.h"

class Ui_u_Menu;

// Base of the six menus: five picture buttons, one per soft key, and on the
// main menu the charger panel, through which the user picks the charger and
// port under test (a stored charger by serial and one of its ports, or a
// port type for a temporary charger). Every pick goes to the core; the panel
// follows the core's status, except while a pick is on its way, and is the
// core's choice again each time the main menu is shown.
class u_Menu : public Iu_MenuPage<u_Page>
{
    Q_OBJECT

public:
    static constexpr double gpsRangeKm = 2.0;
    static const QString pictures;

    explicit u_Menu(u_MainWindow* window);
    // A menu that is only its row: its tiles, and the charger panel if the row says.
    u_Menu(u_MainWindow* window, const MenuRow& row);
    ~u_Menu() override;

    const Ui_u_Menu* form() const { return ui; }
    bool isChargerUiLocked() const { return lockChargerUi; }

    void updateUiChargerInfo(const EvseCharger& charger, const QString& portName);
    void updateCoreChargerInfo(const EvseCharger& charger, const QString& portName);

    // The temporary charger for a port type's text: one port "TMP-PORT".
    static EvseCharger temporaryCharger(const QString& typeText);

public slots:
    void refreshUI() override;
    void systemStatusUpdated(const DromilStatus& status) override;

    void on_cmbCharger_activated(const QString& serial);
    void on_cmbPort_activated(const QString& portName);
    void on_cmbPortType_activated(const QString& typeText);
    void on_btnGpsLocate_clicked();

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

    void setMenu(const QString& name, const QString& title, bool showCharger, const QVector<MenuParams>& menus);
    void showError(const ErrorCodeString& error);

    Ui_u_Menu* ui;
    bool lockChargerUi = true;

private:
    bool panelShows(const DromilStatus& status) const;
    void showStoredChargerPorts(const EvseCharger& charger);
    void showSinglePortType(const EvseCharger& charger, const QString& portName);
    void showPortTypeChoice();
    void askSaveFirst(const QString& question, const EvseCharger& charger, const QString& portName);
};
