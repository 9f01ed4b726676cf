#pragma once

#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/u_Page.h"

// The charger tester's database (F1 back, F5 on), and F2 a consistent copy
// of it to a USB flash drive.
class u_ViewDbDiag : public DbViewerPage<u_Page, Ui_u_ViewDbDiag>
{
    Q_OBJECT

public:
    explicit u_ViewDbDiag(u_MainWindow* window);

    // True when the copy was made.
    bool saveDbToUsb(const QString& usbFolderPath);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void saveToFirstDrive();
};
