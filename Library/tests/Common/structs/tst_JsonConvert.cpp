/*
 * Tests the overloads of fromQJsonVal and toQJsonValue that carry single fields, containers and
 * records to and from JSON. Reading writes into an existing variable, so most tests start from a
 * distinctive old value to tell "left alone" from "reset" and "converted". The rule differs by
 * kind: plain scalars, lists and maps keep their old contents when the JSON type is wrong, while
 * records and fixed-size arrays go back to defaults. The date test also changes the process's time
 * zone while it runs.
 */
#include "Common/structs/jsonable/JArray.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/jsonable/JsonConvert.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace {
// A minimal record following the general pattern, to check the record path.
struct Sample
{
    Sample() = default;
    // A value that is not an object leaves n at its default of 7. That number is unlike the 0 of a
    // plain int, so tests can tell a default record from a zeroed one.
    explicit Sample(const QJsonValue& json)
    {
        if (json.isObject())
            fromQJsonVal(json.toObject().value("n"), n);
    }
    QJsonValue toJsonVal() const { return QJsonObject{{"n", toQJsonValue(n)}}; }
    bool operator==(const Sample& other) const { return n == other.n; }
    int n = 7;
};

QJsonValue parseJson(const char* text)
{
    // Wrap so that scalars parse too.
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}
}

class tst_JsonConvert : public QObject
{
    Q_OBJECT

private slots:
    void readNumbers_data();
    void readNumbers();
    void readInt64_data();
    void readInt64();
    void writeScalars();
    void nonFinite_data();
    void nonFinite();
    void nonFiniteOtherStrings_data();
    void nonFiniteOtherStrings();
    void sameDouble();
    void dateTime_data();
    void dateTime();
    void dateTimeInvalid_data();
    void dateTimeInvalid();
    void byteArray();
    void stringList();
    void vector();
    void fixedArray();
    void records();
    void map();
};

// Each row: JSON text, the field type, the value before reading, the value after.
void tst_JsonConvert::readNumbers_data()
{
    // All types share one table, so values travel as double, which holds every 32-bit integer
    // exactly. The type column selects the overload to call.
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");

    QTest::newRow("int truncates") << "3.9" << "int" << 0.0 << 3.0;
    QTest::newRow("int truncates toward zero") << "-3.9" << "int" << 0.0 << -3.0;
    // Values beyond the range of int stop at its limits instead of wrapping, in contrast to the
    // narrower types below.
    QTest::newRow("int clamps high") << "1e12" << "int" << 0.0 << 2147483647.0;
    QTest::newRow("int clamps low") << "-1e12" << "int" << 0.0 << -2147483648.0;
    // The old value is 5, not 0, so that an untouched variable can be told from one set to zero.
    QTest::newRow("int ignores string") << "\"7\"" << "int" << 5.0 << 5.0;
    QTest::newRow("int ignores null") << "null" << "int" << 5.0 << 5.0;
    // A negative number becomes 0 for this unsigned type rather than wrapping to 255. The old
    // value 9 proves that something was written.
    QTest::newRow("uint8 negative") << "-1" << "uint8" << 9.0 << 0.0;
    // Only the low eight bits remain: 300 - 256 = 44.
    QTest::newRow("uint8 wraps") << "300" << "uint8" << 0.0 << 44.0;
    // The number is clamped to a 32-bit limit before it is narrowed, and the low byte of that
    // limit is 255. 1e12 is itself a multiple of 256, so narrowing it directly would give 0.
    QTest::newRow("uint8 huge keeps low bits") << "1e12" << "uint8" << 0.0 << 255.0;
    QTest::newRow("uint32 negative") << "-1" << "uint32" << 9.0 << 0.0;
    QTest::newRow("uint32 clamps") << "1e12" << "uint32" << 0.0 << 4294967295.0;
    // The low byte is reinterpreted as signed: 200 - 256 = -56. The next row does the same with 16
    // bits: 40000 - 65536 = -25536.
    QTest::newRow("int8 wraps") << "200" << "int8" << 0.0 << -56.0;
    QTest::newRow("int16 wraps") << "40000" << "int16" << 0.0 << -25536.0;
    QTest::newRow("uint16 wraps") << "65537" << "uint16" << 0.0 << 1.0;
    QTest::newRow("char wraps") << "257" << "char" << 0.0 << 1.0;
    QTest::newRow("char high") << "200" << "char" << 0.0 << 200.0;
    QTest::newRow("bool from number unchanged") << "1" << "bool" << 0.0 << 0.0;
    QTest::newRow("bool") << "true" << "bool" << 0.0 << 1.0;
    // 0.1 has no exact float form, so the expected value is the nearest float widened back to
    // double.
    QTest::newRow("float narrows") << "0.1" << "float" << 0.0 << double(0.1f);
    QTest::newRow("double") << "0.1" << "double" << 0.0 << 0.1;
    QTest::newRow("double ignores bool") << "true" << "double" << 2.5 << 2.5;
}

