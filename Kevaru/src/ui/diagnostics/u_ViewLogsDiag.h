#pragma once

#include "Linux/ui/diagnostics/LogViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewLogsDiag.h"
#include "ui/u_Page.h"

// The field tester's log files and the database copies archived beside them.
class u_ViewLogsDiag : public LogViewerPage<u_Page, Ui_u_ViewLogsDiag>
{
    Q_OBJECT

public:
    // An archived database is read no further than this: its text, if any, is
    // at the start, and a log file never grows this big.
    static constexpr qint64 readLimitBytes = 2 * 1024 * 1024;

    explicit u_ViewLogsDiag(u_MainWindow* window);

    static QString logFolder();
    // The file's text up to its first zero byte or the read limit.
    static QString readLogText(const QString& path);

protected:
    QString logFolderPath() const override { return logFolder(); }
    qint64 readLimit() const override { return readLimitBytes; }
};
