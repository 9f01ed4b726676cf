/*
 * Checks the electrical quantities YarloBurden derives from voltage, current and phase angle
 * against complex arithmetic done in Python. The Python script runs once, before the tests, and
 * leaves one result object per case in m_expected; the data-driven test then picks its result by
 * the same index it uses for the input table. The remaining tests stay in C++ and cover zero
 * current, equality, and what the JSON reader accepts or turns into defaults.
 */
#include "Projects/Yarlo/YarloBurden.h"
#include "helpers/TestRegistry.h"

#include "Projects/NumericOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

namespace {
struct BurdenInputs
{
    const char* name;
    double v, i, phDiff;
};

// Row order matters: the index into this table also selects the Python result. The signs choose
// the branch: 10 V over 2 A at 90 degrees gives +5 ohm reactance and 5 / (2 pi 60) = 0.01326 H, at
// -90 degrees 1 / (5 * 2 pi 60) = 0.0005305 F. At 200 degrees both cosine and sine are negative,
// so real power is below zero and the load counts as capacitive.
const BurdenInputs burdenCases[] = {
    {"inductive", 10, 2, 90},
    {"capacitive", 10, 2, -90},
    {"resistive", 2.5, 5, 0},
    {"typical CT burden", 4.6, 5, 53.13},
    {"angle past a half turn", 1.2, 0.5, 200},
};

// The burden as complex impedance V/I at the angle and complex power V*I*
// at the same angle; reactance to inductance or capacitance at 60 Hz.
const char* burdenScript = R"PY(
import json, math, cmath
out = []
for v, i, ph in json.loads(CASES):
    z = cmath.rect(v / i, math.radians(ph))
    s = cmath.rect(v * i, math.radians(ph))
    x = z.imag
    out.append({'impedance': abs(z), 'impedanceReal': z.real, 'impedanceReactive': x,
                'realPower': s.real, 'reactivePower': s.imag, 'apparentPower': abs(s),
                'pf': math.cos(math.radians(ph)),
                'henries': x / (2 * math.pi * 60) if x >= 0 else 0.0,
                'farads': 1 / (-x * 2 * math.pi * 60) if x < 0 else 0.0})
print(json.dumps(out))
)PY";
}

class tst_YarloBurden : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesComplexArithmetic_data();
    void matchesComplexArithmetic();
    void zeroCurrentTravelsAndCompares();
    void jsonReading();

private:
    QJsonArray m_expected;
};

void tst_YarloBurden::initTestCase()
{
    QJsonArray inputs;
    for (const BurdenInputs& c : burdenCases)
        inputs.append(QJsonArray{c.v, c.i, c.phDiff});
    const QString casesText = QString::fromUtf8(QJsonDocument(inputs).toJson(QJsonDocument::Compact));
    QString error;
    // The compact JSON holds just numbers, brackets and commas, so it can sit between single
    // quotes as a Python string literal.
    const QJsonDocument document = NumericOracle::run(
        QString::fromUtf8(burdenScript).replace(QLatin1String("CASES"), QLatin1Char('\'') + casesText + QLatin1Char('\'')),
        &error);
    QVERIFY2(document.isArray(), qPrintable(error));
    m_expected = document.array();
}

void tst_YarloBurden::matchesComplexArithmetic_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(burdenCases)); ++i)
        QTest::newRow(burdenCases[i].name) << i;
}

void tst_YarloBurden::matchesComplexArithmetic()
{
    QFETCH(int, index);
    const BurdenInputs& c = burdenCases[index];
    const YarloBurden burden(c.v, c.i, c.phDiff);
    QCOMPARE(burden.voltage, c.v);
    QCOMPARE(burden.current, c.i);
    QCOMPARE(burden.impedancePhase, c.phDiff);
    const QJsonObject expected = m_expected.at(index).toObject();
    QJsonObject actual = burden.toJsonObj();
    // These two come from getters, so they are added by hand to be compared under the script's key
    // names.
    actual.insert("henries", burden.getHenries());
    actual.insert("farads", burden.getFarads());
    // The loop follows the expected keys. A key absent from the actual object reads as 0 and fails
    // wherever the expected value is not itself close to 0.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const double want = it.value().toDouble();
        const double got = actual.value(it.key()).toDouble();
        // Near 90 degrees the cosine is a rounding residue of about 1e-16.
        QVERIFY2(std::abs(got - want) <= 1e-12 + 1e-12 * std::abs(want),
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(it.key()).arg(got, 0, 'g', 17).arg(want, 0, 'g', 17)));
    }
}

void tst_YarloBurden::zeroCurrentTravelsAndCompares()
{
    const YarloBurden open(10, 0, 0);
    QVERIFY(std::isinf(open.impedance));
    QVERIFY(std::isnan(open.impedanceReactive)); // infinity times a zero sine
    const YarloBurden copy = open;
    // NaN differs from itself under IEEE rules, so this holds only if the comparison treats two
    // NaN fields as equal.
    QVERIFY(copy == open);
    const QByteArray text = QJsonDocument(open.toJsonObj()).toJson(QJsonDocument::Compact);
    // JSON numbers cannot express infinity or NaN, so this round trip depends on writer and reader
    // agreeing on how such fields travel.
    QVERIFY2(YarloBurden(QJsonDocument::fromJson(text).object()) == open, text.constData());
}

void tst_YarloBurden::jsonReading()
{
    QCOMPARE(YarloBurden(QJsonValue("x")), YarloBurden());
    // A text is refused for current, which falls back to 0, but accepted for measurementId.
    const YarloBurden read(QJsonObject{{"voltage", 3.5}, {"current", "2"}, {"measurementId", "99"}});
    QCOMPARE(read.voltage, 3.5);
    QCOMPARE(read.current, 0.0);
    QCOMPARE(read.measurementId, qint64(99));
    YarloBurden other = read;
    other.measurementId = 98;
    QVERIFY(other != read);
    // The exact count means a field added to the JSON form has to be reflected here.
    QCOMPARE(read.toJsonObj().size(), 11);
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloBurden)
#include "tst_YarloBurden.moc"
