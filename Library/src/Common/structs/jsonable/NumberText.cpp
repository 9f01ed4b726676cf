#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Stored numbers have at most 17 digits, a sign, a point and an exponent;
// longer ones take the slow path.
constexpr int longest = 40;

int unit(QChar c) { return c.unicode(); }
int unit(char c) { return static_cast<unsigned char>(c); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool mayContinue(int c) { return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'; }

// A digit other than 0 before the exponent.
bool nonZeroMantissa(const char* p, const char* end)
{
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '1' && *p <= '9')
            return true;
    }
    return false;
}

// The number of the plain form that starts at `at`: its value and one past its
// end, or nullptr. Narrowed into a buffer as it is checked, in one pass.
template<typename Char>
const Char* scan(const Char* at, const Char* end, double& value)
{
    char digits[longest];
    char* out = digits;
    const Char* p = at;
    const Char* const limit = end - at > longest ? at + longest : end;
    const auto digitAt = [&] { return p < limit && unsigned(unit(*p) - '0') < 10; };
    const auto copyDigits = [&] {
        while (digitAt())
            *out++ = char(unit(*p++));
    };

    if (p < limit && unit(*p) == '-')
        *out++ = char(unit(*p++));
    if (!digitAt())
        return nullptr;
    if (unit(*p) == '0')
        *out++ = char(unit(*p++));
    else
        copyDigits();
    if (p < limit && unit(*p) == '.') {
        *out++ = '.';
        ++p;
        if (!digitAt())
            return nullptr;
        copyDigits();
    }
    if (p < limit && (unit(*p) | 0x20) == 'e') {
        *out++ = 'e';
        ++p;
        if (p < limit && (unit(*p) == '+' || unit(*p) == '-'))
            *out++ = char(unit(*p++));
        if (!digitAt())
            return nullptr;
        copyDigits();
    }
    // Neither JSON nor a whole number lets such a character follow (a leading
    // zero, a second point, a number longer than the buffer).
    if (p < end && mayContinue(unit(*p)))
        return nullptr;
    const auto [last, error] = std::from_chars(digits, out, value);
    // Overflow and a non-zero number read as 0 are errors to Qt's readers.
    if (error != std::errc() || last != out || !std::isfinite(value) || (value == 0 && nonZeroMantissa(digits, out)))
        return nullptr;
    return p;
}

template<typename Char>
bool whole(const Char* begin, const Char* end, double& value)
{
    return scan(begin, end, value) == end && begin != end;
}

const QChar* expect(const QChar* p, const QChar* end, char c)
{
    return p && p < end && p->unicode() == c ? p + 1 : nullptr;
}

// One entry of a stored array of doubles, as fromQJsonVal reads it.
const QChar* jsonEntry(const QChar* p, const QChar* end, double& value)
{
    if (!p || p == end)
        return nullptr;
    if (p->unicode() == '"') {
        struct Named
        {
            const char* text;
            double value;
        };
        static const Named named[] = {{"NaN\"", std::numeric_limits<double>::quiet_NaN()},
                                      {"Infinity\"", std::numeric_limits<double>::infinity()},
                                      {"-Infinity\"", -std::numeric_limits<double>::infinity()}};
        ++p;
        for (const Named& name : named) {
            const int length = int(std::strlen(name.text));
            if (end - p < length)
                continue;
            int i = 0;
            while (i < length && p[i].unicode() == uchar(name.text[i]))
                ++i;
            if (i == length) {
                value = name.value;
                return p + length;
            }
        }
        return nullptr;
    }
    p = scan(p, end, value);
    // The JSON reader keeps a whole number as an integer: a negative zero reads as 0.
    if (p && value == 0)
        value = 0;
    return p;
}

// "[" entry ("," entry)* "]" over the whole text, `count` entries.
template<typename Entry>
bool jsonList(const QString& text, int count, Entry entry)
{
    const QChar* const end = text.constData() + text.size();
    const QChar* p = expect(text.constData(), end, '[');
    for (int i = 0; i < count && p; ++i)
        p = entry(i == 0 ? p : expect(p, end, ','), i);
    p = expect(p, end, ']');
    return p == end;
}
}

bool NumberText::number(const QString& text, double& value)
{
    return whole(text.constData(), text.constData() + text.size(), value);
}

bool NumberText::number(const char* text, int size, double& value)
{
    return text && size > 0 && whole(text, text + size, value);
}

bool NumberText::integer(const QString& text, qint64& value)
{
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    const bool negative = p < end && p->unicode() == '-';
    p += negative ? 1 : 0;
    if (p == end || end - p > 18)
        return false;
    qint64 number = 0;
    for (; p < end; ++p) {
        const unsigned digit = unsigned(p->unicode()) - '0';
        if (digit > 9)
            return false;
        number = number * 10 + digit;
    }
    value = negative ? -number : number;
    return true;
}

bool NumberText::jsonArray(const QString& text, double* values, int count)
{
    const QChar* const end = text.constData() + text.size();
    return jsonList(text, count, [&](const QChar* p, int i) { return jsonEntry(p, end, values[i]); });
}

bool NumberText::jsonPairs(const QString& text, double* values, int count)
{
    const QChar* const end = text.constData() + text.size();
    return jsonList(text, count, [&](const QChar* p, int i) {
        p = jsonEntry(expect(p, end, '['), end, values[2 * i]);
        p = jsonEntry(expect(p, end, ','), end, values[2 * i + 1]);
        return expect(p, end, ']');
    });
}
