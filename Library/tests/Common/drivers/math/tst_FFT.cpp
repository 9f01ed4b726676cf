/*
 * Checks the list-based and the fixed-size FFT against transforms computed in other ways: a DFT by
 * its definition in long double, numpy, and each other. Test signals come from seeded noise or
 * from tones whose spectrum is known, and the largest error over the compared bins must stay under
 * a small bound. The windowed real path of the fixed-size class is run with a plain and a wide
 * kernel, and rows the wide one cannot run are skipped. The template helpers signal that case with
 * NaN, because they are called while the data tables are built, where a single row cannot be
 * skipped.
 */
#include "Common/drivers/math/FFT.h"
#include "helpers/TestRegistry.h"
#include "Common/drivers/math/CpuVectorSupport.h"
#include "Common/drivers/math/FFT_Templated.h"
#include "Common/drivers/math/WindowingTemplated.h"

#include "Common/PythonOracle.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <random>

namespace {
using LongComplex = std::complex<long double>;

// Independent oracle: the DFT by its definition in long double, with the same
// 1/N scaling and e^(-2 pi i k n / N) kernel.
QVector<LongComplex> naiveDft(const QVector<Complex>& x)
{
    const int n = x.size();
    const long double pi = 3.141592653589793238462643383279502884L;
    // One table of n roots serves all bins, as the factor for bin k and sample j depends only on k
    // * j modulo n. For n = 8, k = 3 and j = 5 the product 15 leaves 7, so root 7 is taken. Small
    // angles also keep the roots accurate.
    QVector<LongComplex> roots(n);
    for (int m = 0; m < n; ++m)
        roots[m] = std::polar(1.0L, -2 * pi * m / n);
    QVector<LongComplex> result(n);
    for (int k = 0; k < n; ++k) {
        LongComplex sum = 0;
        // The product is formed in 64 bits because an int would overflow once n passes about
        // 46000. The two loops take n * n steps, so large sizes are slow.
        for (int j = 0; j < n; ++j)
            sum += LongComplex(x[j].a, x[j].b) * roots[int((qint64(k) * j) % n)];
        result[k] = sum / static_cast<long double>(n);
    }
    return result;
}

QVector<Complex> randomSignal(int n, bool complexInput, unsigned seed)
{
    // A fixed seed repeats the same signal, so a failing row can be run again. Tests pass one list
    // to both the FFT and its reference, so the order in which the values are drawn does not
    // matter.
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-300.0, 300.0);
    QVector<Complex> x(n);
    for (Complex& value : x)
        value = Complex(dist(gen), complexInput ? dist(gen) : 0.0);
    return x;
}

double largestDeviation(const QVector<Complex>& got, const QVector<LongComplex>& want)
{
    double worst = 0;
    // The length of want sets the range, so got must hold at least as many bins. The difference is
    // taken in long double and only then rounded.
    for (int k = 0; k < want.size(); ++k)
        worst = qMax(worst, double(std::abs(LongComplex(got[k].a, got[k].b) - want[k])));
    return worst;
}

// A block of 1024 samples: x[n] = amplitude * cos(2 pi bin n / 1024 + phase).
QVector<double> tone(double amplitude, double bin, double phase = 0)
{
    // bin need not be a whole number. A whole one fits an exact number of turns into the block.
    QVector<double> x(1024);
    for (int n = 0; n < x.size(); ++n)
        x[n] = amplitude * std::cos(2 * M_PI * bin * n / 1024 + phase);
    return x;
}

// The windowed real path of one block size against the definition, bins 0
// to SIZE / 2: sizes differ in how many stages go four at a time and
// whether a radix-2 stage is left after them.
// The kernels a test runs on this processor: the plain one always, the wide
// one where the processor and the size allow it.
enum class Run { Plain, Wide };

template<int SIZE>
bool chooseKernel(FFT_Templated<SIZE>& fft, Run run)
{
    using Kernel = typename FFT_Templated<SIZE>::Kernel;
    // False means that the wide kernel was refused. Callers must look at this before they trust a
    // result as coming from the wide kernel.
    return fft.useKernel(run == Run::Wide ? Kernel::Wide : Kernel::Plain);
}

