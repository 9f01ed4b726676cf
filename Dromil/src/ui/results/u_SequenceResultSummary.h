#pragma once

#include "Common/structs/db/results/EvseSequenceResult.h"
#include "ui/u_Page.h"

#include <QStringList>
#include <QVector>

class Ui_u_SequenceResultSummary;
class u_CustomTableWidget;

// The results of one charger sequence run as two tables, load tests and
// fault (GFCI, diode) tests, switched with F1. Live: the result the core
// builds or has just finished, with redo, review and save. Stored: a result
// from the database, reviewed read-only.
class u_SequenceResultSummary : public u_Page
{
    Q_OBJECT

public:
    explicit u_SequenceResultSummary(u_MainWindow* window);
    ~u_SequenceResultSummary() override;

    void showCurrentSequenceResults();
    void loadSeqResult(const EvseCharger& charger, const EvseSequenceResult& result);

    const Ui_u_SequenceResultSummary* form() const { return ui; }
    u_CustomTableWidget* table() const { return resultsTable; }
    int shownTable() const { return currentTestIndex; }

    // One row of a results table, as the summary shows it.
    static QStringList loadTestCells(const EvseTestResult& result);
    static QStringList faultTestCells(const EvseTestResult& result);

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;
    void enableDisableReviewRedo(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    void processShowEvent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertToSortedResults(const EvseCharger& charger, const EvseSequenceResult& result);
    int nextNonEmptyTable() const;
    void updateTableIndex();
    void updateUI();
    void setupEvseTable();
    void setPassFailColors();
    EvseTestResult getSelectedTestResult();
    void redoTestResult();
    void reviewTestResult();
    void saveSequenceResults();
    void leaveLiveMode();
    void backToDatabase();

    Ui_u_SequenceResultSummary* ui;
    u_CustomTableWidget* resultsTable;
    EvseSequenceResult myResults;
    EvseCharger myCharger;
    QVector<QVector<EvseTestResult>> sortedResults;
    int currentTestIndex = 0;
    bool fromDatabase = false;
    qint32 tableForRedo = -1;
    qint32 testForRedoRow = -1;
    const QVector<QStringList> headersList;
    const QVector<QString> btnF1Text;
    const QVector<QString> tableTitle;
};
