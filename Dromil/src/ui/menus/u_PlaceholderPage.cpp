#include "u_PlaceholderPage.h"

#include "Ui_u_PlaceholderPage.h"

#include <QLabel>

u_PlaceholderPage::u_PlaceholderPage(const QString& pageName, u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_PlaceholderPage)
{
    setObjectName(pageName);
    ui->setupUi(this);
    ui->lblPageName->setText(pageName);
    pageState.pageTitle = pageName.mid(2).toUpper();
    installKeypadFilter();
}

u_PlaceholderPage::~u_PlaceholderPage()
{
    delete ui;
}

QString u_PlaceholderPage::shownMode() const
{
    return ui->lblPageMode->text();
}

void u_PlaceholderPage::systemStatusUpdated(const DromilStatus& status)
{
    ui->lblPageMode->setText(QStringLiteral("MODE: ") + DromilStatus::operatingModeName(status.operatingMode));
}

bool u_PlaceholderPage::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_PageUp)
        return false;
    gotoPage(getPrevPage(), false);
    return true;
}
