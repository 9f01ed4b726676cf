/*
 * Checks the rectangle, Hann and Hamming windows in two forms, one sized at run time and one sized
 * by a template argument, which must agree. A window holds its coefficients and two correction
 * factors; it is applied either to a copy or in place, and the corrections are then multiplied
 * into results taken from the spectrum. The tests compare coefficients and corrections with known
 * values, run a real signal through FFT to show that the corrections restore its level, and cover
 * odd sizes and unknown types. The last group pins down how a window type is written to and read
 * from JSON.
 */
#include "Common/drivers/math/FFT.h"
#include "helpers/TestRegistry.h"
#include "Common/drivers/math/Windowing.h"
#include "Common/drivers/math/WindowingTemplated.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <memory>

namespace {
bool near(double a, double b, double tolerance = 1e-12)
{
    // The tolerance is relative to b for large values and absolute once b is below 1, so an
    // expected 0 still gets some room. Put the expected value second.
    return std::abs(a - b) <= tolerance * qMax(1.0, std::abs(b));
}

bool near(const QVector<double>& a, const QVector<double>& b)
{
    // Checked first, as the loop below indexes b by the size of a.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i]))
            return false;
    }
    return true;
}
}

// The tables pass the window type as a plain int, or quint32 for writing JSON, so that a row can
// also hold a number that is not a window type.
class tst_Windowing : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void unknownTypeIsRectangle();
    void weightlessWindowKeepsUnitCorrections_data();
    void weightlessWindowKeepsUnitCorrections();
    void fixedSizeEqualsListVersion_data();
    void fixedSizeEqualsListVersion();
    void applyPadsAndLeavesTail();
    void applyOnPlainArray();
    void correctionsRestoreRmsAndDc_data();
    void correctionsRestoreRmsAndDc();
    void writeJson_data();
    void writeJson();
    void readJson_data();
    void readJson();
    void jsonInsideList();
};

void tst_Windowing::shapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("quarter");
    QTest::addColumn<double>("middle");
    QTest::addColumn<double>("energy");
    QTest::addColumn<double>("amplitude");
    QTest::newRow("rectangle") << int(Windowing::wRectangle) << 1.0 << 1.0 << 1.0 << 1.0 << 1.0;
    // The coefficients are 0.5 - 0.5 cos, with mean 0.5 and mean square 3/8. Amplitude correction
    // is 1 / mean = 2, energy correction is 1 / sqrt(3/8), about 1.633.
    QTest::newRow("hanning") << int(Windowing::wHanning) << 0.0 << 0.5 << 1.0
                             << 1.6329931618554523 << 2.0;
    // Here the terms are 25/46 and 21/46, so the edge is 4/46 and not 0. The mean 25/46 gives the
    // amplitude correction 46/25 = 1.84.
    QTest::newRow("hamming") << int(Windowing::wHamming) << 4.0 / 46.0 << 25.0 / 46.0 << 1.0
                             << 1.5819801349100906 << 1.84;
}

void tst_Windowing::shapes()
{
    QFETCH(int, type);
    QFETCH(double, first);
    QFETCH(double, quarter);
    QFETCH(double, middle);
    QFETCH(double, energy);
    QFETCH(double, amplitude);
    const Windowing window(Windowing::WindowType(type), 1024);
    QCOMPARE(int(window.getWindowType()), type);
    QCOMPARE(window.getSize(), 1024u);
    const QVector<double> w = window.getCoefficients();
    QCOMPARE(w.size(), 1024);
    QVERIFY(near(w[0], first));
    QVERIFY(near(w[256], quarter));
    QVERIFY(near(w[512], middle));
    // Periodic form: symmetric about the middle, w[i] == w[size - i].
    for (int i = 1; i < 512; ++i)
        QVERIFY2(near(w[i], w[1024 - i]), qPrintable(QString::number(i)));
    // Exact to the last bit: QCOMPARE would allow a relative 1e-12.
    QVERIFY2(window.getEnergyCorrection() == energy,
             qPrintable(QString::number(window.getEnergyCorrection(), 'g', 17)));
    QVERIFY2(window.getAmplitudeCorrection() == amplitude,
             qPrintable(QString::number(window.getAmplitudeCorrection(), 'g', 17)));
    const auto fixed = std::make_unique<WindowingTemplated<1024>>(Windowing::WindowType(type));
    QVERIFY(fixed->getEnergyCorrection() == energy);
    QVERIFY(fixed->getAmplitudeCorrection() == amplitude);
}

