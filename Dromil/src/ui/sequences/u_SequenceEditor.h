#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "EvseTestRows.h"
#include "ui/u_Page.h"

class Ui_u_SequenceEditor;

// Creates or edits one charger sequence: name, charger type, tolerance and
// its ordered tests. Every save of a new or changed sequence writes a whole
// new revision; a rename retires the old name in the same transaction.
class u_SequenceEditor : public u_Page
{
    Q_OBJECT

public:
    using TestRow = EvseTestRow;
    static constexpr qint32 SUCCESS_TIMEOUT_DEFAULT = 5000;

    explicit u_SequenceEditor(u_MainWindow* window);
    ~u_SequenceEditor() override;

    // The sequence under edit; a record key of 0 is a new one. The library
    // sets it before opening the page.
    Sequence mSeqData;

    static Sequence createDefaultSequence();
    Sequence getSequenceFromUI() const;
    TestSetup createDefaultTestSetup(const QString& testName) const;
    ErrorCodeString validateSequence(const Sequence& seq) const;

    const Ui_u_SequenceEditor* form() const { return ui; }
    const QVector<TestRow*>& rows() const { return testRowList->all(); }
    static bool rowMarkedInvalid(const TestRow* row);

public slots:
    void editTestRowPrompt(TestRow* testRow);
    void on_btnAddBtn_clicked();
    void on_cmbService_currentTextChanged(const QString& service);

protected:
    void processShowEvent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSequence(const Sequence& seq);
    TestRow* createTestRow(const TestSetup& setup);
    void deleteTestRow(qint32 index);
    void addNewTestRowPrompt(qint32 index);
    qint32 focusedRow() const;
    void checkTestValidity(TestRow* testRow);
    int showTestSetup(TestSetup& setup, bool readOnly);
    void updateFKeysButton(qint32 index);
    void updateTabOrder();
    void highlightRow(qint32 index);
    void leave(const QString& highlighted);
    void saveSequence();

    Ui_u_SequenceEditor* ui;
    EvseTestRows* testRowList;
};
