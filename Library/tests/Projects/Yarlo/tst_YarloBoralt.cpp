/*
 * Feeds one table of readings both to YarloBoralt and to a Python program run through
 * NumericOracle, then compares the figures that come back. initTestCase has to run first, because
 * it fills m_expected, whose entries the table-driven tests look up with the same index as the
 * cases. The remaining tests need no oracle results: they cover values worked by hand, kept
 * inputs, infinite and NaN results, defaults when reading JSON, and equality.
 */
#include "Projects/Yarlo/YarloBoralt.h"
#include "helpers/TestRegistry.h"

#include "Projects/NumericOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <limits>

namespace {
// One reading in the order of the record's constructor: the rms values of the reference, the error
// channel and the measured TUT, then the phases of the error channel and the TUT in degrees, then
// whether it is a voltage transformer.
struct Inputs
{
    const char* name;
    double s, e, u, alpha, beta;
    bool vt;
};

const Inputs cases[] = {
    {"balanced CT", 5, 0, 5, 0, 0, false},
    {"error in phase with the reference, CT", 5, 0.005, 4.995, -180, 359.9, false},
    {"error in phase with the reference, VT", 5, 0.005, 4.995, -180, 359.9, true},
    {"error against the reference", 5, 0.005, 5.005, 0, 0.05, false},
    {"quadrature error, CT", 5, 0.01, 4.99, -90, 0.2, false},
    {"quadrature error, VT", 120, 0.05, 119.9, 90, -0.15, true},
    {"lagging TUT just below a turn", 1, 0.002, 0.999, -175.5, 359.3, false},
    {"angles beyond a turn", 2, 0.001, 2.001, 540, 720.3, false},
    {"lagging VT", 67, 0.02, 67.05, -178.2, -0.35, true},
};

// C57.13: RCF is the true ratio over the marked one, here reference over
// TUT secondary. TCF is true over measured watts at 0.6 power factor
// lagging, divided by the marked ratio; its linear form uses the phase angle
// in minutes over 2600, with a leading secondary current lowering it and a
// leading secondary voltage raising it. The rebuilt TUT is the reference
// plus the error phasor, which lies along the reference at an error angle
// of -180 and against it at 0.
const char* script = R"PY(
import json, math, cmath
cases = json.loads(CASES)

def wrap180(x):
    return (x + 180.0) % 360.0 - 180.0

theta = math.acos(0.6)

def figures(rcf, phase, vt):
    minutes = phase * 60.0
    tcf = rcf + minutes / 2600.0 if vt else rcf - minutes / 2600.0
    shifted = theta + math.radians(phase) if vt else theta - math.radians(phase)
    return {
        'acc1': abs(rcf - 1.0) * 100.0,
        'acc2': abs(tcf - 1.0) * 100.0,
        'accClass': max(abs(rcf - 1.0), abs(tcf - 1.0)) * 100.0,
        'tcf1': abs(rcf),
        'tcf2': abs(tcf),
        'tcf': max(abs(rcf), abs(tcf)),
        'exact': rcf * math.cos(theta) / math.cos(shifted),
        'term': minutes / 2600.0,
    }

out = []
for c in cases:
    s, e, u, alpha, beta, vt = c
    tut = s + cmath.rect(e, math.radians(180.0 - alpha))
    phaseComputed = wrap180(math.degrees(cmath.phase(tut)))
    rec = {'rmsTutComputed': abs(tut), 'phaseTutComputed': phaseComputed,
           'rcfMeasured': s / u, 'phaseErrMeasured': beta,
           'rcfComputed': s / abs(tut), 'phaseErrComputed': phaseComputed}
    for variant, rcf, phase in (('Measured', s / u, wrap180(beta)), ('Computed', s / abs(tut), phaseComputed)):
        f = figures(rcf, phase, vt)
        for key in ('acc1', 'acc2', 'accClass', 'tcf1', 'tcf2', 'tcf'):
            rec[key + variant] = f[key]
        rec['exactTcf' + variant] = f['exact']
        rec['phaseTerm' + variant] = f['term']
    out.append(rec)
print(json.dumps(out))
)PY";

