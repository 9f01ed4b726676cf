#pragma once

#include "Linux/ui/diagnostics/LogViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewLogsDiag.h"
#include "ui/u_Page.h"

// "LOGS VIEWER": the meter test board's message logs.
class u_ViewLogsDiag : public LogViewerPage<u_Page, Ui_u_ViewLogsDiag>
{
    Q_OBJECT

public:
    // A log file is read no further than this.
    static constexpr qint64 readLimitBytes = 16 * 1024 * 1024;

    explicit u_ViewLogsDiag(u_MainWindow* mWindow);

    // The folder the message logger writes, under the root.
    static QString logFolder();

public slots:
    void retranslateUI() override;

protected:
    QString logFolderPath() const override { return logFolder(); }
    qint64 readLimit() const override { return readLimitBytes; }
};
