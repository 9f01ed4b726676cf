/*
 * Fills one table from a MeterSequenceResult and drives the redo, review and back keys from the
 * selected row. Live status and stored results both reach the table through redrawUI, which keeps
 * a copy of the result so that a selected row's index text can be resolved to a test later. The
 * fromDatabase flag decides between the two sources: while it is set, status updates are ignored
 * and redo is off. showCurrentSequenceResults or leaving by Page Up clears it.
 */
#include "u_SequenceSummary.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_SequenceStatus.h"
#include "u_MeterTestResult.h"
#include "SequenceSummaryTable.h"

#include <QGridLayout>
#include <QLabel>
#include <QTableWidgetItem>

namespace {
MeterSequenceResult summarySeqResult(const PazzikStatus& status)
{
    // With no sequence result in the status, a default one is used, so the redraw and the
    // comparison with mySeqResult need no special case.
    return status.meterSequenceResults.isEmpty() ? MeterSequenceResult() : status.meterSequenceResults.first();
}
}

u_SequenceSummary::u_SequenceSummary(u_MainWindow* mWindow) : u_Page(mWindow), ui(new Ui_u_SequenceStatus)
{
    ui->setupUi(this, "u_SequenceSummary");
    pageState.pageTitle = tr("SEQUENCE SUMMARY");
    // The page's table replaces the form's tblResults, so it has to be made after setupUi and is
    // then put in the grid's first cell.
    resultsTable = u_CustomTableWidget::inPlaceOf(ui->tblResults, QStringLiteral("resultsTable"));
    resultsTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resultsTable->setAutoScrollingEnabled(true);
    ui->gridLayout->addWidget(resultsTable, 0, 0);
    connect(resultsTable, &QTableWidget::currentCellChanged, this, &u_SequenceSummary::enableDisableReviewRedo);
    installKeypadFilter();
    setKeys({{Qt::Key_PageUp, [this] { onBtnPageUpClicked(); }},
             {Qt::Key_F2, [this] { onBtnF2Clicked(); }},
             {Qt::Key_F3, [this] { onBtnF3Clicked(); }},
             {Qt::Key_F4, [this] { onBtnF4Clicked(); }}});
}

u_SequenceSummary::~u_SequenceSummary()
{
    delete ui;
}

void u_SequenceSummary::showCurrentSequenceResults()
{
    fromDatabase = false;
    redrawUI(summarySeqResult(getPrevSystemStatus()));
    // The redraw has just selected row 0, so the row remembered by the redo key is restored
    // afterwards. The row count is checked because the new result may fill fewer rows than the one
    // redone. The row is then forgotten, so it is restored once.
    if (testForRedoRow != -1 && testForRedoRow < resultsTable->rowCount()) {
        resultsTable->setFocus();
        resultsTable->setCurrentCell(testForRedoRow, 0);
    }
    testForRedoRow = -1;
    enableDisableReviewRedo();
}

// Every redraw starts at the top: the rows are appended selecting each new
// last row, so a summary longer than the screen would open at its as-left
// block with the first iterations hidden.
void u_SequenceSummary::showFromTheTop()
{
    if (resultsTable->rowCount() == 0)
        return;
    resultsTable->setFocus();
    resultsTable->setCurrentCell(0, 0);
    resultsTable->scrollToTop();
}

void u_SequenceSummary::loadSeqResult(const MeterSequenceResult& result)
{
    fromDatabase = true;
    redrawUI(result);
    testForRedoRow = -1;
    enableDisableReviewRedo();
}

void u_SequenceSummary::systemStatusUpdated(const PazzikStatus& status)
{
    if (fromDatabase)
        return;
    // A redraw moves the selection back to the first row, so the table is rebuilt only when the
    // result differs from the one shown.
    const MeterSequenceResult current = summarySeqResult(status);
    if (current != mySeqResult)
        redrawUI(current);
}

void u_SequenceSummary::retranslateUI()
{
    setPageTitle(tr("SEQUENCE SUMMARY"));
    ui->lblTestResults->setText(tr("TEST RESULTS"));
    enableDisableReviewRedo();
}

void u_SequenceSummary::processShowEvent()
{
    resultsTable->setFocus();
}