// NaN where the kernel cannot run here.
template<int SIZE>
double windowedDeviation(unsigned seed, Run run)
{
    // The engine, window and blocks are held on the heap, since their size grows with SIZE and the
    // largest used here is 4096.
    const auto fft = std::make_unique<FFT_Templated<SIZE>>();
    if (!chooseKernel(*fft, run))
        return std::nan("");
    const auto window = std::make_unique<WindowingTemplated<SIZE>>(Windowing::wHanning);
    auto spectrum = std::make_unique<JArray<Complex, SIZE>>();
    const QVector<Complex> noise = randomSignal(SIZE, false, seed);
    QVector<double> samples(SIZE);
    QVector<Complex> windowed(SIZE);
    for (int i = 0; i < SIZE; ++i) {
        // The same product is built by hand for the reference, while transformWindowed() gets the
        // raw samples and the coefficients and multiplies them itself.
        samples[i] = noise[i].a;
        windowed[i] = Complex(samples[i] * window->getCoefficients()[i], 0);
    }
    fft->transformWindowed(samples.constData(), window->getCoefficients().data(), *spectrum);
    // The spectrum of real input is mirrored, so the bins up to SIZE / 2 hold all of it: for size
    // 8 these are bins 0 to 4. The bins above are not compared.
    return largestDeviation(spectrum->toQVector().mid(0, SIZE / 2 + 1), naiveDft(windowed).mid(0, SIZE / 2 + 1));
}

// Bins 0 to SIZE / 2 of both kernels for the same windowed noise: the
// largest difference over the largest bin. NaN where the wide one cannot run.
template<int SIZE>
double kernelDifference(unsigned seed)
{
    const auto plain = std::make_unique<FFT_Templated<SIZE>>();
    const auto wide = std::make_unique<FFT_Templated<SIZE>>();
    // The result can be ignored here because the plain kernel is never refused; the wide one must
    // be asked.
    chooseKernel(*plain, Run::Plain);
    if (!chooseKernel(*wide, Run::Wide))
        return std::nan("");
    const auto window = std::make_unique<WindowingTemplated<SIZE>>(Windowing::wHamming);
    const QVector<Complex> noise = randomSignal(SIZE, false, seed);
    QVector<double> samples(SIZE);
    // 3.3 turns do not fit the block evenly, so the sine spreads over many bins and both kernels
    // have more than noise to agree on.
    for (int i = 0; i < SIZE; ++i)
        samples[i] = noise[i].a + 150 * std::sin(2 * M_PI * 3.3 * i / SIZE);
    auto fromPlain = std::make_unique<JArray<Complex, SIZE>>();
    auto fromWide = std::make_unique<JArray<Complex, SIZE>>();
    plain->transformWindowed(samples.constData(), window->getCoefficients().data(), *fromPlain);
    wide->transformWindowed(samples.constData(), window->getCoefficients().data(), *fromWide);
    double largest = 0;
    double worst = 0;
    for (int k = 0; k <= SIZE / 2; ++k) {
        largest = qMax(largest, (*fromPlain)[k].magnitude());
        worst = qMax(worst, ((*fromPlain)[k] - (*fromWide)[k]).magnitude());
    }
    // Dividing by the largest bin makes the bound independent of signal level: a difference of
    // 5e-12 at a largest bin of 50 gives 1e-13. The signal must not be all zero.
    return worst / largest;
}

QVector<double> realParts(const QVector<Complex>& x)
{
    QVector<double> real;
    for (const Complex& value : x)
        real.append(value.a);
    return real;
}
}

class tst_FFT : public QObject
{
    Q_OBJECT

private slots:
    void sizeRoundsUp_data();
    void sizeRoundsUp();
    void reverseBits_data();
    void reverseBits();
    void matchesNaiveDft_data();
    void matchesNaiveDft();
    void constantGoesToDc();
    void cosineSplitsIntoTwoBins();
    void shortListIsZeroPadded();
    void longListIsCutToSize();
    void fixedSizeMatchesOracle();
    void fixedSizeEqualsListVersion();
    void windowedRealTransform_data();
    void windowedRealTransform();
    void windowedRealMatchesNumpy();
    void windowedRealOfOtherSizes_data();
    void windowedRealOfOtherSizes();
    void kernelsAgree_data();
    void kernelsAgree();
    void wideKernelWhereTheProcessorHasIt();
};

