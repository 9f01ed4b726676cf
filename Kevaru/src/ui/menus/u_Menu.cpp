/*
 * Runs the menu pages and keeps their station group in step with the station held by the core. A
 * user's choice is sent to the core through updateStationInfo, while status updates bring the
 * core's station back into the boxes through setStationInfoToUi. lockSiteUI stops those status
 * updates from overwriting the boxes while a sent change awaits its reply. userPrefUpdated
 * prepares the query behind the station list, so it must have run before the list can be filled.
 * Setting a box from code doesn't emit activated, which keeps the two directions from triggering
 * each other.
 */
#include "u_Menu.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Ui_u_Menu.h"
#include "ui/u_MainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

namespace {
const QString stationColumn = QStringLiteral("meterStationId");

// The station-list template, read once per run.
const QString& stationListTemplate()
{
    static const QString text =
        DatabaseHandle::openAndReadSqlFile(DatabaseHandle::helperSqlScriptsPath + QStringLiteral("searchFromLatest.sql"));
    return text;
}

// Maps a filter to its database column; an unset or unknown filter gives an empty string, which
// the caller leaves out.
QString filterColumn(KevaruPreferences1_0_1::StationFilter filter)
{
    switch (filter) {
    case KevaruPreferences1_0_1::FilterByStationID:
        return QStringLiteral("meterStationId");
    case KevaruPreferences1_0_1::FilterByMeterSerial:
        return QStringLiteral("meterSerial");
    case KevaruPreferences1_0_1::FilterBySiteName:
        return QStringLiteral("siteName");
    default:
        return QString();
    }
}

// The item whose data is the station id, or -1.
int stationItem(const QComboBox* box, const QString& id)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toString() == id)
            return i;
    }
    return -1;
}
}

u_Menu::u_Menu(u_MainWindow* window)
    : Iu_MenuPage(window), ui(new Ui_u_Menu)
{
    ui->setupUi(this);
    installKeypadFilter();
    // The order of the buttons is the order of the tiles in setMenu, so the first entry there
    // lands on btnMenu1.
    bindTiles({ui->btnMenu1, ui->btnMenu2, ui->btnMenu3, ui->btnMenu4, ui->btnMenu5});
    connect(ui->cmbStation, QOverload<int>::of(&QComboBox::activated), this, &u_Menu::on_cmbStation_activated);
    connect(ui->cmbMeterForm, QOverload<int>::of(&QComboBox::activated), this, &u_Menu::on_cmbMeterForm_activated);
    connect(ui->cmbService, QOverload<int>::of(&QComboBox::activated), this, &u_Menu::on_cmbService_activated);
    connect(ui->btnGpsLocate, &QPushButton::clicked, this, &u_Menu::on_btnGpsLocate_clicked);
    connect(ui->btnEdit, &QPushButton::clicked, this, &u_Menu::on_btnEdit_clicked);

    ui->cmbMeterForm->clear();
    // Each form is stored twice: as text for display and as an int in the item data, which is
    // where the handlers read it.
    for (quint8 form : MeterFormInfo::transformerRatedMeterFormInfoForms)
        ui->cmbMeterForm->addItem(QString::number(form), int(form));
    lockSiteUI = true;
}

// Delegates to the plain constructor so that the widgets exist before the row is applied.
u_Menu::u_Menu(u_MainWindow* window, const MenuRow& row) : u_Menu(window)
{
    takeRow(row);
    ui->grpSite->setVisible(row.showsPanel);
}

u_Menu::~u_Menu()
{
    // This frees just the struct of pointers; the widgets are children of the page and are deleted
    // by Qt.
    delete ui;
}

void u_Menu::setMenu(const QString& title, bool showStationGroup, const QVector<MenuParams>& menus)
{
    myTitle = title;
    ui->grpSite->setVisible(showStationGroup);
    setTiles(menus);
}

QString u_Menu::siteWord() const
{
    return getPrevUserPrefs().nomSite;
}

QString u_Menu::errorText(const ErrorCodeString& error)
{
    return QStringLiteral("Error Code: %1. Error Message: %2.").arg(error.errorCode).arg(error.errorString);
}

void u_Menu::refreshUI()
{
    setStationInfoToUi(getMeterStationInfo());
}