// The script unpacks each case by position, so the order here must match its "s, e, u, alpha,
// beta, vt". The name is left out; the result holds just numbers, booleans, commas and brackets,
// and can stand inside a single-quoted Python string without escaping.
QString casesJson()
{
    QJsonArray array;
    for (const Inputs& c : cases)
        array.append(QJsonArray{c.s, c.e, c.u, c.alpha, c.beta, c.vt});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

YarloBoralt build(const Inputs& c)
{
    return YarloBoralt(c.s, c.e, c.u, c.alpha, c.beta, c.vt);
}

// The bound is inclusive, and a NaN on either side makes the comparison false, so a figure that
// turned into NaN cannot pass.
bool near(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}
}

class tst_YarloBoralt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesIndependentComputation_data();
    void matchesIndependentComputation();
    // Reuses the same rows; the slot has to exist under this name for Qt Test to find it.
    void tcfFollowsTheWattDefinition_data() { matchesIndependentComputation_data(); }
    void tcfFollowsTheWattDefinition();
    void handWorkedValues();
    void inputsAreKept();
    void zeroTutRmsTravelsAndCompares();
    void jsonReading_data();
    void jsonReading();
    void measurementIdTakesPartInEquality();

private:
    QJsonArray m_expected;
};

void tst_YarloBoralt::initTestCase()
{
    QString error;
    // The replacement is case-sensitive, so it fills in the placeholder CASES and leaves the
    // script's own variable "cases" alone.
    const QString program = QString::fromUtf8(script).replace(QLatin1String("CASES"), QLatin1Char('\'') + casesJson() + QLatin1Char('\''));
    const QJsonDocument document = NumericOracle::run(program, &error);
    // If the program could not run or printed no array, the test stops here with the oracle's
    // message instead of failing row by row on empty results.
    QVERIFY2(document.isArray(), qPrintable(error));
    m_expected = document.array();
    // Guards the shared index: a shorter result would pair a case with an empty object.
    QCOMPARE(m_expected.size(), int(std::size(cases)));
}

void tst_YarloBoralt::matchesIndependentComputation_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(cases)); ++i)
        QTest::newRow(cases[i].name) << i;
}

void tst_YarloBoralt::matchesIndependentComputation()
{
    QFETCH(int, index);
    // The figures are read from the written JSON and not from the members, so key names are tested
    // along with the values.
    const QJsonObject written = build(cases[index]).toJsonObj();
    const QJsonObject expected = m_expected.at(index).toObject();
    int compared = 0;
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // The oracle also returns exactTcf and phaseTerm, which the record does not have; they
        // serve the watt test below.
        if (!written.contains(it.key()))
            continue;
        const double want = it.value().toDouble();
        const double got = written.value(it.key()).toDouble();
        // The relative part scales with the figure, about 1.2e-8 for 120; the absolute part is
        // what remains when the expected value is 0.
        QVERIFY2(near(got, want, 1e-12 + 1e-10 * std::abs(want)),
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(it.key()).arg(got, 0, 'g', 17).arg(want, 0, 'g', 17)));
        ++compared;
    }
    // Six single figures plus six for each of the two variants. Without this count a renamed key
    // would just be skipped above and the test would still pass.
    QCOMPARE(compared, 18);
}

// The 2600 of the linear form is a rounded constant, so the exact watt ratio
// differs from it by about one percent of the phase term; a sign error would
// be off by twice the term.
void tst_YarloBoralt::tcfFollowsTheWattDefinition()
{
    QFETCH(int, index);
    const YarloBoralt record = build(cases[index]);
    const QJsonObject expected = m_expected.at(index).toObject();
    for (const QString& variant : {QStringLiteral("Measured"), QStringLiteral("Computed")}) {
        const double term = std::abs(expected.value(QStringLiteral("phaseTerm") + variant).toDouble());
        const double exact = expected.value(QStringLiteral("exactTcf") + variant).toDouble();
        const double tcf2 = record.toJsonObj().value(QStringLiteral("tcf2") + variant).toDouble();
        // For a phase of -0.1 degrees the term is 6 / 2600 = 0.0023, which allows a difference of
        // 0.000115, while a wrong sign would miss by about 0.0046. The 1e-12 covers the cases with
        // no phase error, where the term is 0.
        QVERIFY2(near(tcf2, exact, 0.05 * term + 1e-12),
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(variant).arg(tcf2, 0, 'g', 12).arg(exact, 0, 'g', 12)));
    }
}

