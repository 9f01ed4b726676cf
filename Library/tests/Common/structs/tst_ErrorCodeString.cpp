/*
 * Tests the "code: message" text that ErrorCodeString uses as its JSON form, and the table of
 * error codes behind it. Writing is checked first, then reading over a table of good and malformed
 * texts, then that both directions agree. Text that does not fit the pattern yields code 0 and an
 * empty message, the same as a default object.
 */
#include "Common/structs/ErrorCodeString.h"
#include "helpers/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

class tst_ErrorCodeString : public QObject
{
    Q_OBJECT

private slots:
    void text();
    void parse_data();
    void parse();
    void equality();
    void codeTable();
};

void tst_ErrorCodeString::text()
{
    QCOMPARE(ErrorCodeString(4, "Bad value").toString(), QString("4: Bad value"));
    QCOMPARE(ErrorCodeString(4, "Bad value").toJsonVal(), QJsonValue("4: Bad value"));
    // The colon and blank are written even when the message is empty, and the "success" row below
    // reads exactly this text.
    QCOMPARE(ErrorCodeString().toJsonVal(), QJsonValue("0: "));
    QCOMPARE(ErrorCodeString(-5, "x").toString(), QString("-5: x"));
    const QJsonValue asValue = ErrorCodeString(1300, "disk");
    QCOMPARE(asValue, QJsonValue("1300: disk"));
}

void tst_ErrorCodeString::parse_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("plain") << QJsonValue("4: Bad value") << 4 << "Bad value";
    QTest::newRow("success") << QJsonValue("0: ") << 0 << "";
    // The message runs to the very end of the text, so line breaks inside and after it must
    // survive.
    QTest::newRow("message with line breaks")
        << QJsonValue("5000: Please fix initialization error and reboot.\r\n\r\n")
        << 5000 << "Please fix initialization error and reboot.\r\n\r\n";
    QTest::newRow("carriage return") << QJsonValue("8: a\rb") << 8 << "a\rb";
    // The split is at the first colon; later ones belong to the message.
    QTest::newRow("colon in message") << QJsonValue("3: a: b") << 3 << "a: b";
    // 4294967297 is 2^32 + 1, so the low 32 bits leave 1.
    QTest::newRow("truncated to 32 bits") << QJsonValue("4294967297: x") << 1 << "x";
    // Too many digits cost only the code, which becomes 0. The pattern still matches, so the
    // message is kept, unlike in the rows that follow.
    QTest::newRow("beyond 64 bits") << QJsonValue("99999999999999999999: x") << 0 << "x";
    // The writer does produce texts such as "-5: x", but the reader accepts digits only, so
    // negative codes do not survive a round trip.
    QTest::newRow("negative code") << QJsonValue("-4: x") << 0 << "";
    QTest::newRow("no blank") << QJsonValue("4:x") << 0 << "";
    QTest::newRow("no digits") << QJsonValue(": x") << 0 << "";
    QTest::newRow("leading blank") << QJsonValue(" 4: x") << 0 << "";
    QTest::newRow("number") << QJsonValue(4) << 0 << "";
    QTest::newRow("object") << QJsonValue(QJsonObject{{"errorCode", 4}}) << 0 << "";
}

void tst_ErrorCodeString::parse()
{
    QFETCH(QJsonValue, json);
    QFETCH(int, code);
    QFETCH(QString, message);
    const ErrorCodeString error(json);
    QCOMPARE(error.errorCode, code);
    QCOMPARE(error.errorString, message);
}

void tst_ErrorCodeString::equality()
{
    const ErrorCodeString a(4, "Bad value");
    QVERIFY(a == ErrorCodeString(a.toJsonVal()));
    QVERIFY(a != ErrorCodeString(4, "Other"));
    QVERIFY(a != ErrorCodeString(5, "Bad value"));
    const ErrorCodeString multiLine(5000, "line one\r\nline two\n");
    QCOMPARE(ErrorCodeString(multiLine.toJsonVal()), multiLine);
}

void tst_ErrorCodeString::codeTable()
{
    QVector<quint32> values;
// ORVANE_ERROR_CODES applies this macro to each name and value pair, which both gathers the codes
// in listed order and compares each constant with its listed number.
#define COLLECT(name, value) values.append(name); QCOMPARE(quint32(name), quint32(value));
    ORVANE_ERROR_CODES(COLLECT)
#undef COLLECT
    QCOMPARE(values.size(), 182);
    // Starts at 1 because each code is compared with the one before it. Strict order also rules
    // out duplicates.
    for (int i = 1; i < values.size(); ++i)
        QVERIFY2(values.at(i) > values.at(i - 1), "codes listed in increasing order, no repeats");

    // Spellings that peers and stored texts rely on.
    QCOMPARE(quint32(ERR_JSON_UNKNWON_TYPE), 304u);
    QCOMPARE(quint32(ERR_NETOWRK_NOT_FOUND), 503u);
    QCOMPARE(quint32(ERR_SPI_OPEN_FAILES), 702u);
    QCOMPARE(quint32(ERR_UNKNWON_SERVICE), 3006u);
    QCOMPARE(quint32(ERR_DB_MODIFIER), 1000u);
    QCOMPARE(quint32(ERR_QFILE_MODIFIER), 1300u);
    QCOMPARE(quint32(ERR_INTERLOCK), 30001u);
    QCOMPARE(int(NA), -99);
    QCOMPARE(int(IC), 5);
}

ORVANE_TEST_GUILESS_MAIN(tst_ErrorCodeString)
#include "tst_ErrorCodeString.moc"