bool u_Menu::processKeyEvent(qint32 key)
{
    return pressMenuKey(key);
}

void u_Menu::processShowEvent()
{
    // Without a refresh request the page keeps its tiles and station as they are.
    if (!refreshPage)
        return;
    // The tile's own picture: a sheet cannot take it from a role. The rest
    // of the tile's look is its role's.
    showMenu([](QPushButton* button, const QString& img) {
        button->setStyleSheet(QStringLiteral("QPushButton { background: url(%1) no-repeat center; }"
                                             "QPushButton:disabled { background: none; }")
                                  .arg(img));
    });
    // Menus without the station group skip this part, and with it the station query.
    if (ui->grpSite->isVisible()) {
        setStationInfoToUi(getMeterStationInfo());
        // The boxes now show the core's station, so status updates may change them from here on.
        lockSiteUI = false;
        ui->cmbStation->setFocus(Qt::OtherFocusReason);
    }
}

// Builds the station query once per change of preferences. With the filters station ID and site
// name, the column list becomes "meterStationId || ' - ' || siteName AS stationInfo,
// meterStationId". The ${CONDITIONS} mark stays in the text, because repopulateStationComboBox
// fills it on each call. In SQLite a limit of -1 means no limit.
void u_Menu::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    QStringList columns;
    for (KevaruPreferences1_0_1::StationFilter filter : prefs.stationFilters) {
        const QString column = filterColumn(filter);
        if (!column.isEmpty())
            columns << column;
    }
    QString query = stationListTemplate();
    query.replace(QStringLiteral("${TABLE_NAME}"), QStringLiteral("MeterStation"))
        .replace(QStringLiteral("${COL_ID}"), stationColumn)
        .replace(QStringLiteral("${COLUMNS_LIST}"),
                 columns.join(QStringLiteral(" || ' - ' || ")) + QStringLiteral(" AS stationInfo, ") + stationColumn)
        .replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("insertedDateTime"))
        .replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("ASC"))
        .replace(QStringLiteral("${LIMIT_NUM}"), QStringLiteral("-1"))
        .replace(QStringLiteral("${OFFSET_NUM}"), QStringLiteral("0"));
    prefsStationSqlQuery = query;

    // The first filter decides the label, in the user's own word: "Station" gives "STATION ID:".
    switch (prefs.stationFilters[0]) {
    case KevaruPreferences1_0_1::FilterByStationID:
        ui->lblFilter->setText(prefs.nomSite.toUpper() + QStringLiteral(" ID:"));
        break;
    case KevaruPreferences1_0_1::FilterByMeterSerial:
        ui->lblFilter->setText(prefs.nomMeterSN.toUpper() + QStringLiteral(":"));
        break;
    case KevaruPreferences1_0_1::FilterBySiteName:
        ui->lblFilter->setText(prefs.nomLocID.toUpper() + QStringLiteral(":"));
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Primary " + prefs.nomSite + " filter is unset";
        break;
    }
    // Comes last because it refills the station list with the query stored above.
    refreshUI();
}

// Fills the station box with the given stations, or with the whole list when no ids are given. The
// ids are bound as values and don't become part of the SQL text: three ids give "meterStationId IN
// (?,?,?)".
void u_Menu::repopulateStationComboBox(const QStringList& stationIds)
{
    QString sql = prefsStationSqlQuery;
    QVariantList values;
    if (stationIds.isEmpty()) {
        sql.replace(QStringLiteral("${CONDITIONS}"), QStringLiteral("1"));
    } else {
        QStringList marks;
        for (const QString& id : stationIds) {
            marks << QStringLiteral("?");
            values << id;
        }
        sql.replace(QStringLiteral("${CONDITIONS}"), stationColumn + QStringLiteral(" IN (") + marks.join(QLatin1Char(','))
                                                         + QStringLiteral(")"));
    }
    KeyValueArray rows;
    const ErrorCodeString result = myDB().querySqlite3(sql, values, &rows);
    // Returning before the clear leaves the old list in place when the query fails.
    if (result.errorCode != 0) {
        qWarning() << Q_FUNC_INFO << "Failed to query station information: " << result.toString();
        return;
    }
    ui->cmbStation->clear();
    for (const KeyValues& row : rows)
        ui->cmbStation->addItem(row.value(QStringLiteral("stationInfo")), row.value(stationColumn));
    if (!stationIds.isEmpty() && rows.size() < stationIds.size())
        qWarning() << Q_FUNC_INFO << "Failed to load all GPS sites! Integrity error!";
    // Row 0 stands for the blank station and has an empty id, so database stations start at row 1.
    // Other methods rely on this position.
    ui->cmbStation->insertItem(0, QStringLiteral("---"), QString());
}

