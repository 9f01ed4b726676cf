/*
 * Builds the option box from top to bottom: the title, a group with message, icon and option
 * lines, and a row for the buttons. The public pointers get their values in setupUi, so it has to
 * run before any of them is used. It leaves the optionTexts and optionGrid layouts empty, ready to
 * take the lines and buttons.
 */
#include "Ui_u_FlexOptionMessageBox.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void Ui_u_FlexOptionMessageBox::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("u_FlexOptionMessageBox"));
    dialog->setWindowTitle(QStringLiteral("Form"));
    dialog->resize(700, 411);
    dialog->setMaximumSize(700, 500);
    KevaruTheme::applyPopupLook(dialog, QStringLiteral("u_FlexOptionMessageBox"));

    auto* outer = FormParts::layout<QVBoxLayout>(dialog, 0, 0, 0, 20, 0);

    lblTitle = FormParts::named<QLabel>(dialog, QStringLiteral("lblTitle"));
    ThemeRole::setRole(lblTitle, QStringLiteral("labelPopupTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setFixedHeight(31);
    lblTitle->setText(QStringLiteral("ERROR MESSAGE"));
    outer->addWidget(lblTitle);

    groupBox = FormParts::named<QGroupBox>(dialog, QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(groupBox);
    grid->setContentsMargins(20, 10, 20, 10);
    lblMsg = FormParts::named<QLabel>(groupBox, QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    // Plain text shows a message exactly as given; QLabel's default format would treat something
    // like <b> as markup.
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setMaximumHeight(150);
    lblMsg->setText(QStringLiteral("ERROR MESSAGE"));
    // The message spans all four columns. Below it the icon takes column 0, a 15-pixel gap column
    // 1 and the option lines columns 2 and 3, with column 2 stretching.
    grid->addWidget(lblMsg, 0, 0, 1, 4);
    lblLogo = FormParts::named<QLabel>(groupBox, QStringLiteral("lblLogo"));
    lblLogo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(lblLogo, 1, 0);
    grid->addItem(new QSpacerItem(15, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 1);
    grpOptionTexts = FormParts::named<QGroupBox>(groupBox, QStringLiteral("grpOptionTexts"));
    grpOptionTexts->setMaximumHeight(250);
    optionTexts = FormParts::layout<QVBoxLayout>(grpOptionTexts, 0, 0, 0, 0, 15);
    grid->addWidget(grpOptionTexts, 1, 2, 1, 2);
    grid->setColumnStretch(2, 1);
    // The stretch of 1 gives spare height to this group rather than to the title or the button
    // row.
    outer->addWidget(groupBox, 1);

    grpOptionsContainer = FormParts::named<QGroupBox>(dialog, QStringLiteral("grpOptionsContainer"));
    auto* row = new QHBoxLayout(grpOptionsContainer);
    row->setContentsMargins(0, 0, 0, 0);
    // Equal stretches on both sides keep the button grid centred whatever its width.
    row->addStretch(1);
    grpOptions = FormParts::named<QGroupBox>(grpOptionsContainer, QStringLiteral("grpOptions"));
    optionGrid = new QGridLayout(grpOptions);
    optionGrid->setContentsMargins(0, 0, 0, 0);
    row->addWidget(grpOptions);
    row->addStretch(1);
    outer->addWidget(grpOptionsContainer);
}
