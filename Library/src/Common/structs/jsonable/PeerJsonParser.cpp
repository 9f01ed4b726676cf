/*
 * Checks a peer's JSON with a recursive scanner and lets QJsonDocument build the object only when
 * that scan succeeds. parse() runs one Scanner over the bytes. Its methods share the cursor i,
 * keep running counts as they advance, and unwind with false at the first failure. parse() then
 * turns the recorded failure into a verdict: syntax errors stay Invalid, while repeated keys,
 * depth and cost become Refused with an error text. The counts and uuid are copied out in either
 * case, so after a failure they describe the text up to where the scan stopped.
 */
#include "PeerJsonParser.h"

#include "Common/structs/jsonable/JsonReadBudget.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {
// One pass over the text: the syntax Qt's parser accepts, UTF-8, repeated keys
// and the cost of the document Qt would build. Containers nest at most maxDepth deep, so the
// recursion is bounded.
class Scanner
{
public:
    enum Failure { None, Invalid, Duplicate, TooDeep, TooCostly };

    // Borrows the bytes without copying them, so text must outlive the scanner and stay unchanged;
    // the key views point into it as well.
    Scanner(const QByteArray& text, qint64 maxBytes, int maxDepth)
        : p(reinterpret_cast<const unsigned char*>(text.constData())),
          n(text.size()),
          maxBytes(maxBytes),
          maxDepth(maxDepth)
    {
    }

    // True only when the whole text is one object with nothing but white space around it.
    bool document()
    {
        // Qt's parser skips a byte order mark at the very start.
        if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
            i = 3;
        space();
        if (!at('{'))
            return fail(Invalid);
        // object() does not count itself, since value() does that for nested ones, so the
        // top-level object is charged here.
        if (!charge(1, 0) || !object(0))
            return false;
        space();
        // Bytes left over after the closing brace make the text invalid.
        return i == n || fail(Invalid);
    }

    // Results for parse() to read after document() returns, filled in while the scan runs.
    Failure failure = None;
    QString duplicateKey;
    QString uuid;
    qint64 values = 0;
    qint64 members = 0;

private:
    // Returns false so that a check can end in "|| fail(...)". Callers return at once on false, so
    // the first reason is the one kept.
    bool fail(Failure why)
    {
        failure = why;
        return false;
    }

    // False at the end of the text, so callers need no bounds check of their own.
    bool at(char c) const { return i < n && p[i] == static_cast<unsigned char>(c); }

    void space()
    {
        while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\n' || p[i] == '\r'))
            ++i;
    }

    // Text twice (the frame and Qt's copy of its strings), then each value
    // and each container that holds anything.
    bool charge(qint64 newValues, qint64 newContainers)
    {
        // The counts are running totals and the text's share is in every estimate, so a text over
        // half the budget is refused on the first call. For {"a":[1]}, 9 bytes with 3 values and 2
        // filled containers, the final estimate is 18 + 48 + 256 = 322.
        values += newValues;
        containers += newContainers;
        const qint64 estimate = 2 * n + PeerJsonParser::bytesPerValue * values
                                + PeerJsonParser::bytesPerContainer * containers;
        return estimate <= maxBytes || fail(TooCostly);
    }

