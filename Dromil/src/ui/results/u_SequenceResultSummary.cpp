/*
 * Splits a sequence's test results into a load table and a fault table and shows one at a time,
 * with a selected row that can be redone or reviewed. Results enter through
 * showCurrentSequenceResults, loadSeqResult or systemStatusUpdated; these store them with
 * insertToSortedResults, settle currentTestIndex and then call updateUI, which refills the table
 * and relabels the keys. fromDatabase has to be right before updateUI runs, since it decides
 * between SAVE and BACK and whether redo is offered. Index 0 means load and 1 means fault
 * throughout, so headers, widths, titles, key texts and sortedResults share that order.
 */
#include "u_SequenceResultSummary.h"

#include "ui/DromilTheme.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_SequenceResultSummary.h"
#include "u_SequenceResultDb.h"
#include "u_TestResult.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTime>

namespace {
// The outer index is the table. Each inner list needs one width per entry of the matching
// headersList, 15 and 6, in the same order.
const QVector<QVector<int>> columnWidths = {{80, 70, 130, 150, 150, 80, 80, 130, 130, 130, 130, 110, 110, 120, 360},
                                            {80, 70, 130, 150, 150, 360}};

// Turns the zero-based index and iteration into the number of the INDEX column: index 2, iteration
// 0 becomes 3-1. getSelectedTestResult parses this text back, so both must change together.
QString testNumber(const EvseTestResult& result)
{
    return QString::number(result.testIndex + 1) + QLatin1Char('-') + QString::number(result.testIteration + 1);
}

QString passFail(const EvseTestResult& result)
{
    // An error outranks the passed flag, so a stopped test reads INVALID even if passed is set.
    if (!result.testError.isEmpty())
        return QStringLiteral("INVALID");
    return result.passed ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

bool isFaultTest(const EvseTestResult& result)
{
    return result.testType == TestSetup::EvseGfci || result.testType == TestSetup::EvseDiode;
}
}

u_SequenceResultSummary::u_SequenceResultSummary(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_SequenceResultSummary),
      headersList({{QStringLiteral("INDEX"), QStringLiteral("TEST"), QStringLiteral("PASS/FAIL"),
                    QStringLiteral("EVSE(kW)"), QStringLiteral("STD(kW)"), QStringLiteral("ERR%"), QStringLiteral("TOL"),
                    QStringLiteral("PRICE"), QStringLiteral("EVSE $"), QStringLiteral("STD $"), QStringLiteral("ERR $"),
                    QStringLiteral("VOLTAGE"), QStringLiteral("CURRENT"), QStringLiteral("DURATION"),
                    QStringLiteral("TEST ERROR")},
                   {QStringLiteral("INDEX"), QStringLiteral("TEST"), QStringLiteral("PASS/FAIL"),
                    QStringLiteral("VOLTAGE"), QStringLiteral("CURRENT"), QStringLiteral("TEST ERROR")}}),
      btnF1Text({QStringLiteral("LOAD"), QStringLiteral("OTHER")}),
      tableTitle({QStringLiteral("Evse Load Test Results"), QStringLiteral("GFCI or Diode Fault Test Results")})
{
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("SEQUENCE SUMMARY");
    resultsTable = u_CustomTableWidget::inPlaceOf(ui->tblResults, QStringLiteral("resultsTable"));
    resultsTable->setAutoScrollingEnabled(true);
    connect(resultsTable, &QTableWidget::currentCellChanged, this, &u_SequenceResultSummary::enableDisableReviewRedo);
    installKeypadFilter();
    setKeys({{Qt::Key_PageUp,
              [this] {
                  if (fromDatabase)
                      backToDatabase();
                  else
                      leaveLiveMode();
              }},
             {Qt::Key_F1,
              [this] {
                  updateTableIndex();
                  updateUI();
              }},
             {Qt::Key_F3, [this] { redoTestResult(); }, F3},
             {Qt::Key_F4, [this] { reviewTestResult(); }, F4},
             {Qt::Key_F5, [this] {
                  // F5 acts on its current label, so the texts set in updateUI double as its state
                  // and have to match these strings.
                  if (getButtonText(F5) == QLatin1String("SAVE"))
                      saveSequenceResults();
                  else if (getButtonText(F5) == QLatin1String("BACK") && fromDatabase)
                      backToDatabase();
              }}});
}

u_SequenceResultSummary::~u_SequenceResultSummary()
{
    delete ui;
}

// The cells follow the order of the first headersList entry. The duration drops fractions of a
// second, so 3725.9 seconds becomes 01:02:05.
QStringList u_SequenceResultSummary::loadTestCells(const EvseTestResult& r)
{
    // Dashes stand in for values that do not apply: NL shows neither error nor tolerance, while
    // GFCI and DIODE lose only the tolerance.
    const bool noLoad = r.simTestName == QLatin1String("NL");
    const bool noTolerance = noLoad || r.simTestName == QLatin1String("GFCI") || r.simTestName == QLatin1String("DIODE");
    return {testNumber(r),
            r.getEvseTestNameStr(),
            passFail(r),
            numToStringFmt(r.evseEnergyReading / 1000, 5),
            numToStringFmt(r.measuredEnergy / 1000, 5),
            noLoad ? QStringLiteral("---") : numToStringFmt(r.energyErr, 2),
            noTolerance ? QStringLiteral("---") : numToStringFmt(r.tolerance, 2),
            numToStringFmt(r.pricePerKWh, 5),
            numToStringFmt(r.evseSalesAmount, 2),
            numToStringFmt(r.computedSalesAmount, 2),
            numToStringFmt(r.salesAmountErr, 2),
            numToStringFmt(r.avgVoltage, 3),
            numToStringFmt(r.avgCurrent, 3),
            QTime(0, 0).addSecs(int(r.seconds)).toString(QStringLiteral("hh:mm:ss")),
            r.testError};
}

QStringList u_SequenceResultSummary::faultTestCells(const EvseTestResult& r)
{
    return {testNumber(r), r.getEvseTestNameStr(), passFail(r), numToStringFmt(r.avgVoltage, 3), numToStringFmt(r.avgCurrent, 3), r.testError};
}

// Replaces charger and results together, so nothing of an earlier run stays. Two lists exist
// afterwards, even if empty, and each keeps the order of the run. The screen is unchanged until
// the caller settles currentTestIndex and calls updateUI.
void u_SequenceResultSummary::insertToSortedResults(const EvseCharger& charger, const EvseSequenceResult& result)
{
    myCharger = charger;
    myResults = result;
    sortedResults = QVector<QVector<EvseTestResult>>(2);
    for (const EvseTestResult& test : result.results)
        sortedResults[isFaultTest(test) ? 1 : 0].append(test);
}

// Searches forward from the table after the current one and wraps round, testing the current one
// last: from index 1 of two it tries 0, then 1. Callers that want the load tests first therefore
// set currentTestIndex to 1 beforehand. If no table has rows, the current index comes back.
int u_SequenceResultSummary::nextNonEmptyTable() const
{
    const int n = sortedResults.size();
    int index = currentTestIndex;
    for (int step = 0; step < n; ++step) {
        index = (index + 1) % n;
        if (!sortedResults[index].isEmpty())
            return index;
    }
    return currentTestIndex;
}

void u_SequenceResultSummary::updateTableIndex()
{
    currentTestIndex = nextNonEmptyTable();
}

void u_SequenceResultSummary::updateUI()
{
    ui->lblTestResults->setText(tableTitle.value(currentTestIndex));
    setupEvseTable();
    const int next = nextNonEmptyTable();
    if (next != currentTestIndex)
        setButton(F1, btnF1Text.value(next), true);
    else
        setButton(F1, QString(), false);
    enableDisableReviewRedo(0, 0, 0, 0);
    setButton(F5, fromDatabase ? QStringLiteral("BACK") : QStringLiteral("SAVE"), true);
}

// Rebuilds the table from nothing, since the two kinds have different columns. Rows are added in
// list order, so row n shows entry n of the sorted list, which showCurrentSequenceResults relies
// on to find a redone test.
void u_SequenceResultSummary::setupEvseTable()
{
    resultsTable->setRowCount(0);
    const QStringList& header = headersList.value(currentTestIndex);
    resultsTable->setHeader(header);
    const QVector<int>& widths = columnWidths.value(currentTestIndex);
    for (int c = 0; c < widths.size(); ++c)
        resultsTable->setColumnWidth(c, widths[c]);
    for (const EvseTestResult& result : sortedResults.value(currentTestIndex))
        resultsTable->appendRow(currentTestIndex == 0 ? loadTestCells(result) : faultTestCells(result));
    setPassFailColors();
}

void u_SequenceResultSummary::setPassFailColors()
{
    const int column = headersList.value(currentTestIndex).indexOf(QStringLiteral("PASS/FAIL"));
    if (column < 0)
        return;
    for (int row = 0; row < resultsTable->getNumRows(); ++row) {
        QTableWidgetItem* cell = resultsTable->item(row, column);
        if (!cell || cell->text().isEmpty())
            continue;
        const char* verdict = cell->text() == QLatin1String("PASS")   ? "summaryPassed"
                              : cell->text() == QLatin1String("FAIL") ? "summaryFailed"
                                                                      : "summaryOther";
        cell->setBackground(DromilTheme::look().colour(QLatin1String(verdict)));
    }
}

// Runs when the current cell changes and from updateUI, and reads the selection itself instead of
// the arguments. Both keys need a row with a test number; redo also needs live results.
void u_SequenceResultSummary::enableDisableReviewRedo(int, int, int, int)
{
    bool redo = false;
    bool review = false;
    const QList<QTableWidgetItem*> selected = resultsTable->selectedItems();
    if (!selected.isEmpty() && currentTestIndex >= 0 && currentTestIndex < headersList.size()) {
        const QStringList& header = headersList[currentTestIndex];
        const QTableWidgetItem* index = resultsTable->item(selected.first()->row(), header.indexOf(QStringLiteral("INDEX")));
        const bool numbered = index && index->text().contains(QLatin1Char('-'));
        redo = numbered && !fromDatabase;
        review = numbered && header.contains(QStringLiteral("PASS/FAIL"));
    }
    setButton(F3, QStringLiteral("REDO"), redo);
    setButton(F4, QStringLiteral("REVIEW"), review);
}

// Finds the selected row's result by its number, not by its position: for 3-1 it looks for
// testIndex 2 and testIteration 0. With no selection, number or match it returns a default result,
// which callers filter out by testing for TestTypeUnknown. The focus moves to the table as well.
EvseTestResult u_SequenceResultSummary::getSelectedTestResult()
{
    resultsTable->setFocus();
    const QList<QTableWidgetItem*> selected = resultsTable->selectedItems();
    if (selected.isEmpty())
        return EvseTestResult();
    const int indexColumn = headersList.value(currentTestIndex).indexOf(QStringLiteral("INDEX"));
    const QTableWidgetItem* cell = resultsTable->item(selected.first()->row(), indexColumn);
    if (!cell || !cell->text().contains(QLatin1Char('-')))
        return EvseTestResult();
    const QStringList parts = cell->text().split(QLatin1Char('-'));
    const int index = parts.first().toInt();
    const int iteration = parts.last().toInt();
    for (const EvseTestResult& result : sortedResults.value(currentTestIndex)) {
        if (result.testIndex + 1 == index && result.testIteration + 1 == iteration)
            return result;
    }
    return EvseTestResult();
}

void u_SequenceResultSummary::redoTestResult()
{
    const EvseTestResult result = getSelectedTestResult();
    if (result.testType == TestSetup::TestTypeUnknown)
        return;
    const QList<QTableWidgetItem*> selected = resultsTable->selectedItems();
    // Remembered before the request, so that showCurrentSequenceResults can come back to this
    // table and row once the test has been repeated.
    tableForRedo = currentTestIndex;
    testForRedoRow = selected.isEmpty() ? -1 : selected.first()->row();
    QPointer<u_SequenceResultSummary> self(this);
    redoTest(result.testIndex, result.testIteration, 1, 0, [self](ErrorCodeString error) {
        if (self && error.errorCode != 0)
            self->showErrorMsg(errorText(error), 0);
    });
}

// Page and result are both checked before gotoPage, so a failure leaves the user on the summary.
// The state passed on decides whether the reading can be edited.
void u_SequenceResultSummary::reviewTestResult()
{
    auto* page = qobject_cast<u_TestResult*>(getPageWidget(QStringLiteral("u_TestResult")));
    if (!page) {
        qWarning() << Q_FUNC_INFO << "Should not go here!";
        return;
    }
    const EvseTestResult result = getSelectedTestResult();
    if (result.testType == TestSetup::TestTypeUnknown) {
        qWarning() << Q_FUNC_INFO << "EvseTestResult has unknown test type!";
        return;
    }
    gotoPage(QStringLiteral("u_TestResult"), false);
    page->showTestResult(fromDatabase ? u_TestResult::SHOW_DB_SEQ_RESULT : u_TestResult::SHOW_REVIEW_SEQ_RESULT,
                         myCharger, myCharger.getPort(myResults.evsePortName), result);
}

// Picks the page by how the run was started. A sequence with a record key goes to the selector
// unless its name contains MANUAL SEQ, and this is tested first, so a stored sequence with
// SIMULATION in its name goes there too.
void u_SequenceResultSummary::leaveLiveMode()
{
    const Sequence& sequence = getPrevSystemStatus().sequence;
    if (sequence.recordKey != 0 && !sequence.sequenceName.contains(QLatin1String("MANUAL SEQ")))
        gotoPage(QStringLiteral("u_SequenceSelector"), false);
    else if (sequence.sequenceName.contains(QLatin1String("SIMULATION")))
        gotoPage(QStringLiteral("u_ManualTestSetup"), false);
    else
        gotoPage(QStringLiteral("u_ManualMenu"), false);
}

// The page is left only once the save has succeeded. On an error it stays with its results, so
// saving can be tried again.
void u_SequenceResultSummary::saveSequenceResults()
{
    QPointer<u_SequenceResultSummary> self(this);
    saveTestResults([self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode != 0) {
            self->showErrorMsg(errorText(error), 0);
            return;
        }
        self->showSuccessMsg(QStringLiteral("Successfully saved test results!"), 5000);
        self->leaveLiveMode();
    });
}

