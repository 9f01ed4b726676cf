#include "Ui_u_PromptBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

void Ui_u_PromptBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_PromptBox"));
    dialog->resize(600, 250);
    Theme::current().applyPopup(dialog);

    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacer, 2, 1, 1, 1);
    imagesHolder = PopupFormKit::imageLabel(dialog, "imagesHolder", QString::fromLatin1(PopupFormKit::ICON_WARNING));
    gridLayout->addWidget(imagesHolder, 0, 0, 2, 1);
    btnEnter = PopupFormKit::button(dialog, "btnEnter");
    btnEnter->setDefault(true);
    gridLayout->addWidget(btnEnter, 2, 2, 1, 1);
    horizontalSpacer_2 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacer_2, 2, 3, 1, 1);
    txtInput = new QLineEdit(dialog);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    gridLayout->addWidget(txtInput, 1, 1, 1, 3);
    lblMsg = PopupFormKit::label(dialog, "lblMsg", QRect(), true);
    lblMsg->setFont(Theme::current().font(QStringLiteral("body")));
    gridLayout->addWidget(lblMsg, 0, 1, 1, 3);
    QWidget::setTabOrder(txtInput, btnEnter);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_u_PromptBox::retranslateUi(QDialog*)
{
    btnEnter->setText(QCoreApplication::translate("u_PromptBox", "ENTER"));
    lblMsg->setText(QCoreApplication::translate("u_PromptBox", "Message"));
}
