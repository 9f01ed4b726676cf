/*
 * Builds a window's coefficient table, derives the two correction factors from it and multiplies
 * sample blocks by it. The work sits in static functions on plain pointers, which the Windowing
 * object calls on its own table. The end of the file converts window types to and from their JSON
 * names, using one table for both directions.
 */
#include "Common/drivers/math/Windowing.h"

#include <algorithm>
#include <cmath>

namespace {
struct WindowName
{
    Windowing::WindowType type;
    const char* name;
};

const WindowName windowNames[] = {
    {Windowing::wRectangle, "rectangle"},
    {Windowing::wHanning, "hanning"},
    {Windowing::wHamming, "hamming"},
};

// Raised-cosine windows: w[i] = offset - depth * cos(2 pi i / size).
struct RaisedCosine
{
    double offset;
    double depth;
};

// Sum with the rounding error of every addition carried along (Neumaier):
// a plain sum of the 1024 coefficients misses the exact corrections (2,
// 1.6329931618554523 for Hanning) by several units in the last place.
class CompensatedSum
{
public:
    void add(double value)
    {
        const double next = sum + value;
        // The smaller operand loses its low digits, so the error is recovered from the larger one.
        // With sum 1e16 and value 1, next stays 1e16 and (sum - next) + value puts the lost 1 into
        // compensation. The order of operations matters: compiler options that let floating-point
        // terms be regrouped, such as -ffast-math, can cancel this to zero.
        compensation += std::abs(sum) >= std::abs(value) ? (sum - next) + value : (value - next) + sum;
        sum = next;
    }
    double result() const { return sum + compensation; }

private:
    double sum = 0;
    double compensation = 0;
};

bool raisedCosineOf(Windowing::WindowType type, RaisedCosine& shape)
{
    switch (type) {
    case Windowing::wHanning:
        shape = {0.5, 0.5};
        return true;
    case Windowing::wHamming:
        // These do not reach zero at the edge: the first coefficient is 4/46, about 0.087, where
        // Hanning starts at 0.
        shape = {25.0 / 46.0, 21.0 / 46.0};
        return true;
    default:
        return false;
    }
}
}

Windowing::Windowing(WindowType type, quint32 size)
{
    updateTypeSize(type, size);
}

void Windowing::updateTypeSize(WindowType type, quint32 size)
{
    wSize = size;
    windowCoefficients.resize(int(size));
    // The table has to be filled before the corrections, which are computed from it. wType takes
    // the type returned, so it matches the coefficients even when the requested type was unknown.
    wType = fillCoefficients(type, windowCoefficients.data(), size);
    energyCorrection = energyCorrectionOf(windowCoefficients.constData(), size);
    ampliudeCorrection = amplitudeCorrectionOf(windowCoefficients.constData(), size);
}

// The list is taken by value, so the caller's samples stay unchanged.
QVector<double> Windowing::applyWindow(QVector<double> data) const
{
    applyWindowInline(data);
    return data;
}

void Windowing::applyWindowInline(QVector<double>& data) const
{
    if (quint32(data.size()) < wSize)
        data.resize(int(wSize));
    multiply(windowCoefficients.constData(), data.data(), wSize);
}

Windowing::WindowType Windowing::fillCoefficients(WindowType type, double* coefficients,
                                                  quint32 size)
{
    RaisedCosine shape{};
    if (!raisedCosineOf(type, shape)) {
        std::fill(coefficients, coefficients + size, 1.0);
        return wRectangle;
    }
    // Starting with the double 2.0 keeps the whole product in floating point. Hanning with size 4
    // gives 0, 0.5, 1, 0.5; the next value would be the 0 that starts the following period.
    for (quint32 i = 0; i < size; ++i)
        coefficients[i] = shape.offset - shape.depth * std::cos(2.0 * M_PI * i / size);
    return type;
}

// Both corrections stay 1 when the window has no weight at all (no
// coefficients, or a one-point raised cosine): dividing by zero would turn
// every later result into infinity or NaN.
double Windowing::energyCorrectionOf(const double* coefficients, quint32 size)
{
    CompensatedSum sum;
    for (quint32 i = 0; i < size; ++i)
        sum.add(coefficients[i] * coefficients[i]);
    const double squares = sum.result();
    // One over the RMS of the coefficients. Hanning with size 4 has squares adding up to 1.5, so
    // the result is 1 / sqrt(0.375), about 1.633.
    return squares > 0 ? 1.0 / std::sqrt(squares / size) : 1.0;
}

double Windowing::amplitudeCorrectionOf(const double* coefficients, quint32 size)
{
    CompensatedSum sum;
    for (quint32 i = 0; i < size; ++i)
        sum.add(coefficients[i]);
    const double total = sum.result();
    // One over the mean coefficient: for the same four points the total is 2, the mean 0.5 and the
    // correction 2. A size of 0 leaves the total at 0 and never reaches the division.
    return total != 0 ? 1.0 / (total / size) : 1.0;
}

void Windowing::multiply(const double* coefficients, double* data, quint32 count)
{
    for (quint32 i = 0; i < count; ++i)
        data[i] *= coefficients[i];
}

QJsonValue toQJsonValue(Windowing::WindowType value)
{
    for (const WindowName& entry : windowNames) {
        if (entry.type == value)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("hanning");
}

void fromQJsonVal(const QJsonValue& json, Windowing::WindowType& value)
{
    if (!json.isString())
        return;
    const QString name = json.toString();
    value = Windowing::wHanning;
    for (const WindowName& entry : windowNames) {
        if (name == QLatin1String(entry.name))
            value = entry.type;
    }
}
