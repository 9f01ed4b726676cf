/*
 * Fills the form with the caller's texts and turns a press on one of the three buttons into a
 * number from 0 to 2. Keys take the same path as clicks: processKeyEvent clicks a button, and the
 * button's slot hands its number to choose, which reports it and ends the dialog.
 */
#include "u_MultiOptionMessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/popups/Ui_u_MultiOptionMessageBox.h"

#include <QLabel>
#include <QPushButton>

u_MultiOptionMessageBox::u_MultiOptionMessageBox(const QString& title, const QString& msg, const QString& btn1Text,
                                                 const QString& btn2Text, const QString& btn3Text, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_MultiOptionMessageBox)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->btn1);
    ui->lblTitle->setText(title);
    ui->lblMsg->setText(msg);
    ui->btn1->setText(btn1Text);
    ui->btn2->setText(btn2Text);
    ui->btn3->setText(btn3Text);
}

u_MultiOptionMessageBox::~u_MultiOptionMessageBox()
{
    delete ui;
}

void u_MultiOptionMessageBox::setPopupTitle(const QString& title)
{
    ui->lblTitle->setText(title);
}

void u_MultiOptionMessageBox::setPopupMessage(const QString& msg)
{
    ui->lblMsg->setText(msg);
}

void u_MultiOptionMessageBox::setPopupIcon(PopupIconType iconType)
{
    const QString icon = PopupFormKit::iconOf(iconType);
    // An empty icon name falls back to the warning icon.
    PopupFormKit::setImage(ui->lblLogo, icon.isEmpty() ? QString::fromLatin1(PopupFormKit::ICON_WARNING) : icon);
}

void u_MultiOptionMessageBox::processKeyEvent(qint32 key)
{
    // Page Up answers 0 whichever button has the focus.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PopupFormKit::clickFocused({ui->btn1, ui->btn2, ui->btn3});
    else if (key == Qt::Key_PageUp)
        ui->btn1->click();
}

void u_MultiOptionMessageBox::choose(qint32 option)
{
    // Directly connected receivers run before the dialog closes. Results 0 and 1 equal
    // QDialog::Rejected and QDialog::Accepted, so callers must compare the number, not test for
    // acceptance.
    emit popupIntReply(option);
    done(option);
}

void u_MultiOptionMessageBox::on_btn1_clicked()
{
    choose(0);
}

void u_MultiOptionMessageBox::on_btn2_clicked()
{
    choose(1);
}

void u_MultiOptionMessageBox::on_btn3_clicked()
{
    choose(2);
}
