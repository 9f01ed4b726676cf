#pragma once

#include "Common/structs/staticStructs/Service.h"
#include "EditorTestPrompt.h"
#include "ui/u_Page.h"

#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Ui_u_SequenceEditor;

// "NEW SEQUENCE LIBRARY" / "EDIT SEQUENCE LIBRARY": the name, service,
// tolerance, notes and ordered tests of one sequence; tests are added,
// inserted, edited (through the test setup wizard) and deleted a row at a
// time. A save stores a new revision, never changing a stored row; a new
// name retires the old one in the same transaction.
class u_SequenceEditor : public u_Page
{
    Q_OBJECT

public:
    struct TestRow
    {
        QGroupBox* grpTestRow = nullptr;
        QLabel* lblTestIndex = nullptr;
        QLineEdit* txtTag = nullptr;
        QLineEdit* txtDesc = nullptr;
        QPushButton* btnEdit = nullptr;
        TestSetup setup;
    };

    static constexpr qint32 SUCCESS_TIMEOUT_DEFAULT = 5000;
    static constexpr double DEFAULT_TOLERANCE = 0.5;

    explicit u_SequenceEditor(u_MainWindow* window);
    ~u_SequenceEditor() override;

    // The library's hand-over of a stored sequence, before it shows the page.
    void acceptSeqData(const Sequence& sequence) { mSeqData = sequence; }

    static Sequence createDefaultSequence();
    void loadSequence(const Sequence& sequence);
    Sequence getSequenceFromUI() const;
    Service getServiceFromUI() const;
    Sequence::SEQUENCE_DEVICE_TYPE getUnitSeqDevType() const;

    TestRow* createTestRow(const TestSetup& setup, QWidget* parent);
    void insertTestRow(qint32 index, TestRow* row);
    void deleteTestRow(qint32 index);
    void addNewTestRowPrompt(qint32 index);
    void checkTestValidity(TestRow* row, const Service& service);
    bool hasIncompatibleTest() const;
    qint32 getTestIndexByEditButton(const QPushButton* button) const;
    void updateSliderPosition(qint32 index);

    const Ui_u_SequenceEditor* form() const { return ui; }
    const QVector<TestRow*>& rows() const { return testRowList; }
    const Sequence& sequenceData() const { return mSeqData; }

    EditorTestPrompt::Runner runTestSetup = EditorTestPrompt::runModal;

public slots:
    void editTestRowPrompt(TestRow* row);
    void on_btnAddBtn_clicked();
    void on_cmbService_currentTextChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void processShowEvent() override;
    void retranslateUI() override {}

private:
    void fillServiceBox();
    QString storedServiceName() const;
    void showDescription(TestRow* row);
    void updateTestIndices();
    void updateFKeysButton(qint32 index);
    void updateTabOrder();
    void scrollLater(qint32 index);
    void focusRowOrAdd(qint32 index);
    qint32 focusedRow() const;
    void saveSequence();
    void leave();
    void highlightInLibrary(const QString& name);

    Ui_u_SequenceEditor* ui;
    QVBoxLayout* vlayout;
    QVector<TestRow*> testRowList;
    Sequence mSeqData;
    // The box clamps and rounds what it is given: a stored tolerance it
    // cannot show stays as stored until the user changes the box.
    double loadedTolerance = DEFAULT_TOLERANCE;
    double shownTolerance = DEFAULT_TOLERANCE;
    bool serviceBoxSeriesParallel = false;
    bool serviceBoxFilled = false;
};
