#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetHarmonics.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The text of a waveform file that a remote client stores for later use: a
// ".wave" point list (512 points a cycle), a ".harm" list of harmonics by
// amplitude and phase, or a ".fourier" list by cosine and sine coefficients.
// Every check runs in one pass over the text, in time linear in its size:
// the formats are recognised by small automata that accept exactly what the
// formats' patterns accept, never by backtracking.
class WaveformFile
{
public:
    WaveformFile() = delete;

    enum Kind { PointList, Harmonics, FourierCoefficients, UnknownKind };

    static Kind kindOf(const QString& fileName);

    // Success, or ERR_BAD_DATA with the reason the data cannot be stored
    // under that name.
    static ErrorCodeString check(const QString& fileName, const QByteArray& data);

    // Numbers separated by commas and line breaks; blanks and tabs are
    // ignored, a part that is not a number reads 0.
    static QVector<double> csvToDataPoints(const QByteArray& data);
    // Lines of "index,first,second"; indexes outside 1 to 50 are ignored.
    static MetHarmonics csvToHarmonics(const QByteArray& data);

    // The point-list format: each number of digits with an optional decimal
    // part, with at most one comma, one blank, one tab, one carriage return
    // and one line feed after it, and one blank and one tab before it.
    static bool isPointListText(const QByteArray& text);
    // The harmonic formats once compacted: groups of three such numbers
    // separated by commas, each group followed by at most one line feed.
    static bool isHarmonicText(const QByteArray& text);
    // Blanks and tabs removed, carriage returns made line feeds, runs of line
    // feeds collapsed into one.
    static QByteArray compactHarmonicText(const QByteArray& text);
};
