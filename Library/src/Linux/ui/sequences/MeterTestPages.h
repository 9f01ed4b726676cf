#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/staticStructs/MeterTestChoices.h"

#include <QMap>
#include <QString>
#include <QVector>

class I_TestTimeFields;
class QWidget;
struct TestSetupFields;

// The parameter pages of the six meter tests on a test setup form: a stored
// test shown on its page, a test built from its page, the values a new test
// starts with and the field a page opens on. The pages stand in the stack
// in the order of pageTypes(), the first at the program's own index.
class MeterTestPages
{
public:
    MeterTestPages(TestSetupFields& form, I_TestTimeFields& times);

    // Accuracy, Time Run, Demand, Energy Delivery, Timed Register, Drive.
    static const QVector<TestSetup::TestType>& pageTypes();
    // The meter test type of the page that many pages after the first;
    // TestTypeUnknown outside them.
    static TestSetup::TestType typeOfPage(int pagesAfterFirst);

    // Each meter test list text to the program's state of its page.
    template <class State>
    static QMap<QString, State> statesOfTests(State firstPage);

    // Selects the test in the meter test list and shows its stored values on
    // its page; another kind of test leaves the pages as they are.
    void show(const TestSetup& setup);
    // The test chosen in the list, with its page's values, into built (its
    // test type too); TestTypeUnknown, built unchanged, for a text outside
    // the list.
    TestSetup::TestType read(TestSetup& built) const;
    // The values a new test of the type on the load (a stored load name)
    // starts with.
    void showDefaults(TestSetup::TestType type, const QString& loadType);
    // The measure type chosen on the page; MeasureTypeUnknown for a page without one.
    TestSetup::MeasureType measureType(TestSetup::TestType type) const;
    // The field a page opens on.
    QWidget* firstField(TestSetup::TestType type) const;

private:
    TestSetupFields& ui;
    I_TestTimeFields& times;
};

template <class State>
QMap<QString, State> MeterTestPages::statesOfTests(State firstPage)
{
    QMap<QString, State> states;
    for (int page = 0; page < pageTypes().size(); ++page)
        states.insert(MeterTestChoices::meterTestText(pageTypes()[page]), State(unsigned(firstPage) + unsigned(page)));
    return states;
}
