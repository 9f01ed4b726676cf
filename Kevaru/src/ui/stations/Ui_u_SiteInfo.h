#pragma once

#include "Linux/ui/kit/FormWidgets.h"

#include <QString>

// Form of the station editor, 1000 x 500: one stacked widget of seven
// sub-pages (site, meter, CTs, VTs, other information and the two reviews).
// Required fields carry the "required" look. The review tables are made by
// the page over the two placeholders ctTable and vtTable.
class Ui_u_SiteInfo
{
public:
    QStackedWidget* stackedWidget;

    // Sub-page 0: site.
    QWidget* siteInfoPage;
    QGroupBox* grpParameters;
    QLabel* lblNewSite;
    QLabel* lblSiteID;
    QLineEdit* txtSiteID;
    QLabel* lblSiteName;
    QLineEdit* txtSiteName;
    QLabel* lblAddress1;
    QLineEdit* txtAddr1;
    QLabel* lblAddress2;
    QLineEdit* txtAddr2;
    QLabel* lblCity;
    QLineEdit* txtCity;
    QLabel* lblStateProvince;
    QComboBox* cmbState;
    QLabel* lblZipCode;
    QLineEdit* txtZipCode;
    QLabel* lblCountry;
    QComboBox* cmbCountry;
    QLabel* lblGPS;
    QLineEdit* txtGPS;
    QLabel* lblDescription;
    QLineEdit* txtDesc;
    QLabel* lblLocationCode;
    QComboBox* cmbLocationCode;
    QLabel* lblNotes;
    QLineEdit* txtNotes;
    QGroupBox* grpFormService;
    QLabel* lblForm;
    QComboBox* cmbForm;
    QLabel* lblService;
    QComboBox* cmbService;

    // Sub-page 1: meter.
    QWidget* meterInfoPage;
    QGroupBox* gbxMeterInfo;
    QLabel* lblDateAndTime;
    QLabel* lblMeterSerialNo;
    QLineEdit* txtSerial;
    QLabel* lblUtilitySN;
    QLineEdit* txtUtilSN;
    QLabel* lblCommSn;
    QLineEdit* txtCommSN;
    QLabel* lblMfg;
    QComboBox* txtMeterMfg;
    QLabel* lblModel_2;
    QLineEdit* txtMeterModel;
    QLabel* lblCatalogNo;
    QLineEdit* txtCatNo;
    QLabel* lblForm_2;
    QSpinBox* spnMeterForm;
    QLabel* lblBase;
    QComboBox* cmbBase;
    QLabel* lblKh;
    QDoubleSpinBox* spnKh;
    QLabel* lblKt;
    QDoubleSpinBox* spnKt;
    QLabel* lblTA;
    QDoubleSpinBox* spnTA;
    QLabel* lblClass;
    QComboBox* cmbClass;
    QLabel* lblMult;
    QDoubleSpinBox* spnMtrMult;
    QLabel* lblVoltage;
    QComboBox* cmbVoltage;
    QLabel* lblAccuracyClass_2;
    QComboBox* cmbAccClass;
    QLabel* lblFuncCode;
    QLineEdit* txtFuncCode;
    QGroupBox* grpCapabilities;
    QCheckBox* chkBidir;
    QCheckBox* chkKYZ;
    QCheckBox* chkDemand;
    QCheckBox* chkVectArithmatic;

    // Sub-page 2: CTs; index 0..2 is CT#1..CT#3.
    QWidget* ctInfoPage;
    QGroupBox* grpCTParametersNew;
    QLabel* lblCTParameters_2;
    QLabel* lblSerialNo_CT;
    QLabel* lblManuf;
    QLabel* lblModel;
    QLabel* lblNameplateRatio;
    QLabel* lblBurdenRating;
    QLabel* lblRatingFactor;
    QLabel* lblAccuracyClass;
    QLabel* lblMaxTestBurden;
    QGroupBox* grpCT[3];
    QLineEdit* txtSerialNoCT[3];
    QLineEdit* txtCtMfg[3];
    QLineEdit* txtCtModel[3];
    QSpinBox* spnRatioPriCT[3];
    QLabel* lblColonCT[3];
    QSpinBox* spnRatioSecCT[3];
    QComboBox* cmbBurdenClassCT[3];
    QDoubleSpinBox* spnRatingFactorCT[3];
    QComboBox* cmbAccuracyClassCT[3];
    QComboBox* cmbMaxTestBurdenCT[3];

