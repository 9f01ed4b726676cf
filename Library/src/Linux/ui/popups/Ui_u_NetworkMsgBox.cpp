#include "Ui_u_NetworkMsgBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void Ui_u_NetworkMsgBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_NetworkMsgBox"));
    dialog->resize(500, 150);
    Theme::current().applyPopup(dialog, {QStringLiteral("checkBoxHover")});

    lblTitle = PopupFormKit::label(dialog, "lblTitle", QRect(4, 4, 492, 21));
    ThemeRole::setRole(lblTitle, QStringLiteral("popupLabelTitle"));
    txtIP = new QLineEdit(dialog);
    txtIP->setObjectName(QStringLiteral("txtIP"));
    txtIP->setGeometry(270, 30, 220, 38);
    txtIP->setEnabled(true);
    txtIP->setFocusPolicy(Qt::TabFocus);
    txtIP->setMaxLength(15);
    txtIP->setReadOnly(false);
    btnEnter = new QPushButton(dialog);
    btnEnter->setObjectName(QStringLiteral("btnEnter"));
    btnEnter->setGeometry(270, 90, 106, 40);
    btnEnter->setAutoDefault(true);
    btnCancel = new QPushButton(dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(380, 90, 106, 40);
    btnCancel->setAutoDefault(true);
    btnCancel->setDefault(true);
    chkDHCP = new QCheckBox(dialog);
    chkDHCP->setObjectName(QStringLiteral("chkDHCP"));
    chkDHCP->setGeometry(10, 30, 110, 40);
    chkStatic = new QCheckBox(dialog);
    chkStatic->setObjectName(QStringLiteral("chkStatic"));
    chkStatic->setGeometry(120, 30, 130, 40);
    QWidget::setTabOrder(chkDHCP, chkStatic);
    QWidget::setTabOrder(chkStatic, txtIP);
    QWidget::setTabOrder(txtIP, btnEnter);
    QWidget::setTabOrder(btnEnter, btnCancel);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_u_NetworkMsgBox::retranslateUi(QDialog*)
{
    lblTitle->setText(QCoreApplication::translate("u_NetworkMsgBox", "NETWORK SETUP"));
    txtIP->setPlaceholderText(QCoreApplication::translate("u_NetworkMsgBox", "xxx.xxx.xxx.xxx"));
    btnEnter->setText(QCoreApplication::translate("u_NetworkMsgBox", "APPLY"));
    btnCancel->setText(QCoreApplication::translate("u_NetworkMsgBox", "CLOSE"));
    chkDHCP->setText(QCoreApplication::translate("u_NetworkMsgBox", "DHCP"));
    chkStatic->setText(QCoreApplication::translate("u_NetworkMsgBox", "STATIC"));
}
