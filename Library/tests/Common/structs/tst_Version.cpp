/*
 * Checks how Version parses and prints its text, how it orders, and how it converts to JSON and to
 * an integer. Text that does not fit the pattern gives the default version, printed as 0.0.0A, so
 * the parse rows recognise a refusal by that output.
 */
#include "Common/structs/Version.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/jsonable/JsonConvert.h"

#include <QTest>

class tst_Version : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void order_data();
    void order();
    void json();
};

void tst_Version::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("noChar");

    QTest::newRow("plain") << "2.0.1r" << "2.0.1r" << "2.0.1";
    // A is also the default letter, so the numbers are what show that this text was accepted.
    QTest::newRow("default patch") << "4.1.10A" << "4.1.10A" << "4.1.10";
    QTest::newRow("no patch") << "2.0.1" << "0.0.0A" << "0.0.0";
    QTest::newRow("two patch letters") << "2.0.1rr" << "0.0.0A" << "0.0.0";
    QTest::newRow("leading blank") << " 2.0.1r" << "0.0.0A" << "0.0.0";
    QTest::newRow("four digits") << "1000.0.0r" << "0.0.0A" << "0.0.0";
    // Three digits pass the pattern, but the number is kept in eight bits: 300 - 256 = 44.
    QTest::newRow("major wraps") << "300.0.0r" << "44.0.0r" << "44.0.0";
    // The underscore lies between Z and a in ASCII. The accepted letters are thus one unbroken
    // range from A to z, and the brace right after z is refused further down.
    QTest::newRow("between Z and a") << "1.2.3_" << "1.2.3_" << "1.2.3";
    QTest::newRow("digit as patch") << "1.2.34" << "0.0.0A" << "0.0.0";
    QTest::newRow("empty") << "" << "0.0.0A" << "0.0.0";
    QTest::newRow("leading zeros") << "01.02.003r" << "1.2.3r" << "1.2.3";
    QTest::newRow("empty group") << "1..3r" << "0.0.0A" << "0.0.0";
    QTest::newRow("after z") << "1.2.3{" << "0.0.0A" << "0.0.0";
    // The escape is an Arabic-Indic three: a digit in Unicode, but not one of 0 to 9.
    QTest::newRow("other digits") << QString::fromUtf8("1.2.\u0663r") << "0.0.0A" << "0.0.0";
    QTest::newRow("line end after the letter") << "2.0.1r\n" << "2.0.1r" << "2.0.1";
}

void tst_Version::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    QFETCH(QString, noChar);
    const Version version(text);
    QCOMPARE(version.toString(), printed);
    QCOMPARE(version.toStringNoChar(), noChar);
}

void tst_Version::order_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("higher");
    QTest::newRow("build outweighs patch") << "1.2.3r" << "1.2.4A";
    QTest::newRow("patch letter") << "1.2.3A" << "1.2.3r";
    QTest::newRow("minor") << "1.2.9r" << "1.3.0A";
    // As a signed byte 128 is -128, which sorts below 1.
    QTest::newRow("major 128 is negative") << "128.0.0r" << "1.0.0A";
}

void tst_Version::order()
{
    QFETCH(QString, lower);
    QFETCH(QString, higher);
    const Version low(lower), high(higher);
    QVERIFY(low < high);
    QVERIFY(low <= high);
    QVERIFY(high > low);
    QVERIFY(high >= low);
    QVERIFY(low != high);
    QVERIFY(!(high < low));
}

void tst_Version::json()
{
    const Version version(3, 0, 0, 'r');
    QCOMPARE(version.toJsonVal(), QJsonValue("3.0.0r"));
    QCOMPARE(Version(version.toJsonVal()), version);
    QCOMPARE(Version(QJsonValue(3)), Version());
    QCOMPARE(Version().toString(), QString("0.0.0A"));
    // The major number fills the top byte and the letter the lowest one: 3 * 16777216 + 114 =
    // 50331762.
    QCOMPARE(version.toInt(), (3 << 24) | 'r');

    Version field(1, 1, 1, 'r');
    fromQJsonVal(QJsonValue(7), field);
    // A value of the wrong kind resets the field to the default and does not leave 1.1.1r in
    // place.
    QCOMPARE(field, Version());
    QCOMPARE(toQJsonValue(version), QJsonValue("3.0.0r"));
}

ORVANE_TEST_GUILESS_MAIN(tst_Version)
#include "tst_Version.moc"
