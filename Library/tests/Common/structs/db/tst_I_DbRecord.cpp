/*
 * Pins how a keyed record's base part reads from and writes to JSON and rows of text columns, and
 * how the text converters under it treat odd input. Probe adds no field to the keyed base and
 * ChildProbe none to the child-row base, so what the tests see comes from those bases. Values go
 * in through a constructor, fromQString() or fromQVariant(), and the result is compared field by
 * field or with the record's own ==. Input that cannot be read is expected to give the type's
 * empty value, not an error.
 */
#include "Common/structs/db/I_DbMiniRecord.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/RowConvert.h"

#include <QJsonDocument>
#include "DbRecordChecks.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
// The smallest keyed record: the base part alone.
class Probe : public I_DbRecord
{
public:
    Probe() = default;
    explicit Probe(const QJsonValue& json) : I_DbRecord(json) {}
    explicit Probe(const KeyValues& row) : I_DbRecord(row) {}
    // isValid() puts this name in its message, which is why keyCheck_data() expects "Invalid Probe
    // entry".
    QString getTableName() const override { return QStringLiteral("Probe"); }
};

// Inheriting the constructors leaves the implicit default one in place, and miniRecord() relies on
// it for ChildProbe().
class ChildProbe : public I_DbMiniRecord
{
public:
    using I_DbMiniRecord::I_DbMiniRecord;
    QString getTableName() const override { return QStringLiteral("ChildProbe"); }
};

// object() gives an empty object for text that is not valid JSON or holds no object, so a slip in
// a literal shows up as a failed comparison and not as a parse error.
QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// The stored text of a time names no zone. Since == on QDateTime compares instants, tests can hold
// a local time against this UTC value whatever the zone of the machine.
const QDateTime tenOClockUtc(QDate(2020, 5, 1), QTime(10, 0), Qt::UTC);
}

// Qt Test runs the private slots and feeds each test from the slot of the same name ending in
// _data, once per row. With Q_OBJECT in a .cpp file, the .moc include at the end is needed to
// link.
class tst_I_DbRecord : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void jsonKeys_data();
    void jsonKeys();
    void rowColumns_data();
    void rowColumns();
    void roundTrips();
    void keyCheck_data();
    void keyCheck();
    void doubleText_data();
    void doubleText();
    void integerTexts_data();
    void integerTexts();
    void otherTexts();
    void vectorText_data();
    void vectorText();
    void variants();
    void miniRecord();
};

void tst_I_DbRecord::defaults()
{
    const Probe probe;
    // The key is written as a JSON string, because a JSON number read as a double cannot hold
    // every 64-bit key. An unset time becomes an empty string.
    QCOMPARE(probe.toJsonObj(), parse(R"({"recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false})"));
    // In a row everything is text, so the flag that JSON holds as false is "0" here.
    const KeyValues row{{"recordKey", "0"}, {"insertedBy", ""}, {"insertedDateTime", ""}, {"dirty", "0"}};
    QCOMPARE(probe.toKeyValues(), row);
    QCOMPARE(probe.toJsonVal(), QJsonValue(probe.toJsonObj()));
}

void tst_I_DbRecord::jsonKeys_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("recordKey");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QDateTime>("inserted");
    // The key is accepted as a string alone, the form in which it is written. A number counts as
    // no key.
    QTest::newRow("key as number stays 0") << QByteArray(R"({"recordKey":12})") << qint64(0) << false << QDateTime();
    QTest::newRow("key as digits") << QByteArray(R"({"recordKey":"12"})") << qint64(12) << false << QDateTime();
    // The whole text has to be a number: "12abc" gives 0, not the leading 12.
    QTest::newRow("key with letters") << QByteArray(R"({"recordKey":"12abc"})") << qint64(0) << false << QDateTime();
    QTest::newRow("negative key") << QByteArray(R"({"recordKey":"-5"})") << qint64(-5) << false << QDateTime();
    QTest::newRow("dirty as number stays false") << QByteArray(R"({"dirty":1})") << qint64(0) << false << QDateTime();
    QTest::newRow("dirty as boolean") << QByteArray(R"({"dirty":true})") << qint64(0) << true << QDateTime();
    QTest::newRow("time with milliseconds")
        << QByteArray(R"({"insertedDateTime":"2020-05-01 10:00:00.000"})") << qint64(0) << false << tenOClockUtc;
    // The milliseconds are part of the format, so a time without them is not read at all and stays
    // invalid.
    QTest::newRow("time without milliseconds")
        << QByteArray(R"({"insertedDateTime":"2020-05-01 10:00:00"})") << qint64(0) << false << QDateTime();
}