void tst_FFT::sizeRoundsUp_data()
{
    QTest::addColumn<quint32>("size");
    QTest::addColumn<int>("pow2");
    // Sizes 0 and 1 both lead to a transform of one value, as 2 to the power 0 is 1.
    QTest::newRow("zero")        << 0u << 0;
    QTest::newRow("one")         << 1u << 0;
    QTest::newRow("two")         << 2u << 1;
    QTest::newRow("three")       << 3u << 2;
    QTest::newRow("1000")        << 1000u << 10;
    QTest::newRow("1024")        << 1024u << 10;
    // One above a power of two doubles the size: 1025 needs 11 bits and gives 2048.
    QTest::newRow("1025")        << 1025u << 11;
}

void tst_FFT::sizeRoundsUp()
{
    QFETCH(quint32, size);
    QFETCH(int, pow2);
    const FFT fft(size);
    QCOMPARE(int(fft.getPow2()), pow2);
    QCOMPARE(fft.getFftSize(), quint32(1) << pow2);
}

void tst_FFT::reverseBits_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("reversed");
    // With no bits to reverse the result is 0 whatever x is; this is the case of a transform of
    // size 1.
    QTest::newRow("no bits")        << 5 << 0 << 0;
    QTest::newRow("one of three")   << 1 << 3 << 4;
    QTest::newRow("110 -> 011")     << 6 << 3 << 3;
    QTest::newRow("palindrome")     << 5 << 3 << 5;
    QTest::newRow("1 of 10")        << 1 << 10 << 512;
    QTest::newRow("1023 of 10")     << 1023 << 10 << 1023;
    // In ten bits 0x2AA is 1010101010, and read backwards it is 0101010101, which is 0x155.
    QTest::newRow("0x2AA of 10")    << 0x2AA << 10 << 0x155;
}

void tst_FFT::reverseBits()
{
    QFETCH(int, x);
    QFETCH(int, bits);
    QFETCH(int, reversed);
    QCOMPARE(FFT::reverseBits(x, bits), reversed);
}

void tst_FFT::matchesNaiveDft_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("complexInput");
    // Powers of two only, so the FFT neither pads nor cuts and can be compared with a DFT of the
    // same length. Size 1 covers the transform that has no stage to run.
    for (int size : {1, 2, 4, 8, 32, 256, 1024}) {
        QTest::addRow("real %d", size) << size << false;
        QTest::addRow("complex %d", size) << size << true;
    }
}

void tst_FFT::matchesNaiveDft()
{
    QFETCH(int, size);
    QFETCH(bool, complexInput);
    const QVector<Complex> x = randomSignal(size, complexInput, unsigned(size));
    // The braces matter: with round brackets this line would declare a function taking a quint32
    // named size.
    const FFT fft{quint32(size)};
    // The list type picks the overload, so the real rows go through the one for doubles and the
    // complex rows through the one for Complex.
    const QVector<Complex> got = complexInput ? fft.transform(x) : fft.transform(realParts(x));
    QCOMPARE(got.size(), size);
    // Samples of a few hundred: rounding stays far below 1e-11.
    QVERIFY2(largestDeviation(got, naiveDft(x)) < 1e-11,
             qPrintable(QString::number(largestDeviation(got, naiveDft(x)))));
}

void tst_FFT::constantGoesToDc()
{
    const double c = 3.25;
    const QVector<Complex> spectrum = FFT(1024).transform(QVector<double>(1024, c));
    // 3.25 and its sums up to 3.25 * 1024 = 3328 fit a double without rounding, as does the
    // division by 1024, so bin 0 is compared with the plain value. The other bins are only nearly
    // zero.
    QCOMPARE(spectrum[0], Complex(c, 0));
    for (int k = 1; k < spectrum.size(); ++k)
        QVERIFY2(spectrum[k].magnitude() < 1e-14, qPrintable(QString::number(k)));
}

