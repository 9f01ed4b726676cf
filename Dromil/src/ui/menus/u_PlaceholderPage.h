#pragma once

#include "Linux/ui/kit/PlaceholderForm.h"
#include "ui/u_Page.h"

// Stands where a page of a later stage will be: it carries that page's
// object name, shows the name and the core's operating mode, and returns to
// the page before it on Page Up.
class u_PlaceholderPage : public u_Page
{
    Q_OBJECT

public:
    u_PlaceholderPage(const QString& pageName, u_MainWindow* window);

    QString shownMode() const;

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;

private:
    PlaceholderForm form;
};
