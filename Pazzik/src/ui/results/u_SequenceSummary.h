#pragma once

#include "Common/structs/db/results/MeterSequenceResult.h"
#include "ui/u_Page.h"

class Ui_u_SequenceStatus;
class u_CustomTableWidget;

// "SEQUENCE SUMMARY": one meter sequence result, either the run just made
// (the status's first sequence result, followed as it changes) or a stored
// one from the results browser. An iteration row can be reviewed on the
// meter test result page or, for the live run, redone by the core.
class u_SequenceSummary : public u_Page
{
    Q_OBJECT

public:
    explicit u_SequenceSummary(u_MainWindow* mWindow);
    ~u_SequenceSummary() override;

    void showCurrentSequenceResults();
    void loadSeqResult(const MeterSequenceResult& result);

    // The selected iteration's result while the table has the keyboard
    // focus; an empty result otherwise.
    MeterTestResult getSelectedTestResult() const;

    u_CustomTableWidget* table() const { return resultsTable; }
    bool isFromDatabase() const { return fromDatabase; }
    const MeterSequenceResult& shownResult() const { return mySeqResult; }

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;
    void enableDisableReviewRedo();

protected:
    void processShowEvent() override;

private:
    void redrawUI(const MeterSequenceResult& result);
    void showFromTheTop();
    QString selectedIndexText() const;
    void onBtnPageUpClicked();
    void onBtnF2Clicked();
    void onBtnF3Clicked();
    void onBtnF4Clicked();

    Ui_u_SequenceStatus* ui;
    u_CustomTableWidget* resultsTable;
    MeterSequenceResult mySeqResult;
    int testForRedoRow = -1;
    bool fromDatabase = false;
};