void tst_FFT::cosineSplitsIntoTwoBins()
{
    QVector<double> x(1024);
    for (int i = 0; i < x.size(); ++i)
        x[i] = 2 * std::cos(2 * M_PI * 4 * i / 1024);
    const QVector<Complex> spectrum = FFT(1024).transform(x);
    for (int k = 0; k < spectrum.size(); ++k) {
        // A real cosine of amplitude 2 splits into two halves of 1, at bin 4 and at its mirror
        // 1024 - 4 = 1020. The 1/N scaling makes these values independent of the block length.
        const Complex expected = (k == 4 || k == 1020) ? Complex(1, 0) : Complex(0, 0);
        QVERIFY2((spectrum[k] - expected).magnitude() < 1e-13, qPrintable(QString::number(k)));
    }
}

void tst_FFT::shortListIsZeroPadded()
{
    const FFT fft(1000);
    QCOMPARE(fft.getFftSize(), 1024u);
    QVector<Complex> x = randomSignal(1000, true, 7);
    QVector<Complex> padded = x;
    // Adds 24 default values, standing for the zeros that the transform has to supply by itself
    // for the shorter list.
    padded.resize(1024);
    // The result has the length of the FFT and not of the input, so callers must expect 1024 bins
    // for 1000 samples.
    QCOMPARE(fft.transform(realParts(x)).size(), 1024);
    QCOMPARE(fft.transform(realParts(x)), fft.transform(realParts(padded)));
    QCOMPARE(fft.transform(x), fft.transform(padded));
    QVERIFY(largestDeviation(fft.transform(x), naiveDft(padded)) < 1e-11);
}

void tst_FFT::longListIsCutToSize()
{
    const FFT fft(8);
    const QVector<Complex> x = randomSignal(12, true, 3);
    const QVector<Complex> head = x.mid(0, 8);
    // transformInline() changes the list it is given, so it works on a copy. Lists are equal only
    // at equal length, which means the 12 values must have shrunk to 8.
    QVector<Complex> inPlace = x;
    fft.transformInline(inPlace);
    QCOMPARE(inPlace, fft.transform(head));
    QCOMPARE(fft.transform(realParts(x)), fft.transform(realParts(head)));
}

void tst_FFT::fixedSizeMatchesOracle()
{
    // Heap-held: the tables and blocks are sized for an engine object, not a test stack.
    const auto fft = std::make_unique<FFT_Templated<1024>>();
    QCOMPARE(int(fft->getPow2()), 10);
    QCOMPARE(fft->getFftSize(), 1024u);
    const QVector<Complex> x = randomSignal(1024, true, 11);
    auto block = std::make_unique<JArray<Complex, 1024>>();
    std::copy(x.cbegin(), x.cend(), block->begin());
    // Overwrites the block with its spectrum; x keeps the samples for the reference.
    fft->transformInline(*block);
    QVERIFY(largestDeviation(block->toQVector(), naiveDft(x)) < 1e-11);
}

void tst_FFT::fixedSizeEqualsListVersion()
{
    const auto fft = std::make_unique<FFT_Templated<1024>>();
    const FFT reference(1024);
    // The signal is purely real, so the double and the Complex overload of the fixed-size class
    // must both give the spectrum that the list version gives for the real list.
    const QVector<Complex> x = randomSignal(1024, false, 5);
    auto real = std::make_unique<JArray<double, 1024>>();
    auto complex = std::make_unique<JArray<Complex, 1024>>();
    for (int i = 0; i < 1024; ++i) {
        (*real)[i] = x[i].a;
        (*complex)[i] = x[i];
    }
    const QVector<Complex> expected = reference.transform(realParts(x));
    QCOMPARE(fft->transform(*real).toQVector(), expected);
    QCOMPARE(fft->transform(*complex).toQVector(), expected);
}

