/*
 * Shows the stored chargers page by page and leads from the selected one to other pages. Search
 * text and offset meet in showChargers, which builds the SQL, reads one page of rows, fills the
 * table and sets the function keys to suit. Typing goes back to the first page, while F4 and F5
 * shift currentOffset and keep the search. The keys that need a charger read it again from the
 * database through the serial in the selected row.
 */
#include "u_ChargerDb.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "Common/ui/utils/PagedListTools.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_ChargerDb.h"
#include "u_ChargerInfo.h"
#include "ui/u_MainWindow.h"

#include <QDateTime>
#include <QLineEdit>
#include <QLabel>
#include <QTableWidgetItem>

namespace {
// The template with its sort filled, read once for the program's life.
const QString& chargerBaseQuery()
{
    // The date places stay in the cached text, because they change from day to day and are filled
    // for each query.
    static const QString text = [] {
        QString sql = DatabaseHandle::openAndReadSqlFile(QStringLiteral(":/Library/DB/helper/dbTable/searchEvseCharger.sql"));
        // Double quotes make this an SQL column name; it is the same text as the first table
        // header.
        sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Charger Serial\""));
        sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
        return sql;
    }();
    return text;
}

// Today's query: the dates filled, each search place a bound parameter.
// Rows last updated after the end of today (a clock set back) stay hidden.
QString chargerListQuery()
{
    QString sql = PagedListTools::datedToToday(chargerBaseQuery());
    // The single quotes go together with the placeholder, since a ? inside quotes would be plain
    // text to SQL and not a parameter.
    sql.replace(QStringLiteral("'${SEARCH_STR}'"), QStringLiteral("?"));
    return sql;
}
}

