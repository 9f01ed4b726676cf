#include "u_ViewDbDiag.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/DbTablePager.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_ViewDbDiag.h"

#include <QComboBox>
#include <QHeaderView>
#include <QVBoxLayout>

u_ViewDbDiag::u_ViewDbDiag(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_ViewDbDiag)
{
    setObjectName(QStringLiteral("u_ViewDbDiag"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("DB VIEWER");
    tblViewDb = new u_CustomTableWidget(ui->wdgViewDb->geometry(), this);
    tblViewDb->setObjectName(QStringLiteral("tblViewDb"));
    delete ui->column->replaceWidget(ui->wdgViewDb, tblViewDb);
    delete ui->wdgViewDb;
    ui->wdgViewDb = nullptr;
    tblViewDb->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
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
    const bool prev = page.hasPrev;
    const bool next = page.hasNext;
    setButton(F4, prev ? QStringLiteral("PREV") : QString(), prev);
    setButton(F5, next ? QStringLiteral("NEXT") : QString(), next);
}

bool u_ViewDbDiag::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F4:
        if (isButtonEnabled(F4)) {
            currentOffset -= pageRows;
            showDbContent(ui->cmbDbTables->currentText(), currentOffset);
        }
        return true;
    case Qt::Key_F5:
        if (isButtonEnabled(F5)) {
            currentOffset += pageRows;
            showDbContent(ui->cmbDbTables->currentText(), currentOffset);
        }
        return true;
    case Qt::Key_PageUp:
        gotoPage(getPrevPage(), false);
        return true;
    default:
        return false;
    }
}

void u_ViewDbDiag::processShowEvent()
{
    ui->cmbDbTables->setCurrentIndex(0);
    ui->cmbDbTables->setFocus(Qt::OtherFocusReason);
}
