/*
 * Keeps one sequence result sorted by category and lets the user step through it, with two sources
 * for the same page. showCurrentSequenceResults and loadSeqResult set fromDatabase and pass the
 * data through insertToSortedResults, which replaces myStation, myResults and sortedResults
 * together; updateUI then draws the category currentTestIndex points at. A selected row is turned
 * back into a test by parsing its first cell, and delete, redo and review start from that.
 * Drawing, keys and actions read fromDatabase, so it has to be set before updateUI runs.
 */
#include "u_SequenceSummary.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/RowTimestamp.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_SequenceSummary.h"
#include "Common/structs/db/results/tree/DeletedTestCopy.h"
#include "ui/ct/u_AdmittanceTestResult.h"
#include "ui/ct/u_BurdenRatioTestResult.h"
#include "ui/ct/u_BurdenTestResult.h"
#include "ui/stations/u_CtVerification.h"
#include "ui/ct/u_DemagTestResult.h"
#include "ui/meter/u_MeterTestResult.h"
#include "ui/ct/u_RatioTestResult.h"
#include "u_SiteScanResult.h"
#include "u_SiteTestResults.h"
#include "ui/stations/u_VtVerification.h"

#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidgetItem>

namespace {
using Tables = SummaryTables;

const QString deleteFailed = QStringLiteral("Failed to delete test result: ");
const QString deleted = QStringLiteral("Test result deleted successfully.");

// True for the categories in which index and iteration alone do not single out a result, because
// the phases of one test share them. selectedTest compares the phase as well in these.
bool byPhase(int category)
{
    return category == Tables::RWB_INDEX || category == Tables::RAT_INDEX || category == Tables::BUR_INDEX
           || category == Tables::ADM_INDEX || category == Tables::DEMAG_INDEX;
}
}

