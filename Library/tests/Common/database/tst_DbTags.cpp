/*
 * Checks how tags and their links to items are stored and looked up through DatabaseHandle. In the
 * tables Tag and ItemTag a change is an added row: dirty 0 makes a tag or link, dirty 1 removes
 * it, and the newest row for the same name or link decides. Some tests write such rows in plain
 * SQL, to choose keys and times, and then check the lookups. Others go through the writing methods
 * and check error codes, texts and row counts. The tests share one handle, which init replaces
 * before each test and each data row.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbTestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The default time of both row helpers. Rows that share it tie on time, so the record key alone
// settles which is newer; a test that needs an older row passes another time.
const QString sameMoment = QStringLiteral("2024-05-01 12:00:00.000");

// Returns one INSERT ended by a semicolon, so several can be joined with + and run by a single
// exec call.
QString tagRow(qint64 key, const QString& name, int dirty, const QString& at = sameMoment)
{
    // Name and time go through one two-argument arg call, which fills %2 and %3 in a single pass.
    // A percent sign with a digit inside the name is therefore not mistaken for the place of the
    // time.
    return QStringLiteral("INSERT INTO Tag (recordKey, tagName, insertedBy, insertedDateTime, dirty) "
                          "VALUES (%1, '%2', 'u', '%3', %4);")
        .arg(key)
        .arg(name, at)
        .arg(dirty);
}

// The parameters run kind, id, name, while the statement lists the name first. Swapping two of
// these strings still compiles, and gives a valid row for the wrong item.
QString linkRow(qint64 key, const QString& kind, const QString& id, const QString& name, int dirty,
                const QString& at = sameMoment)
{
    // The middle arg call follows the column order. For example, key 10, kind Meter, id A1, name
    // Field and dirty 0 become VALUES (10, 'Field', 'Meter', 'A1', 'u', the time, 0).
    return QStringLiteral("INSERT INTO ItemTag (recordKey, tagName, itemType, itemId, insertedBy, insertedDateTime, "
                          "dirty) VALUES (%1, '%2', '%3', '%4', 'u', '%5', %6);")
        .arg(key)
        .arg(name, kind, id, at)
        .arg(dirty);
}

// Sets just the three fields that identify a link and leaves the rest at their defaults. The
// bulkApply test fills in recordKey and dirty by hand to show that they do not steer the result.
ItemTag link(ItemTag::TagType type, const QString& id, const QString& name)
{
    ItemTag tag;
    tag.itemType = type;
    tag.itemId = id;
    tag.tagName = name;
    return tag;
}
}

class tst_DbTags : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lookupsMatchNamesAndIdsExactly_data();
    void lookupsMatchNamesAndIdsExactly();
    void sameMillisecondGoesToTheGreaterKey_data();
    void sameMillisecondGoesToTheGreaterKey();
    void rowsByKeyWhateverTheirState();

    void addTag();
    void linkArgumentsAreChecked_data();
    void linkArgumentsAreChecked();
    void tagAndUntag();
    void renameMovesEveryCurrentLink();
    void bulkApply();
    void deleteTag();
    void clears();
    void failedReadsAndWritesReportFailure();

private:
    // A failing QCOMPARE returns from this helper alone: the test is marked as failed, but its
    // remaining lines still run.
    void exec(const QString& sql) { QCOMPARE(db->querySqlite3(sql).errorCode, 0); }
    int rows(const QString& table) { return db->getNumTableRecords(table); }

    // Declared before db so that it is destroyed after it: the handle goes first, then the
    // directory that holds its file.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

// Qt Test calls this before each test function and, for data-driven ones, before each data row. No
// row can therefore see what an earlier one wrote, and row counts start from the seed file.
void tst_DbTags::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// The column byItem picks the direction: true asks for the tags of an item, false for the items of
// a tag. An empty value stands for no restriction, and TagTypeUnknown for any kind.
void tst_DbTags::lookupsMatchNamesAndIdsExactly_data()
{
    QTest::addColumn<bool>("byItem");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("found");
    const int meter = ItemTag::TagTypeMeter;
    const int ct = ItemTag::TagTypeCt;
    const int any = ItemTag::TagTypeUnknown;
    QTest::newRow("tags of A1") << true << meter << "A1" << QStringList{"Field"};
    QTest::newRow("tags of a1") << true << meter << "a1" << QStringList{"field"};
    // With SQL LIKE the underscore would match any character, so A_1 would also find AX1 and bring
    // in BenchX1. Just Bench_1 may come back.
    QTest::newRow("underscore in an id") << true << meter << "A_1" << QStringList{"Bench_1"};
    QTest::newRow("percent in an id") << true << meter << "%" << QStringList{};
    QTest::newRow("A1 of any kind") << true << any << "A1" << QStringList{"Bench_1", "Field"};
    QTest::newRow("A1 as a CT") << true << ct << "A1" << QStringList{"Bench_1"};
    // The expected order is by character code: X (88) comes before the underscore (95), and
    // capitals come before small letters, so Field precedes field.
    QTest::newRow("every meter link") << true << meter << "" << QStringList{"BenchX1", "Bench_1", "Field", "field"};
    QTest::newRow("items of Bench_1") << false << meter << "Bench_1" << QStringList{"A_1"};
    QTest::newRow("items of Bench_1, any kind") << false << any << "Bench_1" << QStringList{"A1", "A_1"};
    QTest::newRow("items of field") << false << meter << "field" << QStringList{"a1"};
    // Link 15 is itself a live row, but its tag was made at 11:00 and removed at 12:00. A link
    // whose tag is deleted must not show up.
    QTest::newRow("items of a deleted tag") << false << meter << "Gone" << QStringList{};
}

void tst_DbTags::lookupsMatchNamesAndIdsExactly()
{
    QFETCH(bool, byItem);
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QStringList, found);
    const QString before = QStringLiteral("2024-05-01 11:00:00.000");
    // The rows come in pairs that a loose comparison would mix up: Field and field, A1 and a1, A_1
    // and AX1, Bench_1 and BenchX1. Id A1 also exists both as a meter and as a CT, to test the
    // filter by kind.
    exec(tagRow(1, QStringLiteral("Field"), 0) + tagRow(2, QStringLiteral("field"), 0)
         + tagRow(3, QStringLiteral("Bench_1"), 0) + tagRow(4, QStringLiteral("BenchX1"), 0)
         + tagRow(5, QStringLiteral("Gone"), 0, before) + tagRow(6, QStringLiteral("Gone"), 1)
         + linkRow(10, QStringLiteral("Meter"), QStringLiteral("A1"), QStringLiteral("Field"), 0)
         + linkRow(11, QStringLiteral("Meter"), QStringLiteral("a1"), QStringLiteral("field"), 0)
         + linkRow(12, QStringLiteral("Meter"), QStringLiteral("AX1"), QStringLiteral("BenchX1"), 0)
         + linkRow(13, QStringLiteral("Meter"), QStringLiteral("A_1"), QStringLiteral("Bench_1"), 0)
         + linkRow(14, QStringLiteral("Ct"), QStringLiteral("A1"), QStringLiteral("Bench_1"), 0)
         + linkRow(15, QStringLiteral("Meter"), QStringLiteral("A1"), QStringLiteral("Gone"), 0));
    const ItemTag::TagType kind = static_cast<ItemTag::TagType>(type);
    QCOMPARE(byItem ? db->getTags(kind, value) : db->getAllItemIds(kind, value), found);
}

// Each row sets the keys of a link, its removal, its tag and the tag's removal, all at one time.
// The first three give the tag removal key -1, below tag key 1, so the tag stays and the link keys
// decide.
void tst_DbTags::sameMillisecondGoesToTheGreaterKey_data()
{
    QTest::addColumn<qint64>("linkKey");
    QTest::addColumn<qint64>("removalKey");
    QTest::addColumn<qint64>("tagKey");
    QTest::addColumn<qint64>("tagRemovalKey");
    QTest::addColumn<bool>("tagged");
    QTest::newRow("untag after tag") << qint64(10) << qint64(11) << qint64(1) << qint64(-1) << false;
    QTest::newRow("tag after untag") << qint64(11) << qint64(10) << qint64(1) << qint64(-1) << true;
    // Keys compare as signed numbers: -3 is greater than -7, so the removal wins. Comparing by
    // size without the sign, or as text, would pick the link instead.
    QTest::newRow("negative keys") << qint64(-7) << qint64(-3) << qint64(1) << qint64(-1) << false;
    // The link itself is current, since 11 is greater than 10, but tag removal 2 beats tag 1 and
    // takes the link out of the lookups.
    QTest::newRow("tag deleted after it was made") << qint64(11) << qint64(10) << qint64(1) << qint64(2) << false;
}

void tst_DbTags::sameMillisecondGoesToTheGreaterKey()
{
    QFETCH(qint64, linkKey);
    QFETCH(qint64, removalKey);
    QFETCH(qint64, tagKey);
    QFETCH(qint64, tagRemovalKey);
    QFETCH(bool, tagged);
    // Rows written in one millisecond, as another unit may have written them.
    exec(tagRow(tagKey, QStringLiteral("Field"), 0) + tagRow(tagRemovalKey, QStringLiteral("Field"), 1)
         + linkRow(linkKey, QStringLiteral("Meter"), QStringLiteral("A1"), QStringLiteral("Field"), 0)
         + linkRow(removalKey, QStringLiteral("Meter"), QStringLiteral("A1"), QStringLiteral("Field"), 1));
    const QStringList expected = tagged ? QStringList{"Field"} : QStringList{};
    QCOMPARE(db->getTags(ItemTag::TagTypeMeter, QStringLiteral("A1")), expected);
    // An unrestricted lookup must settle the tie in the same way as the one for a single meter.
    QCOMPARE(db->getTags(ItemTag::TagTypeUnknown, QString()), expected);
    QCOMPARE(db->getAllItemIds(ItemTag::TagTypeMeter, QStringLiteral("Field")),
             tagged ? QStringList{"A1"} : QStringList{});
    // The list of tags depends on the tag's own rows alone. In the first and third data rows the
    // item is untagged, yet Field is still listed, because 1 is greater than -1.
    QCOMPARE(db->getAllTags().contains(QStringLiteral("Field")), tagKey > tagRemovalKey);
}

// Reading by key skips the rule that the newest row wins: a removal row comes back as it is
// stored, with dirty set, where the lookups by name would leave it out.
void tst_DbTags::rowsByKeyWhateverTheirState()
{
    exec(tagRow(1, QStringLiteral("Field"), 0) + tagRow(2, QStringLiteral("Field"), 1)
         + linkRow(3, QStringLiteral("Ct"), QStringLiteral("C7"), QStringLiteral("Field"), 1));
    const Tag removal = db->getTag(2);
    QCOMPARE(removal.recordKey, qint64(2));
    QVERIFY(removal.dirty);
    QCOMPARE(removal.tagName, QStringLiteral("Field"));
    const ItemTag link = db->getItemTag(3);
    QCOMPARE(link.itemType, ItemTag::TagTypeCt);
    QCOMPARE(link.itemId, QStringLiteral("C7"));
    QCOMPARE(db->getTag(99), Tag());
    // Key 1 exists in Tag but not in ItemTag. Each getter looks in its own table and gives a
    // default-constructed object when the key is not there.
    QCOMPARE(db->getItemTag(1), ItemTag());
}

void tst_DbTags::addTag()
{
    QCOMPARE(db->addTag(QString()).toString(), QStringLiteral("1111: Tag Name is empty"));
    QCOMPARE(db->addTag(QStringLiteral("Field")).errorCode, 0);
    QCOMPARE(db->addTag(QStringLiteral("Field")).errorCode, 0);
    // Adding a tag that is already current succeeds but writes nothing, so there is still one row.
    QCOMPARE(rows(QStringLiteral("Tag")), 1);
    // Letter case makes another tag.
    QCOMPARE(db->addTag(QStringLiteral("field")).errorCode, 0);
    QCOMPARE(db->getAllTags(), (QStringList{"Field", "field"}));
    QCOMPARE(db->deleteTag(QStringLiteral("Field")).errorCode, 0);
    QCOMPARE(db->getAllTags(), QStringList{"field"});
    QCOMPARE(db->addTag(QStringLiteral("Field")).errorCode, 0);
    QCOMPARE(db->getAllTags(), (QStringList{"Field", "field"}));
    // Deleting and adding again append rows instead of changing old ones: Field, field, the
    // removal of Field, and Field once more make four.
    QCOMPARE(rows(QStringLiteral("Tag")), 4);
}

// Each row spoils exactly one argument, so the error text shows which check answered.
void tst_DbTags::linkArgumentsAreChecked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("kind") << int(ItemTag::TagTypeUnknown) << "A1"
                          << "Field"
                          << "1111: Unknown tag type";
    QTest::newRow("item") << int(ItemTag::TagTypeMeter) << ""
                          << "Field"
                          << "1111: Item ID is empty";
    QTest::newRow("name") << int(ItemTag::TagTypeMeter) << "A1"
                          << ""
                          << "1111: Tag Name is empty";
}

void tst_DbTags::linkArgumentsAreChecked()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, error);
    const ItemTag::TagType kind = static_cast<ItemTag::TagType>(type);
    QCOMPARE(db->tagItem(kind, id, name).toString(), error);
    QCOMPARE(db->untagItem(kind, id, name).toString(), error);
    // A refused call must leave no trace, neither a link nor a tag made for it on the way.
    QCOMPARE(rows(QStringLiteral("Tag")) + rows(QStringLiteral("ItemTag")), 0);
}

void tst_DbTags::tagAndUntag()
{
    // An id with an apostrophe, a space and double quotes breaks any statement that pastes it in
    // without escaping.
    const QString id = QStringLiteral("M'1 \"x\"");
    QCOMPARE(db->tagItem(ItemTag::TagTypeMeter, id, QStringLiteral("Field")).errorCode, 0);
    QCOMPARE(db->tagItem(ItemTag::TagTypeMeter, id, QStringLiteral("Field")).errorCode, 0);
    QCOMPARE(db->getTags(ItemTag::TagTypeMeter, id), QStringList{"Field"});
    // Tagging made the missing tag by itself, and the second call reused it.
    QCOMPARE(rows(QStringLiteral("Tag")), 1);
    // Written straight after the links, within the same millisecond as a rule.
    QCOMPARE(db->untagItem(ItemTag::TagTypeMeter, id, QStringLiteral("Field")).errorCode, 0);
    QVERIFY(db->getTags(ItemTag::TagTypeMeter, id).isEmpty());
    QCOMPARE(db->getAllTags(), QStringList{"Field"});
    // A link that never existed: one removal row, success.
    QCOMPARE(db->untagItem(ItemTag::TagTypeCt, QStringLiteral("C1"), QStringLiteral("Other")).errorCode, 0);
    // Unlike addTag, tagItem writes even when the link is already current: two rows from tagging
    // and two from untagging make four.
    QCOMPARE(rows(QStringLiteral("ItemTag")), 4);
    KeyValueArray stamps;
    QCOMPARE(db->querySqlite3(QStringLiteral("SELECT DISTINCT insertedDateTime, insertedBy FROM ItemTag"), &stamps)
                 .errorCode,
             0);
    // Four different pairs for four rows: under one user name, no two of these writes in quick
    // succession may carry the same time.
    QCOMPARE(stamps.size(), 4);
    QCOMPARE(stamps.first().value(QStringLiteral("insertedBy")), DatabaseHandle::getInsertedByUsername());
}

void tst_DbTags::renameMovesEveryCurrentLink()
{
    QCOMPARE(db->renameTag(QString(), QStringLiteral("New")).toString(), QStringLiteral("1111: Old Tag Name is empty"));
    QCOMPARE(db->renameTag(QStringLiteral("Old"), QString()).toString(), QStringLiteral("1111: New Tag Name is empty"));
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        QCOMPARE(db->tagItem(ItemTag::TagTypeMeter, id, QStringLiteral("Old")).errorCode, 0);
    // A CT of the same id as a meter keeps its own link.
    QCOMPARE(db->tagItem(ItemTag::TagTypeCt, QStringLiteral("A"), QStringLiteral("Old")).errorCode, 0);
    QCOMPARE(db->untagItem(ItemTag::TagTypeMeter, QStringLiteral("C"), QStringLiteral("Old")).errorCode, 0);
    QCOMPARE(db->tagItem(ItemTag::TagTypeMeter, QStringLiteral("D"), QStringLiteral("Other")).errorCode, 0);
    const int before = rows(QStringLiteral("Tag")) + rows(QStringLiteral("ItemTag"));
    QCOMPARE(db->renameTag(QStringLiteral("Old"), QStringLiteral("New")).errorCode, 0);
    // Two Tag rows remove Old and make New. Three links are current, meters A and B and CT A, and
    // each takes a removal row and a new row: 2 + 2 * 3 = 8. Meter C was untagged before, so it is
    // not moved.
    QCOMPARE(rows(QStringLiteral("Tag")) + rows(QStringLiteral("ItemTag")), before + 2 + 2 * 3);
    QCOMPARE(db->getAllTags(), (QStringList{"New", "Other"}));
    QCOMPARE(db->getAllItemIds(ItemTag::TagTypeMeter, QStringLiteral("New")), (QStringList{"A", "B"}));
    QCOMPARE(db->getAllItemIds(ItemTag::TagTypeCt, QStringLiteral("New")), QStringList{"A"});
    QVERIFY(db->getAllItemIds(ItemTag::TagTypeUnknown, QStringLiteral("Old")).isEmpty());
    QCOMPARE(db->getTags(ItemTag::TagTypeMeter, QStringLiteral("D")), QStringList{"Other"});
}

void tst_DbTags::bulkApply()
{
    // An empty list counts as success, unlike the list at the end of this test, which has an item
    // but leaves nothing to write.
    QCOMPARE(db->bulkApplyTags({}).errorCode, 0);
    QCOMPARE(db->tagItem(ItemTag::TagTypeMeter, QStringLiteral("A"), QStringLiteral("Field")).errorCode, 0);
    const int before = rows(QStringLiteral("Tag")) + rows(QStringLiteral("ItemTag"));
    QCOMPARE(db->bulkApplyTags({link(ItemTag::TagTypeMeter, QStringLiteral("B"), QStringLiteral("New")),
                                link(ItemTag::TagTypeCt, QStringLiteral("C"), QStringLiteral("New")),
                                link(ItemTag::TagTypeVt, QString(), QStringLiteral("New"))})
                 .toString(),
             QStringLiteral("4: itemId should not be empty!"));
    // The batch is all or nothing: the two valid links before the one without an id are not stored
    // either, nor is the new tag.
    QCOMPARE(rows(QStringLiteral("Tag")) + rows(QStringLiteral("ItemTag")), before);
    // The key and the dirty flag set here must not matter: the item is still written as a live
    // link, and C is found under New below.
    ItemTag stale = link(ItemTag::TagTypeCt, QStringLiteral("C"), QStringLiteral("New"));
    stale.recordKey = 5;
    stale.dirty = true;
    QCOMPARE(db->bulkApplyTags({link(ItemTag::TagTypeMeter, QStringLiteral("A"), QStringLiteral("Field")),
                                link(ItemTag::TagTypeMeter, QStringLiteral("B"), QStringLiteral("New")), stale})
                 .errorCode,
             0);
    // One new tag row for the two links of the new name; the current link is left alone.
    QCOMPARE(rows(QStringLiteral("Tag")) + rows(QStringLiteral("ItemTag")), before + 3);
    QCOMPARE(db->getAllItemIds(ItemTag::TagTypeUnknown, QStringLiteral("New")), (QStringList{"B", "C"}));
    QCOMPARE(db->getAllTags(), (QStringList{"Field", "New"}));
    QCOMPARE(db->bulkApplyTags({link(ItemTag::TagTypeMeter, QStringLiteral("A"), QStringLiteral("Field"))}).toString(),
             QStringLiteral("1111: No queries were generated for the given items"));
}

void tst_DbTags::deleteTag()
{
    // Deleting a tag that is not current is an error, whether it never existed, as here, or was
    // already deleted, as with Lonely below.
    QCOMPARE(db->deleteTag(QStringLiteral("Field")).toString(), QStringLiteral("1111: Empty SQL string"));
    QCOMPARE(db->addTag(QStringLiteral("Lonely")).errorCode, 0);
    QCOMPARE(db->deleteTag(QStringLiteral("Lonely")).errorCode, 0);
    QCOMPARE(rows(QStringLiteral("Tag")), 2);
    QCOMPARE(db->deleteTag(QStringLiteral("Lonely")).toString(), QStringLiteral("1111: Empty SQL string"));
    QCOMPARE(db->tagItem(ItemTag::TagTypeMeter, QStringLiteral("A"), QStringLiteral("Field")).errorCode, 0);
    QCOMPARE(db->tagItem(ItemTag::TagTypeCt, QStringLiteral("A"), QStringLiteral("Field")).errorCode, 0);
    // Field_ differs from Field by one trailing character, so it shows that the deletion goes by
    // the exact name.
    QCOMPARE(db->tagItem(ItemTag::TagTypeMeter, QStringLiteral("B"), QStringLiteral("Field_")).errorCode, 0);
    QCOMPARE(db->deleteTag(QStringLiteral("Field")).errorCode, 0);
    QCOMPARE(db->getAllTags(), QStringList{"Field_"});
    // The links went with the tag: adding it again brings none of them back.
    QCOMPARE(db->addTag(QStringLiteral("Field")).errorCode, 0);
    QVERIFY(db->getAllItemIds(ItemTag::TagTypeMeter, QStringLiteral("Field")).isEmpty());
    QVERIFY(db->getAllItemIds(ItemTag::TagTypeCt, QStringLiteral("Field")).isEmpty());
    QCOMPARE(db->getTags(ItemTag::TagTypeUnknown, QString()), QStringList{"Field_"});
}

void tst_DbTags::clears()
{
    // Can be called again as long as one of its links has been cleared: current links are skipped,
    // and a batch with nothing to write returns an error.
    const auto tagAll = [this]() {
        QCOMPARE(db->bulkApplyTags({link(ItemTag::TagTypeMeter, QStringLiteral("A"), QStringLiteral("Field")),
                                    link(ItemTag::TagTypeMeter, QStringLiteral("A"), QStringLiteral("Bench")),
                                    link(ItemTag::TagTypeMeter, QStringLiteral("B"), QStringLiteral("Field")),
                                    link(ItemTag::TagTypeCt, QStringLiteral("A"), QStringLiteral("Field")),
                                    link(ItemTag::TagTypeSequenceDromil, QStringLiteral("Q"), QStringLiteral("Field"))})
                     .errorCode,
                 0);
    };
    tagAll();
    QCOMPARE(db->clearAllItemsFromTag(ItemTag::TagTypeMeter, QStringLiteral("Field")).errorCode, 0);
    // The meter's removal row hides the CT's link of the same id from the
    // lookups of any kind, not from those of CTs.
    QCOMPARE(db->getAllItemIds(ItemTag::TagTypeUnknown, QStringLiteral("Field")), QStringList{"Q"});
    QCOMPARE(db->getAllItemIds(ItemTag::TagTypeCt, QStringLiteral("Field")), QStringList{"A"});
    QCOMPARE(db->getTags(ItemTag::TagTypeMeter, QStringLiteral("A")), QStringList{"Bench"});

    // Of every kind: each kind's own lookups see the removal.
    QCOMPARE(db->clearAllTagsFromItem(ItemTag::TagTypeUnknown, QStringLiteral("A")).errorCode, 0);
    QVERIFY(db->getTags(ItemTag::TagTypeMeter, QStringLiteral("A")).isEmpty());
    QVERIFY(db->getTags(ItemTag::TagTypeCt, QStringLiteral("A")).isEmpty());
    // Field is left because of the sequence Q alone, which no call has cleared so far.
    QCOMPARE(db->getTags(ItemTag::TagTypeUnknown, QString()), QStringList{"Field"});

    tagAll();
    QCOMPARE(db->clearAllTagsFromItem(ItemTag::TagTypeCt, QStringLiteral("A")).errorCode, 0);
    QCOMPARE(db->getTags(ItemTag::TagTypeMeter, QStringLiteral("A")), (QStringList{"Bench", "Field"}));
    QCOMPARE(db->clearAllTags(ItemTag::TagTypeMeter).errorCode, 0);
    QVERIFY(db->getTags(ItemTag::TagTypeMeter, QString()).isEmpty());
    QCOMPARE(db->getTags(ItemTag::TagTypeSequenceDromil, QString()), QStringList{"Field"});
    QCOMPARE(db->clearAllTags(ItemTag::TagTypeUnknown).errorCode, 0);
    for (int kind = ItemTag::TagTypeMeter; kind <= ItemTag::TagTypeSequenceDromil; ++kind)
        QVERIFY(db->getTags(static_cast<ItemTag::TagType>(kind), QString()).isEmpty());
    // Clearing removes links, not tags, so both names are still listed without any item.
    QCOMPARE(db->getAllTags(), (QStringList{"Bench", "Field"}));
    // Nothing left to clear: success, nothing written.
    const int before = rows(QStringLiteral("ItemTag"));
    QCOMPARE(db->clearAllTags(ItemTag::TagTypeUnknown).errorCode, 0);
    QCOMPARE(rows(QStringLiteral("ItemTag")), before);
}

void tst_DbTags::failedReadsAndWritesReportFailure()
{
    // Gives the read-only handle something to clear. With no current link clearAllTags would have
    // nothing to write and would succeed, so the error would never appear.
    QCOMPARE(db->tagItem(ItemTag::TagTypeMeter, QStringLiteral("A"), QStringLiteral("Field")).errorCode, 0);
    // A handle that may not write: every writer says so.
    DatabaseHandle reading(db->getDbPath(), true);
    // Each failing call needs its own line like this just before it: it matches one warning, and
    // the test fails if that warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DB_ERR")));
    QCOMPARE(reading.untagItem(ItemTag::TagTypeMeter, QStringLiteral("A"), QStringLiteral("Field")).errorCode, 1008);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DB_ERR")));
    QCOMPARE(reading.clearAllTags(ItemTag::TagTypeUnknown).errorCode, 1008);
    QCOMPARE(db->getTags(ItemTag::TagTypeMeter, QStringLiteral("A")), QStringList{"Field"});
    // A lookup that fails is no empty answer: nothing is cleared, and the
    // failure is what the caller gets.
    exec(QStringLiteral("ALTER TABLE ItemTag RENAME TO Links"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DB_ERR")));
    QCOMPARE(db->clearAllTagsFromItem(ItemTag::TagTypeMeter, QStringLiteral("A")).errorCode, 1001);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DB_ERR")));
    QCOMPARE(db->bulkApplyTags({link(ItemTag::TagTypeMeter, QStringLiteral("B"), QStringLiteral("Field"))}).errorCode,
             1001);
    exec(QStringLiteral("ALTER TABLE Tag RENAME TO Labels"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DB_ERR")));
    QCOMPARE(db->addTag(QStringLiteral("Field")).errorCode, 1001);
}

ORVANE_TEST_GUILESS_MAIN(tst_DbTags)
#include "tst_DbTags.moc"
