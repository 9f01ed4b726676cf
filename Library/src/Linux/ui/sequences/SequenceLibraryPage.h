#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Common/ui/utils/u_CustomTableWidget.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTableWidgetItem>

// A program's sequence library on its own page base: the stored sequences
// rowsPerPage at a time, filtered by the search text, which the program's
// listing binds as a value. Its cells hold a value between two blanks. A
// sequence is deleted by storing a dirty copy of it without its setups, so
// the history stays. Form is the program's form on SequenceLibraryFields;
// the program builds the table, lists a page and says its sequences' type.
template <class Page, class Form>
class SequenceLibraryPage : public Page
{
public:
    static constexpr int rowsPerPage = 10;

    ~SequenceLibraryPage() override { delete ui; }

    // Lists the page of the sequences matching the text from offset on.
    virtual void showSequences(const QString& searchText, int offset) = 0;

    void on_txtSearch_textChanged(const QString& searchText)
    {
        currentOffset = 0;
        showSequences(searchText, 0);
    }

    // Selects the row of the page shown with a cell that holds exactly that name.
    void highlightSequence(const QString& name)
    {
        if (this->getCurrentPage() != this->objectName() || name.isEmpty())
            return;
        const QString cell = QLatin1Char(' ') + name + QLatin1Char(' ');
        const QList<QTableWidgetItem*> found = tblSeqList->findItems(cell, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            tblSeqList->selectRow(found.first()->row());
    }

    ErrorCodeString deleteSequenceByDirtying(Sequence sequence)
    {
        sequence.dirty = true;
        sequence.setups.clear();
        sequence.recordKey = DatabaseHandle::generateUniqueKey();
        sequence.insertedBy = this->getPrevUserPrefs().userName;
        sequence.insertedDateTime = QDateTime::currentDateTime();
        return Page::myDB().saveSequence(sequence);
    }

    const Form* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblSeqList; }
    int offset() const { return currentOffset; }

protected:
    template <class Window>
    explicit SequenceLibraryPage(Window* window) : Page(window), ui(new Form)
    {
        this->setObjectName(QStringLiteral("u_SequenceLibrary"));
        ui->setupUi(this);
    }

    virtual Sequence::SEQUENCE_DEVICE_TYPE sequenceType() const = 0;

    QString selectedName() const
    {
        const QList<QTableWidgetItem*> selected = tblSeqList->selectedItems();
        if (selected.isEmpty())
            return QString();
        const QTableWidgetItem* first = tblSeqList->item(selected.first()->row(), 0);
        return first ? first->text().trimmed() : QString();
    }

    // The stored sequence of the selected row; an empty one without it.
    Sequence selectedSequence() const
    {
        const QString name = selectedName();
        return name.isEmpty() ? Sequence() : Page::myDB().getSequence(name, sequenceType());
    }

    void turnPage(int step)
    {
        currentOffset += step;
        showSequences(ui->txtSearch->text().trimmed(), currentOffset);
    }

    // Asks, then deletes the selected sequence and lists the page again; with
    // backFromEmptyPage the page before when its only row went.
    void deleteSelected(bool backFromEmptyPage)
    {
        const QList<QTableWidgetItem*> selected = tblSeqList->selectedItems();
        if (selected.isEmpty())
            return;
        // Taken before the question: the table may be filled again while it
        // is open, and its items with it.
        const int row = selected.first()->row();
        const QString name = selectedName();
        if (this->showYesNoMsgBox(QStringLiteral("Are you sure you want to delete this sequence?"),
                                  QStringLiteral("YES"), QStringLiteral("NO"), true)
            != 1)
            return;
        if (deleteSequenceByDirtying(Page::myDB().getSequence(name, sequenceType())).errorCode != 0) {
            this->showErrorMsg(QStringLiteral("Failed to delete save sequence!"), 0);
            return;
        }
        showSequences(ui->txtSearch->text(), currentOffset);
        if (backFromEmptyPage && tblSeqList->getNumRows() == 0 && currentOffset >= rowsPerPage) {
            currentOffset -= rowsPerPage;
            showSequences(ui->txtSearch->text(), currentOffset);
            if (tblSeqList->getNumRows() > 0)
                tblSeqList->selectRow(tblSeqList->getNumRows() - 1);
            return;
        }
        if (tblSeqList->getNumRows() > 0)
            tblSeqList->selectRow(qMin(row, tblSeqList->getNumRows() - 1));
    }

    Form* ui;
    u_CustomTableWidget* tblSeqList = nullptr;
    int currentOffset = 0;
};
