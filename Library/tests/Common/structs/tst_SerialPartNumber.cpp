/*
 * Pins down the bytes, the printed text, the prefix matching and the JSON form of SerialNumber and
 * PartNumber. Text enters through the constructors and comes out either raw, through image(), or
 * through toString(), which prints nothing when the content does not fit the pattern. The byte
 * checks fix the layout itself, so moving or resizing a group in either record fails here. Rows
 * from a _data slot feed the slot of the same name.
 */
#include "Common/structs/PartNumber.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/jsonable/JArray.h"

#include <QTest>

#include <cstring>

namespace {
// Copies the object's memory as it lies, so terminators and unused bytes take part in the
// comparison. The size must not exceed that of the object behind the pointer.
QByteArray image(const void* record, int size)
{
    return QByteArray(static_cast<const char*>(record), size);
}
}

class tst_SerialPartNumber : public QObject
{
    Q_OBJECT

private slots:
    void serialImage();
    void serialText_data();
    void serialText();
    void partImage();
    void partText_data();
    void partText();
    void partMatch();
    void garbageBytes();
    void json();
};

void tst_SerialPartNumber::serialImage()
{
    const SerialNumber serial("12345-67-8901");
    // The groups of 5, 2 and 4 characters each end in a zero byte and the dashes are not stored,
    // which gives the offsets 0, 5 + 1 = 6 and 6 + 2 + 1 = 9. The unused rest must be zero as
    // well.
    QByteArray expected(40, '\0');
    expected.replace(0, 5, "12345");
    expected.replace(6, 2, "67");
    expected.replace(9, 4, "8901");
    QCOMPARE(image(&serial, 40), expected);
    QCOMPARE(serial.toString(), QString("12345-67-8901"));
    QVERIFY(serial.isValid());
}

void tst_SerialPartNumber::serialText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::newRow("valid") << "00001-00-0000" << "00001-00-0000";
    QTest::newRow("short group") << "1234-67-8901" << "";
    QTest::newRow("letters") << "1234A-67-8901" << "";
    QTest::newRow("trailing blank") << "12345-67-8901 " << "";
    QTest::newRow("leading blank") << " 12345-67-8901" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_SerialPartNumber::serialText()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    const SerialNumber serial(text);
    QCOMPARE(serial.toString(), printed);
    if (printed.isEmpty()) {
        // Rejected text must leave no half-filled groups behind. The empty number that results
        // counts as valid although it prints as nothing, so isValid() does not tell whether a
        // number was given.
        QCOMPARE(image(&serial, 40), QByteArray(40, '\0'));
        QCOMPARE(serial, SerialNumber());
        QVERIFY(serial.isValid());
    } else {
        QVERIFY(serial != SerialNumber());
    }
}

void tst_SerialPartNumber::partImage()
{
    const PartNumber part("123-4567-8901-AB12");
    // With a zero after each group, the offsets are 0, 3 + 1 = 4, 4 + 4 + 1 = 9 and 9 + 4 + 1 =
    // 14.
    QByteArray expected(40, '\0');
    expected.replace(0, 3, "123");
    expected.replace(4, 4, "4567");
    expected.replace(9, 4, "8901");
    expected.replace(14, 4, "AB12");
    QCOMPARE(image(&part, 40), expected);
    QCOMPARE(part.toString(), QString("123-4567-8901-AB12"));
}

void tst_SerialPartNumber::partText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::newRow("valid") << "000-0000-0000-ZZZZ" << "000-0000-0000-ZZZZ";
    QTest::newRow("lowercase revision") << "123-4567-8901-ab12" << "";
    QTest::newRow("missing group") << "123-4567-8901" << "";
    QTest::newRow("trailing blank") << "123-4567-8901-AB12 " << "";
}

void tst_SerialPartNumber::partText()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    const PartNumber part(text);
    QCOMPARE(part.toString(), printed);
    QCOMPARE(part == PartNumber(), printed.isEmpty());
}

void tst_SerialPartNumber::partMatch()
{
    const PartNumber part("123-4567-8901-AB12");
    QVERIFY(part.classMatch("12", 2));
    // The second argument limits how many leading characters count: "129" agrees with "123" over
    // two characters but not over three, and a length of 0 matches whatever the text is.
    QVERIFY(part.classMatch("129", 2));
    QVERIFY(!part.classMatch("129", 3));
    QVERIFY(part.classMatch("xyz", 0));
    // The group holds three characters, so a fourth one asked for finds no partner and the match
    // fails.
    QVERIFY(!part.classMatch("1230", 4));
    QVERIFY(part.idMatch("4567", 4));
    QVERIFY(!part.idMatch("45670", 5));
    QVERIFY(part.variantMatch("89", 2));
    QVERIFY(part.revMatch("AB12", 4));
    QVERIFY(!part.revMatch("AB13", 4));
}

void tst_SerialPartNumber::garbageBytes()
{
    SerialNumber serial("12345-67-8901");
    serial.serLI[0] = 'x';
    QCOMPARE(serial.toString(), QString());
    // The bytes are not all zero here, yet the number equals an empty one, so equality does not go
    // by the raw bytes of a malformed number.
    QCOMPARE(serial, SerialNumber());

    // A group with no terminator reads up to its field size and fails the pattern.
    SerialNumber unterminated("12345-67-8901");
    unterminated.serPO[5] = '6';
    QVERIFY(!unterminated.isValid());
    QCOMPARE(unterminated.toString(), QString());

    PartNumber part("123-4567-8901-AB12");
    part.pnRev[1] = 'b';
    QCOMPARE(part.toString(), QString());
}

void tst_SerialPartNumber::json()
{
    const SerialNumber serial("12345-67-8901");
    QCOMPARE(serial.toJsonVal(), QJsonValue("12345-67-8901"));
    QCOMPARE(SerialNumber(serial.toJsonVal()), serial);
    QCOMPARE(SerialNumber(QJsonValue(5)), SerialNumber());

    JArray<PartNumber, 6> parts;
    parts[2] = PartNumber("123-4567-8901-AB12");
    const JArray<PartNumber, 6> back(parts.toJsonVal());
    QCOMPARE(back[2], parts[2]);
    // Entries that were never set travel through the array as empty numbers, so the part number
    // keeps its index 2.
    QCOMPARE(back[0].toString(), QString());
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialPartNumber)
#include "tst_SerialPartNumber.moc"