void tst_JsonConvert::readNumbers()
{
    QFETCH(QString, json);
    QFETCH(QString, type);
    QFETCH(double, before);
    QFETCH(double, after);
    const QJsonValue value = parseJson(json.toUtf8().constData());

    double got = 0;
    // Each branch declares a variable of the exact type, since the overload is chosen at compile
    // time from it.
    if (type == "int") {
        int v = int(before);
        fromQJsonVal(value, v);
        got = v;
    } else if (type == "uint8") {
        quint8 v = quint8(before);
        fromQJsonVal(value, v);
        got = v;
    } else if (type == "uint16") {
        quint16 v = quint16(before);
        fromQJsonVal(value, v);
        got = v;
    } else if (type == "uint32") {
        quint32 v = quint32(before);
        fromQJsonVal(value, v);
        got = v;
    } else if (type == "int8") {
        qint8 v = qint8(before);
        fromQJsonVal(value, v);
        got = v;
    } else if (type == "int16") {
        qint16 v = qint16(before);
        fromQJsonVal(value, v);
        got = v;
    } else if (type == "char") {
        char v = char(before);
        fromQJsonVal(value, v);
        // Whether plain char is signed depends on the platform. Going through unsigned char makes
        // the "char high" row compare as 200 either way.
        got = static_cast<unsigned char>(v);
    } else if (type == "bool") {
        bool v = before != 0;
        fromQJsonVal(value, v);
        got = v ? 1 : 0;
    } else if (type == "float") {
        float v = float(before);
        fromQJsonVal(value, v);
        got = v;
    } else if (type == "double") {
        double v = before;
        fromQJsonVal(value, v);
        got = v;
    } else {
        // Without this branch a misspelt type would leave got at 0 and could pass in rows that
        // expect 0.
        QFAIL("unknown type in table");
    }
    QCOMPARE(got, after);
}

void tst_JsonConvert::readInt64_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<qint64>("after");
    // 64-bit integers travel as text because a JSON number held as a double is exact only up to
    // 2^53.
    QTest::newRow("digits") << "\"1234567890123\"" << qint64(1234567890123);
    QTest::newRow("negative") << "\"-42\"" << qint64(-42);
    // 99 is the starting value set in the test function, so this row means "not written".
    QTest::newRow("number leaves unchanged") << "5" << qint64(99);
    // A string is always taken as an attempt at a number: if it does not convert, the result is 0
    // and the old 99 is lost. Only a value of another JSON type leaves the variable alone.
    QTest::newRow("letters give zero") << "\"abc\"" << qint64(0);
    QTest::newRow("out of range gives zero") << "\"99999999999999999999\"" << qint64(0);
}

void tst_JsonConvert::readInt64()
{
    QFETCH(QString, json);
    QFETCH(qint64, after);
    qint64 v = 99;
    fromQJsonVal(parseJson(json.toUtf8().constData()), v);
    QCOMPARE(v, after);
}

