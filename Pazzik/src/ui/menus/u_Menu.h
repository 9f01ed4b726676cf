#pragma once

#include "Linux/ui/Iu_MenuPage.h"
#include "ui/u_Page.h"

class Ui_u_Menu;

// Base of the six menus: five picture buttons, one per soft key, and on the
// main and manual menus the strip through which the operator sets the form
// and service of the meters in the sockets. Every pick goes to the core; the
// strip follows the core's status, except while a pick is on its way.
class u_Menu : public Iu_MenuPage<u_Page>
{
    Q_OBJECT

public:
    explicit u_Menu(u_MainWindow* mWindow);
    // A menu that is only its row: its tiles, and the strip if the row says.
    u_Menu(u_MainWindow* mWindow, const MenuRow& row);
    ~u_Menu() override;

    const Ui_u_Menu* form() const { return ui; }
    bool isSiteUiLocked() const { return lockSiteUI; }

    // Shows a form (or its stand-in when the table lacks it) and its services.
    void setMeterInfoToUi(quint8 form, const QString& service);

public slots:
    void refreshUI() override;
    void systemStatusUpdated(const PazzikStatus& status) override;
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) override;
    void retranslateUI() override;

    void on_cmbMeterForm_activated(int index);
    void on_cmbService_activated(int index);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

    // The entry of the key label, its picture and page.
    MenuParams entry(const QString& text, const QString& imageKey, const QString& pageName, bool refresh) const;
    void fillServices(quint8 form);
    void updateMeterInfo(const QVector<Meter>& meters, const QString& service);

    Ui_u_Menu* ui;
    bool lockSiteUI = true;

private:
    // The title and tiles of a menu made from its row, in the language shown.
    void translateRow();

    MenuRow row;
};
