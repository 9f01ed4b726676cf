#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_SequenceLibrary;
class u_CustomTableWidget;

// The stored charger sequences, ten rows a page, filtered by a search text
// bound as a value: the way into the sequence editor, and where a sequence
// is deleted by storing a dirty copy over it.
class u_SequenceLibrary : public u_Page
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 10;

    explicit u_SequenceLibrary(u_MainWindow* window);
    ~u_SequenceLibrary() override;

    void showSequences(const QString& searchStr, qint32 offset);
    void highlightSequence(const QString& name);
    ErrorCodeString deleteSequenceByDirtying(Sequence sequence);

    const Ui_u_SequenceLibrary* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblSeqList; }
    qint32 offset() const { return currentOffset; }

public slots:
    void refreshUI() override;
    void on_txtSearch_textChanged(const QString& searchStr);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    QString selectedName() const;
    void editSelected();
    void deleteSelected();
    void turnPage(qint32 step);
    void setColumnWidths();

    Ui_u_SequenceLibrary* ui;
    u_CustomTableWidget* tblSeqList;
    const QStringList headerList;
    qint32 currentOffset = 0;
    int columnUnit = 0;
};
