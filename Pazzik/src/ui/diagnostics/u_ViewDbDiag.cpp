#include "u_ViewDbDiag.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/DbTablePager.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_ViewDbDiag.h"

#include <QComboBox>
#include <QVBoxLayout>

u_ViewDbDiag::u_ViewDbDiag(u_MainWindow* mWindow) : u_Page(mWindow), ui(new Ui_u_ViewDbDiag)
{
    ui->setupUi(this);
    tblViewDb = new u_CustomTableWidget(ui->wdgViewDb->geometry(), ui->wdgViewDb->parentWidget());
    tblViewDb->setObjectName(QStringLiteral("tblViewDb"));
    tblViewDb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    delete ui->verticalLayout->replaceWidget(ui->wdgViewDb, tblViewDb);
    delete ui->wdgViewDb;
    ui->wdgViewDb = nullptr;
    ui->cmbDbTables->addItems(DbTablePager::tableChoices(myDB()));
    connect(ui->cmbDbTables, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { on_cmbDbTables_currentIndexChanged(ui->cmbDbTables->itemText(index)); });
    installKeypadFilter();
    initTabGrpOrder({ui->cmbDbTables, tblViewDb});
}

u_ViewDbDiag::~u_ViewDbDiag()
{
    delete ui;
}

void u_ViewDbDiag::retranslateUI()
{
    setPageTitle(tr("DB VIEWER"));
}

void u_ViewDbDiag::processShowEvent()
{
    ui->cmbDbTables->setCurrentIndex(0);
    ui->cmbDbTables->setFocus(Qt::OtherFocusReason);
}

void u_ViewDbDiag::on_cmbDbTables_currentIndexChanged(const QString& table)
{
    currentOffset = 0;
    showDbContent(table, 0);
}

void u_ViewDbDiag::showDbContent(const QString& table, qint32 offset)
{
    tblViewDb->clearTable();
    if (table.isEmpty() || table == DbTablePager::noTable)
        return;
    const DbTablePager::Page page = DbTablePager::fill(myDB(), tblViewDb, table, offset, pageRows);
    // Sized to the cells and to the bold header texts, which the header's
    // own hint would clip.
    tblViewDb->fitColumnsToTexts();
    setButton(F1, page.hasPrev ? tr("PREV") : QString(), page.hasPrev);
    setButton(F4, page.hasNext ? tr("NEXT") : QString(), page.hasNext);
}

void u_ViewDbDiag::showPage(qint32 step)
{
    currentOffset += step;
    showDbContent(ui->cmbDbTables->currentText(), currentOffset);
}

bool u_ViewDbDiag::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F1:
        if (isButtonEnabled(F1))
            showPage(-pageRows);
        return true;
    case Qt::Key_F4:
        if (isButtonEnabled(F4))
            showPage(pageRows);
        return true;
    case Qt::Key_PageUp:
        gotoPage(getPrevPage(), false);
        return true;
    default:
        return false;
    }
}
