#pragma once

#include "Linux/ui/sequences/TestRowList.h"

#include <QSize>

class QLineEdit;

// One charger test as the sequence pages show it: its name and values.
struct EvseTestRow : TestRowFrame
{
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtIter = nullptr;
    QLineEdit* txtLoad = nullptr;
    QLabel* lblLoadSign = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtEnergy = nullptr;
};

// The charger tester's sequence rows: index, name, the test's values, one button.
class EvseTestRows : public TestRowList<EvseTestRow>
{
public:
    // Which value columns a row shows: by the name it shows (the selector)
    // or by its test type (the editor).
    enum class ValuesShown { ByName, ByType };

    EvseTestRows(QScrollArea* scrollArea, QWidget* list, const QSize& rowSize, const QString& buttonText,
                 ValuesShown valuesShown, QObject* owner);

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

private:
    QWidget* list;
    QSize rowSize;
    QString buttonText;
    ValuesShown valuesShown;
};