void tst_JsonConvert::writeScalars()
{
    QCOMPARE(toQJsonValue(qint64(1234567890123)), QJsonValue("1234567890123"));
    QCOMPARE(toQJsonValue(qint64(-5)), QJsonValue("-5"));
    QCOMPARE(toQJsonValue(std::numeric_limits<quint64>::max()), QJsonValue("18446744073709551615"));
    // A char is written as its unsigned byte value, -56 + 256 = 200, which is what the "char high"
    // row reads back.
    QCOMPARE(toQJsonValue(char(-56)), QJsonValue(200));
    QCOMPARE(toQJsonValue(quint32(4000000000u)), QJsonValue(4000000000.0));
    QCOMPARE(toQJsonValue(0.1f), QJsonValue(double(0.1f)));
    // An invalid date is written as empty text, and reading empty text gives an invalid date
    // again.
    QCOMPARE(toQJsonValue(QDateTime()), QJsonValue(""));
}

// Written through a whole document, so the wire text is what is checked.
void tst_JsonConvert::nonFinite_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("wire");
    // JSON has no number for NaN or the infinities, so they are sent as these exact strings.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << QByteArray("[\"NaN\"]");
    QTest::newRow("plus infinity") << std::numeric_limits<double>::infinity() << QByteArray("[\"Infinity\"]");
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity()
                                    << QByteArray("[\"-Infinity\"]");
    QTest::newRow("finite stays a number") << -1.5 << QByteArray("[-1.5]");
}

void tst_JsonConvert::nonFinite()
{
    QFETCH(double, value);
    QFETCH(QByteArray, wire);
    const QByteArray text = QJsonDocument(QJsonArray{toQJsonValue(value)}).toJson(QJsonDocument::Compact);
    QCOMPARE(text, wire);

    const QJsonValue back = QJsonDocument::fromJson(text).array().at(0);
    double d = 0;
    fromQJsonVal(back, d);
    // An ordinary comparison would fail for NaN, which is not equal even to itself.
    QVERIFY(JsonConvert::sameDouble(d, value));
    QCOMPARE(std::signbit(d), std::signbit(value));

    float f = 0;
    fromQJsonVal(back, f);
    QVERIFY(JsonConvert::sameDouble(double(f), value));
    // Holds for the finite row too because -1.5 is exact as a float.
    QCOMPARE(toQJsonValue(float(value)), toQJsonValue(value));
}

void tst_JsonConvert::nonFiniteOtherStrings_data()
{
    QTest::addColumn<QString>("text");
    // Only the three spellings that the writer produces are recognised. Any other string, even one
    // that looks like a number, leaves the double at 2.5.
    QTest::newRow("lower case") << "nan";
    QTest::newRow("short infinity") << "inf";
    QTest::newRow("number as text") << "1.5";
    QTest::newRow("empty") << "";
}

void tst_JsonConvert::nonFiniteOtherStrings()
{
    QFETCH(QString, text);
    double d = 2.5;
    fromQJsonVal(QJsonValue(text), d);
    QCOMPARE(d, 2.5);
}

void tst_JsonConvert::sameDouble()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(JsonConvert::sameDouble(nan, nan));
    QVERIFY(!JsonConvert::sameDouble(nan, 0));
    QVERIFY(!JsonConvert::sameDouble(0, nan));
    // The two zeros count as the same, which is why the round trip above compares the sign bit
    // separately.
    QVERIFY(JsonConvert::sameDouble(0.0, -0.0));
    // There is no tolerance: the very next double after 1.0 already differs.
    QVERIFY(!JsonConvert::sameDouble(1.0, std::nextafter(1.0, 2.0)));
    QVERIFY(JsonConvert::sameDoubles({1, nan}, {1, nan}));
    // Lists of different length are unequal even when the shorter one is a prefix of the longer.
    QVERIFY(!JsonConvert::sameDoubles({1, nan}, {1, nan, 2}));
    QVERIFY(!JsonConvert::sameDoubles({1, nan}, {2, nan}));
}

// Round trips are checked in two zones, one of them with daylight saving.
void tst_JsonConvert::dateTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("New York") << QByteArray("America/New_York");
}

