#include "Common/rules/AccuracyClass.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// The accuracy parallelogram of every CT class at a low current and at rated
// current, the limits written out here in percent and minutes.
class tst_AccuracyClass : public QObject
{
    Q_OBJECT

private slots:
    void parallelogram_data();
    void parallelogram();
    void placeholders_data();
    void placeholders();
};

void tst_AccuracyClass::parallelogram_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("ratioLimit");
    QTest::addColumn<double>("phaseLimit");

    // name, low-current point, limit there, limit at rated current
    const struct
    {
        const char* name;
        double low;
        double lowLimit;
        double fullLimit;
    } classes[] = {
        {"2.4", 0.1, 4.8, 2.4},     {"1.2", 0.1, 2.4, 1.2},      {"0.6", 0.1, 1.2, 0.6},
        {"0.3", 0.1, 0.6, 0.3},     {"0.3S", 0.05, 0.3, 0.3},    {"0.3E", 0.01, 0.3, 0.3},
        {"0.15", 0.1, 0.3, 0.15},   {"0.15S", 0.05, 0.15, 0.15}, {"0.15E", 0.01, 0.15, 0.15},
    };
    for (const auto& c : classes) {
        QTest::addRow("%s low", c.name) << QString::fromLatin1(c.name) << c.low << c.lowLimit << c.lowLimit * 52;
        QTest::addRow("%s full", c.name) << QString::fromLatin1(c.name) << 1.0 << c.fullLimit << c.fullLimit * 52;
    }
    // Rated current is where the full limit starts; it holds up to the rating factor.
    QTest::newRow("just under rated") << QStringLiteral("0.3") << 0.999 << 0.6 << 31.2;
    QTest::newRow("rating factor") << QStringLiteral("0.3") << 4.0 << 0.3 << 15.6;
    QTest::newRow("unknown class") << QStringLiteral("0.5") << 1.0 << 0.0 << 0.0;
}

void tst_AccuracyClass::parallelogram()
{
    QFETCH(QString, className);
    QFETCH(double, fraction);
    QFETCH(double, ratioLimit);
    QFETCH(double, phaseLimit);

    const AccuracyClass accuracy = AccuracyClass::ofCt(className, fraction);
    QCOMPARE(accuracy.ratioLimit(), ratioLimit);
    QCOMPARE(qFuzzyCompare(1 + accuracy.phaseLimit(), 1 + phaseLimit), true);
    QCOMPARE(qFuzzyCompare(1 + AccuracyClass::ratioLimitOf(accuracy.phaseLimit()), 1 + ratioLimit), true);
    // Top edge from 0 to the phase limit, bottom edge from minus it to 0.
    const QList<QPointF> corners = accuracy.corners();
    QCOMPARE(corners.size(), 4);
    QCOMPARE(corners[0], QPointF(0, ratioLimit));
    QCOMPARE(corners[1], QPointF(accuracy.phaseLimit(), ratioLimit));
    QCOMPARE(corners[2], QPointF(0, -ratioLimit));
    QCOMPARE(corners[3], QPointF(-accuracy.phaseLimit(), -ratioLimit));
}

void tst_AccuracyClass::placeholders_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("resolved");

    QTest::newRow("low of 0.3") << -1.0 << QStringLiteral("0.3") << 0.6;
    QTest::newRow("full of 0.3") << -2.0 << QStringLiteral("0.3") << 0.3;
    QTest::newRow("low of unknown") << -1.0 << QStringLiteral("x") << 0.0;
    QTest::newRow("a value") << 0.45 << QStringLiteral("0.3") << 0.45;
    QTest::newRow("another negative") << -3.0 << QStringLiteral("0.3") << -3.0;
}

void tst_AccuracyClass::placeholders()
{
    QFETCH(double, limit);
    QFETCH(QString, className);
    QFETCH(double, resolved);
    QCOMPARE(AccuracyClass::resolvedLimit(limit, className), resolved);
}

ORVANE_TEST_MAIN(tst_AccuracyClass)
#include "tst_AccuracyClass.moc"
