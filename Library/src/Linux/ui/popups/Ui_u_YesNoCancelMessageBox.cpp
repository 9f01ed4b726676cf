#include "Ui_u_YesNoCancelMessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

void Ui_u_YesNoCancelMessageBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_YesNoCancelMessageBox"));
    dialog->resize(561, 273);
    Theme::current().applyPopup(dialog);

    lblTitle = PopupFormKit::label(dialog, "lblTitle", QRect(0, 0, 561, 23));
    ThemeRole::setRole(lblTitle, QStringLiteral("labelPopupTitle"));
    btnCancel = PopupFormKit::button(dialog, "btnCancel", QRect(385, 220, 160, 40));
    btnYes = PopupFormKit::button(dialog, "btnYes", QRect(15, 220, 160, 40));
    lblMsg = PopupFormKit::messageLabel(dialog, "lblMsg", QRect(210, 40, 331, 151));
    btnNo = PopupFormKit::button(dialog, "btnNo", QRect(200, 220, 160, 40));
    btnNo->setDefault(true);
    lblLogo = PopupFormKit::imageLabel(dialog, "lblLogo", QString::fromLatin1(PopupFormKit::ICON_WARNING),
                                       QRect(30, 50, 191, 151));

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_u_YesNoCancelMessageBox::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("u_YesNoCancelMessageBox", "Dialog"));
    lblTitle->setText(QCoreApplication::translate("u_YesNoCancelMessageBox", "ERROR MESSAGE"));
    btnCancel->setText(QCoreApplication::translate("u_YesNoCancelMessageBox", "CANCEL"));
    btnYes->setText(QCoreApplication::translate("u_YesNoCancelMessageBox", "YES"));
    lblMsg->setText(QCoreApplication::translate("u_YesNoCancelMessageBox", "ERROR MESSAGE"));
    btnNo->setText(QCoreApplication::translate("u_YesNoCancelMessageBox", "NO"));
}
