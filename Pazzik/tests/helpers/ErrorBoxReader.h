#pragma once

#include "Linux/ui/Iu_Popup.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

// While it lives, reads each message box a page opens (its text, in order)
// and closes it with Return as the technician would, once the box has the
// keyboard. Stops with its owner's scope, so no poll outlives the test.
class ErrorBoxReader
{
public:
    ErrorBoxReader()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!qobject_cast<Iu_Popup*>(modal) || modal == last || !modal->isVisible())
                return;
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || !(focus == modal || modal->isAncestorOf(focus)))
                return;
            last = modal;
            QLabel* message = modal->findChild<QLabel*>(QStringLiteral("lblMsg"));
            texts << (message ? plain(message) : QStringLiteral("?"));
            QTest::keyClick(modal, Qt::Key_Return);
        });
        poll.start(10);
    }

    QStringList texts;

private:
    // As the technician reads it: a message shown as markup, as text.
    static QString plain(const QLabel* message)
    {
        if (message->textFormat() == Qt::PlainText)
            return message->text();
        QTextDocument document;
        document.setHtml(message->text());
        return document.toPlainText();
    }

    QTimer poll;
    QPointer<QWidget> last;
};
