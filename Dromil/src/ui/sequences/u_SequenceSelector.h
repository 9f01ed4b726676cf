#pragma once

#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "ui/u_Page.h"

#include <QVector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Ui_u_SequenceSelector;

// Starts a stored charger sequence on the selected port: offers the
// sequences of the port's charger type, shows the chosen one read-only and
// hands it to the core on F5.
class u_SequenceSelector : public u_Page
{
    Q_OBJECT

public:
    struct TestRow
    {
        QGroupBox* grpTestRow = nullptr;
        QLabel* lblTestIndex = nullptr;
        QLineEdit* txtDesc = nullptr;
        QLineEdit* txtIter = nullptr;
        QLineEdit* txtLoad = nullptr;
        QLabel* lblLoadSign = nullptr;
        QLineEdit* txtTime = nullptr;
        QLineEdit* txtEnergy = nullptr;
        QPushButton* btnView = nullptr;
        TestSetup setup;
    };

    explicit u_SequenceSelector(u_MainWindow* window);
    ~u_SequenceSelector() override;

    const Ui_u_SequenceSelector* form() const { return ui; }
    const QVector<TestRow*>& rows() const { return testRowList; }
    const Sequence& loadedSequence() const { return seqLoaded; }
    // The name a test row shows for its test.
    static QString testName(const TestSetup& setup);

public slots:
    void refreshUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_cmbSeqNameList_currentTextChanged(const QString& seqName);

private:
    void loadSequence(const Sequence& sequence);
    void startSelectedSequenceTest();
    TestRow* createTestRow(const TestSetup& setup, QWidget* parent);
    void deleteTestRow(qint32 index);
    void insertTestRow(qint32 index, TestRow* row);
    void updateTestIndices();
    qint32 getTestIndexByViewButton(const QPushButton* button) const;
    void viewTestRowPrompt(TestRow* row);
    void updateSliderPosition(qint32 index);
    void updateTabOrder();

    Ui_u_SequenceSelector* ui;
    QVector<TestRow*> testRowList;
    QVBoxLayout* vlayout;
    Sequence seqLoaded;
};
