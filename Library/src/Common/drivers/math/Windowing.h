#pragma once

#include <QJsonValue>
#include <QVector>

#include <cstddef>

// Window applied to a sample block before its FFT, with the factors that turn
// the windowed spectrum back into RMS (energy) and DC (amplitude) values.
// Coefficients use the periodic form (divided by the size, not size - 1) so
// that a whole number of cycles in the block sees a symmetric window.
class Windowing
{
public:
    enum WindowType : quint32 {
        wRectangle = 0,
        wHanning = 1,
        wHamming = 2,
    };

    Windowing(WindowType type, quint32 size);

    // Rebuilds the whole coefficient table and both corrections.
    void updateTypeSize(WindowType type, quint32 size);

    // A shorter list is first extended with zeros to the window size; entries
    // past the window size are left as they are.
    QVector<double> applyWindow(QVector<double> data) const;
    void applyWindowInline(QVector<double>& data) const;
    template<size_t N>
    void applyWindowInline(double (&data)[N]) const
    {
        multiply(windowCoefficients.constData(), data, N < wSize ? quint32(N) : wSize);
    }

    quint8 getWindowType() const { return quint8(wType); }
    quint32 getSize() const { return wSize; }
    const QVector<double>& getCoefficients() const { return windowCoefficients; }
    double getEnergyCorrection() const { return energyCorrection; }
    double getAmplitudeCorrection() const { return ampliudeCorrection; }

    // Shared with WindowingTemplated. fillCoefficients writes `size` entries and
    // returns the type actually used (an unknown type falls back to the rectangle).
    static WindowType fillCoefficients(WindowType type, double* coefficients, quint32 size);
    static double energyCorrectionOf(const double* coefficients, quint32 size);
    static double amplitudeCorrectionOf(const double* coefficients, quint32 size);
    static void multiply(const double* coefficients, double* data, quint32 count);

private:
    WindowType wType = wRectangle;
    quint32 wSize = 0;
    QVector<double> windowCoefficients;
    double energyCorrection = 1;
    double ampliudeCorrection = 1;
};

// Written by name ("rectangle", "hanning", "hamming"); an unknown value is
// written as "hanning". Reading a string that names no type gives wHanning; a
// value that is not a string leaves the type unchanged.
QJsonValue toQJsonValue(Windowing::WindowType value);
void fromQJsonVal(const QJsonValue& json, Windowing::WindowType& value);
