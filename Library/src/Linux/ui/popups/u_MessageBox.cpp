#include "u_MessageBox.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/popups/Ui_u_MessageBox.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

u_MessageBox::u_MessageBox(const QString& msg, Type type, QWidget* parent)
    : Iu_Popup(parent),
      ui(new Ui_u_MessageBox),
      ICON_CONTINUE(QString::fromLatin1(PopupFormKit::warningImage)),
      ICON_INFORMATION(QString::fromLatin1(PopupFormKit::informationImage)),
      ICON_ERROR(QString::fromLatin1(PopupFormKit::errorImage)),
      ICON_SUCCESS(QString::fromLatin1(PopupFormKit::successImage))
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

void u_MessageBox::setMessageBoxType(Type type)
{
    struct Kind
    {
        Type type;
        const char* title;
        const QString* icon;
    };
    const Kind kinds[] = {
        {CONTINUE, QT_TR_NOOP("CONTINUE"), &ICON_CONTINUE},
        {INFORMATION, QT_TR_NOOP("INFORMATION"), &ICON_INFORMATION},
        {ERROR, QT_TR_NOOP("ERROR"), &ICON_ERROR},
        {SUCCESS, QT_TR_NOOP("SUCCESS"), &ICON_SUCCESS},
    };
    for (const Kind& kind : kinds) {
        if (kind.type == type) {
            ui->lblTitle->setText(tr(kind.title));
            PopupFormKit::setImage(ui->lblLogo, *kind.icon);
        }
    }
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
