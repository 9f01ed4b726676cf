#include "u_MeterDb.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/PagedListTools.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_MeterDb.h"
#include "MeterSearchQuery.h"
#include "u_MeterInfoEditor.h"
#include "ui/results/u_MeterSeqResultDb.h"
#include "ui/u_MainWindow.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>

u_MeterDb::u_MeterDb(u_MainWindow* mWindow)
    : u_Page(mWindow), ui(new Ui_u_MeterDb),
      headerList({QStringLiteral("Meter Serial"), QStringLiteral("Meter Form"), QStringLiteral("Utility Serial"),
                  QStringLiteral("Comm. Serial"), QStringLiteral("Model"), QStringLiteral("Manufacturer"),
                  QStringLiteral("Demand Capable"), QStringLiteral("Kh / Kt"), QStringLiteral("TA"),
                  QStringLiteral("Class"), QStringLiteral("Acc. Class"), QStringLiteral("Last Test Date")})
{
    ui->setupUi(this);
    pageState.pageTitle = tr("METER DATABASE");
    pageState.btnTxt[F1] = tr("NEW METER");
    pageState.btnEna[F1] = true;
    tblMeters = u_CustomTableWidget::inPlaceOf(ui->tableWidget, QStringLiteral("tblMeters"));
    tblMeters->setHeader(headerList);
    installKeypadFilter();
    initTabGrpOrder({ui->txtSearch, tblMeters});
    connect(ui->txtSearch, &QLineEdit::textChanged, this, &u_MeterDb::on_txtSearch_textChanged);
    setKeys({{Qt::Key_Return,
              [this] {
                  const Meter meter = selectedMeter();
                  if (meter.recordKey != 0) {
                      if (auto* editor = gotoPageOf<u_MeterInfoEditor>(true))
                          editor->loadMeterInfo(meter);
                  }
              }},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_MainMenu"), true); }},
             {Qt::Key_F1,
              [this] {
                  if (auto* editor = gotoPageOf<u_MeterInfoEditor>(true))
                      editor->loadMeterInfo(Meter());
              }},
             {Qt::Key_F2,
              [this] {
                  const Meter meter = selectedMeter();
                  if (meter.recordKey != 0) {
                      if (auto* results = gotoPageOf<u_MeterSeqResultDb>(true))
                          results->loadSeqResultsByMeter(meter);
                  }
              },
              F2},
             {Qt::Key_F3, [this] { turnPage(-rowsPerPage); }, F3},
             {Qt::Key_F4, [this] { turnPage(rowsPerPage); }, F4}});
}

u_MeterDb::~u_MeterDb()
{
    delete ui;
}

void u_MeterDb::retranslateUI() {}

void u_MeterDb::processShowEvent()
{
    if (refreshPage) {
        if (!ui->txtSearch->text().isEmpty()) {
            ui->txtSearch->clear();
        } else {
            currentOffset = 0;
            showMeters(QString(), currentOffset);
        }
    }
    u_Page::processShowEvent();
}

void u_MeterDb::on_txtSearch_textChanged(const QString& searchStr)
{
    currentOffset = 0;
    showMeters(searchStr, currentOffset);
}

QString u_MeterDb::entriesText(int total, int offset, int shown) const
{
    if (total == 0)
        return tr("No entry found in the database");
    if (total == 1)
        return tr("Showing 1 entry");
    return PagedListTools::entries(total, offset, shown, tr("Showing last entry of of %1 entries"));
}

void u_MeterDb::showMeters(const QString& searchStr, qint32 offset)
{
    tblMeters->clearRows();
    const MeterSearchQuery search =
        MeterSearchQuery::toEndOfToday(QStringLiteral("%%") + searchStr + QStringLiteral("%%"));
    const SqlQuery countQuery = search.count();
    KeyValueArray counted;
    ErrorCodeString result = myDB().querySqlite3(countQuery, &counted);
    if (result.errorCode != 0) {
        qWarning().noquote() << Q_FUNC_INFO << "Failed to get number of meter stations from DB: " + result.toString()
                                    + QStringLiteral("\n** query: ") + countQuery.text;
        return;
    }
    const int total = counted.isEmpty() ? 0 : counted.first().value(QStringLiteral("numRecords")).toInt();
    KeyValueArray rows;
    if (total != 0) {
        const SqlQuery pageQuery = search.page(headerList, rowsPerPage, offset);
        result = myDB().querySqlite3(pageQuery, &rows);
        if (result.errorCode != 0) {
            qWarning().noquote() << Q_FUNC_INFO << "Failed to get meter station records from DB: " + result.toString()
                                        + QStringLiteral("\n**query: ") + pageQuery.text;
            return;
        }
    }
    PagedListTools::fill(tblMeters, rows, headerList);
    for (int c = 0; c < tblMeters->getNumColumns(); ++c)
        tblMeters->setColumnTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    ui->lblEntries->setText(entriesText(total, offset, rows.size()));

    const bool hasRows = tblMeters->getNumRows() > 0;
    setButton(F2, hasRows ? tr("SEQ RESULTS") : QString(), hasRows);
    setPageTurnButtons(F3, F4, offset, rowsPerPage, total, tr("PREV"), tr("NEXT"));
}

void u_MeterDb::highlightMeter(const QString& serial)
{
    if (getCurrentPage() != objectName() || serial.isEmpty())
        return;
    for (int r = 0; r < tblMeters->getNumRows(); ++r) {
        for (int c = 0; c < tblMeters->getNumColumns(); ++c) {
            const QTableWidgetItem* cell = tblMeters->item(r, c);
            if (cell && cell->text() == serial) {
                tblMeters->selectRow(r);
                return;
            }
        }
    }
}

Meter u_MeterDb::selectedMeter() const
{
    const QList<QTableWidgetItem*> selected = tblMeters->selectedItems();
    if (selected.isEmpty())
        return Meter();
    const QTableWidgetItem* serialCell = tblMeters->item(selected.first()->row(), 0);
    return serialCell ? myDB().getMeter(serialCell->text().trimmed()) : Meter();
}

void u_MeterDb::turnPage(qint32 step)
{
    currentOffset += step;
    showMeters(ui->txtSearch->text().trimmed(), currentOffset);
}