void tst_JsonConvert::dateTime()
{
    QFETCH(QByteArray, zone);
    const QByteArray oldTz = qgetenv("TZ");
    // The zone belongs to the whole process, and tzset makes the C library take up the new value
    // before any local time is worked out.
    qputenv("TZ", zone);
    tzset();

    const QDateTime noon(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
    QDateTime read;
    // The text carries no zone mark and is taken as UTC, while the result is expressed in local
    // time. In the New York row this reads as 07:00 local, so the check compares instants and not
    // clock readings.
    fromQJsonVal(QJsonValue("2020-01-01 12:00:00.000"), read);
    QCOMPARE(read.timeSpec(), Qt::LocalTime);
    QCOMPARE(read.toMSecsSinceEpoch(), noon.toMSecsSinceEpoch());

    // A local time, written and read back, names the same instant.
    const QDateTime summer(QDate(2021, 7, 4), QTime(9, 30, 15, 250), Qt::LocalTime);
    // In New York 09:30:15.250 in July is four hours behind UTC, so the text must say
    // 13:30:15.250.
    QCOMPARE(toQJsonValue(summer).toString(),
             summer.toUTC().toString("yyyy-MM-dd HH:mm:ss.zzz"));
    QDateTime back;
    fromQJsonVal(toQJsonValue(summer), back);
    QCOMPARE(back.toMSecsSinceEpoch(), summer.toMSecsSinceEpoch());

    // 06:30 UTC on the spring-forward day is 02:30 New York time, which does
    // not exist on the wall clock; the instant must still survive.
    QDateTime gap;
    fromQJsonVal(QJsonValue("2021-03-14 07:30:00.000"), gap);
    QCOMPARE(gap.toMSecsSinceEpoch(),
             QDateTime(QDate(2021, 3, 14), QTime(7, 30), Qt::UTC).toMSecsSinceEpoch());

    qputenv("TZ", oldTz);
    tzset();
}

void tst_JsonConvert::dateTimeInvalid_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("month 13") << "2020-13-01 12:00:00.000";
    // The format is matched strictly: milliseconds are required, the separator is a blank, and
    // nothing may follow.
    QTest::newRow("no milliseconds") << "2020-01-01 12:00:00";
    QTest::newRow("T separator") << "2020-01-01T12:00:00.000";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing junk") << "2020-01-01 12:00:00.000Z";
}

void tst_JsonConvert::dateTimeInvalid()
{
    QFETCH(QString, text);
    // Starts from a valid date, so an invalid one afterwards shows that bad text overwrites the
    // old value instead of being ignored.
    QDateTime value = QDateTime::currentDateTime();
    fromQJsonVal(QJsonValue(text), value);
    QVERIFY(!value.isValid());

    QDateTime untouched = QDateTime::currentDateTime();
    const QDateTime before = untouched;
    // A value that is not a string at all is different: the variable is not touched.
    fromQJsonVal(QJsonValue(5), untouched);
    QCOMPARE(untouched, before);
}

void tst_JsonConvert::byteArray()
{
    // The length is passed explicitly because the first byte is zero and would otherwise end the
    // string at once.
    const QByteArray bytes("\x00\x01\xfe\xffhello", 9);
    QCOMPARE(toQJsonValue(bytes), QJsonValue(QString::fromLatin1(bytes.toBase64())));
    QByteArray back;
    fromQJsonVal(toQJsonValue(bytes), back);
    QCOMPARE(back, bytes);
    fromQJsonVal(QJsonValue(3), back);
    QCOMPARE(back, bytes);
}

void tst_JsonConvert::stringList()
{
    QStringList list{"old"};
    // The array replaces the old list, and the entry that is no string becomes an empty one, so
    // later entries keep their positions.
    fromQJsonVal(parseJson("[\"a\", 2]"), list);
    QCOMPARE(list, QStringList({"a", ""}));
    fromQJsonVal(parseJson("\"x\""), list);
    QCOMPARE(list, QStringList({"a", ""}));
    QCOMPARE(toQJsonValue(list), parseJson("[\"a\", \"\"]"));
}

