#pragma once

#include "Linux/ui/FormOwner.h"
#include "Linux/ui/Iu_Popup.h"

class Ui_u_EvseTestResultPopup;

// Asks for the charger's own reading of a finished load or observation test:
// the unit price it charged, the kWh it says it delivered and its total sale.
// The values go to the core exactly as typed; the core grades them.
class u_EvseTestResultPopup : public FormOwner<Iu_Popup, Ui_u_EvseTestResultPopup>
{
    Q_OBJECT

public:
    // A unit price of 0 or less presets 0; the kWh box shows numOfDigitsKWh decimals.
    u_EvseTestResultPopup(double unitPrice, qint32 numOfDigitsKWh, QWidget* parent = nullptr);

signals:
    void popupTestResultReply(double unitPrice, double kwhDelivered, double totalSale);

private slots:
    void on_btnOK_clicked();

protected:
    void processKeyEvent(qint32 key) override;
};