void tst_FFT::windowedRealTransform_data()
{
    QTest::addColumn<QVector<double>>("samples");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("run");
    const QVector<double> noise = realParts(randomSignal(1024, false, 17));
    // Sums tones at bins 255, 257, 511 and 3, with different phases so that both parts of the bins
    // are filled. An error in one bin cannot hide behind its neighbour, as each tone has its own
    // amplitude.
    QVector<double> neighbours = tone(3, 255, 0.3);
    const QVector<double> above = tone(2, 257, 1.1);
    const QVector<double> top = tone(1, 511, 0.7);
    const QVector<double> low = tone(4, 3, 0.2);
    for (int n = 0; n < 1024; ++n)
        neighbours[n] += above[n] + top[n] + low[n];
    for (const Run run : {Run::Plain, Run::Wide}) {
        const char* kernel = run == Run::Wide ? "wide" : "plain";
        // The kernel travels as an int, as does the window, since an int column needs no metatype
        // declaration.
        const int r = int(run);
        QTest::addRow("%s: noise, Hanning", kernel) << noise << int(Windowing::wHanning) << r;
        QTest::addRow("%s: noise, Hamming", kernel) << noise << int(Windowing::wHamming) << r;
        QTest::addRow("%s: noise, rectangle", kernel) << noise << int(Windowing::wRectangle) << r;
        // The test looks for the word "constant" at the end of this name to add a check of bin 0,
        // so renaming the row would silently drop that check.
        QTest::addRow("%s: constant", kernel) << QVector<double>(1024, 3.25) << int(Windowing::wRectangle) << r;
        QTest::addRow("%s: cosine at bin 4", kernel) << tone(2, 4) << int(Windowing::wRectangle) << r;
        // Bins that the split step treats apart: a quarter and half of the size.
        QTest::addRow("%s: sine at bin 256", kernel) << tone(5, 256, -M_PI / 2) << int(Windowing::wRectangle) << r;
        // At bin 512 the cosine alternates between 7 and -7. This bin is its own mirror, so it
        // holds the full 7 and not half, unlike the cosine at bin 4.
        QTest::addRow("%s: alternating, bin 512", kernel) << tone(7, 512) << int(Windowing::wRectangle) << r;
        // Next to them, and bin 3, the last that the wide kernel leaves to the plain pairs.
        QTest::addRow("%s: bins next to them", kernel) << neighbours << int(Windowing::wHanning) << r;
    }
}

// The engine's path against the definition and against the system's own
// transform of the windowed samples, bins 0 to 512 (the rest mirror them).
void tst_FFT::windowedRealTransform()
{
    QFETCH(QVector<double>, samples);
    QFETCH(int, window);
    QFETCH(int, run);
    const auto fft = std::make_unique<FFT_Templated<1024>>();
    // Skips only the current row, so the plain rows still run on a processor without the wide
    // kernel.
    if (!chooseKernel(*fft, Run(run)))
        QSKIP("this processor has no 4-wide registers");
    const auto windowing = std::make_unique<WindowingTemplated<1024>>(Windowing::WindowType(window));
    auto spectrum = std::make_unique<JArray<Complex, 1024>>();
    fft->transformWindowed(samples.constData(), windowing->getCoefficients().data(), *spectrum);

    auto windowed = std::make_unique<JArray<double, 1024>>();
    // The windowed samples are kept twice: as doubles for the engine's own transform and as
    // Complex values for the reference.
    QVector<Complex> windowedList(1024);
    for (int i = 0; i < 1024; ++i) {
        (*windowed)[i] = samples[i] * windowing->getCoefficients()[i];
        windowedList[i] = Complex((*windowed)[i], 0);
    }
    const QVector<Complex> got = spectrum->toQVector().mid(0, 513);
    const QVector<LongComplex> dft = naiveDft(windowedList).mid(0, 513);
    // The bound against the definition is wider than the one against the engine's own transform
    // below, which works on the very same products.
    QVERIFY2(largestDeviation(got, dft) < 1e-11, qPrintable(QString::number(largestDeviation(got, dft))));
    const QVector<Complex> own = fft->transform(*windowed).toQVector();
    double worst = 0;
    for (int k = 0; k <= 512; ++k)
        worst = qMax(worst, (got[k] - own[k]).magnitude());
    QVERIFY2(worst < 1e-12, qPrintable(QString::number(worst)));
    if (QByteArray(QTest::currentDataTag()).endsWith("constant"))
        QCOMPARE(got[0], Complex(3.25, 0));
}

