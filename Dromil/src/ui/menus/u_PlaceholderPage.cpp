#include "u_PlaceholderPage.h"

#include "ui/DromilTheme.h"

#include <QLabel>

u_PlaceholderPage::u_PlaceholderPage(const QString& pageName, u_MainWindow* window) : u_Page(window)
{
    form.setupUi(this, pageName);
    resize(1000, 500);
    DromilTheme::applyPageLook(this, QStringLiteral("placeholder"));
    pageState.pageTitle = PlaceholderForm::titleOf(pageName);
    installKeypadFilter();
}

QString u_PlaceholderPage::shownMode() const
{
    return form.lblPageMode->text();
}

void u_PlaceholderPage::systemStatusUpdated(const DromilStatus& status)
{
    form.showMode(DromilStatus::operatingModeName(status.operatingMode));
}
