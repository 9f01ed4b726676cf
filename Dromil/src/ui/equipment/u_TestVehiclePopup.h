#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Linux/ui/FormOwner.h"
#include "Linux/ui/Iu_Popup.h"

class Ui_u_TestVehiclePopup;

// Asks which vehicle took part in an observation test. Offers the VINs of the
// company vehicle library, fills the fields from a chosen VIN's entry, offers
// to store a new or changed vehicle, and always returns a vehicle: there is
// no way out but confirming.
class u_TestVehiclePopup : public FormOwner<Iu_Popup, Ui_u_TestVehiclePopup>
{
    Q_OBJECT

public:
    u_TestVehiclePopup(const CompanyVehicleLibrary& vehicle, QWidget* parent = nullptr);

signals:
    void popupTestVehicleReply(CompanyVehicleLibrary vehicle);

public slots:
    void on_cmbVIN_activated(const QString& vin);
    void on_btnOK_clicked();

protected:
    void processKeyEvent(qint32 key) override;

private:
    void setVehicleInfoToUi(const CompanyVehicleLibrary& vehicle);
    CompanyVehicleLibrary vehicleFromUi() const;
    // Stores the vehicle under a new key when the operator agrees; true when stored.
    bool offerToSave(CompanyVehicleLibrary& vehicle);

    DatabaseHandle myDB;
    CompanyVehicleLibrary savedVehicle;
};