void u_SequenceSummary::redrawUI(const MeterSequenceResult& result)
{
    // The copy must match the rows, because getSelectedTestResult uses the row's index text to
    // look into mySeqResult.
    mySeqResult = result;
    SequenceSummaryTable::fill(resultsTable, result, getPrevUserPrefs().useRegistration);
    showFromTheTop();
    enableDisableReviewRedo();
    setButton(F4, tr("DONE"), true);
}

QString u_SequenceSummary::selectedIndexText() const
{
    const QList<QTableWidgetItem*> selected = resultsTable->selectedItems();
    if (selected.isEmpty())
        return QString();
    // The index is read from the INDEX column of the selected row, whichever cell was picked. An
    // empty selection or a missing item gives an empty string, which callers treat as no
    // iteration.
    const QTableWidgetItem* index = resultsTable->item(selected.first()->row(), SequenceSummaryTable::INDEX);
    return index ? index->text() : QString();
}

void u_SequenceSummary::enableDisableReviewRedo()
{
    // Only iteration rows ("2-1") stand for a result; average, separator
    // and as-found rows do not.
    const bool iteration = selectedIndexText().contains(QLatin1Char('-'));
    setButton(F2, tr("REDO"), iteration && !fromDatabase);
    setButton(F3, tr("REVIEW"), iteration);
}

MeterTestResult u_SequenceSummary::getSelectedTestResult() const
{
    if (!resultsTable->hasFocus())
        return MeterTestResult();
    const QString index = selectedIndexText();
    if (!index.contains(QLatin1Char('-')))
        return MeterTestResult();
    // Index texts count from 1 and getResult is called from 0: "2-1" gives i = 2 and k = 1, hence
    // getResult(1, 0).
    const int i = index.section(QLatin1Char('-'), 0, 0).toInt();
    const int k = index.section(QLatin1Char('-'), -1).toInt();
    return mySeqResult.getResult(i - 1, k - 1);
}

void u_SequenceSummary::onBtnF2Clicked()
{
    if (!isButtonEnabled(F2))
        return;
    const QList<QTableWidgetItem*> selected = resultsTable->selectedItems();
    // Remembered before the redo starts, for showCurrentSequenceResults to select the same row
    // again.
    testForRedoRow = selected.isEmpty() ? -1 : selected.first()->row();
    const MeterTestResult test = getSelectedTestResult();
    redoTest(test.testIndex, test.testIteration, 1, 0, showErrLambda);
}

void u_SequenceSummary::onBtnF3Clicked()
{
    if (!isButtonEnabled(F3))
        return;
    const MeterTestResult test = getSelectedTestResult();
    // Drive tests stop here with a message, before any page change.
    if (test.testType == TestSetup::MeterDrive) {
        showInfoMsg(tr("Meter Drive / Warmups cannot be reviewed."), 0);
        return;
    }
    // The result is shown with the service and form it ran under: a stored
    // result's, not whatever the unit is set to now.
    QString service = mySeqResult.service;
    quint8 form = getPrevSystemStatus().meterForm;
    if (service.isEmpty())
        service = getPrevSystemStatus().activeService;
    // The form starts as the unit's current one and is replaced only if the result names a meter
    // and the database returns a record with a key.
    if (mySeqResult.meterKey != 0) {
        const Meter meter = myDB().getMeter(mySeqResult.meterKey, false);
        if (meter.recordKey != 0)
            form = quint8(meter.meterForm);
    }
    if (auto* page = gotoPageOf<u_MeterTestResult>(true))
        page->showTestResult(test, {service, form, fromDatabase});
}

void u_SequenceSummary::onBtnPageUpClicked()
{
    if (fromDatabase) {
        // Cleared before leaving, so that later status updates reach the table again.
        fromDatabase = false;
        gotoPage(QStringLiteral("u_MeterSeqResultDb"), false);
        return;
    }
    const QString back = getSeqReturnPage();
    gotoPage(back, back == QLatin1String("u_DriveSetup") || back == QLatin1String("u_DriveActive"));
}

void u_SequenceSummary::onBtnF4Clicked()
{
    onBtnPageUpClicked();
}
