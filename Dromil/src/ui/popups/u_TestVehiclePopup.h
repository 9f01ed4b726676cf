#pragma once

#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Linux/ui/Iu_Popup.h"

class QLineEdit;
class Ui_u_ReplyPopup;

// Asks which vehicle the man-in-the-middle test watched, starting from the
// last one. Stands in for the sequence pages' popup of the same name.
class u_TestVehiclePopup : public Iu_Popup
{
    Q_OBJECT

public:
    u_TestVehiclePopup(const CompanyVehicleLibrary& vehicle, QWidget* parent = nullptr);
    ~u_TestVehiclePopup() override;

    CompanyVehicleLibrary vehicleFromUi() const;

signals:
    void vehicleReply(CompanyVehicleLibrary vehicle);

protected:
    void processKeyEvent(qint32 key) override;

private:
    void answer();

    Ui_u_ReplyPopup* ui;
    CompanyVehicleLibrary vehicle;
    QLineEdit* txtMake;
    QLineEdit* txtModel;
    QLineEdit* txtVin;
};
