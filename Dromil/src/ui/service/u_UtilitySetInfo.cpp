#include "u_UtilitySetInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/TabChain.h"
#include "ui/settings/OptionFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace SetInfoForm {
struct CableTemplate
{
    const char* name;
    const char* mfgPartNum;
    const char* manufacturer;
    const char* orvanePartNum;
};
const CableTemplate cableTemplates[] = {
    {"CCS1 DC", "A9604081-22-D", "SINBON", "VQ-CCS1-DC-350"},
    {"NACS DC", "A9604638-14-D", "SINBON", "VQ-NACS-DC-350"},
};

QLineEdit* textField(QWidget* parent, const char* name, int maxLength)
{
    auto* field = FormParts::named<QLineEdit>(parent, QLatin1String(name));
    field->setMaxLength(maxLength);
    field->setMinimumSize(360, 36);
    field->setFocusPolicy(Qt::StrongFocus);
    return field;
}
}

u_UtilitySetInfo::u_UtilitySetInfo(u_MainWindow* window) : u_Page(window)
{
    setObjectName(QStringLiteral("u_UtilitySetInfo"));
    buildForm();
    pageState.pageTitle = QStringLiteral("UTILITY SET INFO");
    installKeypadFilter();
    setFirstFocus(txtDromilModel);
    initTabGrpOrder({txtDromilModel, txtMitmOrvanePn});
    connect(cmbMitmInfoTemplates, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { on_cmbMitmInfoTemplates_currentIndexChanged(cmbMitmInfoTemplates->itemText(index)); });
    setKeys({{Qt::Key_F4, [this] { showInfo(); }},
             {Qt::Key_F5, [this] { setInfo(); }},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_UtilityMenu"), false); }}});
}

void u_UtilitySetInfo::buildForm()
{
    QVBoxLayout* column = OptionFormParts::pageColumn(this);
    QGridLayout* grid = OptionFormParts::section(this, column, "grpSetInfo", QStringLiteral("SET INFO"));
    QWidget* box = grid->parentWidget();
    grid->addWidget(OptionFormParts::label(box, "lblEvseConfig", QStringLiteral("EVSE CONFIGURATION")), 1, 0);
    txtDromilModel = SetInfoForm::textField(box, "txtDromilModel", 15);
    txtDromilModel->setPlaceholderText(QStringLiteral("Fexo1"));
    chkDromilModel = FormParts::named<QCheckBox>(box, QStringLiteral("chkDromilModel"));
    grid->addWidget(OptionFormParts::label(box, "lblDromilModel", QStringLiteral("DROMIL MODEL")), 2, 0);
    grid->addWidget(txtDromilModel, 2, 1);
    grid->addWidget(chkDromilModel, 2, 2);
    chkMitmProductInfo = FormParts::named<QCheckBox>(box, QStringLiteral("chkMitmProductInfo"));
    grid->addWidget(OptionFormParts::label(box, "lblMitmProductInfo", QStringLiteral("MITM PRODUCT INFO")), 3, 0);
    grid->addWidget(chkMitmProductInfo, 3, 2);
    cmbMitmInfoTemplates = FormParts::named<QComboBox>(box, QStringLiteral("cmbMitmInfoTemplates"));
    cmbMitmInfoTemplates->addItems({QStringLiteral("---"), QStringLiteral("CCS1 DC"), QStringLiteral("NACS DC")});
    cmbMitmInfoTemplates->setMinimumHeight(36);
    grid->addWidget(OptionFormParts::label(box, "lblTemplates", QStringLiteral("MITM INFO TEMPLATES")), 4, 0);
    grid->addWidget(cmbMitmInfoTemplates, 4, 1);
    txtMitmCableMfgPn = SetInfoForm::textField(box, "txtMitmCableMfgPn", 63);
    txtMitmCableMfr = SetInfoForm::textField(box, "txtMitmCableMfr", 63);
    txtMitmOrvanePn = SetInfoForm::textField(box, "txtMitmOrvanePn", 63);
    txtMitmOrvaneSn = SetInfoForm::textField(box, "txtMitmOrvaneSn", 63);
    grid->addWidget(OptionFormParts::label(box, "lblCableMfgPn", QStringLiteral("CABLE MFG PART NUMBER")), 5, 0);
    grid->addWidget(txtMitmCableMfgPn, 5, 1);
    grid->addWidget(OptionFormParts::label(box, "lblCableMfr", QStringLiteral("CABLE MANUFACTURER")), 6, 0);
    grid->addWidget(txtMitmCableMfr, 6, 1);
    grid->addWidget(OptionFormParts::label(box, "lblOrvanePn", QStringLiteral("ORVANE PART NUMBER")), 7, 0);
    grid->addWidget(txtMitmOrvanePn, 7, 1);
    grid->addWidget(OptionFormParts::label(box, "lblOrvaneSn", QStringLiteral("ORVANE SERIAL NUMBER")), 8, 0);
    grid->addWidget(txtMitmOrvaneSn, 8, 1);
    column->addStretch(1);
    TabChain::link({txtDromilModel, chkDromilModel, cmbMitmInfoTemplates, txtMitmCableMfgPn, txtMitmCableMfr,
                    txtMitmOrvanePn, txtMitmOrvaneSn, chkMitmProductInfo});
}

void u_UtilitySetInfo::on_cmbMitmInfoTemplates_currentIndexChanged(const QString& templateName)
{
    const SetInfoForm::CableTemplate* chosen = nullptr;
    for (const SetInfoForm::CableTemplate& t : SetInfoForm::cableTemplates)
        if (templateName == QLatin1String(t.name))
            chosen = &t;
    txtMitmCableMfgPn->setText(chosen ? QLatin1String(chosen->mfgPartNum) : QString());
    txtMitmCableMfr->setText(chosen ? QLatin1String(chosen->manufacturer) : QString());
    txtMitmOrvanePn->setText(chosen ? QLatin1String(chosen->orvanePartNum) : QString());
    for (QLineEdit* field : {txtMitmCableMfgPn, txtMitmCableMfr, txtMitmOrvanePn})
        field->setEnabled(chosen == nullptr);
}

void u_UtilitySetInfo::showInfo()
{
    txtDromilModel->setText(getPrevConfig().model);
    cmbMitmInfoTemplates->setCurrentIndex(0);
    const MitmProductInfo& info = getPrevFixedConfig().mitmProductInfo;
    txtMitmCableMfgPn->setText(info.getCableMfgPartNum());
    txtMitmCableMfr->setText(info.getCableManufacturer());
    txtMitmOrvanePn->setText(info.getOrvanePartNumber());
    txtMitmOrvaneSn->setText(info.getOrvaneSerialNumber());
}

void u_UtilitySetInfo::reply(const ErrorCodeString& error, const QString& success, const QString& failure)
{
    if (error.errorCode != 0)
        showErrorMsg(failure + QString::number(error.errorCode) + QStringLiteral(": ") + error.errorString, 0);
    else
        showInfoMsg(success, 0);
}

void u_UtilitySetInfo::setInfo()
{
    if (chkDromilModel->isChecked()) {
        DromilConfig config = getPrevConfig();
        config.model = txtDromilModel->text().trimmed();
        request(&u_MainWindow::setConfigurationReq, config, [this](ErrorCodeString error) {
            reply(error, QStringLiteral("Dromil model successfully updated"), QStringLiteral("Failed to set Dromil model: "));
        });
    }
    if (chkMitmProductInfo->isChecked()) {
        MitmProductInfo info;
        info.setCableMfgPartNum(txtMitmCableMfgPn->text().trimmed());
        info.setCableManufacturer(txtMitmCableMfr->text().trimmed());
        info.setOrvanePartNumber(txtMitmOrvanePn->text().trimmed());
        info.setOrvaneSerialNumber(txtMitmOrvaneSn->text().trimmed());
        request(&u_MainWindow::mitmSetProductInfoReq, info, [this](ErrorCodeString error) {
            reply(error, QStringLiteral("MITM product info successfully updated"),
                  QStringLiteral("Failed to set MITM product info: "));
        });
    }
}

void u_UtilitySetInfo::processShowEvent()
{
    u_Page::processShowEvent();
    if (!refreshPage)
        return;
    for (qint32 key : {F1, F2, F3})
        setButton(key, QString(), false);
    setButton(F4, QStringLiteral("GET INFO"), true);
    setButton(F5, QStringLiteral("SET INFO"), true);
    showInfo();
}
