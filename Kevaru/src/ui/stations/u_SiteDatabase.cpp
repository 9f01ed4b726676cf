#include "u_SiteDatabase.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/results/DbResultSearch.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/importers/KevaruDataImporter.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "Ui_u_SiteDatabase.h"
#include "SiteImportProgress.h"
#include "Common/ui/utils/PagedListTools.h"
#include "ui/u_MainWindow.h"

#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTemporaryDir>

const QString u_SiteDatabase::importFileName = QStringLiteral("SitesToImport.csv");
const QString u_SiteDatabase::importLogName = QStringLiteral("importErrorLog.txt");

namespace {
// Every "${SEARCH_STR}" of the template takes the same bound value.
const QString searchPlaceholder = QStringLiteral("'${SEARCH_STR}'");

// The template with its sort filled, read once.
const QString& baseQuery()
{
    static const QString text = [] {
        QString sql = DatabaseHandle::openAndReadSqlFile(QStringLiteral(":/Library/DB/helper/dbTable/searchMeterStation.sql"));
        sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Station ID\""));
        sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("ASC"));
        return sql;
    }();
    return text;
}

// The template for today's list: the search marks bound, the dates filled.
QString listQuery()
{
    QString sql = PagedListTools::datedToToday(baseQuery());
    sql.replace(searchPlaceholder, QStringLiteral("?"));
    return sql;
}

QString errorText(const ErrorCodeString& error)
{
    return QStringLiteral("Error Code: %1. Error Message: %2.").arg(error.errorCode).arg(error.errorString);
}
}