// sortedResults gets a list for each category at once, so stepping with F1 before anything is
// loaded finds empty lists and not an index out of range. setupUi has to come before inPlaceOf,
// which works on the tblResults of the form.
u_SequenceSummary::u_SequenceSummary(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_SequenceSummary), sortedResults(Tables::NUM_TEST_RESULT_TYPES)
{
    setObjectName(QStringLiteral("u_SequenceSummary"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("SEQUENCE SUMMARY");
    resultsTable = u_CustomTableWidget::inPlaceOf(ui->tblResults, QStringLiteral("resultsTable"));
    resultsTable->setAutoScrollingEnabled(true);
    // Separator rows are half rows.
    resultsTable->verticalHeader()->setMinimumSectionSize(4);
    connect(resultsTable, &QTableWidget::currentCellChanged, this, &u_SequenceSummary::enableDisableReviewRedo);
    // A selection made without moving the current cell (the first row after
    // a rebuild) counts too.
    connect(resultsTable, &QTableWidget::itemSelectionChanged, this, [this] { enableDisableReviewRedo(0, 0, 0, 0); });
    installKeypadFilter();
    setKeys({{Qt::Key_F1,
              [this] {
                  updateTableIndex();
                  updateUI();
              },
              F1},
             {Qt::Key_F2, [this] { deleteIndividualTestResult(); }, F2},
             {Qt::Key_F3, [this] { redoTestResult(); }, F3},
             {Qt::Key_F4, [this] { reviewTestResult(); }, F4},
             {Qt::Key_F5, [this] { pressF5(); }}});
}

u_SequenceSummary::~u_SequenceSummary()
{
    delete ui;
}

// ---------------------------------------------------------------- modes

void u_SequenceSummary::showCurrentSequenceResults(bool refreshPage)
{
    fromDatabase = false;
    const KevaruStatus& status = getPrevSystemStatus();
    insertToSortedResults(status.stationInfo, status.stationSequenceResults);
    // True after a redo: redoTestResult has set tableForRedo and testForRedoRow. The page then
    // returns to that category and row, provided the row number is below the number of results in
    // the fresh data.
    const bool backToRedo = tableForRedo >= 0 && tableForRedo < Tables::NUM_TEST_RESULT_TYPES && testForRedoRow >= 0
                            && testForRedoRow < sortedResults.at(tableForRedo).size();
    if (backToRedo) {
        currentTestIndex = tableForRedo;
        if (refreshPage) {
            // updateUI selects the last row, so the row of the redone test has to be selected
            // after it.
            updateUI();
            resultsTable->selectRow(testForRedoRow);
        }
    } else if (refreshPage) {
        showFirstCategory();
        updateUI();
    }
    // The redo position serves for one return; without this reset a later call would jump to it
    // again.
    tableForRedo = -1;
    testForRedoRow = -1;
}

void u_SequenceSummary::loadSeqResult(const MeterStation& station, const MeterStationSequenceResult& result,
                                      bool refreshPage)
{
    fromDatabase = true;
    insertToSortedResults(station, result);
    if (refreshPage) {
        showFirstCategory();
        updateUI();
    }
    tableForRedo = -1;
    testForRedoRow = -1;
}

void u_SequenceSummary::systemStatusUpdated(const KevaruStatus& status)
{
    // In stored mode the status must not replace what is shown. An unchanged result is skipped
    // too, since rebuilding the table would move the selection to the last row.
    if (fromDatabase || status.stationSequenceResults == myResults)
        return;
    insertToSortedResults(status.stationInfo, status.stationSequenceResults);
    if (categoryEmpty(currentTestIndex))
        showFirstCategory();
    updateUI();
}

void u_SequenceSummary::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    mPrefs = prefs;
}

void u_SequenceSummary::processShowEvent()
{
    // selectedTest accepts a row only while the table has the focus, so redo would find nothing
    // without this.
    resultsTable->setFocus();
}

// ---------------------------------------------------------------- categories and refresh

void u_SequenceSummary::insertToSortedResults(const MeterStation& station, const MeterStationSequenceResult& result)
{
    myStation = station;
    myResults = result;
    sortedResults = Tables::sort(myResults);
}

bool u_SequenceSummary::categoryEmpty(int category) const
{
    return category < 0 || category >= sortedResults.size() || sortedResults.at(category).isEmpty();
}

void u_SequenceSummary::updateTableIndex()
{
    // Tries the categories after the current one and wraps round at the end. With nine categories
    // and currentTestIndex 7 the order is 8, 0, 1 and so on up to 7 itself, so a sole filled
    // category is found again. When all are empty, nine steps lead back to 7 and the index is
    // unchanged.
    for (int step = 0; step < Tables::NUM_TEST_RESULT_TYPES; ++step) {
        currentTestIndex = (currentTestIndex + 1) % Tables::NUM_TEST_RESULT_TYPES;
        if (!categoryEmpty(currentTestIndex))
            return;
    }
}

void u_SequenceSummary::showFirstCategory()
{
    // The search begins behind the given index, so VT_VRFY_INDEX itself is tried last.
    currentTestIndex = Tables::VT_VRFY_INDEX;
    updateTableIndex();
}

void u_SequenceSummary::updateUI()
{
    ui->lblTestResults->setText(Tables::tableTitle.at(currentTestIndex));
    const Tables::Context context{myStation, myResults.meterSequenceResult, mPrefs.useRegistration};
    {
        // Scrolled to the last row once, not after every row appended.
        const QSignalBlocker quiet(resultsTable);
        // The table's signals are held back in this block, so build and setCurrentCell do not run
        // enableDisableReviewRedo on a half-built table.
        resultsTable->setAutoScrollingEnabled(false);
        Tables::build(resultsTable, currentTestIndex, sortedResults.at(currentTestIndex), context);
        resultsTable->setAutoScrollingEnabled(true);
        if (resultsTable->getNumRows() > 0) {
            resultsTable->scrollToBottom();
            resultsTable->setCurrentCell(resultsTable->getNumRows() - 1, 0);
        }
    }

    // Looks for the category F1 would show next, in the order of updateTableIndex but without the
    // current one. When only the current one has results, next stays -1 and F1 is blank and
    // disabled.
    int next = -1;
    for (int step = 1; step < Tables::NUM_TEST_RESULT_TYPES && next < 0; ++step) {
        const int category = (currentTestIndex + step) % Tables::NUM_TEST_RESULT_TYPES;
        if (!categoryEmpty(category))
            next = category;
    }
    setButton(F1, next >= 0 ? Tables::btnF1Text.at(next) : QString(), next >= 0);
    // The selection above changed while signals were blocked, so the keys have to be brought up to
    // date by hand. The four arguments are not used.
    enableDisableReviewRedo(0, 0, 0, 0);
    setButton(F5, fromDatabase ? QStringLiteral("BACK") : QStringLiteral("SAVE"), true);
}

// ---------------------------------------------------------------- selection

QString u_SequenceSummary::selectedIndexText() const
{
    const QList<QTableWidgetItem*> selected = resultsTable->selectedItems();
    return selected.isEmpty() ? QString() : resultsTable->getRow(selected.first()->row()).value(0);
}

void u_SequenceSummary::enableDisableReviewRedo(int, int, int, int)
{
    // The dash marks a row that belongs to a test, as in 2-1; on a row without it, or with no
    // selection, F2 to F4 are disabled.
    const bool testRow = selectedIndexText().contains(QLatin1Char('-'));
    setButton(F2, QStringLiteral("DELETE"), testRow);
    setButton(F3, QStringLiteral("REDO"), testRow && !fromDatabase);
    setButton(F4, QStringLiteral("REVIEW"), testRow);
}

// Splits the first cell into the zero-based numbers the results carry: 2-1 gives index 1 and
// iteration 0. Returns false, with both left untouched, when there is no dash; a part that is not
// a number gives -1.
bool u_SequenceSummary::findSelectedTest(qint32& index, qint32& iteration) const
{
    const QStringList parts = selectedIndexText().split(QLatin1Char('-'));
    if (parts.size() < 2)
        return false;
    index = parts.at(0).toInt() - 1;
    iteration = parts.at(1).toInt() - 1;
    return true;
}

GenTestResult u_SequenceSummary::getSeletectTestResult() const
{
    GenTestResult result;
    return selectedTest(result) ? result : GenTestResult();
}

bool u_SequenceSummary::selectedTest(GenTestResult& found) const
{
    qint32 index = 0;
    qint32 iteration = 0;
    if (!resultsTable->hasFocus() || !findSelectedTest(index, iteration))
        return false;
    const bool matchPhase = byPhase(currentTestIndex);
    quint8 phase = 0;
    if (matchPhase) {
        const QString text = resultsTable->getRow(resultsTable->selectedItems().first()->row()).value(1);
        // The second cell holds the phase letter in these categories: B is 1, C is 2, and any
        // other text counts as 0.
        phase = text == QLatin1String("B") ? 1 : text == QLatin1String("C") ? 2 : 0;
    }
    for (const GenTestResult& result : sortedResults.at(currentTestIndex)) {
        const I_TestResult& test = Tables::head(result);
        if (test.testIndex == index && test.testIteration == iteration && (!matchPhase || result.phase() == phase)) {
            found = result;
            return true;
        }
    }
    return false;
}

// Unlike selectedTest this needs no focus and ignores the phase: for a CT test with results on
// three phases it returns all three. An empty list means there is nothing to act on, and the
// callers stop there.
QVector<GenTestResult> u_SequenceSummary::getSelectedTestResultAndRelated() const
{
    if (resultsTable->selectedItems().isEmpty()) {
        qWarning() << Q_FUNC_INFO << "No selection in results Table!";
        return {};
    }
    qint32 index = 0;
    qint32 iteration = 0;
    if (!findSelectedTest(index, iteration)) {
        qWarning() << Q_FUNC_INFO << "No valid test selected: " << selectedIndexText();
        return {};
    }
    QVector<GenTestResult> related;
    for (const GenTestResult& result : sortedResults.at(currentTestIndex)) {
        const I_TestResult& test = Tables::head(result);
        if (test.testIndex == index && test.testIteration == iteration)
            related.append(result);
    }
    return related;
}

// ---------------------------------------------------------------- keys

bool u_SequenceSummary::processKeyEvent(qint32 key)
{
    // PAGE UP leaves and is not taken: the window sees it too.
    if (key != Qt::Key_PageUp)
        return u_Page::processKeyEvent(key);
    pressPageUp();
    return false;
}

void u_SequenceSummary::pressF5()
{
    // The button's text decides, so the key does what the user reads. updateUI writes BACK in
    // stored mode and SAVE in live mode.
    const QString label = getButtonText(F5);
    if (label == QLatin1String("BACK"))
        gotoPage(QStringLiteral("u_SequenceSelector"), false);
    else if (label == QLatin1String("SAVE"))
        saveSequenceResults();
    else
        gotoPage(getSeqReturnPage(), false);
    // Leaving ends stored mode, so the next status update can show the live result again.
    fromDatabase = false;
}

void u_SequenceSummary::pressPageUp()
{
    if (fromDatabase) {
        const MeterStationSequenceResult shown = myResults;
        if (auto* results = gotoPageOf<u_SiteTestResults>(false)) {
            results->acceptStationData(myDB().getMeterStation(shown.meterStationId, false));
            results->highlightSequenceResult(shown.recordKey);
        }
    } else {
        gotoPage(getSeqReturnPage(), false);
    }
    fromDatabase = false;
}

// ---------------------------------------------------------------- actions

void u_SequenceSummary::deleteIndividualTestResult()
{
    const QVector<GenTestResult> related = getSelectedTestResultAndRelated();
    if (related.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Failed to get selected test result";
        return;
    }
    const GenTestResult& first = related.first();
    if (!first.isMeterTestResult() && !first.isCtTestResult() && !first.isVtTestResult()
        && !first.isSiteScanTestResult()) {
        qWarning() << Q_FUNC_INFO << "Invalid Test type";
        return;
    }
    const I_TestResult& test = Tables::head(first);
    // A stored result is deleted in the database even when the status holds an equal one.
    if (fromDatabase) {
        deleteStoredTest(test.testIndex, test.testIteration);
        return;
    }
    // The live deletion goes by index and iteration alone. If the current sequence differs from
    // the shown one, the same numbers could mean another test, so nothing is deleted.
    if (myResults != getPrevSystemStatus().stationSequenceResults) {
        qWarning() << Q_FUNC_INFO << "The shown result is no longer the one in the status";
        return;
    }
    // The answer may come after the page is gone, so the callback holds a guarded pointer and
    // looks at it first.
    QPointer<u_SequenceSummary> self(this);
    removeTestResultFromSequenceResult(test.testIndex, test.testIteration, [self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode != 0) {
            self->showErrorMsg(deleteFailed + error.errorString, 0);
            return;
        }
        if (self->fromDatabase)
            return;
        self->showInfoMsg(deleted, 0);
        self->showCurrentSequenceResults(false);
    });
}