void tst_Windowing::unknownTypeIsRectangle()
{
    Windowing window(Windowing::wHanning, 16);
    // Starting from a Hann window of 16 makes leftovers visible: the type, the size, the
    // coefficients and both corrections must all be replaced. The type reads back as rectangle,
    // not as the 7 passed in.
    window.updateTypeSize(Windowing::WindowType(7), 8);
    QCOMPARE(int(window.getWindowType()), int(Windowing::wRectangle));
    QCOMPARE(window.getCoefficients(), QVector<double>(8, 1.0));
    QCOMPARE(window.getEnergyCorrection(), 1.0);
    QCOMPARE(window.getAmplitudeCorrection(), 1.0);

    const auto fixed = std::make_unique<WindowingTemplated<1024>>(Windowing::WindowType(3));
    QCOMPARE(int(fixed->getWindowType()), int(Windowing::wRectangle));
    QCOMPARE(fixed->getCoefficients()[100], 1.0);
}

// A window without weight would divide by zero: its corrections stay 1.
void tst_Windowing::weightlessWindowKeepsUnitCorrections_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("size");
    QTest::newRow("empty hanning")     << int(Windowing::wHanning) << 0u;
    QTest::newRow("empty rectangle")   << int(Windowing::wRectangle) << 0u;
    // The only coefficient is 0.5 - 0.5 cos(0) = 0, so this window has a point but no weight, and
    // its sums are 0 just as for an empty one.
    QTest::newRow("one-point hanning") << int(Windowing::wHanning) << 1u;
}

void tst_Windowing::weightlessWindowKeepsUnitCorrections()
{
    QFETCH(int, type);
    QFETCH(quint32, size);
    const Windowing window(Windowing::WindowType(type), size);
    QCOMPARE(window.getCoefficients().size(), int(size));
    QCOMPARE(window.getEnergyCorrection(), 1.0);
    QCOMPARE(window.getAmplitudeCorrection(), 1.0);
}

void tst_Windowing::fixedSizeEqualsListVersion_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("rectangle") << int(Windowing::wRectangle);
    QTest::newRow("hanning")   << int(Windowing::wHanning);
    QTest::newRow("hamming")   << int(Windowing::wHamming);
}

void tst_Windowing::fixedSizeEqualsListVersion()
{
    QFETCH(int, type);
    const Windowing list(Windowing::WindowType(type), 1024);
    // Start from another type so that updateType is shown to rebuild everything.
    const auto fixed = std::make_unique<WindowingTemplated<1024>>(
        type == Windowing::wHamming ? Windowing::wHanning : Windowing::wHamming);
    fixed->updateType(Windowing::WindowType(type));
    QCOMPARE(fixed->getWindowType(), list.getWindowType());
    QCOMPARE(fixed->getSize(), 1024u);
    QCOMPARE(fixed->getCoefficients().toQVector(), list.getCoefficients());
    QCOMPARE(fixed->getEnergyCorrection(), list.getEnergyCorrection());
    QCOMPARE(fixed->getAmplitudeCorrection(), list.getAmplitudeCorrection());

    auto block = std::make_unique<JArray<double, 1024>>(3.0);
    // The copy has to be taken before the in-place call, which overwrites the block. Otherwise the
    // window would be applied twice to the copy.
    const JArray<double, 1024> copy = fixed->applyWindow(*block);
    fixed->applyWindowInline(*block);
    QCOMPARE(copy.toQVector(), list.applyWindow(QVector<double>(1024, 3.0)));
    QCOMPARE(block->toQVector(), copy.toQVector());
}

void tst_Windowing::applyPadsAndLeavesTail()
{
    const Windowing window(Windowing::wHanning, 4); // 0, 0.5, 1, 0.5
    // A short input is filled up with zeros to the window size: 2 * 0 and 2 * 0.5, then two zeros.
    QVERIFY(near(window.applyWindow({2, 2}), {0, 1, 0, 0}));
    QVector<double> longer{2, 2, 2, 2, 7, 9};
    window.applyWindowInline(longer);
    // Values past the window size stay as they are, neither cleared nor scaled, so 7 and 9
    // survive.
    QVERIFY(near(longer, {0, 1, 2, 1, 7, 9}));
}

void tst_Windowing::applyOnPlainArray()
{
    const Windowing window(Windowing::wHanning, 4);
    double shorter[2] = {4, 4};
    // No length is passed, so the bound has to come from the array type. Two elements are scaled,
    // and the other two coefficients must not be written past the end.
    window.applyWindowInline(shorter);
    QCOMPARE(shorter[0], 0.0);
    QVERIFY(near(shorter[1], 2.0));
    double longer[5] = {4, 4, 4, 4, 4};
    window.applyWindowInline(longer);
    QCOMPARE(longer[2], 4.0);
    // This element lies beyond the four coefficients and keeps its value, while longer[2] keeps
    // its value because the coefficient there is 1.
    QCOMPARE(longer[4], 4.0);
}

// What the corrections are for: a windowed block's spectrum, corrected, gives
// back the RMS of the signal (energy) and its DC value (amplitude).
void tst_Windowing::correctionsRestoreRmsAndDc_data()
{
    fixedSizeEqualsListVersion_data();
}