u_SiteDatabase::u_SiteDatabase(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_SiteDatabase),
      headerList({QStringLiteral("Station ID"), QStringLiteral("Meter Serial"), QStringLiteral("Utility Serial"),
                  QStringLiteral("Comm. Serial"), QStringLiteral("Site Name"), QStringLiteral("Site Address"),
                  QStringLiteral("Service"), QStringLiteral("Last Visit"), QStringLiteral("CT A Serial"),
                  QStringLiteral("CT B Serial"), QStringLiteral("CT C Serial"), QStringLiteral("Customer")})
{
    setObjectName(QStringLiteral("u_SiteDatabase"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("METER ") + nomSite().toUpper() + QStringLiteral(" DATABASE");
    tblMeterStations = u_CustomTableWidget::inPlaceOf(ui->tableWidget, QStringLiteral("tblMeterStations"));
    tblMeterStations->setHeader(headerList);
    installKeypadFilter();
    initTabGrpOrder({ui->txtSearch, tblMeterStations});
    connect(tblMeterStations->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &u_SiteDatabase::onTableSelectionChanged);
    connect(ui->txtSearch, &QLineEdit::textChanged, this, &u_SiteDatabase::on_txtSearch_textChanged);
    connect(ui->btnImportFromUsb, &QPushButton::clicked, this, &u_SiteDatabase::on_btnImportFromUsb_clicked);
    const auto openSelected = [this] {
        const MeterStation station = selectedStation();
        if (station.recordKey != 0)
            handToPage(QStringLiteral("u_SiteInfo"), station);
    };
    setKeys({{Qt::Key_Return, openSelected},
             {Qt::Key_Enter, openSelected},
             {Qt::Key_F1, [this] { handToPage(QStringLiteral("u_SiteInfo"), MeterStation()); }},
             {Qt::Key_F2,
              [this] {
                  const MeterStation station = selectedStation();
                  if (station.recordKey != 0)
                      handToPage(QStringLiteral("u_SiteTestResults"), station);
              },
              F2},
             {Qt::Key_F3, [this] { gotoPage(QStringLiteral("u_SequenceLibrary"), true); }},
             {Qt::Key_F4,
              [this] {
                  currentOffset -= rowsPerPage;
                  showMeterStations(ui->txtSearch->text().trimmed(), currentOffset);
              },
              F4},
             {Qt::Key_F5,
              [this] {
                  currentOffset += rowsPerPage;
                  showMeterStations(ui->txtSearch->text().trimmed(), currentOffset);
              },
              F5},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_MainMenu"), true); }}});
}

u_SiteDatabase::~u_SiteDatabase()
{
    delete ui;
}

QString u_SiteDatabase::nomSite() const
{
    return getPrevUserPrefs().nomSite;
}

void u_SiteDatabase::showMeterStations(const QString& searchText, qint32 offset)
{
    const QString pattern = QStringLiteral("%") + searchText + QStringLiteral("%");
    const QString sql = listQuery();
    const QVariantList values = PagedListTools::repeated(sql.count(QLatin1Char('?')), pattern);

    tblMeterStations->clearRows();
    PagedListQuery::Page page;
    if (PagedListQuery::read(myDB(), sql, values, headerList, rowsPerPage, offset, &page, "meter stations").errorCode
        != 0)
        return;
    const int total = page.total;
    const KeyValueArray& rows = page.rows;
    PagedListTools::fill(tblMeterStations, rows, headerList);
    for (int c = 0; c < tblMeterStations->getNumColumns(); ++c)
        tblMeterStations->setColumnTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);

    const QString entries =
        PagedListTools::entries(total, offset, rows.size(), QStringLiteral("Showing last entry of of %1 entries"));
    ui->lblEntries->setText(entries);

    setButton(0, QStringLiteral("NEW ") + nomSite(), true);
    onTableSelectionChanged();
    setButton(2, QStringLiteral("SEQUENCES"), true);
    setPageTurnButtons(F4, F5, offset, rowsPerPage, total);
}

void u_SiteDatabase::onTableSelectionChanged()
{
    const int row = tblMeterStations->currentRow();
    bool results = false;
    if (tblMeterStations->getNumRows() > 0 && row >= 0) {
        // Whether it has a current result: the keys, not the result trees.
        const QString id = tblMeterStations->getRow(row).value(0).trimmed();
        KeyValueArray keys;
        const SqlQuery current = DbResultSearch::latestWhere(QStringLiteral("MeterStationSequenceResult"),
                                                             {QStringLiteral("meterStationId")}, id,
                                                             {QStringLiteral("recordKey")});
        results = myDB().querySqlite3(current, &keys).errorCode == 0 && !keys.isEmpty();
    }
    setButton(1, QStringLiteral("SEQ RESULTS"), results);
}

void u_SiteDatabase::on_txtSearch_textChanged(const QString& text)
{
    currentOffset = 0;
    showMeterStations(text, 0);
}

void u_SiteDatabase::highlightStation(const QString& stationId)
{
    if (getCurrentPage() != QLatin1String("u_SiteDatabase") || stationId.isEmpty())
        return;
    // The row where the list query puts it: the same search and the same
    // order, so that "." never picks a neighbour.
    const QString search = ui->txtSearch->text().trimmed();
    QString sql = listQuery();
    const int uses = sql.count(QLatin1Char('?'));
    sql.replace(QStringLiteral("${COLUMNS_LIST}"), QStringLiteral("[Station ID]"));
    sql.replace(QStringLiteral("${LIMIT_NUM}"), QStringLiteral("-1"));
    sql.replace(QStringLiteral("${OFFSET_NUM}"), QStringLiteral("0"));
    KeyValueArray rows;
    const ErrorCodeString result =
        myDB().querySqlite3(sql, PagedListTools::repeated(uses, QStringLiteral("%") + search + QStringLiteral("%")), &rows);
    int index = 0;
    if (result.errorCode == 0) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].value(QStringLiteral("Station ID")) == stationId) {
                index = i;
                break;
            }
        }
    }
    currentOffset = rowsPerPage * (index / rowsPerPage);
    showMeterStations(search, currentOffset);
    if (tblMeterStations->getNumRows() > 0)
        tblMeterStations->selectRow(index % rowsPerPage);
    tblMeterStations->setFocus();
}