// The figures worked by hand: RCF = 5 / 4.995; the phase term is
// -0.1 degrees = -6 minutes over 2600; the rebuilt TUT is 5 + 0.005.
void tst_YarloBoralt::handWorkedValues()
{
    const YarloBoralt balanced(5, 0, 5, 0, 0, false);
    QCOMPARE(balanced.rmsTutComputed, 5.0);
    QCOMPARE(balanced.phaseTutComputed, 0.0);
    for (double v : {balanced.rcfMeasured, balanced.rcfComputed, balanced.tcf1Measured, balanced.tcf2Measured,
                     balanced.tcfMeasured, balanced.tcf1Computed, balanced.tcf2Computed, balanced.tcfComputed})
        QCOMPARE(v, 1.0);
    for (double v : {balanced.acc1Measured, balanced.acc2Measured, balanced.accClassMeasured, balanced.acc1Computed,
                     balanced.acc2Computed, balanced.accClassComputed})
        QCOMPARE(v, 0.0);

    // 359.9 is wrapped to -0.1 for the calculation but reported unchanged as phaseErrMeasured. For
    // a CT the negative phase raises the factor: 1.001001 + 0.0023077 = 1.0033087.
    const YarloBoralt ct(5, 0.005, 4.995, -180, 359.9, false);
    QVERIFY(near(ct.rmsTutComputed, 5.005, 1e-12));
    // QCOMPARE's tolerance for doubles is relative, so against 0.0 it accepts nothing but zero
    // itself. Adding 0.0 turns a negative zero into a positive one.
    QCOMPARE(ct.phaseTutComputed + 0.0, 0.0);
    QVERIFY(near(ct.rcfMeasured, 1.001001001, 1e-9));
    QCOMPARE(ct.phaseErrMeasured, 359.9);
    QVERIFY(near(ct.acc2Measured, 0.33087, 1e-5));
    QVERIFY(near(ct.tcf2Measured, 1.0033087, 1e-7));
    QCOMPARE(ct.tcfMeasured, ct.tcf2Measured);
    QVERIFY(near(ct.rcfComputed, 0.999000999, 1e-9));
    QVERIFY(near(ct.tcfComputed, 0.999000999, 1e-9));

    // The same reading as a VT subtracts the term: 1.001001 - 0.0023077 = 0.9986933. The overall
    // factor is the larger of the two, here the first, although the second lies further from 1
    // (0.13067 against 0.1001 percent).
    const YarloBoralt vt(5, 0.005, 4.995, -180, 359.9, true);
    QVERIFY(near(vt.acc2Measured, 0.13067, 1e-5));
    QVERIFY(near(vt.tcf2Measured, 0.99869, 1e-5));
    QCOMPARE(vt.tcfMeasured, vt.tcf1Measured);
    QVERIFY(near(vt.tcfMeasured, 1.001001, 1e-6));

    // With the error channel at 0 degrees its phasor opposes the reference, giving 5 - 0.005.
    const YarloBoralt against(5, 0.005, 5, 0, 0, false);
    QVERIFY(near(against.rmsTutComputed, 4.995, 1e-12));
}

void tst_YarloBoralt::inputsAreKept()
{
    // Angles beyond a turn show that the inputs are stored as given; the computed phase alone has
    // to lie in the range from -180 up to but not including 180.
    const YarloBoralt record(1.5, 0.25, 1.25, -33.5, 721.5, false);
    QCOMPARE(record.isVt, false);
    QCOMPARE(record.rmsRef, 1.5);
    QCOMPARE(record.rmsErrChan, 0.25);
    QCOMPARE(record.rmsTutMeasured, 1.25);
    QCOMPARE(record.phaseErrChan, -33.5);
    QCOMPARE(record.phaseTutMeasured, 721.5);
    QCOMPARE(record.phaseErrMeasured, 721.5);
    QCOMPARE(record.phaseErrComputed, record.phaseTutComputed);
    QCOMPARE(record.measurementId, qint64(0));
    QVERIFY(record.phaseTutComputed >= -180 && record.phaseTutComputed < 180);
}

