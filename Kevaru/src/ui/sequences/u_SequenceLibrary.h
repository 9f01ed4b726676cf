#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QList>

class Ui_u_SequenceLibrary;
class u_CustomTableWidget;

// "SEQUENCE LIBRARY": the field tester's current stored sequences, ten a
// page, filtered by a search text bound as a value (never pasted into the
// SQL); opens the editor on a new or the selected sequence and deletes
// sequences by storing a dirty copy.
class u_SequenceLibrary : public FormOwner<u_Page, Ui_u_SequenceLibrary>
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 10;

    explicit u_SequenceLibrary(u_MainWindow* window);

    // The editor's hand-back after a save.
    void saveSeqData(const Sequence& sequence) { mSavedSeq = sequence; }

    u_CustomTableWidget* table() const { return tblSeqList; }
    const QList<Sequence>& sequences() const { return mSeqList; }
    qint32 offset() const { return currentOffset; }

public slots:
    void on_txtSearch_textChanged(const QString& searchText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void refreshUI() override;
    void processShowEvent() override;

private:
    void refreshTableDataAndButtons();
    void updateTableSelection();
    void deleteCurrentRow();
    void clearSearch();

    u_CustomTableWidget* tblSeqList;
    QList<Sequence> mSeqList;
    Sequence mSavedSeq;
    qint32 currentOffset = 0;
};
