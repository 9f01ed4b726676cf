#pragma once

#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "SummaryTables.h"
#include "ui/u_Page.h"

class Ui_u_SequenceSummary;
class u_CustomTableWidget;

// "SEQUENCE SUMMARY": the results of one station sequence result, sorted
// into nine categories shown one at a time (F1 steps through those with
// results). Live mode follows the sequence result of the instrument status;
// stored mode shows a result read from the database. On a selected test the
// page reviews it on its result page, redoes it (live) or deletes it: live
// through the core, stored by writing a copy in which the test is marked
// deleted. F5 saves a live result or goes back from a stored one.
class u_SequenceSummary : public u_Page
{
    Q_OBJECT

public:
    using TestResultIndices = SummaryTables::Category;

    explicit u_SequenceSummary(u_MainWindow* window);
    ~u_SequenceSummary() override;

    Q_INVOKABLE void showCurrentSequenceResults(bool refreshPage);
    Q_INVOKABLE void loadSeqResult(const MeterStation& station, const MeterStationSequenceResult& result,
                                   bool refreshPage);

    // The one result of the selected row (a CT row of its phase); empty when
    // the table has no focus, no test row is selected or nothing matches.
    GenTestResult getSeletectTestResult() const;
    // Every result of the shown category of the selected row's test (all its phases).
    QVector<GenTestResult> getSelectedTestResultAndRelated() const;

    u_CustomTableWidget* table() const { return resultsTable; }
    Ui_u_SequenceSummary* form() const { return ui; }
    int shownCategory() const { return currentTestIndex; }
    bool isFromDatabase() const { return fromDatabase; }
    const MeterStationSequenceResult& shownResult() const { return myResults; }
    const SummaryTables::Sorted& sorted() const { return sortedResults; }

public slots:
    void enableDisableReviewRedo(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void insertToSortedResults(const MeterStation& station, const MeterStationSequenceResult& result);
    void updateTableIndex();
    void showFirstCategory();
    bool categoryEmpty(int category) const;
    void updateUI();
    QString selectedIndexText() const;
    bool findSelectedTest(qint32& index, qint32& iteration) const;
    bool selectedTest(GenTestResult& found) const;

    void deleteIndividualTestResult();
    void deleteStoredTest(qint32 index, qint32 iteration);
    void redoTestResult();
    void reviewTestResult();
    void saveSequenceResults();
    void pressF5();
    void pressPageUp();

    Ui_u_SequenceSummary* ui;
    u_CustomTableWidget* resultsTable;
    KevaruPreferences1_0_1 mPrefs;
    MeterStationSequenceResult myResults;
    MeterStation myStation;
    SummaryTables::Sorted sortedResults;
    int currentTestIndex = 0;
    bool fromDatabase = false;
    qint32 tableForRedo = -1;
    qint32 testForRedoRow = -1;
};
