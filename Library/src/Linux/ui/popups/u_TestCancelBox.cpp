/*
 * Offers three ways to go on after an error message and gives the choice back as the dialog result
 * alone. Keys are turned into button clicks, so they end in the same slots as the pointer.
 */
#include "u_TestCancelBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/popups/Ui_u_TestCancelBox.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

u_TestCancelBox::u_TestCancelBox(const QString& msg, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_TestCancelBox)
{
    ui->setupUi(this);
    installKeypadFilter();
    // With this first focus, Return pressed at once skips one test and does not cancel the
    // sequence.
    setFirstFocus(ui->btnCancelTest);
    ui->lblTitle->setText(tr("ERROR MESSAGE"));
    ui->lblMsg->setText(msg);
    ui->btnCancelTest->setText(tr("SKIP TEST"));
    ui->btnCancelSequence->setText(tr("CANCEL SEQUENCE"));
    ui->btnClosePopup->setText(tr("CLOSE POPUP"));
    qInfo() << Q_FUNC_INFO << objectName() << ":" << msg;
}

u_TestCancelBox::~u_TestCancelBox()
{
    delete ui;
}

void u_TestCancelBox::setPopupMessage(const QString& msg)
{
    ui->lblMsg->setText(msg);
}

void u_TestCancelBox::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PopupFormKit::clickFocused({ui->btnCancelSequence, ui->btnCancelTest, ui->btnClosePopup});
    else if (key == Qt::Key_PageUp)
        ui->btnClosePopup->click();
}

void u_TestCancelBox::on_btnCancelTest_clicked()
{
    done(0);
}

void u_TestCancelBox::on_btnCancelSequence_clicked()
{
    done(1);
}

void u_TestCancelBox::on_btnClosePopup_clicked()
{
    // As -1 is neither QDialog::Rejected nor QDialog::Accepted, done() emits finished() without
    // rejected() or accepted().
    done(-1);
}