void tst_I_DbRecord::jsonKeys()
{
    QFETCH(QByteArray, json);
    QFETCH(qint64, recordKey);
    QFETCH(bool, dirty);
    QFETCH(QDateTime, inserted);
    const Probe probe(QJsonDocument::fromJson(json).object());
    QCOMPARE(probe.recordKey, recordKey);
    QCOMPARE(probe.dirty, dirty);
    QCOMPARE(probe.insertedDateTime, inserted);
}

void tst_I_DbRecord::rowColumns_data()
{
    QTest::addColumn<KeyValues>("row");
    QTest::addColumn<qint64>("recordKey");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QDateTime>("inserted");
    QTest::newRow("no columns") << KeyValues() << qint64(0) << false << QDateTime();
    // A flag column is read as an integer and is true when that is not 0. The word "true" is no
    // integer, reads as 0 and so gives false, while "2" gives true.
    QTest::newRow("dirty true as text") << KeyValues{{"dirty", "true"}} << qint64(0) << false << QDateTime();
    QTest::newRow("dirty 1") << KeyValues{{"dirty", "1"}} << qint64(0) << true << QDateTime();
    QTest::newRow("dirty 2") << KeyValues{{"dirty", "2"}} << qint64(0) << true << QDateTime();
    // This is 2^53 + 1, the first whole number a double cannot hold. A key that passed through a
    // double would come back as 9007199254740992.
    QTest::newRow("key") << KeyValues{{"recordKey", "9007199254740993"}} << qint64(9007199254740993LL) << false
                         << QDateTime();
    QTest::newRow("key not a number") << KeyValues{{"recordKey", "x1"}} << qint64(0) << false << QDateTime();
    QTest::newRow("time") << KeyValues{{"insertedDateTime", "2020-05-01 10:00:00.000"}} << qint64(0) << false
                          << tenOClockUtc;
    QTest::newRow("time without milliseconds")
        << KeyValues{{"insertedDateTime", "2020-05-01 10:00:00"}} << qint64(0) << false << QDateTime();
}

void tst_I_DbRecord::rowColumns()
{
    QFETCH(KeyValues, row);
    QFETCH(qint64, recordKey);
    QFETCH(bool, dirty);
    QFETCH(QDateTime, inserted);
    const Probe probe(row);
    QCOMPARE(probe.recordKey, recordKey);
    QCOMPARE(probe.dirty, dirty);
    QCOMPARE(probe.insertedDateTime, inserted);
    // The comparison above looks at the instant alone, so it would also pass for a UTC value. This
    // checks that the time read is held in local time.
    if (inserted.isValid())
        QCOMPARE(probe.insertedDateTime.timeSpec(), Qt::LocalTime);
}

void tst_I_DbRecord::roundTrips()
{
    Probe probe;
    probe.recordKey = 1234567890123LL;
    // Quotes, a semicolon and the SQL wildcards must stand in the row exactly as they are in the
    // field, with no escaping added.
    probe.insertedBy = QStringLiteral("O'Brien's \"meter\"; 100%_done");
    // Seven milliseconds show that the fraction is padded to three digits: ".007", not ".7".
    probe.insertedDateTime = tenOClockUtc.addMSecs(7);
    probe.dirty = true;

    QCOMPARE(probe.toKeyValues().value("insertedDateTime"), QStringLiteral("2020-05-01 10:00:00.007"));
    QCOMPARE(probe.toKeyValues().value("insertedBy"), probe.insertedBy);
    QVERIFY(Probe(probe.toKeyValues()) == probe);
    QVERIFY(Probe(probe.toJsonVal()) == probe);

    // The same instant held in local time writes the same text and compares equal.
    Probe local = probe;
    local.insertedDateTime = probe.insertedDateTime.toLocalTime();
    QCOMPARE(local.toKeyValues(), probe.toKeyValues());
    QVERIFY(local == probe);

    // The round trips above prove little if == skips a field, so one character less in insertedBy
    // has to make the records differ.
    Probe other = probe;
    other.insertedBy.chop(1);
    QVERIFY(other != probe);
}