// numpy's FFT of the same windowed block, bin by bin up to 512.
void tst_FFT::windowedRealMatchesNumpy()
{
    QProcess probe;
    probe.start(PythonOracle::python(), {QStringLiteral("-c"), QStringLiteral("import numpy")});
    // The empty path is tested first, so there is no wait for a process that could not start. A
    // Python without numpy exits with an error and skips the test too.
    if (PythonOracle::python().isEmpty() || !probe.waitForFinished(30000) || probe.exitCode() != 0)
        QSKIP("python3-numpy is not installed");
    // The script starts at the left margin because Python reads indentation. It prints the
    // samples, then the spectrum, as hex of little-endian doubles. numpy does not scale its
    // forward transform, hence the division by n. The window divides by n and not by n - 1, and
    // wHanning has to do the same to stay within the bound.
    const char* script = R"PY(
import numpy as np
n = 1024
i = np.arange(n)
x = np.random.default_rng(20).uniform(-300, 300, n) + 170 * np.sin(2 * np.pi * 15.3 * i / n)
w = 0.5 - 0.5 * np.cos(2 * np.pi * i / n)
print(x.astype('<f8').tobytes().hex())
print((np.fft.fft(x * w) / n).astype('<c16').tobytes().hex())
)PY";
    QString error;
    const QList<QByteArray> images = PythonOracle::images(script, &error);
    QVERIFY2(images.size() == 2, qPrintable(error));
    // The sizes are checked before the raw copies below: 8192 bytes for the samples and 16384 for
    // the spectrum, which has two doubles per bin.
    QCOMPARE(images.at(0).size(), 1024 * 8);
    QCOMPARE(images.at(1).size(), 1024 * 16);
    QVector<double> samples(1024);
    std::memcpy(samples.data(), images.at(0).constData(), size_t(images.at(0).size()));
    QVector<Complex> expected(1024);
    // Copying the bytes works only while a Complex is two doubles in numpy's order, real part
    // first. The cast tells the compiler that a raw copy into a class type is intended.
    std::memcpy(static_cast<void*>(expected.data()), images.at(1).constData(), size_t(images.at(1).size()));

    const auto fft = std::make_unique<FFT_Templated<1024>>();
    const auto windowing = std::make_unique<WindowingTemplated<1024>>(Windowing::wHanning);
    auto spectrum = std::make_unique<JArray<Complex, 1024>>();
    for (const Run run : {Run::Plain, Run::Wide}) {
        // Going on to the next kernel instead of skipping keeps the plain result, which has
        // already been checked, as a pass. One engine and one spectrum serve both rounds, so a
        // kernel can be changed between two transforms.
        if (!chooseKernel(*fft, run))
            continue;
        fft->transformWindowed(samples.constData(), windowing->getCoefficients().data(), *spectrum);
        double worst = 0;
        for (int k = 0; k <= 512; ++k)
            worst = qMax(worst, ((*spectrum)[k] - expected[k]).magnitude());
        QVERIFY2(worst < 1e-12, qPrintable(QString("kernel %1: %2").arg(int(run)).arg(worst)));
    }
}

void tst_FFT::windowedRealOfOtherSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("deviation");
    // SIZE is a template argument, so each size is written out and its deviation is computed here;
    // the test only judges the number. The stage counts in the names fit a transform of half the
    // size: 2048 gives 1024, thus ten stages, two at first and eight more as four radix-4 passes.
    for (const Run run : {Run::Plain, Run::Wide}) {
        const char* kernel = run == Run::Wide ? "wide" : "plain";
        QTest::addRow("%s, 8: no stage after the first two", kernel) << 8 << windowedDeviation<8>(3, run);
        QTest::addRow("%s, 16: one radix-2 stage after the first two", kernel) << 16 << windowedDeviation<16>(4, run);
        QTest::addRow("%s, 32: one radix-4 pass", kernel) << 32 << windowedDeviation<32>(5, run);
        QTest::addRow("%s, 64: a radix-4 pass, then a radix-2 stage", kernel) << 64 << windowedDeviation<64>(6, run);
        QTest::addRow("%s, 128: two radix-4 passes", kernel) << 128 << windowedDeviation<128>(8, run);
        QTest::addRow("%s, 2048: four passes", kernel) << 2048 << windowedDeviation<2048>(7, run);
    }
}

