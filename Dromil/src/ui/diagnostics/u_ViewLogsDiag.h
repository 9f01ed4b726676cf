#pragma once

#include "Linux/ui/diagnostics/LogViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewLogsDiag.h"
#include "ui/u_Page.h"

// The charger tester's log files; F2 on the list archives the whole log
// folder to a USB flash drive.
class u_ViewLogsDiag : public LogViewerPage<u_Page, Ui_u_ViewLogsDiag>
{
    Q_OBJECT

public:
    explicit u_ViewLogsDiag(u_MainWindow* window);

    void saveLogsFolderToUsb(const QString& usbFolderName);

protected:
    QString logFolderPath() const override;
    qint64 readLimit() const override;
    void showListKeys() override;
    void listKey(qint32 key) override;
};