void tst_I_DbRecord::keyCheck_data()
{
    QTest::addColumn<qint64>("recordKey");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    QTest::newRow("no key, no check") << qint64(0) << false << QString();
    // Zero alone means "no key". A negative key passes the check.
    QTest::newRow("negative key") << qint64(-5) << true << QString();
    QTest::newRow("no key")
        << qint64(0) << true << QStringLiteral("Invalid Probe entry - RecordKey should not be empty!");
}

void tst_I_DbRecord::keyCheck()
{
    QFETCH(qint64, recordKey);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    Probe probe;
    probe.recordKey = recordKey;
    const ErrorCodeString result = probe.isValid(checkRecordKey);
    DbRecordChecks::compareResult(result, message);
}

void tst_I_DbRecord::doubleText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integral") << 60.0 << "60";
    QTest::newRow("half") << 0.5 << "0.5";
    // Needs all 17 significant digits: cut to 16 it would read back as 0.3, a different double.
    // The third below gets by with 16, so the text is as long as its value needs.
    QTest::newRow("needs 17 digits") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("small") << 1e-05 << "1e-05";
    QTest::newRow("large") << 1e16 << "1e+16";
    QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("negative") << -207.84609690826525 << "-207.84609690826525";
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "2.2250738585072014e-308";
}

// What is written reads back as the same double, however many digits that takes.
void tst_I_DbRecord::doubleText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(toQString(value), text);
    // No row of the table holds -1, so a converter that left its target untouched would be caught.
    double read = -1;
    fromQString(text, read);
    QCOMPARE(read, value);
    // QCOMPARE on doubles allows a small relative difference. The plain == is what demands the
    // very same value.
    QVERIFY(read == value);
}

// Integer columns read as Qt's readers read them, out of range included.
void tst_I_DbRecord::integerTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "42";
    QTest::newRow("negative") << "-7";
    QTest::newRow("largest 32-bit") << "2147483647";
    QTest::newRow("beyond 32 bits") << "2147483648";
    QTest::newRow("below 32 bits") << "-2147483649";
    // 2^32 has only zeros in its low 32 bits. It gives 0 for the narrow column because it is out
    // of range, and the flag, read through toInt() as well, is false although the number is not 0.
    QTest::newRow("zero above 32 bits") << "4294967296";
    QTest::newRow("largest 64-bit") << "9223372036854775807";
    QTest::newRow("beyond 64 bits") << "9223372036854775808";
    QTest::newRow("leading plus") << "+5";
    QTest::newRow("spaces") << " 5 ";
    QTest::newRow("fraction") << "12.5";
    QTest::newRow("empty") << "";
    QTest::newRow("word") << "x";
}

void tst_I_DbRecord::integerTexts()
{
    QFETCH(QString, text);
    qint64 wide = -1;
    fromQString(text, wide);
    // The expected value is Qt's own reading, which is 0 on failure. "2147483648" thus gives
    // itself as qint64 but 0 as qint32.
    QCOMPARE(wide, text.toLongLong(nullptr, 10));
    qint32 narrow = -1;
    fromQString(text, narrow);
    QCOMPARE(narrow, text.toInt(nullptr, 10));
    bool flag = false;
    fromQString(text, flag);
    QCOMPARE(flag, text.toInt(nullptr, 10) != 0);
}

void tst_I_DbRecord::otherTexts()
{
    double number = 5;
    fromQString(QString(), number);
    QCOMPARE(number, 0.0);
    fromQString(QStringLiteral("abc"), number);
    QCOMPARE(number, 0.0);

    qint32 count = 5;
    // A fraction is not cut to 12: the text as a whole is no integer, so the count becomes 0.
    fromQString(QStringLiteral("12.5"), count);
    QCOMPARE(count, 0);

    Version version(1, 2, 3, 'r');
    QCOMPARE(toQString(Version(4, 1, 10, 'r')), QStringLiteral("4.1.10r"));
    // Without the closing letter the text is no version. The target is reset to the default and
    // does not keep its earlier 1.2.3r.
    fromQString(QStringLiteral("4.1.10"), version);
    QCOMPARE(version, Version());
    fromQString(QStringLiteral("4.1.10r"), version);
    QCOMPARE(version, Version(4, 1, 10, 'r'));

    // The length is passed because the first byte is zero, where a C string would end. The byte
    // 0xff cannot occur in UTF-8, so the bytes survive only if the text form encodes them.
    const QByteArray bytes("\x00\xff quote' \"", 11);
    QCOMPARE(toQString(QByteArray()), QString());
    QByteArray read("junk");
    fromQString(toQString(bytes), read);
    QCOMPARE(read, bytes);
    fromQString(QString(), read);
    QVERIFY(read.isEmpty());

    QDateTime time = tenOClockUtc;
    QCOMPARE(toQString(QDateTime()), QString());
    fromQString(QString(), time);
    QVERIFY(time.isNull());
}

