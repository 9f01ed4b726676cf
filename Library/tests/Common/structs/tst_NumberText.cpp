/*
 * Compares the NumberText readers for doubles, integers, arrays and arrays of pairs with what Qt
 * reads from the same text. Table rows state whether a text is taken or refused; a taken one must
 * then match Qt's result, as bit patterns for doubles. Random doubles in several written forms
 * cover what the rows leave out. Refusing valid text is allowed in places, while taking it with
 * another value is not.
 */
#include "Common/structs/jsonable/JsonConvert.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/jsonable/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

// The readers must give Qt's own values bit for bit, or refuse the text so
// that the caller reads it the slow way: Qt's readers are the judge.
namespace {
// Bits are compared because == calls 0.0 and -0.0 equal and NaN unequal to itself, and QCOMPARE on
// doubles has a tolerance. memcpy reads them without breaking the aliasing rules.
quint64 bitsOf(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The array as a JSON document gives it; empty when it is no array of `count`.
QVector<double> throughDocument(const QString& text, int count)
{
    // Text that does not parse gives an empty array, which the size check below turns into an
    // empty result.
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    QVector<double> values;
    if (array.size() != count)
        return values;
    for (const QJsonValue& entry : array) {
        double value = 0;
        fromQJsonVal(entry, value);
        values.append(value);
    }
    return values;
}

// As integers the values go through an exact QCOMPARE, which also checks the length.
QVector<quint64> bits(const QVector<double>& values)
{
    QVector<quint64> copy;
    for (double value : values)
        copy.append(bitsOf(value));
    return copy;
}

// Shortest text, 15 digits, 17 digits, and exponent form with 16 decimals, which is 17 digits
// again. The 15-digit text may stand for a neighbouring double, so a reader is judged by the text
// and not by value.
QStringList numberTexts(double value)
{
    return {QString::number(value, 'g', QLocale::FloatingPointShortest), QString::number(value, 'g', 15),
            QString::number(value, 'g', 17), QString::number(value, 'e', 16)};
}
}

class tst_NumberText : public QObject
{
    Q_OBJECT

private slots:
    void number_data();
    void number();
    void randomDoubles();
    void integer_data();
    void integer();
    void jsonArray_data();
    void jsonArray();
    void jsonPairs_data();
    void jsonPairs();
};

void tst_NumberText::number_data()
{
    QTest::addColumn<QString>("text");
    // True if the reader accepts the text; false means that it returns false and leaves the text
    // to its caller.
    QTest::addColumn<bool>("taken");
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("negative zero") << "-0" << true;
    QTest::newRow("negative zero, fraction") << "-0.0" << true;
    QTest::newRow("exponent") << "1e5" << true;
    QTest::newRow("capital exponent, signs") << "-2.5E-3" << true;
    QTest::newRow("exponent plus") << "6.02e+23" << true;
    QTest::newRow("17 digits") << "0.30000000000000004" << true;
    QTest::newRow("largest") << "1.7976931348623157e308" << true;
    QTest::newRow("smallest normal") << "2.2250738585072014e-308" << true;
    // The value is exactly 0 whatever the exponent, so this is not the underflow refused further
    // down.
    QTest::newRow("zero, huge exponent") << "0e-999" << true;
    QTest::newRow("SQLite's real form") << "1.0e+20" << true;
    // The largest double is about 1.8e308, and 1e-400 in the next row lies below the smallest
    // subnormal, about 4.9e-324.
    QTest::newRow("overflow") << "1e309" << false;
    QTest::newRow("underflow") << "1e-400" << false;
    // From here on the rows mostly follow JSON's number grammar, which wants a digit on both sides
    // of the point and no spare zero or plus in front.
    QTest::newRow("leading zero") << "01" << false;
    QTest::newRow("leading plus") << "+1" << false;
    QTest::newRow("leading space") << " 1" << false;
    QTest::newRow("trailing space") << "1 " << false;
    QTest::newRow("no integer digit") << ".5" << false;
    QTest::newRow("no fraction digit") << "5." << false;
    QTest::newRow("no exponent digit") << "1e+" << false;
    QTest::newRow("two points") << "1.5.3" << false;
    QTest::newRow("nan") << "nan" << false;
    QTest::newRow("inf") << "inf" << false;
    QTest::newRow("sign alone") << "-" << false;
    QTest::newRow("empty") << "" << false;
    // 62 characters of valid JSON number, refused for the length alone.
    QTest::newRow("longer than any stored number") << "1." + QString(60, QLatin1Char('1')) << false;
}

void tst_NumberText::number()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    double value = 0;
    QCOMPARE(NumberText::number(text, value), taken);
    const QByteArray utf8 = text.toUtf8();
    double fromBytes = 0;
    // The overload for raw bytes must reach the same verdict as the one for QString.
    QCOMPARE(NumberText::number(utf8.constData(), utf8.size(), fromBytes), taken);
    // After a refusal the output value is not looked at, so callers cannot rely on it.
    if (taken) {
        QCOMPARE(bitsOf(value), bitsOf(text.toDouble()));
        QCOMPARE(bitsOf(fromBytes), bitsOf(utf8.toDouble()));
    }
}

