#pragma once

#include "Linux/ui/Iu_Popup.h"

class QDoubleSpinBox;
class Ui_u_ReplyPopup;

// Asks for the charger's own reading of a finished test: the unit price, the
// kWh delivered (in the preferences' digits) and the total sale. Stands in
// for the sequence pages' popup of the same name.
class u_EvseTestResultPopup : public Iu_Popup
{
    Q_OBJECT

public:
    u_EvseTestResultPopup(double unitPrice, qint32 digitsForKWh, QWidget* parent = nullptr);
    ~u_EvseTestResultPopup() override;

    void setReading(double unitPrice, double kwhDelivered, double totalSale);

signals:
    void testResultReply(double unitPrice, double kwhDelivered, double totalSale);

protected:
    void processKeyEvent(qint32 key) override;

private:
    void answer();

    Ui_u_ReplyPopup* ui;
    QDoubleSpinBox* spnUnitPrice;
    QDoubleSpinBox* spnKwhDelivered;
    QDoubleSpinBox* spnTotalSale;
};
