#include "u_PromptBox.h"

#include "Linux/ui/popups/Ui_u_PromptBox.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

u_PromptBox::u_PromptBox(const QString& msg, Type type, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_PromptBox), mType(type)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->txtInput);
    ui->lblMsg->setText(msg);
    qInfo() << Q_FUNC_INFO << objectName() << ":" << msg;
}

u_PromptBox::~u_PromptBox()
{
    delete ui;
}

void u_PromptBox::setDefaultValue(const QString& text)
{
    if (!text.isEmpty())
        ui->txtInput->setText(text.trimmed());
}

void u_PromptBox::setPopupMessage(const QString& msg)
{
    ui->lblMsg->setText(msg);
}

void u_PromptBox::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp)
        on_btnEnter_clicked();
}

void u_PromptBox::on_btnEnter_clicked()
{
    if (!sendReply()) {
        // A prompt answered with 0 for a mistyped number would hand the core a
        // value the operator never gave.
        qInfo() << Q_FUNC_INFO << objectName() << "refused" << ui->txtInput->text();
        setFocusAndHighlightText(ui->txtInput);
        return;
    }
    accept();
}

// Sends the reply of the prompt's kind; false when the input is no value of it.
bool u_PromptBox::sendReply()
{
    // The keypad's 0 key also types blanks; they are no part of a number.
    const QString input = ui->txtInput->text();
    bool ok = false;
    switch (mType) {
    case INT_REPLY: {
        const qint32 value = input.trimmed().toInt(&ok, 10);
        if (ok)
            emit popupIntReply(value);
        return ok;
    }
    case DOUBLE_REPLY: {
        const double value = input.trimmed().toDouble(&ok);
        ok = ok && std::isfinite(value);
        if (ok)
            emit popupDoubleReply(value);
        return ok;
    }
    case STRING_REPLY:
        emit popupStringReply(input);
        return true;
    }
    return true;
}