void u_SequenceResultSummary::backToDatabase()
{
    if (auto* db = gotoPageOf<u_SequenceResultDb>(true))
        db->highlightSequenceResult(myResults.recordKey);
}

void u_SequenceResultSummary::showCurrentSequenceResults()
{
    fromDatabase = false;
    const DromilStatus& status = getPrevSystemStatus();
    insertToSortedResults(status.chargerInfo, status.evseSequenceResult);
    // The remembered position counts only if it still exists in the new results. The row is
    // selected after updateUI, because that empties and refills the table.
    if (tableForRedo >= 0 && testForRedoRow >= 0 && tableForRedo < sortedResults.size()
        && testForRedoRow < sortedResults[tableForRedo].size()) {
        currentTestIndex = tableForRedo;
        updateUI();
        resultsTable->selectRow(testForRedoRow);
    } else {
        currentTestIndex = 1;
        updateTableIndex();
        updateUI();
    }
    tableForRedo = -1;
    testForRedoRow = -1;
}

void u_SequenceResultSummary::loadSeqResult(const EvseCharger& charger, const EvseSequenceResult& result)
{
    fromDatabase = true;
    insertToSortedResults(charger, result);
    currentTestIndex = 1;
    updateTableIndex();
    updateUI();
    // A redo remembered from a live run must not steer the next live display after a stored result
    // was opened.
    tableForRedo = -1;
    testForRedoRow = -1;
}

void u_SequenceResultSummary::systemStatusUpdated(const DromilStatus& status)
{
    // Unchanged results are skipped, because a redraw on each status would clear the table and
    // with it the user's selection.
    if (fromDatabase || status.evseSequenceResult == myResults)
        return;
    insertToSortedResults(status.chargerInfo, status.evseSequenceResult);
    if (sortedResults.value(currentTestIndex).isEmpty()) {
        currentTestIndex = 1;
        updateTableIndex();
    }
    updateUI();
}

void u_SequenceResultSummary::processShowEvent()
{
    if (getCurrentPage() == objectName())
        resultsTable->setFocus();
}

// Left and right jump to the first or last column of the current row, as the load table is fifteen
// columns wide. A handled key is swallowed; without a current row the base filter gets it.
bool u_SequenceResultSummary::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == resultsTable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && resultsTable->currentRow() >= 0) {
            const int column = key == Qt::Key_Left ? 0 : resultsTable->columnCount() - 1;
            if (QTableWidgetItem* cell = resultsTable->item(resultsTable->currentRow(), column)) {
                resultsTable->scrollToItem(cell);
                return true;
            }
        }
    }
    return u_Page::eventFilter(watched, event);
}
