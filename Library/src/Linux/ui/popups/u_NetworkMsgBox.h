#pragma once

#include "Common/structs/Network.h"
#include "Linux/ui/Iu_Popup.h"
#include "Linux/ui/UiElapsedTimer.h"

class Ui_u_NetworkMsgBox;

// Shows and changes the network settings: DHCP or a static address. APPLY
// sends the settings through newNetReq and the popup stays open while the
// opener feeds it the settings in force; it closes only by CLOSE, Page Up or
// F5. A static address that is no usable address is not sent: applied, it
// would take the instrument off the network.
class u_NetworkMsgBox : public Iu_Popup
{
    Q_OBJECT

public:
    // Hold after opening and after each APPLY during which reports are ignored.
    static constexpr qint64 applyHoldMs = 1000;

    explicit u_NetworkMsgBox(const Network& net, QWidget* parent = nullptr);
    ~u_NetworkMsgBox() override;

    void setNetworkInfo(const Network& net);
    Network getNetworkFromUI() const;

signals:
    void newNetReq(Network net);

protected:
    void processKeyEvent(qint32 key) override;

private slots:
    void on_btnEnter_pressed();
    void on_btnCancel_pressed();
    void on_chkDHCP_clicked();
    void on_chkStatic_clicked();

private:
    void showNetwork(const Network& net);

    Ui_u_NetworkMsgBox* ui;
    Network myNet;
    UiElapsedTimer applyElapsedTimer;
};
