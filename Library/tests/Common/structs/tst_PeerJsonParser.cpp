/*
 * Checks the three verdicts of PeerJsonParser: parsed, invalid, and refused for a repeated key,
 * too deep nesting or a memory budget. Table rows pair a text with its verdict and error, and a
 * second table checks which uuid a refusal carries, since that depends on how far the parser got
 * and how the uuid was written. The last test compares an accepted object with QJsonDocument's and
 * checks the parser's counts of members and values.
 */
#include "Common/structs/jsonable/PeerJsonParser.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// The %1 is filled with the key in its decoded form, so rows that spell it with escapes expect the
// plain text.
const QString twice = QStringLiteral("Bad data: key \"%1\" given twice in one object");

// The object around the arrays is a level too, so nested(63) is 64 levels deep.
QByteArray nested(int arrays)
{
    return "{\"a\":" + QByteArray(arrays, '[') + QByteArray(arrays, ']') + "}";
}
}

class tst_PeerJsonParser : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void refusalsCarryThePlainUuid_data();
    void refusalsCarryThePlainUuid();
    void parsedAsQtParsesIt();
};

void tst_PeerJsonParser::verdicts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("error");

    // The enum values go into int variables because the column is of type int and the cells must
    // match it.
    const int parsed = PeerJsonParser::Parsed;
    const int invalid = PeerJsonParser::Invalid;
    const int refused = PeerJsonParser::Refused;
    QTest::newRow("object") << QByteArray(R"({"a":1,"b":[true,null,"x"]})") << parsed << "";
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}") << parsed << "";
    // A repeat counts within one object; nested objects and neighbours in an array have key sets
    // of their own.
    QTest::newRow("same key in different objects") << QByteArray(R"({"a":{"a":1},"b":[{"a":1},{"a":2}]})")
                                                   << parsed << "";
    QTest::newRow("keys differing in case") << QByteArray(R"({"a":1,"A":2})") << parsed << "";
    // Qt's parser takes these; peers that send them were answered before.
    QTest::newRow("control character in a text") << QByteArray("{\"a\":\"x\ty\"}") << parsed << "";
    QTest::newRow("unknown escape") << QByteArray(R"({"a":"\x"})") << parsed << "";
    QTest::newRow("number without fraction digits") << QByteArray(R"({"a":1.})") << parsed << "";
    QTest::newRow("number without integer digits") << QByteArray(R"({"a":.5})") << parsed << "";
    // Turning lone surrogates into a replacement character would make the first two keys equal and
    // refuse the text.
    QTest::newRow("lone surrogates are keys of their own")
        << QByteArray(R"({"\ud800":1,"\udc00":2,"\ud800x":3})") << parsed << "";

    // Well-formed JSON, but the top level has to be an object.
    QTest::newRow("array") << QByteArray("[1]") << invalid << "";
    // Invalid texts carry no error text from the parser; just refusals do.
    QTest::newRow("text after the object") << QByteArray(R"({"a":1} x)") << invalid << "";
    QTest::newRow("unterminated text") << QByteArray(R"({"a":"x})") << invalid << "";
    QTest::newRow("short escape") << QByteArray(R"({"a":"\u12"})") << invalid << "";
    QTest::newRow("escaped non-ASCII byte") << QByteArray("{\"a\":\"\\\xC3\xA9\"}") << invalid << "";
    // C0 80 is a two-byte spelling of U+0000, and ED A0 80 in the next row encodes the surrogate
    // U+D800; UTF-8 forbids both.
    QTest::newRow("overlong UTF-8") << QByteArray("{\"a\":\"\xC0\x80\"}") << invalid << "";
    QTest::newRow("UTF-8 surrogate") << QByteArray("{\"a\":\"\xED\xA0\x80\"}") << invalid << "";
    QTest::newRow("leading zero") << QByteArray(R"({"a":01})") << invalid << "";
    QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})") << invalid << "";
    QTest::newRow("empty") << QByteArray() << invalid << "";

    QTest::newRow("repeated key") << QByteArray(R"({"a":1,"a":2})") << refused << twice.arg("a");
    // The first x holds nested objects and an array, so the outer object's keys must still be
    // known once those are closed.
    QTest::newRow("repeated key with an object first")
        << QByteArray(R"({"x":{"a":{"b":[1,2,3]}},"x":1})") << refused << twice.arg("x");
    QTest::newRow("spelt once escaped") << QByteArray(R"({"ab":1,"a\u0062":2})") << refused << twice.arg("ab");
    QTest::newRow("solidus escaped") << QByteArray(R"({"a/b":1,"a\/b":2})") << refused << twice.arg("a/b");
    // The escaped pair d83d de00 and the four bytes F0 9F 98 80 are both U+1F600.
    QTest::newRow("surrogate pair and UTF-8")
        << QByteArray("{\"\\ud83d\\ude00\":1,\"\xF0\x9F\x98\x80\":2}") << refused
        << twice.arg(QString::fromUtf8("\xF0\x9F\x98\x80"));
    QTest::newRow("in an object inside an array") << QByteArray(R"({"l":[{"k":1,"k":2}]})") << refused
                                                  << twice.arg("k");
    // k0 to k39, with the comma after k39 left open for the repeated k17, so the search also has
    // to work in a larger object.
    QByteArray many = "{";
    for (int i = 0; i < 40; ++i)
        many += "\"k" + QByteArray::number(i) + "\":0,";
    QTest::newRow("among many keys") << many + "\"k17\":1}" << refused << twice.arg("k17");

    QTest::newRow("64 levels") << nested(63) << parsed << "";
    QTest::newRow("65 levels") << nested(64) << refused << "Bad data: nested deeper than 64 levels";
}