void u_SequenceSummary::deleteStoredTest(qint32 index, qint32 iteration)
{
    // Works on a fresh read of the record, not on myResults. The page moves to the copy's record
    // only after the save succeeded; on failure the old result stays on show.
    const MeterStationSequenceResult stored = myDB().getMeterStationSequenceResult(myResults.recordKey);
    const DeletedTestCopy maker(getPrevUserPrefs().userName, RowTimestamp::next(),
                                [] { return DatabaseHandle::generateUniqueKey(); });
    const MeterStationSequenceResult copy = maker.make(stored, index, iteration);
    const ErrorCodeString saved = myDB().saveMeterStationSequenceResult(copy);
    if (saved.errorCode != 0) {
        showErrorMsg(deleteFailed + saved.errorString, 0);
        return;
    }
    showInfoMsg(deleted, 0);
    // loadSeqResult with false draws nothing, so the user's category can be put back, or replaced
    // if the deletion emptied it, before the one updateUI. Loading by the copy's key lets a
    // further deletion build on this one.
    const int shown = currentTestIndex;
    loadSeqResult(myDB().getMeterStation(copy.meterStationId, false),
                  myDB().getMeterStationSequenceResult(copy.recordKey), false);
    currentTestIndex = shown;
    if (categoryEmpty(currentTestIndex))
        showFirstCategory();
    updateUI();
}

