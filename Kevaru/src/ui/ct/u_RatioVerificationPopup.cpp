/*
 * Prefills a dialog with a proposed ratio and turns a button or key into a ratioReply signal. The
 * keys call the same handlers as the buttons, so both routes give the same reply. Each handler
 * emits before it closes the dialog, so a directly connected receiver has the reply before the
 * dialog's result is set.
 */
#include "u_RatioVerificationPopup.h"

#include "Ui_u_RatioVerificationPopup.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

u_RatioVerificationPopup::u_RatioVerificationPopup(const QString& msg, qint32 defPrimary, qint32 defSecondary,
                                                   QWidget* parent)
    : FormOwner(parent)
{
    ui->setupUi(this);
    installKeypadFilter();
    ui->lblMsg->setText(msg);
    // A spin box clamps a preset outside its range.
    ui->spnPrimary->setValue(defPrimary);
    ui->spnSecondary->setValue(defSecondary);
    // The box starts ticked, so submitting or giving up carries true unless the user clears it.
    ui->chkCopyToAll->setChecked(true);
    setFirstFocus(ui->spnPrimary);
    setFocusAndHighlightText(ui->spnPrimary);
    connect(ui->btnSubmit, &QPushButton::clicked, this, &u_RatioVerificationPopup::on_btnSubmit_clicked);
    connect(ui->btnUnableToVerify, &QPushButton::clicked, this,
            &u_RatioVerificationPopup::on_btnUnableToVerify_clicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &u_RatioVerificationPopup::on_btnCancel_clicked);
    qInfo() << objectName() << ":" << msg;
}

void u_RatioVerificationPopup::on_btnSubmit_clicked()
{
    // Text still being typed counts: the spin boxes take it first.
    ui->spnPrimary->interpretText();
    ui->spnSecondary->interpretText();
    emit ratioReply(1, ui->spnPrimary->value(), ui->spnSecondary->value(), ui->chkCopyToAll->isChecked());
    accept();
}

void u_RatioVerificationPopup::on_btnUnableToVerify_clicked()
{
    // The box state is sent even without a ratio, whereas cancelling sends false whatever the box
    // shows.
    emit ratioReply(-1, 0, 0, ui->chkCopyToAll->isChecked());
    reject();
}

void u_RatioVerificationPopup::on_btnCancel_clicked()
{
    emit ratioReply(0, 0, 0, false);
    reject();
}

void u_RatioVerificationPopup::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F5:
        on_btnSubmit_clicked();
        break;
    case Qt::Key_F4:
    case Qt::Key_PageUp:
        on_btnUnableToVerify_clicked();
        break;
    case Qt::Key_F3:
        on_btnCancel_clicked();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter only toggles the box, and only while the box has the focus; elsewhere it is
        // ignored and does not submit.
        if (ui->chkCopyToAll->hasFocus())
            ui->chkCopyToAll->click();
        break;
    default:
        break;
    }
}