u_ChargerDb::u_ChargerDb(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_ChargerDb),
      headerList({QStringLiteral("Charger Serial"), QStringLiteral("Model"), QStringLiteral("Manufacturer"),
                  QStringLiteral("Customer"), QStringLiteral("Number of Ports"), QStringLiteral("Latest Test Date"),
                  QStringLiteral("Site Name"), QStringLiteral("Site Address")})
{
    setObjectName(QStringLiteral("u_ChargerDb"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("CHARGER DATABASE");
    tblChargers = u_CustomTableWidget::inPlaceOf(ui->tableWidget, QStringLiteral("tblChargers"));
    tblChargers->setHeader(headerList);
    installKeypadFilter();
    initTabGrpOrder({ui->txtSearch, tblChargers});
    connect(ui->txtSearch, &QLineEdit::textChanged, this, &u_ChargerDb::on_txtSearch_textChanged);
    setKeys({{Qt::Key_Return,
              [this] {
                  // With no row selected the charger has recordKey 0 and the key does nothing.
                  const EvseCharger charger = selectedCharger();
                  if (charger.recordKey != 0) {
                      if (auto* info = gotoPageOf<u_ChargerInfo>(true))
                          info->acceptChargerInfo(charger);
                  }
              }},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_MainMenu"), true); }},
             {Qt::Key_F1,
              [this] {
                  // A blank charger, with no stored record behind it, opens the editor for a new
                  // one.
                  if (auto* info = gotoPageOf<u_ChargerInfo>(true))
                      info->acceptChargerInfo(EvseCharger());
              }},
             {Qt::Key_F2,
              [this] {
                  const EvseCharger charger = selectedCharger();
                  if (charger.recordKey != 0) {
                      gotoPage(QStringLiteral("u_SequenceResultDb"), false);
                      // The slot is called by its name, so this code needs no header of the
                      // results page. DirectConnection runs it before invokeMethod returns.
                      if (QWidget* results = getPageWidget(QStringLiteral("u_SequenceResultDb")))
                          QMetaObject::invokeMethod(results, "loadSeqResultsByCharger", Qt::DirectConnection,
                                                    Q_ARG(EvseCharger, charger));
                  }
              },
              F2},
             {Qt::Key_F3, [this] { gotoPage(QStringLiteral("u_SequenceLibrary"), true); }},
             {Qt::Key_F4, [this] { turnPage(-rowsPerPage); }, F4},
             {Qt::Key_F5, [this] { turnPage(rowsPerPage); }, F5}});
}

u_ChargerDb::~u_ChargerDb()
{
    delete ui;
}

void u_ChargerDb::refreshUI()
{
    if (!ui->txtSearch->text().isEmpty()) {
        // Clearing a filled field emits textChanged, whose handler loads the first page; going on
        // from here would run the query twice. An empty field emits nothing, hence the direct load
        // below.
        ui->txtSearch->clear();
        return;
    }
    currentOffset = 0;
    showChargers(QString(), 0);
}

void u_ChargerDb::processShowEvent()
{
    if (refreshPage)
        refreshUI();
}

void u_ChargerDb::on_txtSearch_textChanged(const QString& searchStr)
{
    // The old offset may lie past the end of the new, shorter result.
    currentOffset = 0;
    showChargers(searchStr, 0);
}

void u_ChargerDb::showChargers(const QString& searchStr, qint32 offset)
{
    // Searching for AB gives %AB%, and an empty search gives %%.
    const QString pattern = QStringLiteral("%") + searchStr + QStringLiteral("%");
    const QString sql = chargerListQuery();
    // One value for each ? in the SQL, so the template can search more columns without a change
    // here. A ? anywhere else in it would be counted too.
    const QVariantList values = PagedListTools::repeated(sql.count(QLatin1Char('?')), pattern);

    // Emptied before the read, so a failed query does not leave the rows of an earlier search on
    // show.
    tblChargers->clearRows();
    PagedListQuery::Page page;
    if (PagedListQuery::read(myDB(), sql, values, headerList, rowsPerPage, offset, &page, "chargers").errorCode != 0)
        return;
    const int total = page.total;
    PagedListTools::fill(tblChargers, page.rows, headerList, true);
    tblChargers->fitColumnsToTexts();
    for (int c = 0; c < tblChargers->getNumColumns(); ++c)
        tblChargers->setColumnTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    ui->lblEntries->setText(PagedListTools::entries(total, offset, page.rows.size(),
                                                    QStringLiteral("Showing last entry of %1 entries")));

    const bool hasRows = tblChargers->getNumRows() > 0;
    setButton(F1, QStringLiteral("NEW CHARGER"), true);
    setButton(F2, hasRows ? QStringLiteral("SEQ RESULTS") : QString(), hasRows);
    setButton(F3, QStringLiteral("SEQUENCES"), true);
    setPageTurnButtons(F4, F5, offset, rowsPerPage, total);
    ui->txtSearch->setFocus();
}

// Selects the row with this serial among the rows now loaded; other pages are not searched.
// Columns are the outer loop, so the whole serial column is tried before any other column can
// match.
void u_ChargerDb::highlightCharger(const QString& serial)
{
    if (getCurrentPage() != QLatin1String("u_ChargerDb") || serial.isEmpty())
        return;
    // Cells are matched with a blank on each side of the text, which is also why selectedCharger
    // trims: AB1 is compared as " AB1 ".
    const QString cellText = QLatin1Char(' ') + serial + QLatin1Char(' ');
    for (int c = 0; c < tblChargers->getNumColumns(); ++c) {
        for (int r = 0; r < tblChargers->getNumRows(); ++r) {
            const QTableWidgetItem* cell = tblChargers->item(r, c);
            if (cell && cell->text() == cellText) {
                tblChargers->selectRow(r);
                return;
            }
        }
    }
}

EvseCharger u_ChargerDb::selectedCharger() const
{
    const QList<QTableWidgetItem*> selected = tblChargers->selectedItems();
    if (selected.isEmpty())
        return EvseCharger();
    const QString serial = tblChargers->item(selected.first()->row(), 0)->text().trimmed();
    return myDB().getEvseCharger(serial);
}

// The step is signed: from offset 9, a step of 9 shows the rows from 18 and a step of -9 those
// from 0.
void u_ChargerDb::turnPage(qint32 step)
{
    currentOffset += step;
    showChargers(ui->txtSearch->text().trimmed(), currentOffset);
}
