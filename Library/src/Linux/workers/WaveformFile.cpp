/*
 * Checks and reads waveform text, either lists of data points or lines of harmonics, chosen by the
 * file name's ending. check cuts the data at the first NUL, refuses characters outside the legal
 * set, and then matches the text against a pattern before converting it. The patterns are small
 * automata, built once at first use and then shared as constants. The converters can also be
 * called without check: they raise no error, and read a part that is not a number as 0.
 */
#include "Linux/workers/WaveformFile.h"

#include "Linux/workers/WfgSynthesis.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace {
constexpr int lastHarmonic = 50;

// The characters a waveform file may hold, each in a class of its own.
enum CharClass { Digit, Point, Comma, Blank, Tab, Return, LineFeed, Other, classCount };

CharClass classify(char c)
{
    if (c >= '0' && c <= '9')
        return Digit;
    switch (c) {
    case '.': return Point;
    case ',': return Comma;
    case ' ': return Blank;
    case '\t': return Tab;
    case '\r': return Return;
    case '\n': return LineFeed;
    default: return Other;
    }
}

// The classes are worked out once for all 256 byte values, so matching costs one lookup a
// character.
CharClass classOf(char c)
{
    static const std::array<CharClass, 256> table = [] {
        std::array<CharClass, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = classify(char(b));
        return t;
    }();
    // char may be signed: without the cast a byte such as 0xC3 would be a negative index instead
    // of 195.
    return table[quint8(c)];
}

struct Edge
{
    int from;
    CharClass on;
    int to;
};

// Built as a nondeterministic automaton, then turned into a deterministic
// one over the sets of states it can reach: a text is then read one table
// step a character.
class Automaton
{
public:
    Automaton(int states, std::initializer_list<Edge> edges, std::initializer_list<std::pair<int, int>> empty,
              quint32 accepting)
    {
        // A set of states is a bit mask, bit s for state s. Each closure starts with its own state
        // and grows by those reached through empty moves.
        for (int s = 0; s < states; ++s)
            closure[size_t(s)] = 1u << s;
        // Empty moves chain forwards only, so a few passes close them.
        for (int pass = 0; pass < states; ++pass) {
            for (const auto& [from, to] : empty)
                closure[size_t(from)] |= closure[size_t(to)];
        }
        for (const Edge& e : edges)
            step[size_t(e.from)][e.on] |= 1u << e.to;

        std::vector<quint32> sets{closure[0]};
        // The list grows while it is walked, so it is read by index; the loop ends when no step
        // reaches a new set. The empty set becomes a state as well: it leads only to itself and
        // never accepts, which is where a mismatch ends up.
        for (size_t i = 0; i < sets.size(); ++i) {
            std::array<int, classCount> row{};
            for (int c = 0; c < classCount; ++c) {
                const quint32 reached = next(sets[i], CharClass(c));
                const auto found = std::find(sets.begin(), sets.end(), reached);
                // For a set not yet listed this is the current size, the index push_back is about
                // to give it. It has to be computed first, because push_back may invalidate the
                // iterator.
                row[size_t(c)] = int(found - sets.begin());
                if (found == sets.end())
                    sets.push_back(reached);
            }
            table.push_back(row);
            accepts.push_back((sets[i] & accepting) != 0);
        }
    }

    // Also true when the text less one final line feed is accepted: a
    // pattern's end anchor matches before a final line feed as well.
    bool matches(const QByteArray& text) const
    {
        int state = 0;
        int beforeLast = 0;
        for (char c : text) {
            beforeLast = state;
            state = table[size_t(state)][classOf(c)];
        }
        if (accepts[size_t(state)])
            return true;
        // beforeLast is the state before the final character was read, so the text need not be
        // matched a second time without it.
        return !text.isEmpty() && text.endsWith('\n') && accepts[size_t(beforeLast)];
    }

private:
    quint32 next(quint32 set, CharClass c) const
    {
        quint32 moved = 0;
        // Visits the set bits from the lowest up: rest & (rest - 1) clears the lowest one, so 1010
        // in binary gives states 1 and 3. The loop condition also keeps zero from __builtin_ctz,
        // whose result would be undefined.
        for (quint32 rest = set; rest != 0; rest &= rest - 1)
            moved |= step[size_t(__builtin_ctz(rest))][c];
        quint32 closed = 0;
        for (quint32 rest = moved; rest != 0; rest &= rest - 1)
            closed |= closure[size_t(__builtin_ctz(rest))];
        return closed;
    }

