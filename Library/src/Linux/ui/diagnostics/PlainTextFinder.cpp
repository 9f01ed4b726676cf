/*
 * Runs the view's own find at most twice, the second time from the opposite end of the text.
 */
#include "PlainTextFinder.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

bool PlainTextFinder::findWrapping(QPlainTextEdit* view, const QString& text, bool backwards)
{
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    const QTextCursor remembered = view->textCursor();
    if (view->find(text, flags))
        return true;
    view->moveCursor(backwards ? QTextCursor::End : QTextCursor::Start);
    if (view->find(text, flags))
        return true;
    // The jump to the end dropped the user's selection; the saved cursor brings it back.
    view->setTextCursor(remembered);
    return false;
}
