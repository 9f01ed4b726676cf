#pragma once

#include "Linux/ui/sequences/TestRowList.h"

class QLineEdit;

// One test of a sequence as the sequence pages show it: its tag and description.
struct SequenceTestRow : TestRowFrame
{
    QLineEdit* txtTag = nullptr;
    QLineEdit* txtDesc = nullptr;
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