    // Both patterns use 11 states. The limit may grow to 32 at most, the bits of a quint32 mask.
    static constexpr int maxStates = 16;
    std::array<quint32, maxStates> closure{};
    std::array<std::array<quint32, classCount>, maxStates> step{};
    std::vector<std::array<int, classCount>> table;
    std::vector<bool> accepts;
};

// ( ?\t?\d+\.?\d*,? ?\t?\r?\n?)*
const Automaton& pointList()
{
    // States 3 and 4 are the digits before and after the point, 5 to 10 the optional separators,
    // and the empty move from 10 to 0 starts the next number. In "1.5,2" the states are 3, 4, 4,
    // 6, 3. A number must start with a digit, so ".5" is refused.
    static const Automaton automaton(
        11,
        {{0, Blank, 1}, {1, Tab, 2}, {2, Digit, 3}, {3, Digit, 3}, {3, Point, 4}, {4, Digit, 4}, {5, Comma, 6},
         {6, Blank, 7}, {7, Tab, 8}, {8, Return, 9}, {9, LineFeed, 10}},
        {{0, 1}, {1, 2}, {3, 5}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 0}},
        1u << 0 | 1u << 10);
    return automaton;
}

// (\d+\.?\d*,\d+\.?\d*,\d+\.?\d*\n?)+
const Automaton& harmonicLines()
{
    // States 1 and 2, 4 and 5, 7 and 8 are the three numbers of a line. Only state 10 accepts, so
    // at least one full line is needed; the empty move from 9 to 10 makes its line feed optional.
    static const Automaton automaton(
        11,
        {{0, Digit, 1}, {1, Digit, 1}, {1, Point, 2}, {2, Digit, 2}, {1, Comma, 3}, {2, Comma, 3},
         {3, Digit, 4}, {4, Digit, 4}, {4, Point, 5}, {5, Digit, 5}, {4, Comma, 6}, {5, Comma, 6},
         {6, Digit, 7}, {7, Digit, 7}, {7, Point, 8}, {8, Digit, 8}, {9, LineFeed, 10}},
        {{7, 9}, {8, 9}, {9, 10}, {10, 0}},
        1u << 10);
    return automaton;
}

// The data up to its first NUL.
QByteArray textOf(const QByteArray& data)
{
    const int nul = data.indexOf('\0');
    return nul < 0 ? data : data.left(nul);
}

// The whole part must be a number in range, otherwise the result is 0. from_chars ignores the
// locale, so the decimal sign is always a point.
double numberOf(const char* begin, const char* end)
{
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end ? value : 0.0;
}

// Accepts whole numbers only: "3.0" stops at the point and gives 0, which csvToHarmonics treats as
// out of range and skips.
int integerOf(const QByteArray& part)
{
    int value = 0;
    const char* end = part.constData() + part.size();
    const auto [stop, error] = std::from_chars(part.constData(), end, value);
    return error == std::errc() && stop == end ? value : 0;
}

bool allLegal(const QByteArray& text)
{
    for (char c : text) {
        const CharClass k = classOf(c);
        if (k == Other)
            return false;
    }
    return !text.isEmpty();
}

ErrorCodeString bad(const char* message)
{
    return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(message));
}

ErrorCodeString checkPointList(const QByteArray& text)
{
    if (!WaveformFile::isPointListText(text))
        return bad("Format Error");
    QVector<double> points = WaveformFile::csvToDataPoints(text);
    // A lone line feed passes the pattern but holds no number. It has to be caught here, since 0
    // points would also count as a multiple of 512.
    if (points.isEmpty())
        return bad("Empty waveform");
    if (points.size() % WfgSynthesis::pointsPerCycle != 0)
        return bad("There must be a multiple of 512 data points (512 data points per cycle)");
    // Works on this function's own list, so the caller's data stay as they were; the zero test
    // then sees the processed points.
    WfgSynthesis::removeMean(points);
    WfgSynthesis::normalizeData(points);
    if (std::all_of(points.cbegin(), points.cend(), [](double v) { return v == 0; }))
        return bad("Can't have a waveform of all 0's");
    return ErrorCodeString();
}

