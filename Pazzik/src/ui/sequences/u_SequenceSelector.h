#pragma once

#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QList>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class Ui_u_SequenceSelector;

// "SEQUENCE SELECTOR": the stored sequences that suit the meter form in the
// sockets and the unit's generator, the chosen one's tests as read-only
// rows, the test reason and the user notes; START hands the sequence to the
// core. Reads the database, never writes it.
class u_SequenceSelector : public FormOwner<u_Page, Ui_u_SequenceSelector>
{
    Q_OBJECT

public:
    // One test of the loaded sequence as a row of the list; the widgets
    // belong to the row's group box.
    struct TestRow
    {
        QGroupBox* grpTestRow = nullptr;
        QLabel* lblTestIndex = nullptr;
        QLineEdit* txtTag = nullptr;
        QLineEdit* txtDesc = nullptr;
        TestSetup setup;
    };

    explicit u_SequenceSelector(u_MainWindow* mWindow);
    ~u_SequenceSelector() override;

    const QList<TestRow*>& rows() const { return testRowList; }
    const Sequence& loadedSequence() const { return seqLoaded; }

    // The device type of the stored sequences this unit's generator runs.
    static Sequence::SEQUENCE_DEVICE_TYPE deviceTypeFor(PazzikConfig::PZ_SYNTHESIZER_TYPES synthType);
    // "Universal", then the form's services that the generator can drive.
    static QStringList servicesFor(int meterForm, PazzikConfig::PZ_SYNTHESIZER_TYPES synthType);

    void loadApplicableSequences(int form);
    void loadSequence(const QString& seqName);
    void runSequence();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void processShowEvent() override;

public slots:
    void refreshUI() override;
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;
    void on_cmbSeqNameList_currentIndexChanged(const QString& seqName);

private:
    TestRow* createTestRow(const TestSetup& setup, QWidget* parent);
    void insertTestRow(int index, TestRow* row);
    void deleteAllTestRows();
    void updateTestIndices();
    void updateTabOrder();
    void reloadNotesCompleter();
    void onBtnF1Clicked();
    void onBtnPageUpClicked();

    QVBoxLayout* vLayout;
    QList<TestRow*> testRowList;
    Sequence seqLoaded;
    qint32 currentMeterForm = 0;
    QStringList availableTestReason;
};
