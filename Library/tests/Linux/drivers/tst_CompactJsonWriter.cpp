/*
 * Compares the text from CompactJsonWriter with the text Qt writes for the same value, byte by
 * byte. Table rows pin chosen edge cases, while seeded random runs cover wide ranges of doubles
 * and strings. The helper qtText supplies the reference for single values; whole objects and
 * arrays go to QJsonDocument directly. The seeds are fixed, so a failing value turns up again on
 * the next run.
 */
#include "Linux/drivers/CompactJsonWriter.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

// The compact text of the replies, judged by Qt's own JSON writer: the bytes
// must be the ones QJsonDocument writes, for every double and every string.
class tst_CompactJsonWriter : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void everyDoubleAsQtWritesIt_data();
    void everyDoubleAsQtWritesIt();
    void strings_data();
    void strings();
    void randomStringsAsQtWritesThem();
    void documentsAsQtWritesThem();
    void scalarsStandAlone();
};

namespace {
// QJsonDocument takes only an array or an object at the top, so the value is wrapped in an array
// and the two brackets are cut off again: 0.1 gives "[0.1]", then "0.1".
QByteArray qtText(const QJsonValue& value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// Copies the bits instead of casting a pointer, which would break the aliasing rules. Every
// pattern is accepted, NaN and the infinities included.
double fromBits(quint64 bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
}

void tst_CompactJsonWriter::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative zero is an integer") << -0.0 << QByteArray("0");
    QTest::newRow("shortest fraction") << 0.1 << QByteArray("0.1");
    // The literal has one digit more than needed. The writer gives the shortest digits that read
    // back as the same double, so the last 1 is gone.
    QTest::newRow("full precision") << 169.70562748477141 << QByteArray("169.7056274847714");
    // This row and the next mark the switch in notation: 0.00012 stays a plain fraction, while
    // 0.000012345 goes to an exponent of at least two digits.
    QTest::newRow("four zeros after the point") << 0.00012 << QByteArray("0.00012");
    QTest::newRow("exponent below 1e-4") << 0.000012345 << QByteArray("1.2345e-05");
    QTest::newRow("whole number in full") << 1e6 << QByteArray("1000000");
    QTest::newRow("whole number past 2^53") << 1e17 << QByteArray("100000000000000000");
    QTest::newRow("whole number just below 2^64") << 1e19 << QByteArray("10000000000000000000");
    // Only the shortest identifying digits are kept and the rest filled with zeros, so
    // 18446744073709551616 ends in 2000. The next row shows a larger value changing to an
    // exponent.
    QTest::newRow("2^64 still in full") << 18446744073709551616.0 << QByteArray("18446744073709552000");
    QTest::newRow("past 2^64 in the general form") << 1e20 << QByteArray("1e+20");
    QTest::newRow("large") << 1.5e21 << QByteArray("1.5e+21");
    QTest::newRow("three-digit exponent") << 1e-100 << QByteArray("1e-100");
    QTest::newRow("smallest subnormal") << 5e-324 << QByteArray("5e-324");
    QTest::newRow("largest") << std::numeric_limits<double>::max() << QByteArray("1.7976931348623157e+308");
    QTest::newRow("negative") << -2.25 << QByteArray("-2.25");
    // JSON has no form for NaN or the infinities, so both are written as null.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << QByteArray("null");
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << QByteArray("null");
}

// Checked twice: against the fixed text, which documents the form, and against Qt, which shows
// that the table itself agrees with the reference.
void tst_CompactJsonWriter::numbers()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(CompactJsonWriter::write(value), text);
    QCOMPARE(CompactJsonWriter::write(value), qtText(value));
}

void tst_CompactJsonWriter::everyDoubleAsQtWritesIt_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("any bit pattern") << 0;
    QTest::newRow("measured magnitudes") << 1;
    QTest::newRow("decimals of few digits") << 2;
    QTest::newRow("whole numbers of every size") << 3;
}

// Many doubles of each kind, each compared with Qt's text of it.
void tst_CompactJsonWriter::everyDoubleAsQtWritesIt()
{
    QFETCH(int, kind);
    // Adding the kind gives each row its own sequence, the same on every run.
    QRandomGenerator random(1234 + kind);
    for (int i = 0; i < 100000; ++i) {
        double value = 0;
        switch (kind) {
        case 0:
            // Random bits also reach subnormals, NaN and infinities, which arithmetic on ordinary
            // numbers would hardly produce.
            value = fromBits(random.generate64());
            break;
        case 1:
            // Bounded excludes its upper end, so the power runs from -12 to 11 and the result lies
            // within half of it on either side of zero.
            value = (random.generateDouble() - 0.5) * std::pow(10.0, random.bounded(-12, 12));
            break;
        case 2:
            // One to five digits times a power from -30 to 29: 12345 and -9 give about
            // 0.000012345.
            value = double(random.bounded(1, 100000)) * std::pow(10.0, random.bounded(-30, 30));
            break;
        default:
            // The shift leaves between 64 and 2 random bits, and ldexp then multiplies by up to
            // 2^19. The whole numbers thus run from 0 to about 2^83, on both sides of the change
            // of form after 2^64.
            value = std::ldexp(double(random.generate64() >> random.bounded(0, 63)), random.bounded(0, 20));
            break;
        }
        const QByteArray written = CompactJsonWriter::write(value);
        // The message is built only on a mismatch. Its 17 significant digits identify the double
        // exactly, so the failing value can be entered as a table row.
        if (written != qtText(value))
            QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                 .arg(value, 0, 'g', 17)
                                 .arg(QString::fromLatin1(written), QString::fromLatin1(qtText(value)))));
    }
}