void tst_Windowing::correctionsRestoreRmsAndDc()
{
    QFETCH(int, type);
    const double dc = 0.75;
    const double peak = 120 * std::sqrt(2.0);
    QVector<double> x(1024);
    // The cosine makes exactly 16 periods in the block, so without a window its energy would sit
    // in bin 16 and its mirror alone. A peak of 120 * sqrt(2) means an RMS of 120.
    for (int i = 0; i < x.size(); ++i)
        x[i] = dc + peak * std::cos(2 * M_PI * 16 * i / 1024 + 0.3);
    const Windowing window(Windowing::WindowType(type), 1024);
    const QVector<Complex> spectrum = FFT(1024).transform(window.applyWindow(x));

    QVERIFY(near(spectrum[0].a * window.getAmplitudeCorrection(), dc, 1e-9));
    double acPower = 0;
    // Starts at 1 to leave out the DC bin, and runs over the upper half too, where a real signal
    // has its mirrored bins.
    for (int k = 1; k < spectrum.size(); ++k)
        acPower += spectrum[k].sumOfSquares();
    // Only the AC part: a window leaks DC into the neighbouring bins, but the
    // tone sits far from them here.
    acPower -= 2 * (spectrum[1].sumOfSquares() + spectrum[2].sumOfSquares());
    QVERIFY2(near(std::sqrt(acPower) * window.getEnergyCorrection(), 120.0, 1e-9),
             qPrintable(QString::number(std::sqrt(acPower) * window.getEnergyCorrection(), 'g', 17)));
}

void tst_Windowing::writeJson_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("rectangle") << quint32(Windowing::wRectangle) << "rectangle";
    QTest::newRow("hanning")   << quint32(Windowing::wHanning) << "hanning";
    QTest::newRow("hamming")   << quint32(Windowing::wHamming) << "hamming";
    // Writing falls back to "hanning" for an unknown value, while building a window from one gives
    // a rectangle. The two defaults differ, so change neither in the belief that it matches the
    // other.
    QTest::newRow("unknown")   << 9u << "hanning";
}

void tst_Windowing::writeJson()
{
    QFETCH(quint32, value);
    QFETCH(QString, name);
    QCOMPARE(toQJsonValue(Windowing::WindowType(value)), QJsonValue(name));
}

void tst_Windowing::readJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("expected");
    // The target starts as Hamming, which differs from the fallback Hanning. That separates the
    // two outcomes: unknown text sets the fallback, while a value that is not text leaves the
    // target untouched.
    const int before = Windowing::wHamming;
    QTest::newRow("rectangle")       << "\"rectangle\"" << int(Windowing::wRectangle);
    QTest::newRow("hanning")         << "\"hanning\"" << int(Windowing::wHanning);
    QTest::newRow("hamming")         << "\"hamming\"" << int(Windowing::wHamming);
    // Names are matched with case, so this counts as unknown text.
    QTest::newRow("wrong case")      << "\"Rectangle\"" << int(Windowing::wHanning);
    QTest::newRow("unknown name")    << "\"blackman\"" << int(Windowing::wHanning);
    QTest::newRow("empty text")      << "\"\"" << int(Windowing::wHanning);
    // A number is not taken as the enum value; it is ignored like the other values that are not
    // text.
    QTest::newRow("number")          << "0" << before;
    QTest::newRow("bool")            << "true" << before;
    QTest::newRow("null")            << "null" << before;
    QTest::newRow("array")           << "[\"rectangle\"]" << before;
    QTest::newRow("object")          << "{}" << before;
}

void tst_Windowing::readJson()
{
    QFETCH(QString, json);
    QFETCH(int, expected);
    // The value is wrapped in an array because a QJsonDocument holds an array or object at its top
    // level, not a bare string or number.
    const QJsonValue value = QJsonDocument::fromJson(("[" + json + "]").toUtf8()).array().at(0);
    Windowing::WindowType type = Windowing::wHamming;
    fromQJsonVal(value, type);
    QCOMPARE(int(type), expected);
}

// The kit's generic templates must pick the name form, not the integer one.
void tst_Windowing::jsonInsideList()
{
    const QVector<Windowing::WindowType> types{Windowing::wHamming, Windowing::wRectangle};
    const QJsonValue json = toQJsonValue(types);
    // The list must hold names in the order of the types; integers here would mean that the
    // overload for the enum was not found.
    QCOMPARE(json, QJsonValue(QJsonArray{"hamming", "rectangle"}));
    QVector<Windowing::WindowType> back;
    fromQJsonVal(json, back);
    // Neither type is the fallback used for unknown names, so the round trip cannot succeed by
    // falling back.
    QCOMPARE(back, types);
}

ORVANE_TEST_GUILESS_MAIN(tst_Windowing)
#include "tst_Windowing.moc"
