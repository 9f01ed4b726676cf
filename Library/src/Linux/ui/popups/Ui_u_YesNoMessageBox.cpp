#include "Ui_u_YesNoMessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

void Ui_u_YesNoMessageBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_YesNoMessageBox"));
    dialog->resize(600, 233);
    dialog->setModal(true);
    Theme::current().applyPopup(dialog);

    lblLogo = PopupFormKit::imageLabel(dialog, "lblLogo", QString::fromLatin1(PopupFormKit::ICON_WARNING),
                                       QRect(18, 40, 191, 151));
    btnYes = PopupFormKit::button(dialog, "btnYes", QRect(260, 180, 128, 40));
    lblCloseMsg = PopupFormKit::label(dialog, "lblCloseMsg", QRect(209, 150, 381, 30), true);
    lblCloseMsg->setFont(Theme::current().font(QStringLiteral("closeHint")));
    ThemeRole::setRole(lblCloseMsg, QStringLiteral("labelCloseMsg"));
    lblMsg = PopupFormKit::messageLabel(dialog, "lblMsg", QRect(190, 35, 391, 111));
    lblTitle = PopupFormKit::label(dialog, "lblTitle", QRect(3, 3, 595, 23));
    ThemeRole::setRole(lblTitle, QStringLiteral("labelPopupTitle"));
    btnNo = PopupFormKit::button(dialog, "btnNo", QRect(420, 180, 128, 40));
    btnNo->setDefault(true);
    QWidget::setTabOrder(btnYes, btnNo);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_u_YesNoMessageBox::retranslateUi(QDialog*)
{
    btnYes->setText(QCoreApplication::translate("u_YesNoMessageBox", "OK"));
    lblCloseMsg->setText(QCoreApplication::translate("u_YesNoMessageBox", "PRESS ENTER TO CLOSE"));
    lblMsg->setText(QCoreApplication::translate("u_YesNoMessageBox", "WARNING MESSAGE"));
    lblTitle->setText(QCoreApplication::translate("u_YesNoMessageBox", "WARNING MESSAGE"));
    btnNo->setText(QCoreApplication::translate("u_YesNoMessageBox", "CANCEL"));
}
