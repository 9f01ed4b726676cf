#pragma once

#include "Linux/ui/FormOwner.h"
#include "Linux/ui/Iu_Popup.h"
#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"

class Ui_u_Dornel7MaxCurrentCalc;

// Tells the user the largest current the Dornel7 load box can draw at the
// line voltage typed in, from the load box's calibration as it was when the
// popup opened. Changes nothing in the instrument.
class u_Dornel7MaxCurrentCalc : public FormOwner<Iu_Popup, Ui_u_Dornel7MaxCurrentCalc>
{
    Q_OBJECT

public:
    u_Dornel7MaxCurrentCalc(const Dornel7CalibrationData& cal, QWidget* parent = nullptr);

public slots:
    void on_btnCalculate_clicked();
    void on_btnClose_clicked();

protected:
    void processKeyEvent(qint32 key) override;

private:
    Dornel7CalibrationData cal;
};