void u_SequenceSummary::redoTestResult()
{
    // The empty result stands for test 1-1: nothing is redone without a match.
    GenTestResult result;
    if (!selectedTest(result)) {
        qWarning() << Q_FUNC_INFO << "No test result for the selected row";
        return;
    }
    const QList<QTableWidgetItem*> selected = resultsTable->selectedItems();
    // Kept for showCurrentSequenceResults, which returns to this row when it next shows the live
    // results.
    tableForRedo = currentTestIndex;
    testForRedoRow = selected.isEmpty() ? -1 : selected.first()->row();

    QPointer<u_SequenceSummary> self(this);
    const eLambda refused = [self](ErrorCodeString error) {
        if (self && error.errorCode != 0)
            self->showErrorMsg(error.errorString, 0);
    };
    const I_TestResult& test = Tables::head(result);
    // CT tests other than verification can be repeated for one phase. The answer 0 or 1 goes
    // straight to redoTest together with the phase of the selected row; any other answer ends
    // here.
    if (result.isCtTestResult() && !result.isCtVerificationTestResult()) {
        const int choice = showMultiOptionMsgBox(QString(), QStringLiteral("Redo a single ct phase?"),
                                                 QStringLiteral("Single"), QStringLiteral("All"),
                                                 QStringLiteral("Cancel"));
        qDebug() << Q_FUNC_INFO << "result" << choice;
        if (choice == 0 || choice == 1)
            redoTest(test.testIndex, test.testIteration, choice, result.phase(), refused);
        return;
    }
    // The remaining tests go without a question and with fixed values, 1 and phase 0.
    redoTest(test.testIndex, test.testIteration, 1, 0, refused);
}

