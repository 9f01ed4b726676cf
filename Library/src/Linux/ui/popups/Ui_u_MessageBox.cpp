#include "Ui_u_MessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

void Ui_u_MessageBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_MessageBox"));
    dialog->resize(600, 293);
    Theme::current().applyPopup(dialog);

    lblLogo = PopupFormKit::imageLabel(dialog, "lblLogo", QString::fromLatin1(PopupFormKit::ICON_WARNING),
                                       QRect(30, 70, 201, 161));
    btnEnter = PopupFormKit::button(dialog, "btnEnter", QRect(280, 240, 241, 40));
    btnEnter->setDefault(true);
    lblCloseMsg = PopupFormKit::label(dialog, "lblCloseMsg", QRect(210, 200, 381, 30), true);
    lblCloseMsg->setFont(Theme::current().font(QStringLiteral("closeHint")));
    ThemeRole::setRole(lblCloseMsg, QStringLiteral("messageCloseHint"));
    lblMsg = PopupFormKit::messageLabel(dialog, "lblMsg", QRect(200, 35, 381, 161));
    ThemeRole::setRole(lblMsg, QStringLiteral("messageText"));
    lblTitle = PopupFormKit::label(dialog, "lblTitle", QRect(3, 3, 595, 23));
    ThemeRole::setRole(lblTitle, QStringLiteral("messageTitle"));

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_u_MessageBox::retranslateUi(QDialog*)
{
    btnEnter->setText(QCoreApplication::translate("u_MessageBox", "ENTER"));
    lblCloseMsg->setText(QCoreApplication::translate("u_MessageBox", "PRESS ENTER TO CLOSE"));
    lblMsg->setText(QCoreApplication::translate("u_MessageBox", "ERROR MESSAGE"));
    lblTitle->setText(QCoreApplication::translate("u_MessageBox", "ERROR MESSAGE"));
}
