#pragma once

#include "SequenceTestRows.h"
#include "TestSetupWizard.h"
#include "ui/u_Page.h"

class Ui_u_SequenceEditor;

// "NEW SEQUENCE LIBRARY" / "EDIT SEQUENCE LIBRARY": name, service, tolerance,
// notes and tests of one stored sequence, the tests added, edited, deleted
// and moved a row at a time through the test setup wizard. Saving inserts
// new rows only; a new name also marks the old one deleted, in the same
// transaction.
class u_SequenceEditor : public u_Page
{
    Q_OBJECT

public:
    using TestRow = SequenceTestRow;

    static constexpr qint32 SUCCESS_TIMEOUT_DEFAULT = 5000;
    static constexpr double DEFAULT_TOLERANCE = 0.5;

    explicit u_SequenceEditor(u_MainWindow* window);
    ~u_SequenceEditor() override;

    const Ui_u_SequenceEditor* form() const { return ui; }
    const SequenceTestRows& rows() const { return *testRowList; }

    static Sequence createDefaultSequence();
    Sequence getSequenceFromUI() const;
    Service getServiceFromUI() const;
    bool hasIncompatibleTest() const;
    void loadSequence(const Sequence& sequence);
    void addNewTestRowPrompt(qint32 index);
    void checkTestValidity(SequenceTestRow* testRow, const Service& service);
    void saveSequence();

    // The sequence as handed in by the library (record key 0 for a new one).
    Sequence mSeqData;
    TestSetupWizard::Runner runTestSetup = TestSetupWizard::runModal;

public slots:
    void editTestRowPrompt(SequenceTestRow* testRow);
    void on_btnAddBtn_clicked();
    void on_cmbService_currentTextChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void updateFKeysButton(qint32 index);
    void updateTabOrder();
    void deleteTestRow(qint32 index);
    void leave();
    qint32 focusedRow() const;
    void focusRowButton(qint32 index);
    SequenceTestRow* addRow(qint32 index, const TestSetup& setup);

    Ui_u_SequenceEditor* ui;
    SequenceTestRows* testRowList;
};
