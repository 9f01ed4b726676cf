#include "Ui_u_MeterInfo.h"

#include <QComboBox>

void Ui_u_MeterInfo::setupUi(QWidget* page)
{
    buildFields(page, "u_MeterInfo");
    cmbForm->setEnabled(false);
}