    bool value(int depth)
    {
        // Charged before the value is scanned, so a long run of tiny values stops as soon as the
        // budget is passed.
        if (!charge(1, 0))
            return false;
        if (i >= n)
            return fail(Invalid);
        switch (p[i]) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': return string(nullptr);
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        // Any other byte lands here too; number() then consumes nothing and its empty text fails
        // to convert. This is also how the trailing comma in [1,] is refused.
        default: return number();
        }
    }

    bool object(int depth)
    {
        // The top-level object has depth 0, so with maxDepth 64 the innermost container allowed
        // has depth 63. An empty container counts as a level too.
        if (depth >= maxDepth)
            return fail(TooDeep);
        ++i;
        space();
        if (at('}')) {
            ++i;
            return true;
        }
        // keys is one stack shared by all open objects; this object's keys start at first, and
        // nested objects remove theirs before control returns here.
        const size_t first = keys.size();
        for (;;) {
            if (!at('"'))
                return fail(Invalid);
            std::string_view key;
            if (!string(&key))
                return false;
            keys.push_back(key);
            ++members;
            space();
            if (!at(':'))
                return fail(Invalid);
            ++i;
            space();
            const qint64 valueStart = i;
            if (!value(depth + 1))
                return false;
            // Must follow value(), because takeUuid() works out the end of the text from i. The
            // depth test keeps a nested "uuid" from being taken.
            if (depth == 0 && key == "uuid")
                takeUuid(valueStart);
            space();
            if (at(',')) {
                ++i;
                space();
                continue;
            }
            if (!at('}'))
                return fail(Invalid);
            ++i;
            break;
        }
        // Reached only after the closing brace, so a syntax error inside the object is reported
        // ahead of a repeated key. Empty objects returned earlier and cost only their value.
        if (!charge(0, 1) || !unique(first))
            return false;
        keys.resize(first);
        return true;
    }

    bool array(int depth)
    {
        if (depth >= maxDepth)
            return fail(TooDeep);
        ++i;
        space();
        if (at(']')) {
            ++i;
            return true;
        }
        for (;;) {
            if (!value(depth + 1))
                return false;
            space();
            if (at(',')) {
                ++i;
                space();
                continue;
            }
            if (!at(']'))
                return fail(Invalid);
            ++i;
            // Charged on closing, and only for an array that held something.
            return charge(0, 1);
        }
    }

    // The uuid for refusals: a plain text value, taken as it stands.
    void takeUuid(qint64 valueStart)
    {
        if (!uuid.isEmpty() || p[valueStart] != '"')
            return;
        // i is just past the closing quote here. In {"uuid":"ab"} the value starts at 8 and i is
        // 12, giving a length of 12 - 8 - 2 = 2.
        const std::string_view text(reinterpret_cast<const char*>(p) + valueStart + 1,
                                    static_cast<size_t>(i - valueStart - 2));
        if (text.find('\\') == std::string_view::npos)
            uuid = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    }

    // At the opening quote. A key comes out in one canonical UTF-8 form, so
    // that two spellings Qt reads as the same key compare equal.
    bool string(std::string_view* key)
    {
        const qint64 start = ++i;
        bool escaped = false;
        // escape() steps over the backslash and the character after it together, so an escaped
        // quote does not end the loop.
        while (i < n && p[i] != '"') {
            const unsigned char c = p[i];
            if (c == '\\') {
                escaped = true;
                if (!escape())
                    return fail(Invalid);
            } else if (c < 0x80) {
                ++i;
            } else if (!utf8Sequence()) {
                return fail(Invalid);
            }
        }
        if (i >= n)
            return fail(Invalid);
        const qint64 end = i++;
        // A key without escapes is a view into the text itself; one with escapes needs storage of
        // its own. Values pass null and are only validated.
        if (key) {
            *key = escaped ? decoded(start, end)
                           : std::string_view(reinterpret_cast<const char*>(p) + start, static_cast<size_t>(end - start));
        }
        return true;
    }

    // Qt's parser takes any other character after a backslash as itself;
    // a non-ASCII one it mangles, and so it is refused here.
    bool escape()
    {
        if (i + 1 >= n || p[i + 1] >= 0x80)
            return false;
        if (p[i + 1] != 'u') {
            i += 2;
            return true;
        }
        if (i + 6 > n)
            return false;
        for (qint64 k = i + 2; k < i + 6; ++k) {
            if (hexDigit(p[k]) < 0)
                return false;
        }
        i += 6;
        return true;
    }

    static int hexDigit(unsigned char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Strict UTF-8, as Qt's parser wants it: no overlong forms, no
    // surrogates, nothing past U+10FFFF.
    bool utf8Sequence()
    {
        const unsigned char c = p[i];
        int length = 0;
        // Only the second byte has a range that depends on the lead byte. After E0 it starts at
        // A0, after ED it stops at 9F, and F4 90 would already be U+110000.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The length test comes first, so the reads of the following bytes stay inside the text.
        if (i + length > n || p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        }
        i += length;
        return true;
    }

    // Does not reject surrogates, which decoded() relies on: D800 comes out as ED A0 80. An
    // ordinary case is E9, written as C3 A9.
    static void appendUtf8(std::string& out, char32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    static char unescaped(unsigned char c)
    {
        switch (c) {
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return static_cast<char>(c);
        }
    }

    // Escapes resolved into UTF-16 units as Qt does, then written as UTF-8;
    // a surrogate without its partner keeps a three-byte form of its own,
    // which no valid UTF-8 text has.
    std::string_view decoded(qint64 start, qint64 end)
    {
        std::string out;
        // A high surrogate waiting for its partner; 0 means none. It must be flushed before
        // anything else is appended, or the order of characters would change.
        char32_t high = 0;
        const auto flushHigh = [&out, &high] {
            if (high)
                appendUtf8(out, high);
            high = 0;
        };
        for (qint64 k = start; k < end;) {
            if (p[k] != '\\') {
                flushHigh();
                out += static_cast<char>(p[k++]);
                continue;
            }
            if (p[k + 1] != 'u') {
                flushHigh();
                out += unescaped(p[k + 1]);
                k += 2;
                continue;
            }
            char32_t unit = 0;
            for (qint64 d = k + 2; d < k + 6; ++d)
                unit = unit * 16 + static_cast<char32_t>(hexDigit(p[d]));
            k += 6;
            if (high && unit >= 0xDC00 && unit <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                high = 0;
                continue;
            }
            flushHigh();
            if (unit >= 0xD800 && unit <= 0xDBFF)
                high = unit;
            else
                appendUtf8(out, unit);
        }
        flushHigh();
        decodedKeys.push_back(std::move(out));
        // The view must refer to the stored string, as out is gone after the return.
        return decodedKeys.back();
    }

    bool literal(const char* word)
    {
        const qint64 length = static_cast<qint64>(std::char_traits<char>::length(word));
        if (i + length > n || std::char_traits<char>::compare(reinterpret_cast<const char*>(p) + i, word,
                                                             static_cast<size_t>(length))
                                  != 0)
            return fail(Invalid);
        // What follows the word is left to the caller: in "truex" the x is neither a comma nor a
        // closing bracket, so the text is refused there.
        i += length;
        return true;
    }

    void digits()
    {
        while (i < n && p[i] >= '0' && p[i] <= '9')
            ++i;
    }

    // Qt's number: its loose grammar ("1.", ".5" pass), then whatever its
    // own conversion to double accepts.
    bool number()
    {
        const qint64 start = i;
        if (at('-'))
            ++i;
        // Nothing more is read after a leading zero, so 01 ends at the 0 and the caller refuses
        // the 1.
        if (at('0'))
            ++i;
        else
            digits();
        if (at('.')) {
            ++i;
            digits();
        }
        if (at('e') || at('E')) {
            ++i;
            if (at('+') || at('-'))
                ++i;
            digits();
        }
        bool ok = false;
        QByteArray::fromRawData(reinterpret_cast<const char*>(p) + start, static_cast<int>(i - start)).toDouble(&ok);
        // The steps above may match no digits at all; a lone "-" is refused by this conversion.
        return ok || fail(Invalid);
    }

    // The keys of the object that has just closed, from first on.
    bool unique(size_t first)
    {
        const size_t count = keys.size() - first;
        if (count < 2)
            return true;
        // Sorts a copy so that equal keys become neighbours: b, a, b turns into a, b, b. This
        // avoids comparing every pair in a large object.
        std::vector<std::string_view> sorted(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.end());
        std::sort(sorted.begin(), sorted.end());
        const auto repeated = std::adjacent_find(sorted.begin(), sorted.end());
        if (repeated == sorted.end())
            return true;
        duplicateKey = QString::fromUtf8(repeated->data(), static_cast<int>(repeated->size()));
        return fail(Duplicate);
    }

    // Unsigned, so that bytes from 0x80 up compare as such even where plain char is signed.
    const unsigned char* const p;
    const qint64 n;
    const qint64 maxBytes;
    const int maxDepth;
    qint64 i = 0;
    qint64 containers = 0;
    // Keys of the objects still open, innermost last.
    std::vector<std::string_view> keys;
    // A deque because push_back leaves existing elements where they are; keys holds views into
    // these strings, which a growing vector could move.
    std::deque<std::string> decodedKeys;
};
}

