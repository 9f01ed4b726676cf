#include "u_MeterSeqResultDb.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/PagedListTools.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_MeterSeqResultDb.h"
#include "u_SequenceSummary.h"
#include "MeterSeqResultSearch.h"

#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QTableWidgetItem>
#include <QVBoxLayout>

u_MeterSeqResultDb::u_MeterSeqResultDb(u_MainWindow* mWindow)
    : u_Page(mWindow), ui(new Ui_u_MeterSeqResultDb), headersList(MeterSeqResultSearch::columns)
{
    ui->setupUi(this);
    pageState.pageTitle = tr("METER SEQUENCE RESULTS");
    tblResults = u_CustomTableWidget::inPlaceOf(ui->tableWidget, QStringLiteral("tblResults"));
    tblResults->setHeader(headersList);
    tblResults->fitColumnsToTexts();
    tblResults->setColumnHidden(headersList.size() - 1, true);
    ui->verticalLayout->addWidget(tblResults, 1);
    installKeypadFilter();
}

u_MeterSeqResultDb::~u_MeterSeqResultDb()
{
    delete ui;
}

void u_MeterSeqResultDb::retranslateUI() {}

void u_MeterSeqResultDb::loadSeqResultsByMeter(const Meter& meter)
{
    currentMeter = meter;
    if (getCurrentPage() != objectName())
        return;
    currentOffset = 0;
    showMeterSeqResults(currentMeter, currentOffset);
}

void u_MeterSeqResultDb::processShowEvent()
{
    if (!refreshPage)
        return;
    currentOffset = 0;
    showMeterSeqResults(currentMeter, currentOffset);
}

QString u_MeterSeqResultDb::entriesText(int total, int offset, int shown) const
{
    if (total == 0)
        return tr("No entry found in the database");
    if (total == 1)
        return tr("Showing 1 entry");
    if (total == offset + 1)
        return tr("Showing last entry of %1 entries").arg(total);
    static const QString format = tr("Showing %1 to %2 of %3 %4");
    return format.arg(offset + 1)
        .arg(offset + shown)
        .arg(total)
        .arg(total < 2 ? QStringLiteral("entry") : QStringLiteral("entries"));
}

void u_MeterSeqResultDb::showMeterSeqResults(const Meter& meter, qint32 offset)
{
    tblResults->clearRows();
    const MeterSeqResultSearch search(meter.meterSerial, QDateTime::currentDateTime());

    const SqlQuery count = search.countQuery();
    KeyValueArray counted;
    const ErrorCodeString countErr = myDB().querySqlite3(count, &counted);
    if (countErr.errorCode != 0) {
        qWarning().noquote() << Q_FUNC_INFO << "Failed to get number of meter sequence test results from DB: "
                                    + countErr.toString() + QStringLiteral("\n** query: ") + count.text;
        return;
    }
    const int total = counted.isEmpty() ? 0 : counted.first().value(QStringLiteral("numRecords")).toInt();
    // Results deleted since the last listing may leave nothing at this
    // offset: the last page that still has rows is shown instead.
    if (total > 0 && offset >= total)
        offset = (total - 1) / rowsPerPage * rowsPerPage;
    currentOffset = offset;

    KeyValueArray rows;
    if (total != 0) {
        const SqlQuery page = search.pageQuery(rowsPerPage, offset);
        const ErrorCodeString pageErr = myDB().querySqlite3(page, &rows);
        if (pageErr.errorCode != 0) {
            qWarning().noquote() << Q_FUNC_INFO << "Failed to get meter sequence test results from DB: "
                                        + pageErr.toString() + QStringLiteral("\n** query: ") + page.text;
            return;
        }
    }
    PagedListTools::fill(tblResults, rows, headersList);
    tblResults->fitColumnsToTexts();
    tblResults->setColumnHidden(headersList.size() - 1, true);
    ui->lblEntries->setText(entriesText(total, offset, rows.size()));

    const bool hasRows = tblResults->rowCount() > 0;
    setButton(F1, hasRows ? tr("VIEW") : QString(), hasRows);
    setPageTurnButtons(F3, F4, offset, rowsPerPage, total, tr("PREV"), tr("NEXT"));
}

void u_MeterSeqResultDb::viewSelected()
{
    const QList<QTableWidgetItem*> selected = tblResults->selectedItems();
    if (!isButtonEnabled(F1) || selected.isEmpty())
        return;
    const QTableWidgetItem* key = tblResults->item(selected.first()->row(), headersList.size() - 1);
    const MeterSequenceResult result = myDB().getMeterSequenceResult(key ? key->text().toLongLong() : 0);
    if (result.recordKey == 0)
        return;
    if (auto* summary = gotoPageOf<u_SequenceSummary>(true))
        summary->loadSeqResult(result);
}

bool u_MeterSeqResultDb::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_MeterDb"), false);
        break;
    case Qt::Key_F1:
        viewSelected();
        break;
    case Qt::Key_F3:
        if (isButtonEnabled(F3))
            showMeterSeqResults(currentMeter, currentOffset - rowsPerPage);
        break;
    case Qt::Key_F4:
        if (isButtonEnabled(F4))
            showMeterSeqResults(currentMeter, currentOffset + rowsPerPage);
        break;
    default:
        break;
    }
    return true;
}