void tst_PeerJsonParser::verdicts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, verdict);
    QFETCH(QString, error);
    // A budget of 1 MiB is far above what these rows need, so none is refused for its size.
    const PeerJsonParser::Result result = PeerJsonParser(1024 * 1024).parse(text);
    QCOMPARE(int(result.verdict), verdict);
    QCOMPARE(result.error.errorString, error);
    // An accepted text must give a non-empty object here, so a row with {} as parsed would fail.
    QCOMPARE(result.object.isEmpty(), verdict != PeerJsonParser::Parsed);
}

void tst_PeerJsonParser::refusalsCarryThePlainUuid_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("error");

    const QString tooLarge = QStringLiteral("Bad data: request would take more than 4 KiB");
    // 301 zeros are just 603 bytes of text, yet go past a budget of 4096: it counts what the
    // request would take, not its length.
    QByteArray zeros = "[";
    for (int i = 0; i < 300; ++i)
        zeros += "0,";
    zeros += "0]";
    QTest::newRow("past the budget") << QByteArray(R"({"uuid":"u-1","v":)") + zeros + "}" << "u-1" << tooLarge;
    // The refusal comes while the values are read, before the uuid is reached, so there is none to
    // report.
    QTest::newRow("uuid after the values") << QByteArray(R"({"v":)") + zeros + R"(,"uuid":"u-1"})" << ""
                                           << tooLarge;
    // A uuid written with an escape is not decoded for the refusal but left empty.
    QTest::newRow("escaped uuid") << QByteArray(R"({"uuid":"u\u002d1","a":1,"a":2})") << "" << twice.arg("a");
    QTest::newRow("nested uuid") << QByteArray(R"({"o":{"uuid":"u-1"},"a":1,"a":2})") << "" << twice.arg("a");
    QTest::newRow("repeated key after the uuid") << QByteArray(R"({"uuid":"u-1","a":1,"a":2})") << "u-1"
                                                 << twice.arg("a");
    // A second uuid makes the first one doubtful, so neither is reported.
    QTest::newRow("the uuid repeated") << QByteArray(R"({"uuid":"u-1","uuid":"u-2"})") << "" << twice.arg("uuid");
}

// The uuid that a refusal is answered with: the top-level one, as written.
void tst_PeerJsonParser::refusalsCarryThePlainUuid()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, uuid);
    QFETCH(QString, error);
    const PeerJsonParser::Result result = PeerJsonParser(4096).parse(text);
    QCOMPARE(int(result.verdict), int(PeerJsonParser::Refused));
    // Going past the budget and repeating a key share one code; the text tells them apart.
    QCOMPARE(result.error.errorCode, 4);
    QCOMPARE(result.error.errorString, error);
    QCOMPARE(result.uuid, uuid);
}

// What passes is Qt's own reading of the text, with every member kept.
void tst_PeerJsonParser::parsedAsQtParsesIt()
{
    const QByteArray text = R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","n":[1,2.5,-3e2],"s":"\u00e9\n",)"
                            R"("o":{"t":true,"f":false,"z":null}})";
    const PeerJsonParser::Result result = PeerJsonParser(1024 * 1024).parse(text);
    QCOMPARE(int(result.verdict), int(PeerJsonParser::Parsed));
    QCOMPARE(result.object, QJsonDocument::fromJson(text).object());
    // Four keys in the outer object and three in "o".
    QCOMPARE(result.members, 7);
    // Arrays and objects count as values, the outer object included: 1 + uuid 1 + n 1 + its
    // numbers 3 + s 1 + o 1 + its members 3 = 11.
    QCOMPARE(result.values, 11);
}

ORVANE_TEST_GUILESS_MAIN(tst_PeerJsonParser)
#include "tst_PeerJsonParser.moc"
