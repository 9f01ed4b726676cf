#include "Ui_u_MultiOptionMessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
QSpacerItem* fixedSpacer(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}
}

void Ui_u_MultiOptionMessageBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_MultiOptionMessageBox"));
    dialog->resize(561, 273);
    Theme::current().applyPopup(dialog, {QStringLiteral("noButtonOutline")});

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 9);

    lblTitle = PopupFormKit::label(dialog, "lblTitle");
    ThemeRole::setRole(lblTitle, QStringLiteral("labelPopupTitle"));
    verticalLayout->addWidget(lblTitle);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalSpacer_5 = fixedSpacer(15);
    horizontalLayout->addItem(horizontalSpacer_5);
    lblLogo = PopupFormKit::imageLabel(dialog, "lblLogo", QString::fromLatin1(PopupFormKit::ICON_WARNING));
    horizontalLayout->addWidget(lblLogo);
    horizontalSpacer_6 = fixedSpacer(10);
    horizontalLayout->addItem(horizontalSpacer_6);
    lblMsg = PopupFormKit::label(dialog, "lblMsg", QRect(), true);
    lblMsg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout->addWidget(lblMsg);
    horizontalSpacer_7 = fixedSpacer(15);
    horizontalLayout->addItem(horizontalSpacer_7);
    verticalLayout->addLayout(horizontalLayout);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalSpacer_3 = fixedSpacer(15);
    horizontalLayout_2->addItem(horizontalSpacer_3);
    btn1 = PopupFormKit::button(dialog, "btn1");
    horizontalLayout_2->addWidget(btn1);
    horizontalSpacer = fixedSpacer(25);
    horizontalLayout_2->addItem(horizontalSpacer);
    btn2 = PopupFormKit::button(dialog, "btn2");
    horizontalLayout_2->addWidget(btn2);
    horizontalSpacer_2 = fixedSpacer(25);
    horizontalLayout_2->addItem(horizontalSpacer_2);
    btn3 = PopupFormKit::button(dialog, "btn3");
    btn3->setDefault(true);
    horizontalLayout_2->addWidget(btn3);
    horizontalSpacer_4 = fixedSpacer(15);
    horizontalLayout_2->addItem(horizontalSpacer_4);
    verticalLayout->addLayout(horizontalLayout_2);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_u_MultiOptionMessageBox::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("u_MultiOptionMessageBox", "Dialog"));
    lblTitle->setText(QCoreApplication::translate("u_MultiOptionMessageBox", "ERROR MESSAGE"));
    lblMsg->setText(QCoreApplication::translate("u_MultiOptionMessageBox", "ERROR MESSAGE"));
    btn1->setText(QCoreApplication::translate("u_MultiOptionMessageBox", "YES"));
    btn2->setText(QCoreApplication::translate("u_MultiOptionMessageBox", "NO"));
    btn3->setText(QCoreApplication::translate("u_MultiOptionMessageBox", "CANCEL"));
}
