#pragma once

#include "Linux/ui/kit/FormWidgets.h"

// Form of the charger info page: three steps in a stack, the charger, its
// ports (the place of the port table) and the customer with the site.
class Ui_u_ChargerInfo
{
public:
    QStackedWidget* stackedWidget;

    QWidget* chargerInfoPage;
    QGroupBox* grpChargerInfo;
    QLabel* lblChargerInformation;
    QLabel* lblSerial;
    QLineEdit* txtChargerSerial;
    QLabel* lblModel;
    QLineEdit* txtChargerModel;
    QLabel* lblManufacturer;
    QLineEdit* txtChargerManufacturer;
    QLabel* lblGfciRating;
    QDoubleSpinBox* spnGfciRating;
    QLabel* lblmA;
    QLabel* lblDescriptionChgr;
    QLineEdit* txtChargerDescription;
    QLabel* lblDefaultSequence;
    QComboBox* cmbDefaultSequence;

    QWidget* portInfoPage;
    QGroupBox* grpPortInfo;
    QLabel* lblPortsForCharger;
    QWidget* portInfoTable;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;

    QWidget* siteInfoPage;
    QGroupBox* grpCustomerInfo;
    QLabel* lblCustomerInformation;
    QLabel* lblCustomer;
    QLineEdit* txtCustomerName;
    QGroupBox* grpSiteInfoPlusSiteName;
    QLabel* lblSiteInfo;
    QLabel* lblSiteName;
    QLineEdit* txtSiteName;
    QGroupBox* grpSiteInfo;
    QLabel* lblGPS;
    QLineEdit* txtSiteGps;
    QLabel* lblAddress1;
    QLineEdit* txtSiteAddress;
    QLabel* lblAddress2;
    QLineEdit* txtSiteAddress2;
    QLabel* lblCity;
    QLineEdit* txtSiteCity;
    QLabel* lblStateProvince;
    QComboBox* cmbSiteState;
    QLabel* lblZipCode;
    QLineEdit* txtSiteZipCode;
    QLabel* lblCountry;
    QComboBox* cmbSiteCountry;
    QLabel* lblDescription;
    QLineEdit* txtSiteDescription;
    QLabel* lblLocationCode;
    QComboBox* cmbLocationCode;

    void setupUi(QWidget* page);

private:
    void setupChargerStep();
    void setupPortStep();
    void setupSiteStep();
};
