#include "Ui_u_UserInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "OptionFormParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QLineEdit* nameField(QGridLayout* grid, const char* labelName, const QString& label, const char* name)
{
    QWidget* box = grid->parentWidget();
    QLineEdit* field = FormParts::textEntry(box, QLatin1String(name), 64);
    field->setMinimumSize(160, 38);
    grid->addWidget(OptionFormParts::label(box, labelName, label), 1, 0);
    grid->addWidget(field, 1, 1);
    grid->setColumnStretch(1, 2);
    return field;
}
}

void Ui_u_UserInfo::setupUi(QWidget* page)
{
    QVBoxLayout* column = OptionFormParts::pageColumn(page);
    txtUserName = nameField(OptionFormParts::section(page, column, "grpUserName", QStringLiteral("USER INFO")),
                            "lblUserName", QStringLiteral("USER NAME:"), "txtUserName");
    txtSysName = nameField(OptionFormParts::section(page, column, "grpSysName", QStringLiteral("SYSTEM NAME")),
                           "lblSysName", QStringLiteral("SYSTEM NAME:"), "txtSysName");
    column->addStretch(1);
    QWidget::setTabOrder(txtUserName, txtSysName);
}
