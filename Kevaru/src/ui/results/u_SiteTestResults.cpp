#include "u_SiteTestResults.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/SqlTemplate.h"
#include "Common/drivers/RootPath.h"
#include "Linux/ui/reportCreators/KevaruReportExport.h"
#include "Common/ui/reportCreators/ReportCreatorPrefs.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_SiteTestResults.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "Common/ui/utils/PagedListTools.h"
#include "ui/stations/u_SiteDatabase.h"
#include "ui/u_MainWindow.h"

#include <QDateEdit>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidgetItem>

namespace {
const QStringList queryHeaderList = {
    QStringLiteral("Meter Station ID"), QStringLiteral("Site Name"), QStringLiteral("Site Address"),
    QStringLiteral("Date Performed"), QStringLiteral("Performed By"), QStringLiteral("Service"),
    QStringLiteral("Test Device"), QStringLiteral("Meter Test Results"), QStringLiteral("CT Test Results"),
    QStringLiteral("Site Scan Test Results"), QStringLiteral("meterStationSequenceResultKey")};
const int keyColumn = 10;
const QString searchMark = QStringLiteral("LIKE '${SEARCH_STR}'");
}

u_SiteTestResults::u_SiteTestResults(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_SiteTestResults)
{
    setObjectName(QStringLiteral("u_SiteTestResults"));
    ui->setupUi(this);
    pageState.pageTitle =
        QStringLiteral("METER ") + getPrevUserPrefs().nomSite.toUpper() + QStringLiteral(" TEST RESULTS");
    tblResults = u_CustomTableWidget::inPlaceOf(ui->tableWidget, QStringLiteral("tblResults"));
    installKeypadFilter();
    connect(ui->btnPerformedToday, &QPushButton::clicked, this, &u_SiteTestResults::on_btnPerformedToday_clicked);
    connect(ui->dateFrom, &QDateEdit::dateChanged, this, &u_SiteTestResults::on_dateFrom_dateChanged);
    connect(ui->dateTo, &QDateEdit::userDateChanged, this, &u_SiteTestResults::on_dateTo_userDateChanged);
}

u_SiteTestResults::~u_SiteTestResults()
{
    delete ui;
}

void u_SiteTestResults::acceptStationData(MeterStation station)
{
    if (refreshPage) {
        const QSignalBlocker quietFrom(ui->dateFrom);
        const QSignalBlocker quietTo(ui->dateTo);
        ui->dateFrom->setDate(QDate(2000, 1, 1));
        ui->dateTo->setDate(QDate::currentDate());
    }
    currentOffset = 0;
    ui->txtSelectedStationName->setText(station.meterStationId);
    refreshTableDataAndButtons(station.meterStationId, 0);
}

