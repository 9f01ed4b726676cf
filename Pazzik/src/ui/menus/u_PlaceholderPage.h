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
    u_PlaceholderPage(const QString& name, u_MainWindow* mWindow);

    QString shownMode() const;

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;

private:
    PlaceholderForm form;
};
