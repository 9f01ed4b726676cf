/*
 * Lays out a reply popup as a single column: the given title, an initially empty form layout and a
 * centred OK button.
 */
#include "Ui_u_ReplyPopup.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void Ui_u_ReplyPopup::setupUi(QDialog* popup, const QString& title)
{
    popup->setMinimumSize(480, 240);
    DromilTheme::applyPopupLook(popup, QString());
    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(20, 14, 20, 16);
    lblTitle = PopupFormKit::label(popup, "lblTitle");
    // Plain text makes Qt show any markup characters in the caller's title literally.
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setText(title);
    ThemeRole::setRole(lblTitle, QStringLiteral("popupLabelTitle"));
    column->addWidget(lblTitle);
    // Left empty here; the popup that uses the form adds its own rows.
    fields = new QFormLayout();
    column->addLayout(fields);
    btnOk = PopupFormKit::button(popup, "btnOk");
    btnOk->setText(QStringLiteral("OK"));
    column->addWidget(btnOk, 0, Qt::AlignHCenter);
}
