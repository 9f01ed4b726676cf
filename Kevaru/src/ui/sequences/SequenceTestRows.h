#pragma once

#include "Common/structs/db/TestSetup.h"

#include <QObject>
#include <QVector>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// One test of a sequence as the sequence pages show it: index, tag,
// description and the row's one button, with a copy of the test.
struct SequenceTestRow
{
    QGroupBox* grpTestRow = nullptr;
    QLabel* lblTestIndex = nullptr;
    QLineEdit* txtTag = nullptr;
    QLineEdit* txtDesc = nullptr;
    QPushButton* button = nullptr;
    TestSetup setup;
};

// The test rows of a sequence page in their scrolled list. The list's layout
// ends in the form's add-button box, so it holds one item more than there
// are rows. Rows are renumbered after every change and the page told
// (changed); scrolling to a row waits 50 ms, until the layout has placed it.
class SequenceTestRows : public QObject
{
public:
    static constexpr int scrollDelayMs = 50;

    // rowWidth: width of a row frame; buttonText: "VIEW..." or "EDIT...".
    SequenceTestRows(QScrollArea* scrollArea, QWidget* list, int rowWidth, const QString& buttonText,
                     QObject* owner);
    ~SequenceTestRows() override;

    std::function<void()> changed;

    // A row for the setup, its frame a child of the list, not yet in it.
    SequenceTestRow* create(const TestSetup& setup) const;
    // Each refuses an index out of range with a warning and changes nothing.
    bool insert(int index, SequenceTestRow* row);
    bool remove(int index);
    bool moveUp(int index);
    bool moveDown(int index);
    void clear();

    int size() const { return rows.size(); }
    SequenceTestRow* at(int index) const { return rows.value(index); }
    const QVector<SequenceTestRow*>& all() const { return rows; }
    int indexOfButton(const QObject* button) const;

    void scrollToLater(int index);
    void updateSliderPosition(int index);
    void scrollToTop();
    void scrollToBottom();

    static void setTag(SequenceTestRow* row, const TestSetup& setup);
    // The setup's description, in a size at which it fits the box whole.
    static void setDescription(SequenceTestRow* row, const TestSetup& setup);

private:
    bool valid(int index, int rowLimit, int itemLimit, const char* where) const;
    void move(int from, int to);
    void renumber();

    QScrollArea* scrollArea;
    QWidget* list;
    QVBoxLayout* layout;
    int rowWidth;
    QString buttonText;
    QVector<SequenceTestRow*> rows;
};