ErrorCodeString checkHarmonics(const QByteArray& text, bool fourier)
{
    if (!WaveformFile::isHarmonicText(WaveformFile::compactHarmonicText(text)))
        return bad("Format Error");
    const MetHarmonics harm = WaveformFile::csvToHarmonics(text);
    for (int n = 1; n <= lastHarmonic; ++n) {
        // The second value counts only for Fourier coefficients: a file holding just "3,0,45" is
        // refused as .harm and accepted as .fourier.
        if (harm[n].a != 0 || (fourier && harm[n].b != 0))
            return ErrorCodeString();
    }
    return bad("Can't have a harmonic of all 0's");
}
}

WaveformFile::Kind WaveformFile::kindOf(const QString& fileName)
{
    // The endings are case sensitive, so "A.WAVE" is of unknown kind.
    if (fileName.endsWith(QLatin1String(".wave")))
        return PointList;
    if (fileName.endsWith(QLatin1String(".harm")))
        return Harmonics;
    if (fileName.endsWith(QLatin1String(".fourier")))
        return FourierCoefficients;
    return UnknownKind;
}

ErrorCodeString WaveformFile::check(const QString& fileName, const QByteArray& data)
{
    const QByteArray text = textOf(data);
    // A multi-byte character decodes to fewer UTF-16 units than it has bytes, and a NUL shortens
    // the text; either makes the sizes differ.
    if (QString::fromUtf8(text).size() != data.size())
        return bad("File contains non-ascii characters");
    if (!allLegal(text))
        return bad("File contatins illegal characters. Only numbers allowed");
    switch (kindOf(fileName)) {
    case PointList: return checkPointList(text);
    case Harmonics: return checkHarmonics(text, false);
    case FourierCoefficients: return checkHarmonics(text, true);
    case UnknownKind: break;
    }
    return bad("File name must end in .wave, .harm or .fourier");
}

bool WaveformFile::isPointListText(const QByteArray& text)
{
    return pointList().matches(text);
}

bool WaveformFile::isHarmonicText(const QByteArray& text)
{
    return harmonicLines().matches(text);
}

QByteArray WaveformFile::compactHarmonicText(const QByteArray& text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        // A carriage return becomes a line feed before repeated ones are dropped, so "\r\n" and
        // blank lines between rows shrink to a single line feed. One at the very start is kept,
        // and the pattern then refuses the text.
        if (c == '\r')
            c = '\n';
        if (c == '\n' && compact.endsWith('\n'))
            continue;
        compact.append(c);
    }
    return compact;
}

QVector<double> WaveformFile::csvToDataPoints(const QByteArray& data)
{
    const QByteArray text = textOf(data);
    QVector<double> points;
    points.reserve(text.size() / 2);
    // Blanks and tabs are dropped even inside a number ("1 2" is 12).
    std::string part;
    const auto finish = [&] {
        // Separators in a row make no point: "1,\r\n2" gives 1 and 2.
        if (!part.empty())
            points.append(numberOf(part.data(), part.data() + part.size()));
        part.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if (c == ',' || c == '\r' || c == '\n') {
            finish();
            continue;
        }
        part.push_back(c);
    }
    // The last number may have no separator after it.
    finish();
    points.squeeze();
    return points;
}

MetHarmonics WaveformFile::csvToHarmonics(const QByteArray& data)
{
    MetHarmonics harm;
    const QByteArray compact = compactHarmonicText(textOf(data));
    for (const QByteArray& line : compact.split('\n')) {
        QVector<QByteArray> fields;
        for (const QByteArray& part : line.split(',')) {
            // Empty fields are dropped and later ones move up, so "1,,5" gives harmonic 1 the
            // values 5 and 0.
            if (!part.isEmpty())
                fields.append(part);
        }
        if (fields.isEmpty())
            continue;
        const int n = integerOf(fields.at(0));
        // Keeps the index within 1 to 50. When a harmonic appears twice, the later line replaces
        // the earlier.
        if (n < 1 || n > lastHarmonic)
            continue;
        const auto field = [&fields](int i) {
            return i < fields.size() ? numberOf(fields.at(i).constBegin(), fields.at(i).constEnd()) : 0.0;
        };
        harm[n] = Complex(field(1), field(2));
    }
    return harm;
}
