#pragma once

#include "ui/u_Page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// Writes the unit's model name and the MITM cable's product block; a
// template fills the cable fields of the two known cable types.
class u_UtilitySetInfo : public u_Page
{
    Q_OBJECT

public:
    explicit u_UtilitySetInfo(u_MainWindow* window);

    void showInfo();
    void setInfo();

public slots:
    void on_cmbMitmInfoTemplates_currentIndexChanged(const QString& templateName);

protected:
    void processShowEvent() override;

private:
    void buildForm();
    void reply(const ErrorCodeString& error, const QString& success, const QString& failure);

    QLineEdit* txtDromilModel;
    QCheckBox* chkDromilModel;
    QCheckBox* chkMitmProductInfo;
    QComboBox* cmbMitmInfoTemplates;
    QLineEdit* txtMitmCableMfgPn;
    QLineEdit* txtMitmCableMfr;
    QLineEdit* txtMitmOrvanePn;
    QLineEdit* txtMitmOrvaneSn;
};