void tst_I_DbRecord::vectorText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<double>>("values");
    QTest::newRow("empty") << "[]" << QVector<double>();
    QTest::newRow("numbers") << "[0,0.5,1]" << QVector<double>{0, 0.5, 1};
    QTest::newRow("full precision") << "[0.30000000000000004,-1e-05]" << QVector<double>{0.1 + 0.2, -1e-05};
}

void tst_I_DbRecord::vectorText()
{
    QFETCH(QString, text);
    QFETCH(QVector<double>, values);
    QCOMPARE(toQString(values), text);
    // Starts with an element, so that a reader that appends instead of replacing would be seen.
    QVector<double> read{9};
    fromQString(text, read);
    QCOMPARE(read, values);

    fromQString(QStringLiteral("not json"), read);
    QVERIFY(read.isEmpty());
    // The failed read just before left the vector empty. It is filled again so that the JSON
    // object, which is no array, has something to clear.
    read = {9};
    fromQString(QStringLiteral(R"({"a":1})"), read);
    QVERIFY(read.isEmpty());
    // Elements that are no numbers become 0 and keep their place, so the later values do not move
    // up.
    fromQString(QStringLiteral(R"([1,null,"x",2])"), read);
    QCOMPARE(read, (QVector<double>{1, 0, 0, 2}));

    // Values that are not finite come back as they went.
    fromQString(toQString(QVector<double>{std::numeric_limits<double>::infinity(), std::nan("")}), read);
    QCOMPARE(read.size(), 2);
    // JSON has no number for infinity or NaN, so the text must carry them in some other form. NaN
    // is unequal to itself, hence isnan() and not a comparison.
    QVERIFY(std::isinf(read.at(0)) && std::isnan(read.at(1)));
}

void tst_I_DbRecord::variants()
{
    QString text = QStringLiteral("x");
    double number = 5;
    QDateTime time = tenOClockUtc;
    bool flag = true;
    // Each target starts with a value that is not empty, so a null variant must overwrite it and
    // not leave it as it was.
    fromQVariant(QVariant(), text);
    fromQVariant(QVariant(), number);
    fromQVariant(QVariant(), time);
    fromQVariant(QVariant(), flag);
    QVERIFY(text.isEmpty());
    QCOMPARE(number, 0.0);
    QVERIFY(time.isNull());
    QVERIFY(!flag);

    fromQVariant(QVariant(QStringLiteral("2.5")), number);
    QCOMPARE(number, 2.5);
    fromQVariant(QVariant(1), flag);
    QVERIFY(flag);
}

// A child row's base contributes no key, no column and no failure.
void tst_I_DbRecord::miniRecord()
{
    const ChildProbe fromJson(QJsonValue(parse(R"({"recordKey":"5","dirty":true})")));
    const ChildProbe fromRow(KeyValues{{"recordKey", "5"}});
    QVERIFY(fromJson.toJsonObj().isEmpty());
    QVERIFY(fromRow.toKeyValues().isEmpty());
    // The same call on a Probe without a key fails. Here the key check is asked for and finds
    // nothing to check.
    QCOMPARE(fromJson.isValid(true).errorCode, qint32(ERR_NONE));
    // The inputs differ in key and flag. Equality holds because the base compares neither.
    QVERIFY(fromJson == fromRow);
    QVERIFY(fromJson == ChildProbe());
}

ORVANE_TEST_GUILESS_MAIN(tst_I_DbRecord)
#include "tst_I_DbRecord.moc"
