#pragma once

#include "Common/structs/db/TestSetup.h"

#include <QObject>
#include <QSize>
#include <QVector>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// One charger test as the sequence pages show it, with its own copy of the test.
struct EvseTestRow
{
    QGroupBox* grpTestRow = nullptr;
    QLabel* lblTestIndex = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtIter = nullptr;
    QLineEdit* txtLoad = nullptr;
    QLabel* lblLoadSign = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtEnergy = nullptr;
    QPushButton* button = nullptr;
    TestSetup setup;
};

// The test rows of a charger sequence page in their scrolled list, whose
// layout ends in the form's add-button box (one item more than there are
// rows). Rows are renumbered after each change and the page told (changed);
// scrolling to a row waits 50 ms, until the layout has placed it.
class EvseTestRows : public QObject
{
public:
    static constexpr int scrollDelayMs = 50;

    // Which value columns a row shows: by the name it shows (the selector)
    // or by its test type (the editor).
    enum class ValuesShown { ByName, ByType };

    EvseTestRows(QScrollArea* scrollArea, QWidget* list, const QSize& rowSize, const QString& buttonText,
                 ValuesShown valuesShown, QObject* owner);
    ~EvseTestRows() override;

    std::function<void()> changed;

    // The name a row shows for its test.
    static QString testName(const TestSetup& setup);
    // A row's key at the right, right margin from the row's edge, at the
    // height its look gives it (a soft key's is more than the form's), in the
    // middle of the row: its edges stay inside the row's frame.
    static void placeKey(QPushButton* key, int rightMargin);

    // A row for the setup, its frame a child of the list, not yet in it.
    EvseTestRow* create(const TestSetup& setup) const;
    // The row's texts and shown columns from its setup.
    void show(EvseTestRow* row) const;
    // Each refuses an index out of range with a warning and changes nothing.
    bool insert(int index, EvseTestRow* row);
    bool remove(int index);
    bool moveUp(int index);
    bool moveDown(int index);
    void clear();

    int size() const { return rows.size(); }
    EvseTestRow* at(int index) const { return rows.value(index); }
    const QVector<EvseTestRow*>& all() const { return rows; }
    int indexOfButton(const QObject* button) const;

    void scrollToLater(int index);
    void updateSliderPosition(int index);
    void scrollToTop();
    void scrollToBottom();

private:
    bool valid(bool ok, int index, const char* where) const;
    void move(int from, int to);
    void renumber();

    QScrollArea* scrollArea;
    QWidget* list;
    QVBoxLayout* layout;
    QSize rowSize;
    QString buttonText;
    ValuesShown valuesShown;
    QVector<EvseTestRow*> rows;
};