// Every finite double in the forms it is stored in: the shortest text, the
// 15 digits SQLite writes, 17 digits, and exponent form.
void tst_NumberText::randomDoubles()
{
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    QRandomGenerator random(20240521);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const quint64 bits = random.generate64();
        double value = 0;
        // Random bits used as a double spread the exponents over the whole range, which random
        // fractions would not do.
        std::memcpy(&value, &bits, sizeof value);
        // Infinity and NaN have one of the 2048 exponent patterns, so about 10 of the 20000 values
        // are skipped.
        if (!std::isfinite(value))
            continue;
        for (const QString& text : numberTexts(value)) {
            double read = 0;
            // min() is the smallest normal double, about 2.2e-308; refusing a value of that size
            // or larger fails the test.
            if (!NumberText::number(text, read)) {
                // Subnormal values may be left to the slow path.
                QVERIFY2(std::fabs(value) < std::numeric_limits<double>::min(), qPrintable(text));
                continue;
            }
            if (bitsOf(read) != bitsOf(text.toDouble()))
                QFAIL(qPrintable(text));
            ++checked;
        }
    }
    // 20000 values in 4 forms make at most 80000 checks; the bound catches a loop that skips too
    // many to prove much.
    QVERIFY(checked > 70000);
}

void tst_NumberText::integer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("negative zero") << "-0" << true;
    QTest::newRow("negative") << "-42" << true;
    // Unlike number(), this reader takes leading zeros.
    QTest::newRow("leading zeros") << "007" << true;
    QTest::newRow("18 digits") << "999999999999999999" << true;
    QTest::newRow("18 digits, negative") << "-999999999999999999" << true;
    QTest::newRow("beyond 32 bits") << "2147483648" << true;
    // This is the largest qint64 and would fit, yet 19 digits are refused: up to 18 digits no
    // value can overflow.
    QTest::newRow("19 digits") << "9223372036854775807" << false;
    QTest::newRow("leading plus") << "+1" << false;
    QTest::newRow("leading space") << " 1" << false;
    QTest::newRow("trailing letter") << "12a" << false;
    QTest::newRow("fraction") << "1.0" << false;
    QTest::newRow("sign alone") << "-" << false;
    QTest::newRow("empty") << "" << false;
    // U+0663 is a digit in Unicode, but just ASCII 0 to 9 are read.
    QTest::newRow("other digits") << QString::fromUtf8("\u0663") << false;
}

void tst_NumberText::integer()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    // Starts at a value that no row expects, so a reader that returns true without storing a
    // result is caught.
    qint64 value = -1;
    QCOMPARE(NumberText::integer(text, value), taken);
    if (taken)
        QCOMPARE(value, text.toLongLong(nullptr, 10));
}

void tst_NumberText::jsonArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("taken");
    QTest::newRow("compact") << "[0,1.5,-2,3e-7]" << 4 << true;
    QTest::newRow("negative zero reads as 0") << "[-0,-0.0,-0e0]" << 3 << true;
    QTest::newRow("named values") << R"(["NaN","Infinity","-Infinity",1])" << 4 << true;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so both readers must round to the
    // same neighbour.
    QTest::newRow("big integer") << "[12345678901234567890,9007199254740993]" << 2 << true;
    // Valid JSON, but refused: the fast reader takes the compact form and leaves spacing to the
    // slow way.
    QTest::newRow("white space") << "[0, 1]" << 2 << false;
    // The number of entries must equal count; too few is refused just like too many.
    QTest::newRow("fewer entries") << "[0,1]" << 3 << false;
    QTest::newRow("more entries") << "[0,1,2,3]" << 3 << false;
    QTest::newRow("other string") << R"(["nan",1])" << 2 << false;
    QTest::newRow("null") << "[null,1]" << 2 << false;
    QTest::newRow("nested") << "[[1,2],3]" << 2 << false;
    QTest::newRow("overflow") << "[1e400,1]" << 2 << false;
    QTest::newRow("trailing comma") << "[0,1,]" << 2 << false;
    QTest::newRow("text after") << "[0,1]x" << 2 << false;
    QTest::newRow("unterminated string") << R"([1,"NaN)" << 2 << false;
    QTest::newRow("no array") << "1,2" << 2 << false;
    QTest::newRow("empty") << "" << 1 << false;
}

void tst_NumberText::jsonArray()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, taken);
    // The reader gets a bare pointer and cannot grow the vector, so the room for count values must
    // exist beforehand.
    QVector<double> values(count);
    QCOMPARE(NumberText::jsonArray(text, values.data(), count), taken);
    if (taken)
        QCOMPARE(bits(values), bits(throughDocument(text, count)));
}

void tst_NumberText::jsonPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("taken");
    QTest::newRow("compact") << "[[0,1.5],[-2,3e-7]]" << 2 << true;
    QTest::newRow("named values, negative zero") << R"([["NaN",-0],[-0.0,"-Infinity"]])" << 2 << true;
    // Both inner arrays must hold exactly two values; three values in total are not shared out
    // among the pairs.
    QTest::newRow("one value") << "[[1],[2,3]]" << 2 << false;
    QTest::newRow("three values") << "[[1,2,3],[2,3]]" << 2 << false;
    QTest::newRow("flat") << "[1,2]" << 1 << false;
    QTest::newRow("white space") << "[[1,2], [3,4]]" << 2 << false;
    QTest::newRow("fewer pairs") << "[[1,2]]" << 2 << false;
}

void tst_NumberText::jsonPairs()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(bool, taken);
    // Pairs are stored flat, two doubles for each: [[0,1.5],[-2,3e-7]] with count 2 fills 0, 1.5,
    // -2, 3e-7.
    QVector<double> values(2 * count);
    QCOMPARE(NumberText::jsonPairs(text, values.data(), count), taken);
    if (!taken)
        return;
    QVector<double> expected;
    // array() returns by value, so the loop keeps the array alive after the temporary document is
    // gone.
    for (const QJsonValue& pair : QJsonDocument::fromJson(text.toUtf8()).array()) {
        for (const QJsonValue& entry : pair.toArray()) {
            double value = 0;
            fromQJsonVal(entry, value);
            expected.append(value);
        }
    }
    QCOMPARE(bits(values), bits(expected));
}

ORVANE_TEST_GUILESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
