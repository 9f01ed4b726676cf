#include "u_SequenceResultDb.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/reportCreators/DromilReportCreator.h"
#include "Common/ui/reportCreators/ReportCreatorPrefs.h"
#include "Linux/ui/reportCreators/UsbReportCopy.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "Common/ui/utils/PagedListTools.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Ui_u_SequenceResultDb.h"
#include "u_SequenceResultSummary.h"
#include "ui/equipment/u_ChargerDb.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidgetItem>

namespace {
QString exportText(const char* text)
{
    return QCoreApplication::translate("u_SequenceResultDb", text);
}

// The template with its fixed texts filled, read once for the program's life.
const QString& resultBaseQuery()
{
    static const QString text = [] {
        QString sql = DatabaseHandle::openAndReadSqlFile(
            QStringLiteral(":/Library/DB/helper/dbTable/searchEvseSequenceResult.sql"));
        sql.replace(QStringLiteral("${CRITERIA_ALL}"), QStringLiteral("0"));
        sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Charger Serial\""));
        sql.replace(QStringLiteral("${INCLUDE_DELETED_ITEMS}"), QStringLiteral("0"));
        sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
        return sql;
    }();
    return text;
}

// This listing's query: the date bounds of now, the serial a bound value.
// The serial must also equal the charger's: a "_" or "%" in it would
// otherwise match, and list, another charger's results.
QString resultListQuery()
{
    QString sql = PagedListTools::datedToToday(resultBaseQuery());
    sql.replace(QStringLiteral("'${SEARCH_STR}'"), QStringLiteral("?"));
    sql.replace(QStringLiteral("/*{EXT_CONDITION}*/"), QStringLiteral("AND \"Charger Serial\" = ?"));
    return sql;
}
}

u_SequenceResultDb::u_SequenceResultDb(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_SequenceResultDb),
      headerList({QStringLiteral("Charger Serial"), QStringLiteral("Port Name"), QStringLiteral("Port Type"),
                  QStringLiteral("Date Performed"), QStringLiteral("Site Name"), QStringLiteral("Site Address"),
                  QStringLiteral("Performed By"), QStringLiteral("AC / DC"), QStringLiteral("Test Device"),
                  QStringLiteral("evseSequenceResultKey")})
{
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("SEQUENCE RESULT DATABASE");
    tblSeqResult = u_CustomTableWidget::inPlaceOf(ui->tableWidget, QStringLiteral("tblSeqResult"));
    tblSeqResult->setHeader(headerList);
    tblSeqResult->setColumnHidden(headerList.size() - 1, true);
    installKeypadFilter();
}

u_SequenceResultDb::~u_SequenceResultDb()
{
    delete ui;
}

void u_SequenceResultDb::loadSeqResultsByCharger(const EvseCharger& charger)
{
    mCharger = charger;
    if (getCurrentPage() == objectName())
        refreshUI();
}

void u_SequenceResultDb::refreshUI()
{
    ui->lblHeader->setText(QStringLiteral("SEQUENCE RESULTS FOR CHARGER \"") + mCharger.chargerSerial
                           + QStringLiteral("\""));
    currentOffset = 0;
    showSeqResults(mCharger.chargerSerial, 0);
}

void u_SequenceResultDb::processShowEvent()
{
    if (refreshPage)
        refreshUI();
}

void u_SequenceResultDb::systemStatusUpdated(const DromilStatus& status)
{
    setButton(F2, QStringLiteral("EXPORT TO USB"), tblSeqResult->getNumRows() > 0 && status.flashDriveAvailable);
}

void u_SequenceResultDb::showSeqResults(const QString& chargerSerial, qint32 offset)
{
    tblSeqResult->clearRows();
    const QString sql = resultListQuery();
    const QVariantList values = PagedListTools::repeated(sql.count(QLatin1Char('?')), chargerSerial);
    PagedListQuery::Page page;
    if (PagedListQuery::read(myDB(), sql, values, headerList, rowsPerPage, offset, &page, "sequence results").errorCode
        != 0)
        return;
    PagedListTools::fill(tblSeqResult, page.rows, headerList, true);
    tblSeqResult->setColumnHidden(headerList.size() - 1, true);
    tblSeqResult->fitColumnsToTexts();
    for (int c = 0; c < tblSeqResult->getNumColumns(); ++c)
        tblSeqResult->setColumnTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    ui->lblEntries->setText(PagedListTools::entries(page.total, offset, page.rows.size(),
                                                    QStringLiteral("Showing last entry of %1 entries")));

    const bool hasRows = tblSeqResult->getNumRows() > 0;
    setButton(F1, hasRows ? QStringLiteral("VIEW") : QString(), hasRows);
    setButton(F3, hasRows ? QStringLiteral("DELETE") : QString(), hasRows);
    setPageTurnButtons(F4, F5, offset, rowsPerPage, page.total);
    systemStatusUpdated(getPrevSystemStatus());
    tblSeqResult->setFocus();
}

