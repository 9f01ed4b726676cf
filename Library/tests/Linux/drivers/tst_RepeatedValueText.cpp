#include "Linux/drivers/RepeatedValueText.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <limits>

// The text that the replies of one polled value share: never the text of
// another value.
class tst_RepeatedValueText : public QObject
{
    Q_OBJECT

private slots:
    void sharedWhileTheValueStays();
    void anotherValueIsWrittenAnew();
};

namespace {
using Values = QVector<double>;
}

void tst_RepeatedValueText::sharedWhileTheValueStays()
{
    const Values value{1.5, 2.25};
    const QByteArray first = RepeatedValueText<Values>::of(value);
    QCOMPARE(first, QByteArray("[1.5,2.25]"));
    // An equal copy, as each reply of the engine's query brings one.
    QCOMPARE(RepeatedValueText<Values>::of(Values{1.5, 2.25}).constData(), first.constData());
}

void tst_RepeatedValueText::anotherValueIsWrittenAnew()
{
    QCOMPARE(RepeatedValueText<Values>::of(Values{1, 2}), QByteArray("[1,2]"));
    QCOMPARE(RepeatedValueText<Values>::of(Values{1, 3}), QByteArray("[1,3]"));
    // A NaN equals nothing, itself included: written each time, right each time.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QCOMPARE(RepeatedValueText<Values>::of(Values{nan, 4}), QByteArray(R"(["NaN",4])"));
    QCOMPARE(RepeatedValueText<Values>::of(Values{nan, 5}), QByteArray(R"(["NaN",5])"));
    QCOMPARE(RepeatedValueText<Values>::of(Values{1, 2}), QByteArray("[1,2]"));
}

ORVANE_TEST_GUILESS_MAIN(tst_RepeatedValueText)
#include "tst_RepeatedValueText.moc"
