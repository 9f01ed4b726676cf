#include "Linux/drivers/CompactJsonWriter.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
// 2^64: up to it Qt writes a whole number in full, above it in the general
// form.
constexpr double wholeNumberBound = 18446744073709551616.0;

// The end of the text being written, grown by doubling, so that a figure
// costs no call into QByteArray.
class TextSink
{
public:
    explicit TextSink(QByteArray& out) : out(out)
    {
        const int used = out.size();
        out.resize(std::max(used + 4096, 2 * used));
        cursor = out.data() + used;
        limit = out.data() + out.size();
    }
    ~TextSink() { out.resize(int(cursor - out.constData())); }
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;

    char* room(int count)
    {
        if (limit - cursor < count)
            grow(count);
        char* at = cursor;
        cursor += count;
        return at;
    }
    void put(char c) { *room(1) = c; }
    void put(const char* text, int count) { std::memcpy(room(count), text, size_t(count)); }
    void zeros(int count)
    {
        if (count > 0)
            std::memset(room(count), '0', size_t(count));
    }

private:
    void grow(int count)
    {
        const int used = int(cursor - out.constData());
        out.resize(std::max(2 * out.size(), used + count + 4096));
        cursor = out.data() + used;
        limit = out.data() + out.size();
    }

    QByteArray& out;
    char* cursor;
    char* limit;
};

char hexDigit(uint value)
{
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

void putEscape(TextSink& sink, uint unit)
{
    char* at = sink.room(6);
    at[0] = '\\';
    at[1] = 'u';
    at[2] = hexDigit(unit >> 12 & 0xf);
    at[3] = hexDigit(unit >> 8 & 0xf);
    at[4] = hexDigit(unit >> 4 & 0xf);
    at[5] = hexDigit(unit & 0xf);
}

void putAscii(TextSink& sink, uint unit)
{
    if (unit >= 0x20 && unit != '"' && unit != '\\') {
        sink.put(char(unit));
        return;
    }
    // The escapes JSON names; any other control character as \u00XX.
    static const char named[] = "\"\"\\\\\bb\ff\nn\rr\tt";
    for (const char* pair = named; *pair; pair += 2) {
        if (uint(uchar(pair[0])) == unit) {
            const char escape[2] = {'\\', pair[1]};
            sink.put(escape, 2);
            return;
        }
    }
    putEscape(sink, unit);
}

void putUtf8(TextSink& sink, uint codePoint)
{
    if (codePoint < 0x800) {
        char* at = sink.room(2);
        at[0] = char(0xc0 | codePoint >> 6);
        at[1] = char(0x80 | (codePoint & 0x3f));
    } else if (codePoint < 0x10000) {
        char* at = sink.room(3);
        at[0] = char(0xe0 | codePoint >> 12);
        at[1] = char(0x80 | (codePoint >> 6 & 0x3f));
        at[2] = char(0x80 | (codePoint & 0x3f));
    } else {
        char* at = sink.room(4);
        at[0] = char(0xf0 | codePoint >> 18);
        at[1] = char(0x80 | (codePoint >> 12 & 0x3f));
        at[2] = char(0x80 | (codePoint >> 6 & 0x3f));
        at[3] = char(0x80 | (codePoint & 0x3f));
    }
}

void putString(TextSink& sink, const QString& text)
{
    sink.put('"');
    const ushort* unit = text.utf16();
    const ushort* const end = unit + text.size();
    while (unit != end) {
        const uint code = *unit++;
        if (code < 0x80) {
            putAscii(sink, code);
        } else if (QChar::isHighSurrogate(code) && unit != end && QChar::isLowSurrogate(*unit)) {
            putUtf8(sink, QChar::surrogateToUcs4(ushort(code), *unit++));
        } else if (QChar::isSurrogate(code)) {
            // Half a pair is no character: Qt writes it as its escape.
            putEscape(sink, code);
        } else {
            putUtf8(sink, code);
        }
    }
    sink.put('"');
}

// The shortest digits that read back to `value` (> 0), and the place of the
// decimal point counted from the first of them.
int shortestDigits(double value, char* digits, int* decimalPoint)
{
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    // d[.ddd]e±XX[X]: the exponent is the short tail.
    const char* exponent = end.ptr - 4;
    while (*exponent != 'e')
        --exponent;
    int count = 0;
    for (const char* c = text; c < exponent; ++c) {
        if (*c != '.')
            digits[count++] = *c;
    }
    int power = 0;
    std::from_chars(exponent + (exponent[1] == '+' ? 2 : 1), end.ptr, power);
    *decimalPoint = power + 1;
    return count;
}

// Qt's "g" form at shortest precision: the exponent form when the point
// would stand more than three places before the first digit, or more than
// five zeros would follow the last one.
void putGeneral(TextSink& sink, const char* digits, int count, int point)
{
    if (point < -3 || point > count + 5) {
        sink.put(digits[0]);
        if (count > 1) {
            sink.put('.');
            sink.put(digits + 1, count - 1);
        }
        const int power = point - 1;
        sink.put('e');
        sink.put(power < 0 ? '-' : '+');
        char exponent[8];
        const std::to_chars_result end = std::to_chars(exponent, exponent + sizeof exponent, std::abs(power));
        if (end.ptr - exponent < 2)
            sink.put('0');
        sink.put(exponent, int(end.ptr - exponent));
    } else if (point <= 0) {
        sink.put("0.", 2);
        sink.zeros(-point);
        sink.put(digits, count);
    } else if (point < count) {
        sink.put(digits, point);
        sink.put('.');
        sink.put(digits + point, count - point);
    } else {
        sink.put(digits, count);
        sink.zeros(point - count);
    }
}

void putDouble(TextSink& sink, double value)
{
    if (!std::isfinite(value)) {
        sink.put("null", 4);
        return;
    }
    // A JSON value keeps a whole number as an integer, so -0 is 0.
    if (value == 0) {
        sink.put('0');
        return;
    }
    if (value < 0)
        sink.put('-');
    const double magnitude = std::abs(value);
    char digits[24];
    int point = 0;
    const int count = shortestDigits(magnitude, digits, &point);
    if (magnitude <= wholeNumberBound && magnitude == std::trunc(magnitude)) {
        sink.put(digits, count);
        sink.zeros(point - count);
        return;
    }
    putGeneral(sink, digits, count, point);
}

void putValue(TextSink& sink, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        sink.put('{');
        for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
            if (member != object.constBegin())
                sink.put(',');
            putString(sink, member.key());
            sink.put(':');
            putValue(sink, member.value());
        }
        sink.put('}');
        break;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        sink.put('[');
        for (auto element = array.constBegin(); element != array.constEnd(); ++element) {
            if (element != array.constBegin())
                sink.put(',');
            putValue(sink, *element);
        }
        sink.put(']');
        break;
    }
    case QJsonValue::String:
        putString(sink, value.toString());
        break;
    case QJsonValue::Double:
        putDouble(sink, value.toDouble());
        break;
    case QJsonValue::Bool:
        if (value.toBool())
            sink.put("true", 4);
        else
            sink.put("false", 5);
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        sink.put("null", 4);
        break;
    }
}
}

QByteArray CompactJsonWriter::write(const QJsonValue& value)
{
    QByteArray out;
    append(out, value);
    return out;
}

void CompactJsonWriter::append(QByteArray& out, const QJsonValue& value)
{
    TextSink sink(out);
    putValue(sink, value);
}