void u_SequenceResultDb::highlightSequenceResult(qint64 recordKey)
{
    if (getCurrentPage() != objectName())
        return;
    const QString cellText = QLatin1Char(' ') + QString::number(recordKey) + QLatin1Char(' ');
    for (int c = 0; c < tblSeqResult->getNumColumns(); ++c) {
        for (int r = 0; r < tblSeqResult->getNumRows(); ++r) {
            const QTableWidgetItem* cell = tblSeqResult->item(r, c);
            if (cell && cell->text() == cellText) {
                tblSeqResult->selectRow(r);
                return;
            }
        }
    }
}

EvseSequenceResult u_SequenceResultDb::selectedResult() const
{
    const QList<QTableWidgetItem*> selected = tblSeqResult->selectedItems();
    if (selected.isEmpty())
        return EvseSequenceResult();
    const QTableWidgetItem* key = tblSeqResult->item(selected.first()->row(), headerList.size() - 1);
    return myDB().getEvseSequenceResult(key ? key->text().trimmed().toLongLong() : 0);
}

void u_SequenceResultDb::turnPage(qint32 step)
{
    currentOffset += step;
    showSeqResults(mCharger.chargerSerial, currentOffset);
}

void u_SequenceResultDb::deleteSelected()
{
    const ErrorCodeString deleted = myDB().markRecordAsDirty(selectedResult());
    if (deleted.errorCode != 0) {
        showErrorMsg(errorText(deleted), 0);
        return;
    }
    refreshUI();
    showInfoMsg(QStringLiteral("Sequence result successfully deleted"), 5000);
}

bool u_SequenceResultDb::processKeyEvent(qint32 key)
{
    const bool selected = !tblSeqResult->selectedItems().isEmpty();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_F1:
        if (isButtonEnabled(F1) && selected) {
            const EvseSequenceResult result = selectedResult();
            if (auto* summary = gotoPageOf<u_SequenceResultSummary>(true))
                summary->loadSeqResult(mCharger, result);
        }
        return true;
    case Qt::Key_F2:
        if (isButtonEnabled(F2) && selected)
            exportToUsb(selectedResult(), getFirstUsbFolderName());
        return true;
    case Qt::Key_F3:
        if (isButtonEnabled(F3) && selected)
            deleteSelected();
        return true;
    case Qt::Key_F4:
        if (isButtonEnabled(F4))
            turnPage(-rowsPerPage);
        return true;
    case Qt::Key_F5:
        if (isButtonEnabled(F5))
            turnPage(rowsPerPage);
        return true;
    case Qt::Key_PageUp:
        if (auto* chargers = gotoPageOf<u_ChargerDb>(true))
            chargers->highlightCharger(mCharger.chargerSerial);
        return true;
    default:
        return false;
    }
}

void u_SequenceResultDb::exportToUsb(const EvseSequenceResult& result, const QString& usbFolderName)
{
    const QString folder = QStringLiteral("/media/%1/").arg(usbFolderName);
    if (result.recordKey == 0) {
        showErrorMsg(exportText("Export failed: Selected sequence result is blank."), 0);
        return;
    }
    if (usbFolderName.isEmpty() || !QFileInfo(RootPath::resolve(folder)).isDir()) {
        showErrorMsg(exportText("Export failed: USB device is not mounted."), 0);
        return;
    }
    static const QRegularExpression invalid(QStringLiteral("[^a-zA-Z0-9]"));
    if (invalid.match(usbFolderName).hasMatch()) {
        showErrorMsg(exportText("Export failed: USB device name should not have invalid characters."), 0);
        return;
    }
    const QString name = UsbReportCopy::reportFileName(result.evseChargerSerial, result.startTime,
                                                       QDateTime::currentMSecsSinceEpoch());
    const ErrorCodeString copied = UsbReportCopy::writeAndCopy(usbFolderName, name, [this, &result](const QString& pdf) {
        ReportCreatorPrefs prefs;
        prefs.useRegistration = false;
        prefs.reportFileName = pdf;
        DromilReportCreator creator(prefs, mCharger, result);
        return creator.printReportToPdf();
    });
    if (copied.errorCode != 0) {
        qWarning() << Q_FUNC_INFO << copied.toString();
        showErrorMsg(exportText("Export failed: Failed to copy report to USB."), 0);
        return;
    }
    showInfoMsg(exportText("Result exported to pdf."), 0);
    if (showYesNoMsgBox(exportText("Unmount USB?"), exportText("Yes"), exportText("No"), true) != QDialog::Accepted)
        return;
    unmountDrive(usbFolderName);
}

void u_SequenceResultDb::unmountDrive(const QString& usbFolderName)
{
    const QString folder = QStringLiteral("/media/") + usbFolderName;
    int exitStatus = 0;
    ComplexSystemCommand::execute(QStringLiteral("umount"), {folder}, &exitStatus);
    if (exitStatus != 0) {
        showErrorMsg(exportText("Failed to unmount USB."), 0);
        return;
    }
    // Only the empty mount point goes: a folder that still holds files was
    // not the drive's mount point, and its files are not ours to delete.
    if (!QDir().rmdir(RootPath::resolve(folder)))
        qWarning().noquote() << Q_FUNC_INFO << "Failed to remove " + folder;
    showInfoMsg(exportText("USB can now be safely removed."), 0);
}