void tst_CompactJsonWriter::strings_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("abc");
    QTest::newRow("quote and backslash") << QStringLiteral("a\"b\\c");
    QTest::newRow("named controls") << QStringLiteral("\b\f\n\r\t");
    QTest::newRow("other controls") << QString::fromUtf16(u"\u0000\u0001\u001f\u007f");
    QTest::newRow("two-byte UTF-8") << QString::fromUtf16(u"\u00e9\u07ff");
    QTest::newRow("line separator") << QString::fromUtf16(u"\u2028");
    QTest::newRow("surrogate pair") << QString::fromUtf16(u"\U0001F600");
    // A surrogate without its partner has no valid UTF-8 form. No bytes are fixed for these rows;
    // what counts is doing the same as Qt, at the end of the text too.
    QTest::newRow("lone high surrogate") << QString(QChar(0xd800)) + QStringLiteral("x");
    QTest::newRow("lone low surrogate") << QString(QChar(0xdc00));
    QTest::newRow("high surrogate at the end") << QStringLiteral("x") + QChar(0xdbff);
    QTest::newRow("slash stays") << QStringLiteral("a/b");
}

void tst_CompactJsonWriter::strings()
{
    QFETCH(QString, text);
    QCOMPARE(CompactJsonWriter::write(text), qtText(text));
}

void tst_CompactJsonWriter::randomStringsAsQtWritesThem()
{
    QRandomGenerator random(99);
    // Units near the ranges where the escapes and encodings change.
    const ushort picks[] = {0x00, 0x1f, 0x20, 0x22, 0x2f, 0x5c, 0x7e, 0x7f, 0x80, 0x7ff, 0x800,
                            0xd7ff, 0xd800, 0xdbff, 0xdc00, 0xdfff, 0xe000, 0xfffe, 0xffff};
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // Lengths run from 0 to 11, so the empty string is covered. About a third of the units
        // come from picks and the others from the full 16-bit range, which yields both paired and
        // lone surrogates.
        const int length = random.bounded(0, 12);
        for (int c = 0; c < length; ++c)
            text += QChar(random.bounded(3) == 0 ? picks[random.bounded(int(sizeof picks / sizeof picks[0]))]
                                                 : ushort(random.bounded(0x10000)));
        if (CompactJsonWriter::write(text) != qtText(text))
            QFAIL(qPrintable(QStringLiteral("string %1 differs").arg(i)));
    }
}

// Objects and arrays nested as records are: keys in order, commas, no space.
void tst_CompactJsonWriter::documentsAsQtWritesThem()
{
    QJsonArray samples;
    for (int i = 0; i < 1024; ++i)
        samples.append(120 * std::sqrt(2.0) * std::sin(i * 0.0245436926));
    // The keys are listed out of order on purpose of the check: QJsonObject keeps them sorted, so
    // the text has to begin with "alpha" and not with "zeta".
    const QJsonObject record{{"zeta", true},
                             {"alpha", QJsonObject{{"dataPoints", samples}, {"acRms", 119.99999999}}},
                             {"empty", QJsonObject()},
                             {"none", QJsonArray()},
                             {"name", QString::fromUtf16(u"phase \u00e9 \"A\"")},
                             {"null", QJsonValue::Null},
                             {"nested", QJsonArray{QJsonArray{1, 2.5}, QJsonObject{{"k", -0.001}}}}};
    QCOMPARE(CompactJsonWriter::write(record), QJsonDocument(record).toJson(QJsonDocument::Compact));
    // The same record twice in an array covers the other kind of top level and the comma between
    // two objects.
    const QJsonArray top{record, record};
    QCOMPARE(CompactJsonWriter::write(top), QJsonDocument(top).toJson(QJsonDocument::Compact));
}

void tst_CompactJsonWriter::scalarsStandAlone()
{
    // An undefined value still has to give valid JSON text, so it becomes null.
    QCOMPARE(CompactJsonWriter::write(QJsonValue(QJsonValue::Undefined)), QByteArray("null"));
    QCOMPARE(CompactJsonWriter::write(false), QByteArray("false"));
    QByteArray out("[");
    // Append adds to what the buffer holds: "[" stays in front and becomes "[1.5".
    CompactJsonWriter::append(out, 1.5);
    QCOMPARE(out, QByteArray("[1.5"));
}

ORVANE_TEST_GUILESS_MAIN(tst_CompactJsonWriter)
#include "tst_CompactJsonWriter.moc"
