/*
 * Supplies the soft keys' captions and carries out F1 to F4 on a text view.
 */
#include "LogTextKeys.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

const QStringList& LogTextKeys::captions()
{
    // The order is that of the keys, F1 first; the empty text is F5's.
    static const QStringList texts = {QStringLiteral("MOVE TO START"), QStringLiteral("MOVE TO END"),
                                      QStringLiteral("MOVE UP"), QStringLiteral("MOVE DOWN"), QString()};
    return texts;
}

bool LogTextKeys::handle(QPlainTextEdit* text, int key)
{
    QScrollBar* bar = text->verticalScrollBar();
    switch (key) {
    case Qt::Key_F1:
        text->moveCursor(QTextCursor::Start);
        return true;
    case Qt::Key_F2:
        text->moveCursor(QTextCursor::End);
        return true;
    case Qt::Key_F3:
        // Scrolls without moving the cursor, stopping at the top: value 5 with a page step of 20
        // gives 0.
        bar->setValue(qMax(0, bar->value() - bar->pageStep()));
        return true;
    case Qt::Key_F4:
        bar->setValue(qMin(bar->maximum(), bar->value() + bar->pageStep()));
        return true;
    default:
        return false;
    }
}
