#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/database/sequences/SequenceRevision.h"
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

    // The first page, unfiltered; clearing a search text lists it through
    // the text-changed slot.
    void refreshUI() override
    {
        if (!ui->txtSearch->text().isEmpty()) {
            ui->txtSearch->clear();
            return;
        }
        currentOffset = 0;
        showSequences(QString(), 0);
    }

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

    ErrorCodeString deleteSequenceByDirtying(const Sequence& sequence)
    {
        return Page::myDB().saveSequence(SequenceRevision::retired(sequence, this->getPrevUserPrefs().userName));
    }

    const Form* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblSeqList; }
    int offset() const { return currentOffset; }

protected:
    // Where a program puts the list's keys (soft-key numbers, Page::F1 ...;
    // edit -1 where RETURN alone opens the selected sequence), whether
    // deleting the only row of a page shows the page before, and the page
    // PAGE UP goes back to. F1 is always NEW.
    struct ListKeys
    {
        qint32 edit;
        qint32 remove;
        qint32 prev;
        qint32 next;
        bool backFromEmptyPage;
        QString backPage;
    };

    template <class Window>
    SequenceLibraryPage(Window* window, const ListKeys& keys) : Page(window), ui(new Form), listKeys(keys)
    {
        this->setObjectName(QStringLiteral("u_SequenceLibrary"));
        ui->setupUi(this);
    }

    virtual Sequence::SEQUENCE_DEVICE_TYPE sequenceType() const = 0;
    // Hands a sequence (an empty one for NEW) to the program's editor page;
    // false without one.
    virtual bool giveEditor(const Sequence& sequence) = 0;

    void openEditorOnNew()
    {
        giveEditor(Sequence());
        this->gotoPage(QStringLiteral("u_SequenceEditor"), true);
    }

    void openEditorOnSelected()
    {
        const Sequence sequence = selectedSequence();
        if (sequence.recordKey != 0 && giveEditor(sequence))
            this->gotoPage(QStringLiteral("u_SequenceEditor"), true);
    }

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

    bool processKeyEvent(qint32 key) override
    {
        if (handleListKey(key))
            return true;
        switch (key) {
        case Qt::Key_F1:
            openEditorOnNew();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (listKeys.edit < 0 || this->isButtonEnabled(listKeys.edit))
                openEditorOnSelected();
            return true;
        case Qt::Key_PageUp:
            this->gotoPage(listKeys.backPage, true);
            return true;
        default:
            return false;
        }
    }

    // EDIT, DELETE, PREV and NEXT where they are enabled; true for those keys.
    bool handleListKey(qint32 key)
    {
        const qint32 button = key - Qt::Key_F1;
        if (button != listKeys.edit && button != listKeys.remove && button != listKeys.prev
            && button != listKeys.next)
            return false;
        if (!this->isButtonEnabled(button))
            return true;
        if (button == listKeys.edit)
            openEditorOnSelected();
        else if (button == listKeys.remove)
            deleteSelected();
        else
            turnPage(button == listKeys.prev ? -rowsPerPage : rowsPerPage);
        return true;
    }

    // Asks, then deletes the selected sequence and lists the page again (the
    // page before when its only row went and the program wants it).
    void deleteSelected()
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
        if (listKeys.backFromEmptyPage && tblSeqList->getNumRows() == 0 && currentOffset >= rowsPerPage) {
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

private:
    const ListKeys listKeys;
};