// The services on offer depend on the meter form. If the wanted service isn't among them, the
// first one stays current, since Qt selects the first item added to an empty box.
void u_Menu::refillServices(int form, const QString& selected)
{
    ui->cmbService->clear();
    for (const Service& service : MeterFormInfo(quint8(form)).services())
        ui->cmbService->addItem(service.serviceName());
    const int index = ui->cmbService->findText(selected);
    if (index >= 0)
        ui->cmbService->setCurrentIndex(index);
}

// A blank station lets the user set form and service or search by position; a stored one can be
// edited instead.
void u_Menu::enableStationChoice(bool blankStation)
{
    ui->cmbMeterForm->setEnabled(blankStation);
    ui->cmbService->setEnabled(blankStation);
    ui->btnGpsLocate->setEnabled(blankStation);
    ui->btnEdit->setEnabled(!blankStation);
}

// Shows a station in the boxes, replaces values they can't show, and sends the result back to the
// core if it differs. The order matters: the list is refilled before the station is looked up in
// it, and the form is set before the services that depend on it.
void u_Menu::setStationInfoToUi(const MeterStation& station)
{
    ui->cmbStation->hidePopup();
    repopulateStationComboBox(QStringList());
    // A station without a record, or one not found in the list, selects row 0.
    const int item = station.recordKey != 0 ? stationItem(ui->cmbStation, station.meterStationId) : 0;
    ui->cmbStation->setCurrentIndex(item < 0 ? 0 : item);

    int form = MeterFormInfo(quint8(station.meter.meterForm)).form();
    // The range check is needed besides form() because of the cast to quint8: 265 would wrap to 9
    // and look valid. Values out of range or unknown fall back to form 9.
    if (station.meter.meterForm <= 0 || station.meter.meterForm > 255 || form == 0)
        form = 9;
    ui->cmbMeterForm->setCurrentText(QString::number(form));
    refillServices(ui->cmbMeterForm->currentData().toInt(), station.stationService);
    enableStationChoice(ui->cmbStation->currentIndex() == 0);

    // The corrected copy takes what the boxes finally show, so that screen and core agree.
    // Comparing first avoids a request when nothing had to be replaced.
    MeterStation corrected = station;
    corrected.meter.meterForm = ui->cmbMeterForm->currentData().toInt();
    corrected.stationService = ui->cmbService->currentText();
    if (!(corrected == station))
        updateStationInfo(corrected);
}

void u_Menu::updateStationInfo(const MeterStation& station)
{
    // Until the reply arrives, a status may still carry the old station and would undo the user's
    // choice in the boxes. The lock is released on failure too, so that the next status can
    // restore the core's station.
    lockSiteUI = true;
    request(&u_MainWindow::setStationReq, station, [this](ErrorCodeString error) {
        lockSiteUI = false;
        if (error.errorCode != 0)
            showErrorMsg(errorText(error), 0);
    });
}

void u_Menu::systemStatusUpdated(const KevaruStatus& status)
{
    const MeterStation& station = status.stationInfo;
    // The usual case: station, form and service already match, so no database query is made.
    if (ui->cmbStation->currentData().toString() == station.meterStationId
        && station.meter.meterForm == ui->cmbMeterForm->currentData().toInt()
        && station.stationService == ui->cmbService->currentText())
        return;
    // An open list is left alone as well, since refilling it would close it while the user is
    // choosing.
    if (lockSiteUI || ui->cmbStation->view()->isVisible())
        return;
    setStationInfoToUi(station);
}

