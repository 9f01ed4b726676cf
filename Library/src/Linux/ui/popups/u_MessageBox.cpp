#include "u_MessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/popups/Ui_u_MessageBox.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

u_MessageBox::u_MessageBox(const QString& msg, Type type, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_MessageBox)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->btnEnter);
    setMessageBoxType(type);
    ui->lblMsg->setText(msg);
    ui->lblCloseMsg->setText(tr("PRESS ENTER TO CLOSE"));
    ui->btnEnter->setText(tr("ENTER"));
    connect(ui->btnEnter, &QPushButton::clicked, this, &QDialog::accept);
    qInfo() << Q_FUNC_INFO << objectName() << ":" << msg;
}

u_MessageBox::~u_MessageBox()
{
    delete ui;
}

// The kinds share their order with the popups' icon kinds: CONTINUE shows the
// warning image.
void u_MessageBox::setMessageBoxType(Type type)
{
    const char* const titles[] = {QT_TR_NOOP("CONTINUE"), QT_TR_NOOP("INFORMATION"), QT_TR_NOOP("ERROR"),
                                  QT_TR_NOOP("SUCCESS")};
    if (type < CONTINUE || type > SUCCESS)
        return;
    ui->lblTitle->setText(tr(titles[type]));
    PopupFormKit::setImage(ui->lblLogo, PopupFormKit::iconOf(type));
}

void u_MessageBox::setTimeout(qint32 timeoutMs)
{
    if (timeoutMs >= 1)
        QTimer::singleShot(timeoutMs, this, &QDialog::accept);
}

void u_MessageBox::setPopupMessage(const QString& msg)
{
    ui->lblMsg->setText(msg);
}

void u_MessageBox::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp)
        ui->btnEnter->click();
}
