#include "Ui_u_MeterInfoEditor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include <utility>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("u_MeterInfoEditor", text);
}
}

void Ui_u_MeterInfoEditor::setupUi(QWidget* page)
{
    buildFields(page, "u_MeterInfoEditor");
    lblDateAndTime->setText(tr("METER INFORMATION"));
    const std::pair<QLabel*, const char*> captions[] = {
        {lblSerialNo, "SERIAL #:"},       {lblForm, "FORM:"},         {lblBase, "BASE:"},
        {lblMfg, "MFG:"},                 {lblModel, "MODEL:"},       {lblCatalogNo, "CATALOG #:"},
        {lblCommSn, "COMM S/N:"},         {lblUtilitySN, "UTILITY S/N:"}, {lblVoltage, "VOLTAGE:"},
        {lblClass, "CLASS:"},             {lblTA, "TA:"},             {lblKh, "Kh:"},
        {lblKt, "Kt:"},                   {lblAccuracyClass, "ACCURACY CLASS:"}, {lblFuncCode, "FUNC. CODE:"}};
    for (const auto& caption : captions)
        caption.first->setText(tr(caption.second));
    chkBidir->setText(tr("BIDIRECTION"));
    chkKYZ->setText(tr("KYZ"));
    chkDemand->setText(tr("DEMAND "));
    chkVectArithmatic->setText(tr("VECTORIAL ARITHMATIC"));
}
