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
    for (; p < end && (*p | 0x20) != 'e'; ++p) {
        if (*p >= '1' && *p <= '9')
            return true;
    }
    return false;
}

template<typename Char>
const Char* skipDigits(const Char* p, const Char* end)
{
    while (p < end && unsigned(unit(*p) - '0') < 10)
        ++p;
    return p;
}

// One past the end of the number of the plain form that starts at `at`, or
// nullptr.
template<typename Char>
const Char* plainEnd(const Char* at, const Char* end)
{
    const Char* p = at;
    if (p < end && unit(*p) == '-')
        ++p;
    const Char* const integral = p;
    p = skipDigits(p, end);
    // A digit at least, and no leading zero.
    if (p == integral || (unit(*integral) == '0' && p - integral > 1))
        return nullptr;
    if (p < end && unit(*p) == '.') {
        const Char* const fraction = ++p;
        p = skipDigits(p, end);
        if (p == fraction)
            return nullptr;
    }
    if (p < end && (unit(*p) | 0x20) == 'e') {
        ++p;
        if (p < end && (unit(*p) == '+' || unit(*p) == '-'))
            ++p;
        const Char* const exponent = p;
        p = skipDigits(p, end);
        if (p == exponent)
            return nullptr;
    }
    // Neither JSON nor a whole number lets such a character follow (a second
    // point, a sign); a number longer than any stored one is refused.
    if ((p < end && mayContinue(unit(*p))) || p - at > longest)
        return nullptr;
    return p;
}

// The value of the plain-form number [at, last) of narrow characters.
bool plainValue(const char* at, const char* last, double& value)
{
    const auto [stop, error] = std::from_chars(at, last, value);
    // Overflow and a non-zero number read as 0 are errors to Qt's readers.
    return error == std::errc() && stop == last && std::isfinite(value) && !(value == 0 && nonZeroMantissa(at, last));
}

// The number of the plain form that starts at `at`: its value and one past its
// end, or nullptr. Wide characters are narrowed first.
const char* scan(const char* at, const char* end, double& value)
{
    const char* const last = plainEnd(at, end);
    return last && plainValue(at, last, value) ? last : nullptr;
}

const QChar* scan(const QChar* at, const QChar* end, double& value)
{
    const QChar* const last = plainEnd(at, end);
    if (!last)
        return nullptr;
    char digits[longest];
    for (const QChar* p = at; p < last; ++p)
        digits[p - at] = char(p->unicode());
    return plainValue(digits, digits + (last - at), value) ? last : nullptr;
}

template<typename Char>
bool whole(const Char* begin, const Char* end, double& value)
{
    return scan(begin, end, value) == end && begin != end;
}

const char* expect(const char* p, const char* end, char c)
{
    return p && p < end && *p == c ? p + 1 : nullptr;
}

// One entry of a stored array of doubles, as fromQJsonVal reads it.
const char* jsonEntry(const char* p, const char* end, double& value)
{
    if (!p || p == end)
        return nullptr;
    if (*p == '"') {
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
            if (std::memcmp(p, name.text, size_t(length)) == 0) {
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

// "[" entry ("," entry)* "]" over the whole text, `count` entries. The text
// is narrowed once: a character beyond Latin-1 becomes '?', which no entry
// takes.
template<typename Entry>
bool jsonList(const QString& text, int count, Entry entry)
{
    const QByteArray narrow = text.toLatin1();
    const char* const end = narrow.constData() + narrow.size();
    const char* p = expect(narrow.constData(), end, '[');
    for (int i = 0; i < count && p; ++i)
        p = entry(i == 0 ? p : expect(p, end, ','), end, i);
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
    return jsonList(text, count, [&](const char* p, const char* end, int i) { return jsonEntry(p, end, values[i]); });
}

bool NumberText::jsonPairs(const QString& text, double* values, int count)
{
    return jsonList(text, count, [&](const char* p, const char* end, int i) {
        p = jsonEntry(expect(p, end, '['), end, values[2 * i]);
        p = jsonEntry(expect(p, end, ','), end, values[2 * i + 1]);
        return expect(p, end, ']');
    });
}