void u_SiteTestResults::refreshTableDataAndButtons(const QString& stationId, qint32 offset)
{
    const KevaruPreferences1_0_1& prefs = getPrevUserPrefs();
    headersList = QStringList{QStringLiteral("Meter ") + prefs.nomSite + QStringLiteral(" ID"), prefs.nomLocID}
                  + queryHeaderList.mid(2);
    tblResults->setHeader(headersList);
    tblResults->setColumnHidden(keyColumn, true);
    tblResults->clearRows();

    QString sql = DatabaseHandle::openAndReadSqlFile(
        QStringLiteral(":/Library/DB/helper/dbTable/searchMeterStationSequenceResult.sql"));
    sql.replace(QStringLiteral("${CRITERIA_ALL}"), QStringLiteral("0"));
    sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Date Performed\""));
    sql.replace(QStringLiteral("${INCLUDE_DELETED_ITEMS}"), QStringLiteral("0"));
    sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
    sql.replace(QStringLiteral("${START_DATE}"),
                PagedListTools::stored(QDateTime(ui->dateFrom->date(), QTime(0, 0), Qt::LocalTime)));
    sql.replace(QStringLiteral("${END_DATE}"),
                PagedListTools::stored(QDateTime(ui->dateTo->date(), QTime(23, 59, 59), Qt::LocalTime)));
    // The station's own results: its ID matched as itself, a "_" or "%" in it
    // no wildcard that pulls in another station's.
    const int uses = sql.count(searchMark);
    sql.replace(searchMark, QStringLiteral("LIKE ? ESCAPE '\\'"));
    // The equality also lets the results' station index pick its few rows
    // instead of reading every result.
    sql.replace(QStringLiteral("/*{EXT_CONDITION}*/"), QStringLiteral("AND \"Meter Station ID\" = ?"));
    const QVariantList values = PagedListTools::repeated(uses, SqlTemplate::escapeLike(stationId)) << stationId;

    PagedListQuery::Page page;
    if (PagedListQuery::read(myDB(), sql, values, queryHeaderList, rowsPerPage, offset, &page,
                             "meter station test results")
            .errorCode != 0)
        return;
    const int total = page.total;
    const KeyValueArray& rows = page.rows;
    PagedListTools::fill(tblResults, rows, queryHeaderList);
    for (int c = 0; c < queryHeaderList.size(); ++c) {
        const bool mark = c >= 7 && c <= 9;
        tblResults->setColumnTextAlignment(c, mark ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    ui->lblEntries->setText(
        PagedListTools::entries(total, offset, rows.size(), QStringLiteral("Showing last entry of %1 entries")));

    setButton(0, QStringLiteral("DELETE"), total != 0);
    const bool any = tblResults->getNumRows() > 0;
    setButton(2, any ? QStringLiteral("VIEW") : QString(), any);
    setPageTurnButtons(F4, F5, offset, rowsPerPage, total);
}

void u_SiteTestResults::highlightSequenceResult(qint64 recordKey)
{
    for (int row = 0; row < tblResults->getNumRows(); ++row) {
        if (tblResults->getRow(row).value(keyColumn).toLongLong() == recordKey) {
            tblResults->selectRow(row);
            return;
        }
    }
}

void u_SiteTestResults::on_btnPerformedToday_clicked()
{
    ui->dateFrom->setDate(QDate::currentDate());
    ui->dateTo->setDate(QDate::currentDate());
}

void u_SiteTestResults::on_dateFrom_dateChanged()
{
    currentOffset = 0;
    refreshTableDataAndButtons(ui->txtSelectedStationName->text(), 0);
}

void u_SiteTestResults::on_dateTo_userDateChanged()
{
    currentOffset = 0;
    refreshTableDataAndButtons(ui->txtSelectedStationName->text(), 0);
}

void u_SiteTestResults::systemStatusUpdated(const KevaruStatus& status)
{
    const bool ready = status.flashDriveAvailable && tblResults->getNumRows() > 0;
    setButton(1, ready ? QStringLiteral("EXPORT TO USB") : QString(), ready);
}

void u_SiteTestResults::processShowEvent()
{
    tblResults->setFocus();
}

bool u_SiteTestResults::tableReady() const
{
    return tblResults->hasFocus() && tblResults->getNumRows() > 0 && tblResults->getNumColumns() > 0
           && !tblResults->selectedItems().isEmpty();
}

qint64 u_SiteTestResults::selectedKey() const
{
    const QList<QTableWidgetItem*> selected = tblResults->selectedItems();
    return selected.isEmpty() ? 0 : tblResults->getRow(selected.first()->row()).value(keyColumn).toLongLong();
}

bool u_SiteTestResults::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F1:
        if (isButtonEnabled(0) && tableReady())
            deleteSelected();
        break;
    case Qt::Key_F2:
        if (isButtonEnabled(1) && tableReady())
            exportSelected();
        break;
    case Qt::Key_F3:
        if (isButtonEnabled(2) && tableReady())
            reviewSelected();
        break;
    case Qt::Key_F4:
    case Qt::Key_F5:
        if (isButtonEnabled(key == Qt::Key_F4 ? 3 : 4)) {
            currentOffset += key == Qt::Key_F4 ? -rowsPerPage : rowsPerPage;
            refreshTableDataAndButtons(ui->txtSelectedStationName->text().trimmed(), currentOffset);
        }
        break;
    case Qt::Key_PageUp:
        if (auto* database = qobject_cast<u_SiteDatabase*>(myWindow->getPageWidget(QStringLiteral("u_SiteDatabase"))))
            database->returnStationId(ui->txtSelectedStationName->text().trimmed());
        gotoPage(QStringLiteral("u_SiteDatabase"), true);
        break;
    default:
        break;
    }
    return true;
}

