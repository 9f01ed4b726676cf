/*
 * Checks that Tag and ItemTag records keep their content when written to JSON or to a key/value
 * row and read back, and that their validation reports the expected message. A slot with a _data
 * partner runs once for each row that partner adds, while the remaining slots run once. The
 * generic key and result checks come from DbRecordChecks, and a small builder supplies ItemTag
 * values.
 */
#include "Common/structs/db/ItemTag.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/Tag.h"

#include "DbRecordChecks.h"

#include <QTest>

namespace {
// Holds the keys both record types share, without outer braces, so that it can be joined with each
// type's own keys.
const char* baseKeys = R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)";

// Leaves recordKey at its default, so a test that turns on the key check has to set it first.
ItemTag itemTag(const QString& tagName, ItemTag::TagType type, const QString& itemId)
{
    ItemTag tag;
    tag.tagName = tagName;
    tag.itemType = type;
    tag.itemId = itemId;
    return tag;
}
}

class tst_Tags : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void tagTypeTexts_data();
    void tagTypeTexts();
    void readingKinds();
    void itemsStayInMemory();
    void tagIsValid();
    void itemTagIsValid_data();
    void itemTagIsValid();
};

void tst_Tags::everyKey()
{
    DbRecordChecks::everyKeyRoundTripsAndCompares<Tag>(RecordChecks::joined(baseKeys, R"("tagName":"")"));
    // itemType gets a real kind text here, because a text outside the table reads back as
    // TagTypeUnknown and would not round-trip.
    DbRecordChecks::everyKeyRoundTripsAndCompares<ItemTag>(
        RecordChecks::joined(baseKeys, R"("tagName":"","itemType":"","itemId":"")"), QJsonObject{{"itemType", "Vt"}});
}

void tst_Tags::tagTypeTexts_data()
{
    // The kind is held as a number so that the rows pin the enum values as well as the texts;
    // renumbering a kind fails here.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("meter") << 0 << "Meter";
    QTest::newRow("CT") << 1 << "Ct";
    QTest::newRow("VT") << 2 << "Vt";
    QTest::newRow("station") << 3 << "MeterStation";
    QTest::newRow("charger") << 4 << "EvseCharger";
    QTest::newRow("three-phase sequence") << 5 << "PazzikThreePhase";
    QTest::newRow("series-parallel sequence") << 6 << "PazzikSeriesParallel";
    QTest::newRow("field tester sequence") << 7 << "FEXO. 19";
    QTest::newRow("charger tester sequence") << 8 << "Fexo1";
}

void tst_Tags::tagTypeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(ItemTag::toTagTypeString(ItemTag::TagType(type)), text);
    QCOMPARE(int(ItemTag::toTagType(text)), type);
    const ItemTag tag = itemTag(QStringLiteral("t"), ItemTag::TagType(type), QStringLiteral("id"));
    QCOMPARE(tag.toKeyValues().value("itemType"), text);
    QVERIFY(ItemTag(tag.toKeyValues()) == tag);
    QVERIFY(ItemTag(tag.toJsonVal()) == tag);
}

void tst_Tags::readingKinds()
{
    // The texts are matched with their case, so "meter" is not "Meter".
    QCOMPARE(ItemTag::toTagType(QStringLiteral("meter")), ItemTag::TagTypeUnknown);
    QCOMPARE(ItemTag::toTagType(QString()), ItemTag::TagTypeUnknown);
    // The last named kind is 8, so 9 is the first number without a text and gives an empty string.
    QCOMPARE(ItemTag::toTagTypeString(ItemTag::TagType(9)), QString());
    QCOMPARE(ItemTag::toTagTypeString(ItemTag::TagTypeUnknown), QString());
    // A JSON number is not taken as a kind, although 0 is the value of the meter kind.
    QCOMPARE(ItemTag(QJsonObject{{"itemType", 0}}).itemType, ItemTag::TagTypeUnknown);
    QCOMPARE(ItemTag(QJsonObject{{"itemType", "Ct"}}).itemType, ItemTag::TagTypeCt);
    QCOMPARE(ItemTag(KeyValues()).itemType, ItemTag::TagTypeUnknown);
}

void tst_Tags::itemsStayInMemory()
{
    Tag tag;
    tag.recordKey = 3;
    tag.tagName = QStringLiteral("North 'yard'");
    tag.items = QStringList{"M1", "M2"};
    const Tag fromJson(tag.toJsonVal());
    const Tag fromRow(tag.toKeyValues());
    // The two items are lost in both forms, yet the records still compare equal below, so equality
    // leaves items out.
    QVERIFY(fromJson.items.isEmpty());
    QVERIFY(fromRow.items.isEmpty());
    QVERIFY(fromJson == tag);
    QVERIFY(fromRow == tag);
    QVERIFY(!tag.toJsonObj().contains("items"));
}

void tst_Tags::tagIsValid()
{
    Tag tag;
    // With the key check off, an empty tag passes even without a name. With it on, the record key
    // is checked before the name.
    QCOMPARE(tag.isValid(false).errorCode, qint32(ERR_NONE));
    QCOMPARE(tag.isValid(true).errorString, QStringLiteral("Invalid Tag entry - RecordKey should not be empty!"));
    tag.recordKey = 1;
    QCOMPARE(tag.isValid(true).errorString, QStringLiteral("tagName should not be empty!"));
    QCOMPARE(tag.isValid(true).errorCode, qint32(ERR_BAD_DATA));
}

void tst_Tags::itemTagIsValid_data()
{
    QTest::addColumn<ItemTag>("tag");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name without key check") << itemTag("", ItemTag::TagTypeMeter, "M1") << false << QString();
    QTest::newRow("no name with key check") << itemTag("", ItemTag::TagTypeMeter, "M1") << true
                                            << "tagName should not be empty!";
    QTest::newRow("unknown kind") << itemTag("t", ItemTag::TagTypeUnknown, "M1") << false << "Unknown tag type";
    // 12 has no text but is not TagTypeUnknown, and no message is raised for it.
    QTest::newRow("kind beyond the table") << itemTag("t", ItemTag::TagType(12), "M1") << false << QString();
    QTest::newRow("no item") << itemTag("t", ItemTag::TagTypeMeter, "") << false << "itemId should not be empty!";
}

void tst_Tags::itemTagIsValid()
{
    QFETCH(ItemTag, tag);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    // A key that is not zero lets the row with the key check get as far as the name message.
    tag.recordKey = 7;
    const ErrorCodeString result = tag.isValid(checkRecordKey);
    DbRecordChecks::compareResult(result, message);
}

ORVANE_TEST_GUILESS_MAIN(tst_Tags)
#include "tst_Tags.moc"