void tst_JsonConvert::vector()
{
    QVector<int> values{9, 9};
    fromQJsonVal(parseJson("[1, \"x\", 3]"), values);
    // The bad middle entry becomes 0 and not the old 9: entries start fresh and do not inherit
    // from the previous contents.
    QCOMPARE(values, QVector<int>({1, 0, 3}));
    fromQJsonVal(parseJson("5"), values);
    QCOMPARE(values, QVector<int>({1, 0, 3}));
    // An empty array is valid input and clears the vector, whereas the bare 5 above left it alone.
    fromQJsonVal(parseJson("[]"), values);
    QVERIFY(values.isEmpty());
    QCOMPARE(toQJsonValue(QVector<int>()), parseJson("[]"));
    QCOMPARE(toQJsonValue(QVector<double>{1.5, -2}), parseJson("[1.5, -2]"));

    QVector<Sample> records;
    fromQJsonVal(parseJson("[{\"n\": 1}, 4]"), records);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).n, 1);
    // The entry 4 is no object, so the record keeps its default n.
    QCOMPARE(records.at(1).n, 7);
}

void tst_JsonConvert::fixedArray()
{
    // One value given to the constructor fills every slot.
    JArray<double, 3> values(2.5);
    QCOMPARE(values.toJsonArray(), parseJson("[2.5, 2.5, 2.5]").toArray());
    QCOMPARE(values.toQVector(), QVector<double>({2.5, 2.5, 2.5}));
    QCOMPARE(values.toQList(), QList<double>({2.5, 2.5, 2.5}));

    fromQJsonVal(parseJson("[1, \"x\", 3]"), values);
    // With the right length, a bad entry costs only its own slot, which becomes 0.
    QCOMPARE(values.toQVector(), QVector<double>({1, 0, 3}));

    // Wrong length or type resets to defaults instead of keeping the old contents.
    fromQJsonVal(parseJson("[1, 2]"), values);
    QCOMPARE(values.toQVector(), QVector<double>({0, 0, 0}));
    values = JArray<double, 3>(7.0);
    fromQJsonVal(parseJson("{\"a\": 1}"), values);
    QCOMPARE(values.toQVector(), QVector<double>({0, 0, 0}));

    QJsonArray fifty;
    for (int i = 0; i < 50; ++i)
        fifty.append(QJsonArray{1, 2});
    // There are 51 slots but only 50 entries, so the array is refused as a whole. Every slot must
    // then hold a default record with n at 7, with no trace of the 3 it was filled with.
    JArray<Sample, 51> many(Sample(parseJson("{\"n\": 3}")));
    fromQJsonVal(fifty, many);
    for (const Sample& s : many)
        QCOMPARE(s.n, 7);

    // Indexing a non-const object yields a reference proxy, not a QJsonValue, so this covers
    // construction from that type. The temporary object lives until the end of the statement, long
    // enough for the read.
    const JArray<int, 2> fromRef(QJsonObject{{"k", QJsonArray{4, 5}}}["k"]);
    QCOMPARE(fromRef[0], 4);
    QCOMPARE(fromRef[1], 5);
    QCOMPARE(QJsonValue(fromRef), parseJson("[4, 5]"));
}

void tst_JsonConvert::records()
{
    Sample s;
    fromQJsonVal(parseJson("{\"n\": 2}"), s);
    QCOMPARE(s.n, 2);
    fromQJsonVal(parseJson("\"not an object\""), s);
    // A record is rebuilt from whatever it is given, so the 2 is replaced by the default 7, where
    // a plain int would have kept it.
    QCOMPARE(s.n, 7);
    QCOMPARE(toQJsonValue(s), parseJson("{\"n\": 7}"));
}

void tst_JsonConvert::map()
{
    // JSON object keys are text, so the integer keys are written in decimal, and the sign of -3
    // must survive the way back.
    QMap<qint64, QString> byKey{{-3, "a"}, {12, "b"}};
    const QJsonValue json = toQJsonValue(byKey);
    QCOMPARE(json, parseJson("{\"-3\": \"a\", \"12\": \"b\"}"));
    // This entry must vanish, which shows that reading replaces the map and does not merge into
    // it.
    QMap<qint64, QString> back{{99, "gone"}};
    fromQJsonVal(json, back);
    QCOMPARE(back, byKey);
    fromQJsonVal(parseJson("[1]"), back);
    QCOMPARE(back, byKey);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonConvert)
#include "tst_JsonConvert.moc"