QString u_SiteDatabase::selectedStationId() const
{
    const QList<QTableWidgetItem*> selected = tblMeterStations->selectedItems();
    if (selected.isEmpty())
        return QString();
    return tblMeterStations->getRow(selected.first()->row()).value(0).trimmed();
}

MeterStation u_SiteDatabase::selectedStation() const
{
    const QString id = selectedStationId();
    return id.isEmpty() ? MeterStation() : myDB().getMeterStation(id, false);
}

void u_SiteDatabase::handToPage(const QString& pageName, const MeterStation& station)
{
    gotoPage(pageName, true);
    if (QWidget* page = myWindow->getPageWidget(pageName))
        QMetaObject::invokeMethod(page, "acceptStationData", Qt::DirectConnection, Q_ARG(MeterStation, station));
}

void u_SiteDatabase::processShowEvent()
{
    if (!refreshPage)
        return;
    const KevaruPreferences1_0_1& prefs = getPrevUserPrefs();
    tblMeterStations->setHeader({QStringLiteral("Meter ") + prefs.nomSite + QStringLiteral(" ID"), prefs.nomMeterSN,
                                 prefs.nomUtilitySerial, prefs.nomCommSerial, prefs.nomLocID,
                                 QStringLiteral("Site Address"), QStringLiteral("Service"), QStringLiteral("Last Visit"),
                                 QStringLiteral("CT A Serial"), QStringLiteral("CT B Serial"),
                                 QStringLiteral("CT C Serial"), QStringLiteral("Customer")});
    ui->lblSearchStation->setText((QStringLiteral("Search ") + prefs.nomSite).toUpper() + QLatin1Char(':'));
    const QString previous = getPrevPage();
    const QString heldStation = getPrevSystemStatus().stationSequenceResults.meterStationId;
    if (previous == QLatin1String("u_MainMenu") && !heldStation.isEmpty()) {
        if (!ui->txtSearch->text().isEmpty())
            ui->txtSearch->clear();
        highlightStation(heldStation);
    } else if (previous == QLatin1String("u_SiteTestResults")) {
        if (!returnIdHighLihgt.isEmpty()) {
            highlightStation(returnIdHighLihgt);
            returnIdHighLihgt.clear();
        }
    } else if (!ui->txtSearch->text().isEmpty()) {
        ui->txtSearch->clear();
    } else {
        currentOffset = 0;
        showMeterStations(QString(), 0);
    }
}

void u_SiteDatabase::systemStatusUpdated(const KevaruStatus& status)
{
    ui->btnImportFromUsb->setEnabled(status.flashDriveAvailable);
}

bool u_SiteDatabase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tblMeterStations && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Period && !tblMeterStations->selectedItems().isEmpty())
        setActiveStation();
    return Iu_Page::eventFilter(watched, event);
}

void u_SiteDatabase::setActiveStation()
{
    const MeterStation station = selectedStation();
    if (station.recordKey == 0)
        return;
    QPointer<u_SiteDatabase> self(this);
    request(&u_MainWindow::setStationReq, station, [self, station](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode == 0)
            self->showToastNotification(QStringLiteral("Current ") + self->nomSite() + QStringLiteral(" set to:\n")
                                            + station.meterStationId,
                                        5000);
        else
            self->showErrorMsg(errorText(error), 0);
    });
}

void u_SiteDatabase::writeImportLog(const QString& folder, const QString& path, const QString& text)
{
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    log.write(text.toUtf8());
    log.flush();
    log.close();
    // A log of an earlier import on the drive is replaced by this one.
    const QString onDrive = folder + importLogName;
    QFile::remove(onDrive);
    QFile::copy(path, onDrive);
    ComplexSystemCommand::execute(QStringLiteral("sync"), {});
}