// An open secondary reads 0 on the TUT channel: the results become infinite
// or NaN. They travel as the texts JSON clients parse as numbers, and the
// record still equals itself, so change detection does not fire every cycle.
void tst_YarloBoralt::zeroTutRmsTravelsAndCompares()
{
    // 5 / 0 gives infinity, whereas 0 / 0 in the next record gives NaN, the harder case for
    // equality because a NaN never equals itself under ==.
    const YarloBoralt open(5, 0, 0, 0, 0, false);
    QVERIFY(std::isinf(open.rcfMeasured));
    const YarloBoralt nothing(0, 0, 0, 0, 0, true);
    QVERIFY(std::isnan(nothing.rcfMeasured));
    QVERIFY(std::isnan(nothing.rcfComputed));

    for (const YarloBoralt& record : {open, nothing}) {
        const YarloBoralt copy = record;
        QVERIFY(copy == record);
        // Qt writes a non-finite double as null, a loss that appears only once the object becomes
        // text, so the round trip has to go through bytes.
        const QByteArray text = QJsonDocument(record.toJsonObj()).toJson(QJsonDocument::Compact);
        const YarloBoralt back(QJsonDocument::fromJson(text).object());
        QVERIFY2(back == record, text.constData());
    }
    const QJsonObject json = open.toJsonObj();
    QCOMPARE(json.value("rcfMeasured"), QJsonValue("Infinity"));
    QCOMPARE(YarloBoralt(nothing.toJsonObj()).toJsonObj().value("rcfMeasured"), QJsonValue("NaN"));
}

void tst_YarloBoralt::jsonReading_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<bool>("isVt");
    QTest::addColumn<qint64>("measurementId");
    QTest::addColumn<double>("rcfMeasured");
    // Anything that is not an object reads as a default record: isVt true, id 0 and figures 0.
    QTest::newRow("not an object") << QJsonValue(QJsonArray{1, 2}) << true << qint64(0) << 0.0;
    QTest::newRow("no isVt key") << QJsonValue(QJsonObject{{"rcfMeasured", 1.25}}) << true << qint64(0) << 1.25;
    QTest::newRow("isVt false") << QJsonValue(QJsonObject{{"isVt", false}}) << false << qint64(0) << 0.0;
    // This id is above 2^53 and cannot be held exactly by a double, which is why it travels as
    // text and a number in its place is ignored.
    QTest::newRow("id as decimal text") << QJsonValue(QJsonObject{{"measurementId", "1234567890123456789"}})
                                        << true << qint64(1234567890123456789) << 0.0;
    QTest::newRow("id as number is ignored") << QJsonValue(QJsonObject{{"measurementId", 42}}) << true << qint64(0)
                                             << 0.0;
    // There is no conversion between types: 0 does not count as false, nor true as 1.
    QTest::newRow("wrong types keep defaults")
        << QJsonValue(QJsonObject{{"isVt", 0}, {"rcfMeasured", true}}) << true << qint64(0) << 0.0;
}

void tst_YarloBoralt::jsonReading()
{
    QFETCH(QJsonValue, json);
    QFETCH(bool, isVt);
    QFETCH(qint64, measurementId);
    QFETCH(double, rcfMeasured);
    const YarloBoralt record(json);
    QCOMPARE(record.isVt, isVt);
    QCOMPARE(record.measurementId, measurementId);
    QCOMPARE(record.rcfMeasured, rcfMeasured);
}

void tst_YarloBoralt::measurementIdTakesPartInEquality()
{
    YarloBoralt a(5, 0.005, 4.995, -180, 359.9, false);
    YarloBoralt b = a;
    // Two measurements with identical figures still differ by their id, so a repeated reading
    // counts as a new one.
    b.measurementId = 7;
    QVERIFY(a != b);
    // The 18 figures checked against the oracle, the five inputs, isVt and measurementId make 25.
    QCOMPARE(a.toJsonObj().size(), 25);
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloBoralt)
#include "tst_YarloBoralt.moc"
