#include "Ui_u_TestCancelBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

void Ui_u_TestCancelBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_TestCancelBox"));
    dialog->resize(660, 216);
    Theme::current().applyPopup(dialog);

    btnClosePopup = PopupFormKit::button(dialog, "btnClosePopup", QRect(470, 170, 181, 40));
    lblTitle = PopupFormKit::label(dialog, "lblTitle", QRect(0, 0, 661, 23));
    ThemeRole::setRole(lblTitle, QStringLiteral("labelPopupTitle"));
    lblMsg = PopupFormKit::messageLabel(dialog, "lblMsg", QRect(70, 50, 531, 81));
    btnCancelSequence = PopupFormKit::button(dialog, "btnCancelSequence", QRect(210, 170, 251, 40));
    btnCancelTest = PopupFormKit::button(dialog, "btnCancelTest", QRect(10, 170, 191, 40));
    btnCancelTest->setDefault(true);
    QWidget::setTabOrder(btnCancelTest, btnCancelSequence);
    QWidget::setTabOrder(btnCancelSequence, btnClosePopup);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_u_TestCancelBox::retranslateUi(QDialog*)
{
    btnClosePopup->setText(QCoreApplication::translate("u_TestCancelBox", "CLOSE POPUP"));
    lblTitle->setText(QCoreApplication::translate("u_TestCancelBox", "ERROR MESSAGE"));
    btnCancelSequence->setText(QCoreApplication::translate("u_TestCancelBox", "CANCEL SEQUENCE"));
    btnCancelTest->setText(QCoreApplication::translate("u_TestCancelBox", "SKIP TEST"));
}
