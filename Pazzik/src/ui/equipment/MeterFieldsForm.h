#pragma once

#include "Linux/ui/kit/FormWidgets.h"

// The meter's fields as the meter information and meter editor pages show
// them: a header, six rows of three caption and field pairs and the
// capabilities below, on the common page look. The fixed lists (forms,
// bases, classes, voltages, accuracy classes) are filled here; the pages
// fill what comes from the database.
class MeterFieldsForm
{
public:
    virtual ~MeterFieldsForm() = default;

    QGroupBox* gbxMeterInfo;
    QLabel* lblDateAndTime;
    QLabel* lblSerialNo;
    QLineEdit* txtSerialNo;
    QLabel* lblForm;
    QComboBox* cmbForm;
    QLabel* lblBase;
    QComboBox* cmbBase;
    QLabel* lblUtilitySN;
    QLineEdit* txtUtilSN;
    QLabel* lblKh;
    QDoubleSpinBox* spnKh;
    QLabel* lblKt;
    QDoubleSpinBox* spnKt;
    QLabel* lblCommSn;
    QLineEdit* txtCommSN;
    QLabel* lblTA;
    QDoubleSpinBox* spnTA;
    QLabel* lblClass;
    QComboBox* cmbClass;
    QLabel* lblMfg;
    QComboBox* txtMfg;
    QLabel* lblMult;
    QDoubleSpinBox* spnMtrMult;
    QLabel* lblVoltage;
    QComboBox* cmbVoltage;
    QLabel* lblModel;
    QLineEdit* txtModel;
    QLabel* lblAccuracyClass;
    QComboBox* cmbAccClass;
    QLabel* lblCatalogNo;
    QLineEdit* txtCatNo;
    QLabel* lblFuncCode;
    QLineEdit* txtFuncCode;
    QGroupBox* grpCapabilities;
    QCheckBox* chkBidir;
    QCheckBox* chkKYZ;
    QCheckBox* chkDemand;
    QCheckBox* chkVectArithmatic;

protected:
    // Builds every widget on the page, named `pageName`.
    void buildFields(QWidget* page, const char* pageName);
};
