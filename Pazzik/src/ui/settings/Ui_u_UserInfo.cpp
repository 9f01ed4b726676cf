#include "Ui_u_UserInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "PazzikOptionForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QLineEdit* userInfoField(QWidget* parent, const char* name)
{
    QLineEdit* edit = FormParts::textEntry(parent, QLatin1String(name), Ui_u_UserInfo::fieldLimit);
    edit->setMinimumSize(160, 36);
    return edit;
}
}

void Ui_u_UserInfo::setupUi(QWidget* page)
{
    QVBoxLayout* column = PazzikOptionForm::pageColumn(page, "u_UserInfo");
    const auto row = [&](const char* group, const char* titleName, QLabel*& title, const char* captionName,
                         QLabel*& caption, const char* fieldName, QLineEdit*& field) {
        QGridLayout* grid = PazzikOptionForm::group(page, column, group, titleName, title, 110);
        QWidget* box = grid->parentWidget();
        caption = PazzikOptionForm::caption(box, captionName, 240);
        caption->setFixedWidth(240);
        field = userInfoField(box, fieldName);
        grid->addWidget(caption, 0, 0);
        grid->addWidget(field, 0, 1);
        grid->setColumnStretch(1, 1);
    };
    row("grpUserName", "lblUserNameTitle", lblUserNameTitle, "lblUserName", lblUserName, "txtUserName", txtUserName);
    row("grpSysName", "lblSysNameTitle", lblSysNameTitle, "lblSysName", lblSysName, "txtSysName", txtSysName);
    row("grpLocCode", "lblLocCodeTitle", lblLocCodeTitle, "lblLocCode", lblLocCode, "txtLocCode", txtLocCode);
    column->addStretch(1);

    QWidget::setTabOrder(txtUserName, txtSysName);
    QWidget::setTabOrder(txtSysName, txtLocCode);
}
