#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Linux/ui/sequences/TestRowList.h"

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

// The field tester's sequence rows: index, tag, description, one button.
class SequenceTestRows : public TestRowList<SequenceTestRow>
{
public:
    // rowWidth: width of a row frame; buttonText: "VIEW..." or "EDIT...".
    SequenceTestRows(QScrollArea* scrollArea, QWidget* list, int rowWidth, const QString& buttonText,
                     QObject* owner);

    // A row for the setup, its frame a child of the list, not yet in it.
    SequenceTestRow* create(const TestSetup& setup) const;

    static void setTag(SequenceTestRow* row, const TestSetup& setup);
    // The setup's description, in a size at which it fits the box whole.
    static void setDescription(SequenceTestRow* row, const TestSetup& setup);

private:
    QWidget* list;
    int rowWidth;
    QString buttonText;
};
