#include "u_ViewDbDiag.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_ViewDbDiag.h"

#include <QComboBox>
#include <QHeaderView>
#include <QVBoxLayout>

const QString u_ViewDbDiag::noTable = QStringLiteral("---");

namespace {
// The users' password material stays off the screen of a page without login.
bool isSecret(const QString& table, const QString& column)
{
    return table == QLatin1String("User")
           && (column == QLatin1String("salt") || column == QLatin1String("hashedPassword"));
}
}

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
    QStringList tables = myDB().getAllTableNames();
    tables.sort(Qt::CaseSensitive);
    ui->cmbDbTables->addItem(noTable);
    ui->cmbDbTables->addItems(tables);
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
    if (table.isEmpty() || table == noTable)
        return;
    const QStringList columns = myDB().getColumnNames(table);
    tblViewDb->setHeader(columns);
    const KeyValueArray records = myDB().getTableRecords(table, pageRows, offset);
    for (const KeyValues& record : records) {
        QStringList row;
        for (const QString& column : columns) {
            const QString value = record.value(column);
            row << (isSecret(table, column) && !value.isEmpty() ? QStringLiteral("********") : value);
        }
        tblViewDb->appendRow(row);
    }
    const bool prev = offset >= pageRows;
    const bool next = offset + pageRows < myDB().getNumTableRecords(table);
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