    // Sub-page 3: VTs; index 0..2 is VT#1..VT#3.
    QWidget* vtInfoPage;
    QGroupBox* grpVTParametersNew;
    QLabel* lblVTParameters_2;
    QLabel* lblSerialNo_VT;
    QLabel* lblManuf_VT;
    QLabel* lblModel_VT;
    QLabel* lblNameplateRatio_VT;
    QLabel* lblBurdenRating_VT;
    QLabel* lblAccuracyClass_VT;
    QGroupBox* grpVT[3];
    QLineEdit* txtSerialNoVT[3];
    QLineEdit* txtVtMfg[3];
    QLineEdit* txtVtModel[3];
    QSpinBox* spnRatioPriVT[3];
    QLabel* lblColonVT[3];
    QSpinBox* spnRatioSecVT[3];
    QComboBox* cmbBurdenClassVT[3];
    QComboBox* cmbAccuracyClassVT[3];

    // Sub-page 4: other information.
    QWidget* custInfoPage;
    QGroupBox* grpCustomer;
    QLabel* lblCustomerInformation;
    QLabel* lblCustomerName;
    QLineEdit* txtCustomerName;
    QLabel* lblDefaultSequence;
    QComboBox* cmbDefaultSequence;
    QLabel* lblCalibration;
    QSpinBox* spnCalFreq;
    QLabel* lblCalFreq_2;

    // Sub-page 5: review of meter and station.
    QWidget* siteReviewPage;
    QGroupBox* groupBox_4;
    QLabel* label_12;
    QLabel* label_13;
    QLineEdit* txtMeterFormRev;
    QLabel* label_14;
    QDoubleSpinBox* spnTARev;
    QLabel* label_15;
    QDoubleSpinBox* spnKhRev;
    QLabel* label_16;
    QSpinBox* spnPPRRev;
    QLabel* label_19;
    QLineEdit* txtServiceRev;
    QLabel* lblMeterSerialNo_2;
    QLineEdit* txtSerialNumRev;
    QLabel* label_17;
    QSpinBox* spnMeterVoltage;
    QLabel* label_27;
    QLineEdit* txtModelMeterInfo;
    QLabel* lblMult_2;
    QDoubleSpinBox* spnMtrMultRev;
    QGroupBox* groupBox_5;
    QLabel* lblSiteInfoSummary;
    QLabel* lblSiteID_2;
    QLineEdit* txtSiteIDRev;
    QLabel* lblSiteName_2;
    QLineEdit* txtSiteNameRev;
    QLabel* label_23;
    QLineEdit* txtDescriptionRev;
    QLabel* label_24;
    QLineEdit* txtCustomerRev;
    QLabel* label_26;
    QLineEdit* txtSiteAddress;

    // Sub-page 6: review of CTs and VTs.
    QWidget* siteReviewPage_2;
    QGroupBox* groupBox_3CT;
    QLabel* label_11;
    QWidget* ctTable;
    QGroupBox* groupBox_4VT;
    QLabel* label_112;
    QWidget* vtTable;

    void setupUi(QWidget* page);

private:
    // What differs between the CT and the VT sub-page: the tag in names and
    // titles, the column set of the layout table and the ratio's defaults.
    struct TransformerKind
    {
        QString tag;
        int index;
        int primary;
        int secondaryMaximum;
        int secondary;
    };
    // Where a transformer sub-page puts its widgets; a column the kind has
    // not has a null heading and null fields.
    struct TransformerPage
    {
        QWidget** page;
        QGroupBox** section;
        QLabel** ribbon;
        QLabel** headings[8];
        QGroupBox** group;
        QLineEdit** serial;
        QLineEdit** maker;
        QLineEdit** model;
        QSpinBox** primary;
        QLabel** colon;
        QSpinBox** secondary;
        QComboBox** burdenClass;
        QDoubleSpinBox** ratingFactor;
        QComboBox** accuracyClass;
        QComboBox** maxTestBurden;
    };

    void setupSitePage();
    void setupMeterPage();
    void setupCtPage();
    void setupVtPage();
    void setupTransformerPage(const TransformerKind& kind, const TransformerPage& out);
    void setupCustomerPage();
    void setupReviewPage();
    void setupReviewPage2();
};