void u_SiteTestResults::deleteSelected()
{
    const MeterStationSequenceResult result = myDB().getMeterStationSequenceResult(selectedKey());
    const ErrorCodeString marked = myDB().markRecordAsDirty(result);
    if (marked.errorCode != 0) {
        showErrorMsg(marked.errorString, 0);
        return;
    }
    currentOffset = 0;
    refreshTableDataAndButtons(ui->txtSelectedStationName->text(), 0);
    showInfoMsg(QStringLiteral("Sequence result successfully deleted"), 5000);
}

ErrorCodeString u_SiteTestResults::buildKevaruReportPdf(const MeterStationSequenceResult& result,
                                                        const QString& driveFolder, QString* copiedTo) const
{
    if (result.recordKey == 0)
        return ErrorCodeString(4, QStringLiteral("Selected result is blank"));
    if (driveFolder.isEmpty() || !QDir(RootPath::resolve(QStringLiteral("/media/%1/").arg(driveFolder))).exists())
        return ErrorCodeString(100, QStringLiteral("USB Device is not mounted"));
    const KevaruPreferences1_0_1& prefs = getPrevUserPrefs();
    ReportCreatorPrefs report;
    report.includeAfAl = true;
    report.colorPhaseA = KevaruPreferences1_0_1::getQColor(prefs.colorPHA);
    report.colorPhaseB = KevaruPreferences1_0_1::getQColor(prefs.colorPHB);
    report.colorPhaseC = KevaruPreferences1_0_1::getQColor(prefs.colorPHC);
    report.useRegistration = prefs.useRegistration;
    report.nomMeterSN = prefs.nomMeterSN;
    report.nomUtilitySerial = prefs.nomUtilitySerial;
    report.nomCommSerial = prefs.nomCommSerial;
    report.nomSite = prefs.nomSite;
    report.nomLocID = prefs.nomLocID;
    report.nomLocCode = prefs.nomLocCode;
    return KevaruReportExport(myDB()).exportToDrive(result, driveFolder, report, copiedTo);
}

void u_SiteTestResults::exportSelected()
{
    const QString folder = getFirstUsbFolderName();
    const ErrorCodeString exported = buildKevaruReportPdf(myDB().getMeterStationSequenceResult(selectedKey()), folder);
    if (exported.errorCode != 0)
        showErrorMsg(QStringLiteral("Export failed: ") + exported.errorString, 0);
    else
        showInfoMsg(QStringLiteral("Result exported to pdf."), 0);
    if (showYesNoMsgBox(QStringLiteral("Unmount USB?"), QStringLiteral("Yes"), QStringLiteral("No"), true)
        != QDialog::Accepted)
        return;
    QPointer<u_SiteTestResults> self(this);
    request(&u_MainWindow::unmountFlashDriveReq, folder, [self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode == 0)
            self->showInfoMsg(QStringLiteral("USB can now be safely removed."), 3000);
        else
            self->showErrorMsg(QStringLiteral("Failed to Unmount USB."), 3000);
    });
}

void u_SiteTestResults::reviewSelected()
{
    const QList<QTableWidgetItem*> selected = tblResults->selectedItems();
    const QString stationId = tblResults->getRow(selected.first()->row()).value(0).trimmed();
    currentStation = myDB().getMeterStation(stationId, false);
    currentSequenceResult = myDB().getMeterStationSequenceResult(selectedKey());
    gotoPage(QStringLiteral("u_SequenceSummary"), true);
    QWidget* summary = myWindow->getPageWidget(QStringLiteral("u_SequenceSummary"));
    // Only the summary page itself takes a stored result.
    if (summary && summary->metaObject()->indexOfMethod("loadSeqResult(MeterStation,MeterStationSequenceResult,bool)") >= 0)
        QMetaObject::invokeMethod(summary, "loadSeqResult", Qt::DirectConnection, Q_ARG(MeterStation, currentStation),
                                  Q_ARG(MeterStationSequenceResult, currentSequenceResult), Q_ARG(bool, true));
}
