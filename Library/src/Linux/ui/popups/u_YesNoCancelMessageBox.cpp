/*
 * Asks a question and gives the answer back as the dialog result alone, without a reply signal.
 * Keys are turned into button clicks, so both end in the slots that call done().
 */
#include "u_YesNoCancelMessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/popups/Ui_u_YesNoCancelMessageBox.h"

#include <QLabel>
#include <QPushButton>

u_YesNoCancelMessageBox::u_YesNoCancelMessageBox(const QString& title, const QString& msg, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_YesNoCancelMessageBox)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->btnYes);
    ui->lblTitle->setText(title);
    ui->lblMsg->setText(msg);
}

u_YesNoCancelMessageBox::~u_YesNoCancelMessageBox()
{
    delete ui;
}

void u_YesNoCancelMessageBox::setPopupTitle(const QString& title)
{
    ui->lblTitle->setText(title);
}

void u_YesNoCancelMessageBox::setPopupMessage(const QString& msg)
{
    ui->lblMsg->setText(msg);
}

void u_YesNoCancelMessageBox::setPopupIcon(PopupIconType iconType)
{
    const QString icon = PopupFormKit::iconOf(iconType);
    // An empty icon name falls back to the warning icon.
    PopupFormKit::setImage(ui->lblLogo, icon.isEmpty() ? QString::fromLatin1(PopupFormKit::ICON_WARNING) : icon);
}

void u_YesNoCancelMessageBox::processKeyEvent(qint32 key)
{
    // Page Up counts as CANCEL whichever button has the focus.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PopupFormKit::clickFocused({ui->btnYes, ui->btnNo, ui->btnCancel});
    else if (key == Qt::Key_PageUp)
        ui->btnCancel->click();
}

void u_YesNoCancelMessageBox::on_btnYes_clicked()
{
    // YES ends with the value of QDialog::Rejected and NO with that of QDialog::Accepted, so
    // callers must compare the number and not test for acceptance.
    done(0);
}

void u_YesNoCancelMessageBox::on_btnNo_clicked()
{
    done(1);
}

void u_YesNoCancelMessageBox::on_btnCancel_clicked()
{
    done(-1);
}
