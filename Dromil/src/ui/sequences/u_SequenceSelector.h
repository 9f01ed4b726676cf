#pragma once

#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "EvseTestRows.h"
#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QVector>

class Ui_u_SequenceSelector;

// Starts a stored charger sequence on the selected port: offers the
// sequences of the port's charger type, shows the chosen one read-only and
// hands it to the core on F5.
class u_SequenceSelector : public FormOwner<u_Page, Ui_u_SequenceSelector>
{
    Q_OBJECT

public:
    using TestRow = EvseTestRow;

    explicit u_SequenceSelector(u_MainWindow* window);

    const QVector<TestRow*>& rows() const { return testRowList->all(); }
    const Sequence& loadedSequence() const { return seqLoaded; }

public slots:
    void refreshUI() override;

protected:
    void processShowEvent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_cmbSeqNameList_currentTextChanged(const QString& seqName);

private:
    void loadSequence(const Sequence& sequence);
    void startSelectedSequenceTest();
    TestRow* createTestRow(const TestSetup& setup);
    void viewTestRowPrompt(TestRow* row);
    void updateTabOrder();

    EvseTestRows* testRowList;
    Sequence seqLoaded;
};