void u_SiteDatabase::on_btnImportFromUsb_clicked()
{
    const QString folderName = getFirstUsbFolderName();
    const QString folder = RootPath::resolve(QStringLiteral("/media/%1/").arg(folderName));
    // A folder of this import alone: no other user of /tmp sees or swaps its files.
    QTemporaryDir work;
    const QString copy = work.path() + QLatin1Char('/') + importFileName;
    const QString logPath = work.path() + QLatin1Char('/') + importLogName;

    showInfoMsg(QStringLiteral("Device will only look for the \"SitesToImport.csv\" file in the first USB drive "
                               "detected. It is recommended to have only 1 USB drive plugged in for this operation."),
                0);
    const QString source = folder + importFileName;
    if (folderName.isEmpty() || !QFile::exists(source)) {
        showErrorMsg(QStringLiteral("Could not find the import file named \"SitesToImport.csv\". Make sure this file "
                                    "exists in the USB drive.\nUnmounting USB drive."),
                     0);
        unmountUsb(folderName);
        return;
    }
    if (!work.isValid() || !QFile::copy(source, copy)) {
        showErrorMsg(QStringLiteral("Import failed: Failed to duplicate target file to temporary folder.\nUnmounting "
                                    "USB drive."),
                     0);
        unmountUsb(folderName);
        return;
    }
    if (showYesNoMsgBox(QStringLiteral("Incoming records will replace existing records with the same ID. Continue?"),
                        QStringLiteral("YES"), QStringLiteral("NO"), true)
        != QDialog::Accepted) {
        showInfoMsg(QStringLiteral("Import cancelled.\nUnmounting USB drive."), 0);
        unmountUsb(folderName);
        return;
    }
    KevaruDataImporter importer;
    const ErrorCodeString parsed = SiteImportProgress::run(
        this, QStringLiteral("Reading sites..."), [&](const SiteImportProgress::Progress&) { return importer.parseCsv(copy); });
    if (parsed.errorCode != 0) {
        showErrorMsg(QStringLiteral("Failed to import sites. Please make sure that csv followed the required format. "
                                    "Errors are listed in \"importErrorLog.txt\".\nUnmounting USB drive."),
                     0);
        // The parse error itself, which the importer's list does not hold.
        const QString text = (QStringList(parsed.errorString) + importer.getErrorLog()).join(QLatin1Char('\n'));
        qWarning() << Q_FUNC_INFO << "Errors detected during import attempt: " << text;
        writeImportLog(folder, logPath, text);
        unmountUsb(folderName);
        return;
    }
    if (importer.getBuiltSites().isEmpty()) {
        showInfoMsg(QStringLiteral("Found no new items to import.\nUnmounting USB drive."), 0);
        qInfo() << Q_FUNC_INFO << "No new items to import";
        unmountUsb(folderName);
        return;
    }
    const ErrorCodeString saved = SiteImportProgress::run(
        this, QStringLiteral("Importing sites..."),
        [&](const SiteImportProgress::Progress& progress) { return importer.saveToDb(progress); });
    if (saved.errorCode == 0) {
        showInfoMsg(QStringLiteral("Records imported successfully.\nUnmounting USB drive."), 0);
        on_txtSearch_textChanged(QString());
    } else {
        showErrorMsg(QStringLiteral("Failed to save imported records to DB. Errors are listed in "
                                    "\"importErrorLog.txt\".\nUnmounting USB drive."),
                     0);
        const QString text = importer.getErrorLog().join(QLatin1Char('\n'));
        qWarning() << Q_FUNC_INFO << "Errors detected during import attempt: " << text;
        writeImportLog(folder, logPath, text);
    }
    unmountUsb(folderName);
}

void u_SiteDatabase::unmountUsb(const QString& folder)
{
    QPointer<u_SiteDatabase> self(this);
    request(&u_MainWindow::unmountFlashDriveReq, folder, [self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode == 0)
            self->showInfoMsg(QStringLiteral("USB can now be safely removed."), 3000);
        else
            self->showErrorMsg(QStringLiteral("Failed to Unmount USB."), 3000);
    });
}
