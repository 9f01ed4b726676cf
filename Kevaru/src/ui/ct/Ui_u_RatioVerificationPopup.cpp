/*
 * Builds the ratio popup on a grid of two columns. The picture fills the left one, and the
 * message, the ratio boxes and the check box stand in the right one with small spacer rows between
 * them. The answer buttons take a row of their own below both columns. At the end the tab order is
 * chained through the inputs and then the buttons.
 */
#include "Ui_u_RatioVerificationPopup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/Theme.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The minimum is left to the caller: the primary may be 0, while the secondary starts at 1 so that
// it cannot be entered as a zero divisor.
QSpinBox* ratioBox(QDialog* dialog, const char* name, int minimum)
{
    auto* box = FormParts::keyedBox<QSpinBox>(dialog, QLatin1String(name), Qt::AlignCenter);
    box->setMinimumSize(110, 35);
    box->setRange(minimum, 999999);
    return box;
}
}

void Ui_u_RatioVerificationPopup::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("u_RatioVerificationPopup"));
    dialog->resize(600, 250);
    Theme::fieldTester().applyPopup(dialog, {QStringLiteral("noButtonOutline"), QStringLiteral("checkBoxHover")});

    auto* grid = new QGridLayout(dialog);
    grid->setContentsMargins(12, 12, 12, 12);
    imagesHolder = PopupFormKit::imageLabel(dialog, "imagesHolder",
                                            QString::fromLatin1(PopupFormKit::ICON_WARNING));
    // Spans rows 0 to 6, the whole height of the right column, and ends above the button row 7.
    grid->addWidget(imagesHolder, 0, 0, 7, 1);

    lblMsg = PopupFormKit::messageLabel(dialog, "lblMsg");
    // The message is shown letter for letter; characters that look like markup are not
    // interpreted.
    lblMsg->setTextFormat(Qt::PlainText);
    grid->addWidget(lblMsg, 1, 1);
    grid->addItem(new QSpacerItem(0, 8), 2, 1);

    auto* ratio = new QHBoxLayout();
    // This stretch and the one after the secondary box keep the ratio centred.
    ratio->addStretch(1);
    spnPrimary = ratioBox(dialog, "spnPrimary", 0);
    label = new QLabel(QStringLiteral(":"), dialog);
    label->setObjectName(QStringLiteral("label"));
    spnSecondary = ratioBox(dialog, "spnSecondary", 1);
    ratio->addWidget(spnPrimary);
    ratio->addWidget(label);
    ratio->addWidget(spnSecondary);
    ratio->addStretch(1);
    grid->addLayout(ratio, 3, 1);
    grid->addItem(new QSpacerItem(0, 8), 4, 1);

    chkCopyToAll = new QCheckBox(QStringLiteral("COPY TO ALL"), dialog);
    chkCopyToAll->setObjectName(QStringLiteral("chkCopyToAll"));
    grid->addWidget(chkCopyToAll, 5, 1, Qt::AlignHCenter);
    grid->addItem(new QSpacerItem(0, 8), 6, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnCancel = PopupFormKit::button(dialog, "btnCancel");
    btnCancel->setText(QStringLiteral("CANCEL TEST"));
    btnUnableToVerify = PopupFormKit::button(dialog, "btnUnableToVerify");
    btnUnableToVerify->setText(QStringLiteral("Unable to Verify"));
    // Enter presses this button unless the focus is on another button that takes Enter itself, so
    // a quick Enter does not submit a ratio.
    btnUnableToVerify->setDefault(true);
    btnSubmit = PopupFormKit::button(dialog, "btnSubmit");
    btnSubmit->setText(QStringLiteral("SUBMIT"));
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnUnableToVerify);
    buttons->addWidget(btnSubmit);
    grid->addLayout(buttons, 7, 0, 1, 2);

    // The calls form a chain in which each starts with the widget the last one ended with; out of
    // sequence, they would give a different order.
    QWidget::setTabOrder(spnPrimary, spnSecondary);
    QWidget::setTabOrder(spnSecondary, chkCopyToAll);
    QWidget::setTabOrder(chkCopyToAll, btnCancel);
    QWidget::setTabOrder(btnCancel, btnUnableToVerify);
    QWidget::setTabOrder(btnUnableToVerify, btnSubmit);
}
