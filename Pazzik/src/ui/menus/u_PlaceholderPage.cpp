#include "u_PlaceholderPage.h"

#include "ui/PazzikTheme.h"

#include <QLabel>

u_PlaceholderPage::u_PlaceholderPage(const QString& name, u_MainWindow* mWindow) : u_Page(mWindow)
{
    form.setupUi(this, name);
    setMinimumSize(800, 385);
    setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(this, QStringLiteral("placeholder"));
    pageState.pageTitle = PlaceholderForm::titleOf(name);
    installKeypadFilter();
}

QString u_PlaceholderPage::shownMode() const
{
    return form.lblPageMode->text();
}

void u_PlaceholderPage::systemStatusUpdated(const PazzikStatus& status)
{
    form.showMode(status.getOperatingModePrettyPrint());
}
