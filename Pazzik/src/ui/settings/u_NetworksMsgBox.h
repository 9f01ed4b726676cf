#pragma once

#include "Common/structs/Network.h"
#include "Linux/ui/FormOwner.h"
#include "Linux/ui/Iu_Popup.h"
#include "Linux/ui/UiElapsedTimer.h"

#include <QVector>

class QCheckBox;
class QLineEdit;
class Ui_u_NetworksMsgBox;

// "NETWORK SETUP": DHCP or a static address for the primary network and, on
// units with a generator unit, the secondary one. APPLY emits both and shows
// "Searching..." until, a second or more later, the status reports the new
// addresses; the popup closes only by CLOSE, Page Up or F5. A static address
// that is no usable address is not sent: applied, it would take the unit
// off the network.
class u_NetworksMsgBox : public FormOwner<Iu_Popup, Ui_u_NetworksMsgBox>
{
    Q_OBJECT

public:
    // After an APPLY, status reports younger than this are ignored.
    static constexpr qint64 applyHoldMs = 1000;

    u_NetworksMsgBox(const Network& primary, QWidget* parent);
    u_NetworksMsgBox(const Network& primary, const Network& secondary, QWidget* parent);

    void setNetworksInfo(const Network& primary, const Network& secondary);
    void setNetworkInfo(const Network& primary);
    // One or two networks, as entered.
    QVector<Network> getNetworksFromUI() const;
    void retranslateUI();

signals:
    void newNetworksReq(Network primary, Network secondary);

public slots:
    void on_chkPriDHCP_clicked();
    void on_chkPriStatic_clicked();
    void on_chkSecDHCP_clicked();
    void on_chkSecStatic_clicked();
    void on_btnEnter_pressed();
    void on_btnCancel_pressed();

protected:
    void processKeyEvent(qint32 key) override;

private:
    void build();
    void showNetwork(const Network& net, QCheckBox* dhcp, QCheckBox* fixed, QLineEdit* address);
    static void pickDhcp(bool dhcp, QCheckBox* dhcpBox, QCheckBox* fixedBox, QLineEdit* address);
    QString searchingText() const;

    Network priNet;
    Network secNet;
    UiElapsedTimer applyElapsedTimer;
    bool secondaryNetAvailable;
};
