#include "Ui_u_NetworksMsgBox.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QGroupBox* networksPlainGroup(QWidget* parent, const char* name)
{
    auto* box = FormParts::named<QGroupBox>(parent, QLatin1String(name));
    box->setFlat(true);
    PazzikTheme::applyWidgetLook(box, QStringLiteral("networksGroup"));
    return box;
}

// One network's line: caption, DHCP, STATIC, address; a rule under it.
QGroupBox* networksRow(QWidget* parent, const char* name, QLabel*& caption, const char* captionName,
                       QCheckBox*& dhcp, const char* dhcpName, QCheckBox*& fixed, const char* fixedName,
                       QLineEdit*& address, const char* addressName, QFrame*& rule, const char* ruleName)
{
    QGroupBox* box = networksPlainGroup(parent, name);
    box->setMinimumHeight(70);
    caption = FormParts::named<QLabel>(box, QLatin1String(captionName));
    PazzikTheme::applyWidgetLook(caption, QStringLiteral("networksCaption"));
    caption->setFont(QFont(PazzikTheme::look().font(QStringLiteral("networksCaptionFamily")).family()));
    dhcp = new QCheckBox(QStringLiteral("DHCP"), box);
    dhcp->setObjectName(QLatin1String(dhcpName));
    fixed = FormParts::named<QCheckBox>(box, QLatin1String(fixedName));
    address = FormParts::named<QLineEdit>(box, QLatin1String(addressName));
    address->setMaxLength(15);
    address->setFocusPolicy(Qt::TabFocus);
    address->setMinimumSize(240, 38);
    rule = FormParts::named<QFrame>(box, QLatin1String(ruleName));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* column = FormParts::layout<QVBoxLayout>(box, 10, 0, 10, 0, 2);
    column->addWidget(caption);
    auto* line = new QHBoxLayout();
    line->addWidget(dhcp);
    line->addWidget(fixed);
    line->addStretch(1);
    line->addWidget(address);
    column->addLayout(line);
    column->addWidget(rule);
    return box;
}
}

void Ui_u_NetworksMsgBox::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("u_NetworksMsgBox"));
    dialog->resize(626, 243);
    PazzikTheme::applyPopupLook(dialog, QStringLiteral("u_NetworksMsgBox"));
    auto* column = FormParts::layout<QVBoxLayout>(dialog, 0, 0, 0, 8, 4);

    lblTitle = PopupFormKit::label(dialog, "lblTitle");
    lblTitle->setFixedHeight(21);
    lblTitle->setText(QStringLiteral("NETWORK SETUP"));
    ThemeRole::setRole(lblTitle, QStringLiteral("popupLabelTitle"));
    column->addWidget(lblTitle);

    grpFields = networksPlainGroup(dialog, "grpFields");
    auto* fields = new QVBoxLayout(grpFields);
    fields->setContentsMargins(0, 0, 0, 0);
    grpPrimary = networksRow(grpFields, "grpPrimary", lblPrimary, "lblPrimary", chkPriDHCP, "chkPriDHCP",
                             chkPriStatic, "chkPriStatic", txtPriIP, "txtPriIP", line, "line");
    grpSecondary = networksRow(grpFields, "grpSecondary", lblSecondary, "lblSecondary", chkSecDHCP, "chkSecDHCP",
                               chkSecStatic, "chkSecStatic", txtSecIP, "txtSecIP", line_3, "line_3");
    fields->addWidget(grpPrimary);
    fields->addWidget(grpSecondary);
    // The room the hidden secondary network leaves stays below the primary.
    fields->addStretch(1);
    column->addWidget(grpFields, 1);

    grpButtons = networksPlainGroup(dialog, "grpButtons");
    grpButtons->setMinimumHeight(40);
    grpButtons->setMaximumHeight(50);
    btnCancel = PopupFormKit::button(grpButtons, "btnCancel");
    btnCancel->setMinimumSize(120, 40);
    btnEnter = PopupFormKit::button(grpButtons, "btnEnter");
    btnEnter->setMinimumSize(120, 40);
    btnEnter->setDefault(true);
    auto* buttons = new QHBoxLayout(grpButtons);
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnEnter);
    buttons->addStretch(1);
    column->addWidget(grpButtons);

    QWidget::setTabOrder(chkPriDHCP, chkPriStatic);
    QWidget::setTabOrder(chkPriStatic, txtPriIP);
    QWidget::setTabOrder(txtPriIP, chkSecDHCP);
    QWidget::setTabOrder(chkSecDHCP, chkSecStatic);
    QWidget::setTabOrder(chkSecStatic, txtSecIP);
    QWidget::setTabOrder(txtSecIP, btnCancel);
    QWidget::setTabOrder(btnCancel, btnEnter);
    QMetaObject::connectSlotsByName(dialog);
}