PeerJsonParser::PeerJsonParser(qint64 maxBytes, int maxDepth) : maxBytes(maxBytes), maxDepth(maxDepth) {}

PeerJsonParser::Result PeerJsonParser::parse(const QByteArray& text) const
{
    Result result;
    Scanner scanner(text, maxBytes, maxDepth);
    const bool clean = scanner.document();
    // Copied before the switch so that every return below carries them.
    result.values = scanner.values;
    result.members = scanner.members;
    result.uuid = scanner.uuid;
    switch (scanner.failure) {
    case Scanner::None:
    case Scanner::Invalid:
        break;
    case Scanner::Duplicate:
        result.verdict = Refused;
        // With uuid itself repeated there is no single value to report.
        if (scanner.duplicateKey == QLatin1String("uuid"))
            result.uuid.clear();
        result.error = ErrorCodeString(ERR_BAD_DATA,
                                       QStringLiteral("Bad data: key \"%1\" given twice in one object").arg(scanner.duplicateKey));
        return result;
    case Scanner::TooDeep:
        result.verdict = Refused;
        result.error = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Bad data: nested deeper than %1 levels").arg(maxDepth));
        return result;
    case Scanner::TooCostly:
        result.verdict = Refused;
        result.error = JsonReadBudget::tooLarge(maxBytes);
        return result;
    }
    // Invalid text ends here with the default verdict and no error text.
    if (!clean)
        return result;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Should Qt still not yield an object, the verdict stays Invalid.
    if (document.isObject()) {
        result.verdict = Parsed;
        result.object = document.object();
    }
    return result;
}
