#include "u_ViewLiveLogs.h"

#include "DiagPaths.h"
#include "Linux/ui/diagnostics/LogFolderFiles.h"
#include "Ui_u_ViewLogsDiag.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

u_ViewLiveLogs::u_ViewLiveLogs(u_MainWindow* window)
    : u_Page(window), textEdit(Ui_u_ViewLogsDiag::logView(this)), timer(new QTimer(this))
{
    setObjectName(QStringLiteral("u_ViewLiveLogs"));
    pageState.pageTitle = QStringLiteral("LIVE LOGS");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(textEdit);
    connect(timer, &QTimer::timeout, this, &u_ViewLiveLogs::updateUI);
    installKeypadFilter();
}

void u_ViewLiveLogs::updateUI()
{
    // Plain text: a log line is never read as markup.
    textEdit->setPlainText(LogFolderFiles::readText(DiagPaths::logFolder() + QStringLiteral("/Log.log"),
                                                    DiagPaths::readLimitBytes));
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