void tst_FFT::windowedRealOfOtherSizes()
{
    QFETCH(double, deviation);
    // NaN compares false with any bound and would fail the check below, so it has to be sorted out
    // first.
    if (std::isnan(deviation))
        QSKIP("no wide kernel for this size or processor");
    QVERIFY2(deviation < 1e-11, qPrintable(QString::number(deviation)));
}

// The wide kernel against the plain one, bin by bin, relative to the largest
// bin: sizes with and without a last radix-2 stage, and with one and many
// rounds of the wide fused last stage.
void tst_FFT::kernelsAgree_data()
{
    QTest::addColumn<double>("difference");
    // Counted as for the other sizes, 32 and 512 end on a radix-4 pass, while 64, 256, 1024 and
    // 4096 have a radix-2 stage left: 512 gives 256, eight stages, two and then three passes of
    // two.
    QTest::newRow("32") << kernelDifference<32>(21);
    QTest::newRow("64") << kernelDifference<64>(22);
    QTest::newRow("256") << kernelDifference<256>(23);
    QTest::newRow("512") << kernelDifference<512>(24);
    QTest::newRow("1024") << kernelDifference<1024>(25);
    QTest::newRow("4096") << kernelDifference<4096>(26);
}

void tst_FFT::kernelsAgree()
{
    QFETCH(double, difference);
    if (std::isnan(difference))
        QSKIP("this processor has no 4-wide registers");
    QVERIFY2(difference < 1e-12, qPrintable(QString::number(difference)));
}

// The kernel follows the processor's own flags, as the kernel reports them;
// sizes too small for four groups of four stay plain, and plain can always
// be forced.
void tst_FFT::wideKernelWhereTheProcessorHasIt()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    // Stays false if the file cannot be opened or has no line of flags, and the test then expects
    // the plain kernel.
    bool flagsSay = false;
    if (cpuinfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
            if (line.startsWith("flags")) {
                // Splitting at blanks compares whole words, so "fma4" does not pass for "fma". The
                // first such line is enough, as the list is repeated for each processor.
                const QList<QByteArray> flags = line.split(' ');
                flagsSay = flags.contains("avx2") && flags.contains("fma");
                break;
            }
        }
    }
    QCOMPARE(CpuVectorSupport::hasAvx2Fma(), flagsSay);

    using Fft = FFT_Templated<1024>;
    const auto fft = std::make_unique<Fft>();
    // A new engine picks its kernel by itself, without a call to useKernel().
    QCOMPARE(fft->kernel() == Fft::Kernel::Wide, flagsSay);
    QVERIFY(fft->useKernel(Fft::Kernel::Plain));
    QCOMPARE(fft->kernel(), Fft::Kernel::Plain);
    // Asks for the wide kernel after plain was forced, so the answer and the kernel in use both
    // have to follow the processor. A refusal must leave the plain one in place.
    QCOMPARE(fft->useKernel(Fft::Kernel::Wide), flagsSay);
    QCOMPARE(fft->kernel() == Fft::Kernel::Wide, flagsSay);

    using Small = FFT_Templated<16>;
    const auto small = std::make_unique<Small>();
    QCOMPARE(small->kernel(), Small::Kernel::Plain);
    // Refused on account of the size even where the processor has the registers, and the kernel in
    // use must not change.
    QVERIFY(!small->useKernel(Small::Kernel::Wide));
    QCOMPARE(small->kernel(), Small::Kernel::Plain);
}

ORVANE_TEST_GUILESS_MAIN(tst_FFT)
#include "tst_FFT.moc"
