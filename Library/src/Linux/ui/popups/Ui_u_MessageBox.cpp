#include "Ui_u_MessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/popups/PopupStyleSheet.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

void Ui_u_MessageBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_MessageBox"));
    dialog->resize(600, 293);
    dialog->setStyleSheet(PopupStyleSheet::base());

    lblLogo = PopupFormKit::imageLabel(dialog, "lblLogo", QString::fromLatin1(PopupFormKit::ICON_WARNING),
                                       QRect(30, 70, 201, 161));
    btnEnter = PopupFormKit::button(dialog, "btnEnter", QRect(280, 240, 241, 40));
    btnEnter->setDefault(true);
    lblCloseMsg = PopupFormKit::label(dialog, "lblCloseMsg", QRect(210, 200, 381, 30), true);
    lblCloseMsg->setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Normal));
    lblCloseMsg->setStyleSheet(QStringLiteral("font: 14pt \"Liberation Sans\"; color: red;"));
    lblMsg = PopupFormKit::messageLabel(dialog, "lblMsg", QRect(200, 35, 381, 161));
    lblMsg->setStyleSheet(QStringLiteral("font: bold 15pt \"Liberation Sans\";"));
    lblTitle = PopupFormKit::label(dialog, "lblTitle", QRect(3, 3, 595, 23));
    lblTitle->setStyleSheet(QStringLiteral("background: darkred; color: white; font: 14pt;"));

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
