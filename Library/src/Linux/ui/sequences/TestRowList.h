#pragma once

#include "Common/structs/db/TestSetup.h"

#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVector>

#include <functional>

class QPushButton;

// What every test row of a sequence page has: its frame, its index, its one
// button and its own copy of the test; a program's row adds its boxes.
struct TestRowFrame
{
    QGroupBox* grpTestRow = nullptr;
    QLabel* lblTestIndex = nullptr;
    QPushButton* button = nullptr;
    TestSetup setup;
};

// The test rows of a sequence page in their scrolled list, whose layout ends
// in the form's add-button box (one item more than there are rows). Rows
// are renumbered after every change and the page told (changed); scrolling
// to a row waits 50 ms, until the layout has placed it. Row is the
// program's row on TestRowFrame; the program makes them.
template <class Row>
class TestRowList : public QObject
{
public:
    static constexpr int scrollDelayMs = 50;

    // Whether a row is shown as it is inserted (else when the layout shows
    // it), and whether moving the first row up is refused without a word.
    struct Habits
    {
        bool showOnInsert;
        bool quietAtTop;
    };

    ~TestRowList() override
    {
        // The frames go with the page's widgets.
        qDeleteAll(rows);
    }

    std::function<void()> changed;

    // Each refuses an index out of range with a warning and changes nothing.
    bool insert(int index, Row* row)
    {
        if (!valid(index >= 0 && index <= rows.size() && index < layout->count(), index, Q_FUNC_INFO))
            return false;
        rows.insert(index, row);
        layout->insertWidget(index, row->grpTestRow);
        if (habits.showOnInsert)
            row->grpTestRow->show();
        renumber();
        scrollToLater(index);
        return true;
    }

    bool remove(int index)
    {
        if (!valid(index >= 0 && index < rows.size() && index < layout->count() - 1, index, Q_FUNC_INFO))
            return false;
        Row* row = rows.takeAt(index);
        layout->removeWidget(row->grpTestRow);
        delete row->grpTestRow;
        delete row;
        renumber();
        return true;
    }

    bool moveUp(int index)
    {
        if ((index == 0 && habits.quietAtTop) || !valid(index > 0 && index < rows.size(), index, Q_FUNC_INFO))
            return false;
        move(index, index - 1);
        return true;
    }

    bool moveDown(int index)
    {
        if (!valid(index >= 0 && index < rows.size() - 1, index, Q_FUNC_INFO))
            return false;
        move(index, index + 1);
        return true;
    }

    void clear()
    {
        while (!rows.isEmpty())
            remove(0);
    }

    int size() const { return rows.size(); }
    Row* at(int index) const { return rows.value(index); }
    const QVector<Row*>& all() const { return rows; }
    // The rows' tests in their order.
    QVector<TestSetup> setups() const
    {
        QVector<TestSetup> tests;
        for (const Row* row : rows)
            tests << row->setup;
        return tests;
    }

    int indexOfButton(const QObject* button) const
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i]->button == button)
                return i;
        }
        return -1;
    }

    void scrollToLater(int index)
    {
        QTimer::singleShot(scrollDelayMs, this, [this, index] { updateSliderPosition(index); });
    }

    // Brings the row's bottom into view; the first row scrolls to the top.
    void updateSliderPosition(int index)
    {
        if (index < 0 || index >= layout->count()) {
            qWarning() << Q_FUNC_INFO << "Internal Error: Index is invalid.";
            return;
        }
        QScrollBar* bar = scrollArea->verticalScrollBar();
        if (index == 0) {
            bar->setValue(0);
            return;
        }
        const QRect item = layout->itemAt(index)->geometry();
        const int bottom = item.top() + item.height();
        const int visible = list->height() - bar->maximum();
        if (bottom > bar->value() + visible)
            bar->setValue(bottom - visible + 6);
    }

    void scrollToTop() { scrollArea->verticalScrollBar()->setValue(0); }

    // A selector's list follows the focus: to the top on the first row's
    // button, to the bottom on the last one's.
    void followFocus(const QObject* button)
    {
        const int index = indexOfButton(button);
        if (index == 0)
            scrollToTop();
        else if (index >= 0 && index == rows.size() - 1)
            scrollToBottom();
    }

    void scrollToBottom()
    {
        QScrollBar* bar = scrollArea->verticalScrollBar();
        bar->setValue(bar->maximum());
    }

protected:
    TestRowList(QScrollArea* area, QWidget* rowList, const Habits& listHabits, QObject* owner)
        : QObject(owner), scrollArea(area), list(rowList), layout(qobject_cast<QVBoxLayout*>(rowList->layout())),
          habits(listHabits)
    {
    }

private:
    bool valid(bool ok, int index, const char* where) const
    {
        if (!ok)
            qWarning() << where << "Internal Error: " << "Index: " << index << " is not valid!";
        return ok;
    }

    void move(int from, int to)
    {
        Row* row = rows.takeAt(from);
        layout->removeWidget(row->grpTestRow);
        rows.insert(to, row);
        layout->insertWidget(to, row->grpTestRow);
        renumber();
        scrollToLater(to);
    }

    void renumber()
    {
        for (int i = 0; i < rows.size(); ++i)
            rows[i]->lblTestIndex->setText(QString::number(i + 1));
        if (changed)
            changed();
    }

    QScrollArea* scrollArea;
    QWidget* list;
    QVBoxLayout* layout;
    const Habits habits;
    QVector<Row*> rows;
};
