#include "u_ViewLiveLogs.h"

#include "DiagPaths.h"
#include "Ui_u_ViewLogsDiag.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

u_ViewLiveLogs::u_ViewLiveLogs(u_MainWindow* window)
    : u_Page(window), textEdit(Ui_u_ViewLogsDiag::logView(this)), timer(new QTimer(this)),
      logFile(DiagPaths::readLimitBytes)
{
    setObjectName(QStringLiteral("u_ViewLiveLogs"));
    pageState.pageTitle = QStringLiteral("LIVE LOGS");
    // What is added to the text is never undone: no history to grow.
    textEdit->setUndoRedoEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(textEdit);
    connect(timer, &QTimer::timeout, this, &u_ViewLiveLogs::updateUI);
    installKeypadFilter();
}

void u_ViewLiveLogs::updateUI()
{
    // Plain text: a log line is never read as markup. Laying out the whole
    // file again twice a second held the screen for tens of milliseconds
    // with a long log; only what was written since is added.
    const GrowingTextFile::Update update = logFile.refresh(DiagPaths::logFolder() + QStringLiteral("/Log.log"));
    if (update.change == GrowingTextFile::Change::Replaced) {
        textEdit->setPlainText(update.text);
    } else if (update.change == GrowingTextFile::Change::Appended) {
        QTextCursor end(textEdit->document());
        end.movePosition(QTextCursor::End);
        end.insertText(update.text);
    }
    textEdit->moveCursor(QTextCursor::End);
}

void u_ViewLiveLogs::processShowEvent()
{
    timer->start(refreshMs);
}

void u_ViewLiveLogs::_hideEvent(QHideEvent* event)
{
    timer->stop();
    u_Page::_hideEvent(event);
}

bool u_ViewLiveLogs::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_PageUp)
        return false;
    gotoPage(getPrevPage(), false);
    return true;
}
