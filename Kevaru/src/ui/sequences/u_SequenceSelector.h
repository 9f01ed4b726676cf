#pragma once

#include "Linux/ui/FormOwner.h"
#include "SequenceTestRows.h"
#include "TestSetupWizard.h"
#include "ui/u_Page.h"

class QCompleter;
class QStringListModel;
class Ui_u_SequenceSelector;

// "SEQUENCE SELECTOR": a stored sequence of the universal service or of the
// held station's service, its tests (read only), the test reason and notes;
// START sends it to the core, preceded by the station when that was never
// stored. Also starts pulse align. Reads the database, never writes it.
class u_SequenceSelector : public FormOwner<u_Page, Ui_u_SequenceSelector>
{
    Q_OBJECT

public:
    using TestRow = SequenceTestRow;

    explicit u_SequenceSelector(u_MainWindow* window);

    const SequenceTestRows& rows() const { return *testRowList; }
    const Sequence& loadedSequence() const { return seqLoaded; }

    void loadSequence(const QString& name);
    void runSequence(bool skipVtVerificationTests);
    void startPulseAlignTest();

    TestSetupWizard::Runner runTestSetup = TestSetupWizard::runModal;

public slots:
    void viewTestRowPrompt(SequenceTestRow* testRow);
    void on_cmbSeqNameList_activated(const QString& seqName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void processShowEvent() override;

private:
    void updateTabOrder();
    void showReplyError(const ErrorCodeString& error);
    // The station as a never-stored one is sent: Kh, temporary VTs, CT rows.
    void prepareNewStation(MeterStation& station, bool withVts);

    SequenceTestRows* testRowList;
    Sequence seqLoaded;
    QStringListModel* reasonModel;
    QStringListModel* notesModel;
};