void u_SequenceSummary::reviewTestResult()
{
    const QVector<GenTestResult> related = getSelectedTestResultAndRelated();
    if (related.isEmpty())
        return;
    const TestDisplayState state = fromDatabase ? DISPLAYONLY : DISPLAYACTIVE;
    const GenTestResult& first = related.first();
    // Changes to the page first and returns its widget. The casts below give null for no widget or
    // one of another class, and then no result is handed over.
    const auto open = [this](const char* name) {
        const QString page = QLatin1String(name);
        gotoPage(page, true);
        return getPageWidget(page);
    };
    switch (first.testType()) {
    case TestSetup::MeterAccuracy:
    case TestSetup::MeterTimeRun:
    case TestSetup::MeterTimedRegister:
    case TestSetup::MeterEnergyDelivery:
    case TestSetup::MeterDemand:
        if (auto* page = qobject_cast<u_MeterTestResult*>(open("u_MeterTestResult")))
            page->showTestResult(first, myStation,
                                 fromDatabase ? u_Page::SHOW_DB_RESULT : u_Page::SHOW_ACTIVE_REVIEW_RESULT);
        break;
    case TestSetup::MeterDrive:
        showInfoMsg(QStringLiteral("Meter Drive / Warmups cannot be reviewed."), 0);
        break;
    case TestSetup::CtAdmittance:
        if (auto* page = qobject_cast<u_AdmittanceTestResult*>(open("u_AdmittanceTestResult")))
            page->onTestResultReceived(related, myStation, myResults.startTime, state);
        break;
    case TestSetup::CtRatio:
        if (auto* page = qobject_cast<u_RatioTestResult*>(open("u_RatioTestResult")))
            page->onTestResultReceived(related, state);
        break;
    case TestSetup::CtBurden:
        if (auto* page = qobject_cast<u_BurdenTestResult*>(open("u_BurdenTestResult")))
            page->onTestResultReceived(related, myStation, state);
        break;
    case TestSetup::CtRatioAndBurden:
        if (auto* page = qobject_cast<u_BurdenRatioTestResult*>(open("u_BurdenRatioTestResult")))
            page->onTestResultReceived(related, myStation, state);
        break;
    case TestSetup::CtDemagnetization:
        if (fromDatabase)
            showInfoMsg(QStringLiteral("Demag test results cannot be viewed after being saved."), 0);
        else if (auto* page = qobject_cast<u_DemagTestResult*>(open("u_DemagTestResult")))
            page->onTestResultReceived(related, DISPLAYACTIVE);
        break;
    case TestSetup::CtVerification:
        if (auto* page = qobject_cast<u_CtVerification*>(open("u_CtVerification")))
            page->onTestResultReceived(related, myStation, state);
        break;
    case TestSetup::VtVerification:
        if (auto* page = qobject_cast<u_VtVerification*>(open("u_VtVerification")))
            page->onTestResultReceived(related, myStation, state);
        break;
    case TestSetup::SiteScanSimple:
    case TestSetup::SiteScanPlus:
        if (auto* page = qobject_cast<u_SiteScanResult*>(open("u_SiteScanResult")))
            page->onTestResultReceived(related, myStation, state);
        break;
    default:
        qWarning() << Q_FUNC_INFO << "This should never happen!";
        break;
    }
}

void u_SequenceSummary::saveSequenceResults()
{
    QPointer<u_SequenceSummary> self(this);
    // The page is left only after a successful save; on an error the message appears here and the
    // results stay in view for another try.
    saveTestResults([self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode != 0) {
            self->showErrorMsg(error.errorString, 0);
            return;
        }
        self->showSuccessMsg(QStringLiteral("Successfully saved test results!"), 5000);
        self->gotoPage(self->getSeqReturnPage(), false);
    });
}