void u_Menu::on_cmbStation_activated(int index)
{
    const QString id = ui->cmbStation->itemData(index).toString();
    const MeterStation station = myDB().getMeterStation(id, false);
    // An empty id is the "---" row and is allowed to have no record. For a real id a missing
    // record ends the change here, and the core keeps its station.
    if (!id.isEmpty() && station.recordKey == 0) {
        qWarning() << Q_FUNC_INFO << "Failed to find meterStation record with meterStationId " << id;
        return;
    }
    ui->cmbMeterForm->setCurrentText(QString::number(station.meter.meterForm));
    refillServices(station.meter.meterForm, station.stationService);
    enableStationChoice(station.recordKey == 0);
    stationChosen(station);
    // The notes are converted from plain text so that characters such as < appear as written in
    // the toast.
    if (station.recordKey != 0 && !station.stationNotes.isEmpty())
        showToastNotification(Qt::convertFromPlainText(station.stationNotes, Qt::WhiteSpaceNormal), notesToastMs);
}

// Switches the station without a question if the current one has no record or its results are
// saved. Otherwise the user decides whether to save first.
void u_Menu::stationChosen(const MeterStation& station)
{
    const KevaruStatus& status = getPrevSystemStatus();
    if (status.stationInfo.recordKey == 0 || status.resultsSaved) {
        updateStationInfo(station);
        return;
    }
    const QString question = QStringLiteral("Changing the meter ") + siteWord()
                             + QStringLiteral(" will throw away all unsaved test results. Do you wish to save test "
                                              "results first?");
    // Declining means the unsaved results are given up and the switch goes ahead.
    if (showYesNoMsgBox(question, QStringLiteral("YES"), QStringLiteral("NO"), true) != QDialog::Accepted) {
        updateStationInfo(station);
        return;
    }
    // The switch waits for the save to succeed. If it fails, the core still holds the old station,
    // so the boxes are set back to it and the results stay with their station.
    saveTestResults([this, station](ErrorCodeString error) {
        if (error.errorCode != 0) {
            showErrorMsg(error.errorString, 0);
            setStationInfoToUi(getMeterStationInfo());
            return;
        }
        showSuccessMsg(QStringLiteral("Successfully saved test results!"), 5000);
        updateStationInfo(station);
    });
}

void u_Menu::on_cmbService_activated(int index)
{
    // Starts from the core's station and changes one field, so the rest of the record is kept.
    MeterStation station = getMeterStationInfo();
    station.stationService = ui->cmbService->itemText(index);
    updateStationInfo(station);
}

void u_Menu::on_cmbMeterForm_activated(int index)
{
    const int form = ui->cmbMeterForm->itemData(index).toInt();
    // The old service may not exist for the new form, so the list is rebuilt and its first entry
    // is sent along with the form.
    refillServices(form, QString());
    ui->cmbService->setCurrentIndex(0);
    MeterStation station = getMeterStationInfo();
    station.meter.meterForm = form;
    station.stationService = ui->cmbService->currentText();
    updateStationInfo(station);
}

void u_Menu::on_btnGpsLocate_clicked()
{
    if (!hasGpsFix())
        return;
    const KevaruStatus& status = getPrevSystemStatus();
    // The search radius is given in kilometres; 0.09144 is about 91 metres.
    const QStringList ids = myDB().getAllMeterStationIdsByCoordinates(status.latitude, status.longitude, gpsRangeKm);
    if (ids.isEmpty()) {
        showInfoMsg(QStringLiteral("No near meter ") + siteWord() + QStringLiteral(" is located!"), 0);
        return;
    }
    repopulateStationComboBox(ids);
    // With a single match the station is chosen at once: row 1, after "---". The handler is called
    // directly because setCurrentIndex doesn't emit activated. With several matches the user picks
    // from the shortened list.
    if (ids.size() == 1 && ui->cmbStation->count() > 1) {
        ui->cmbStation->setCurrentIndex(1);
        on_cmbStation_activated(1);
    }
    showInfoMsg(QStringLiteral("Successfully filtered the meter ") + siteWord()
                    + QStringLiteral("s list based on your nearest location!"),
                0);
}

void u_Menu::on_btnEdit_clicked()
{
    gotoPage(QStringLiteral("u_SiteInfo"), true);
    const MeterStation station = myDB().getMeterStation(ui->cmbStation->currentData().toString(), false);
    // The editor is reached by page name and its method by a string, so renaming either still
    // compiles and fails only at run time.
    if (QWidget* editor = getPageWidget(QStringLiteral("u_SiteInfo")))
        QMetaObject::invokeMethod(editor, "acceptStationData", Q_ARG(MeterStation, station));
}
