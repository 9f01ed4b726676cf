/*
 * Asks a question with two answers and ends with the standard dialog results. The buttons are
 * connected straight to accept and reject, and keys work by clicking a button.
 */
#include "u_YesNoMessageBox.h"

#include "Linux/ui/popups/Ui_u_YesNoMessageBox.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

u_YesNoMessageBox::u_YesNoMessageBox(const QString& msg, const QString& btnTxtYes, const QString& btnTxtNo,
                                     QWidget* parent, bool focus1stButton)
    : Iu_Popup(parent), ui(new Ui_u_YesNoMessageBox)
{
    ui->setupUi(this);
    installKeypadFilter();
    changeButtonText(btnTxtYes, btnTxtNo);
    // When focus1stButton is false, a Return pressed at once declines.
    setFirstFocus(focus1stButton ? ui->btnYes : ui->btnNo);
    ui->lblMsg->setText(msg);
    connect(ui->btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnNo, &QPushButton::clicked, this, &QDialog::reject);
    qInfo() << Q_FUNC_INFO << objectName() << ":" << msg;
}

u_YesNoMessageBox::~u_YesNoMessageBox()
{
    delete ui;
}

void u_YesNoMessageBox::changeButtonText(const QString& btnTxtYes, const QString& btnTxtNo)
{
    ui->btnYes->setText(btnTxtYes);
    ui->btnNo->setText(btnTxtNo);
}

void u_YesNoMessageBox::setPopupMessage(const QString& msg)
{
    ui->lblMsg->setText(msg);
}

void u_YesNoMessageBox::processKeyEvent(qint32 key)
{
    // Return accepts only while btnYes has the focus; with the focus on any other widget, or on
    // none, it clicks btnNo.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        (ui->btnYes->hasFocus() ? ui->btnYes : ui->btnNo)->click();
    else if (key == Qt::Key_PageUp)
        ui->btnNo->click();
}
