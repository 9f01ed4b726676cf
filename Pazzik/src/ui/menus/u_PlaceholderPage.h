#pragma once

#include "ui/u_Page.h"

class Ui_u_PlaceholderPage;

// Stands where a page still to be built will be: it carries that page's
// object name, shows the name and the core's operating mode, and returns to
// the page before it on Page Up.
class u_PlaceholderPage : public u_Page
{
    Q_OBJECT

public:
    u_PlaceholderPage(const QString& pageName, u_MainWindow* window);
    ~u_PlaceholderPage() override;

    QString shownMode() const;

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;

private:
    Ui_u_PlaceholderPage* ui;
};
