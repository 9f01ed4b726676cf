/*
 * Keeps tags and their links to items as rows of which the newest decides. Adding inserts a clean
 * row and untagging, clearing or renaming inserts a dirty one, while deleting a tag by name marks
 * its current rows dirty and deleting by key goes to DbKeyDeletes. Writes that depend on the
 * present state read it first through DbTagReader and return at once if that read fails. They then
 * collect their statements and hand them over in one call, so nothing is written before every
 * check has passed.
 */
#include "TagStore.h"

#include "Common/database/DbKeyDeletes.h"
#include "Common/database/DbRecordStatements.h"
#include "Common/database/DbRecordWriter.h"
#include "Common/database/DbRowReader.h"
#include "Common/database/DbSession.h"

#include <algorithm>

namespace {
// Refused arguments share one error code, and only the message tells them apart.
ErrorCodeString emptyArgument(const char* message)
{
    return ErrorCodeString(ERR_DB_EMPTY_QUERY, QLatin1String(message));
}

// A new row under a fresh key; the insert fills in the user name and a
// stamp of its own.
void freshRow(I_DbRecord& row, bool dirty)
{
    row.recordKey = DbSession::generateUniqueKey();
    row.insertedBy.clear();
    row.insertedDateTime = QDateTime();
    row.dirty = dirty;
}

// The base filter for operations that change links. perKind matters here: if two kinds share a
// name and an item id, the default grouping would return only the newer row, and the other link
// would be missed by a rename or a clear.
DbTagReader::Links allKinds(const QString& tagName = QString(), const QString& itemId = QString())
{
    DbTagReader::Links links;
    links.tagName = tagName;
    links.itemId = itemId;
    links.perKind = true;
    return links;
}
}

// A key without a row gives a default-constructed Tag, not an error.
Tag TagStore::getTag(qint64 recordKey)
{
    return DbRowReader(db, Q_FUNC_INFO).first<Tag>(DbRevisionQuery::byKey(QStringLiteral("Tag"), recordKey)).value_or(Tag());
}

ItemTag TagStore::getItemTag(qint64 recordKey)
{
    return DbRowReader(db, Q_FUNC_INFO)
        .first<ItemTag>(DbRevisionQuery::byKey(QStringLiteral("ItemTag"), recordKey))
        .value_or(ItemTag());
}

QStringList TagStore::getAllTags()
{
    return DbRowReader(db, Q_FUNC_INFO).column(DbTagReader::currentTagSearch().toQuery(), QStringLiteral("tagName"));
}

// ofCurrentTags keeps its default of true, so a link whose tag has been deleted is not listed even
// if the link row itself is clean.
QStringList TagStore::getTags(ItemTag::TagType type, const QString& itemId)
{
    DbTagReader::Links links;
    links.type = type;
    links.itemId = itemId;
    return DbRowReader(db, Q_FUNC_INFO).column(DbTagReader::linkQuery(links), QStringLiteral("tagName"));
}

QStringList TagStore::getAllItemIds(ItemTag::TagType type, const QString& tagName)
{
    DbTagReader::Links links;
    links.type = type;
    links.tagName = tagName;
    return DbRowReader(db, Q_FUNC_INFO).column(DbTagReader::linkQuery(links), QStringLiteral("itemId"));
}

ErrorCodeString TagStore::saveTag(const Tag& tag)
{
    return DbRecordWriter(db, trees, Q_FUNC_INFO).save(tag);
}

ErrorCodeString TagStore::saveItemTag(const ItemTag& itemTag)
{
    return DbRecordWriter(db, trees, Q_FUNC_INFO).save(itemTag);
}

ErrorCodeString TagStore::deleteTag(qint64 recordKey)
{
    return DbKeyDeletes(db, Q_FUNC_INFO).remove<Tag>(recordKey);
}

ErrorCodeString TagStore::deleteItemTag(qint64 recordKey)
{
    return DbKeyDeletes(db, Q_FUNC_INFO).remove<ItemTag>(recordKey);
}

// Nothing is checked here, so callers must have refused empty names already. With dirty set, the
// row records a deletion and hides the earlier rows of that name.
SqlQuery TagStore::insertTag(const QString& tagName, bool dirty)
{
    Tag tag;
    tag.tagName = tagName;
    freshRow(tag, dirty);
    return DbRecordStatements::insert(tag);
}

SqlQuery TagStore::insertLink(ItemTag::TagType type, const QString& itemId, const QString& tagName, bool dirty)
{
    ItemTag link;
    link.itemType = type;
    link.itemId = itemId;
    link.tagName = tagName;
    freshRow(link, dirty);
    return DbRecordStatements::insert(link);
}

// Run before a single link is written, since an unknown type or an empty text means "any" in a
// lookup but cannot identify one link.
ErrorCodeString TagStore::checkLink(ItemTag::TagType tagType, const QString& itemId, const QString& tagName)
{
    if (tagType == ItemTag::TagTypeUnknown)
        return emptyArgument("Unknown tag type");
    if (itemId.isEmpty())
        return emptyArgument("Item ID is empty");
    if (tagName.isEmpty())
        return emptyArgument("Tag Name is empty");
    return ErrorCodeString();
}

// Adding a tag that is already current succeeds without a write. The comparison is case-sensitive,
// so "Roof" and "roof" are two tags. A deleted name is not in the list and gets a new clean row.
ErrorCodeString TagStore::addTag(const QString& tagName)
{
    if (tagName.isEmpty())
        return emptyArgument("Tag Name is empty");
    QStringList current;
    if (const ErrorCodeString read = DbTagReader(db, Q_FUNC_INFO).currentTagNames(current); read.errorCode != ERR_NONE)
        return read;
    if (current.contains(tagName))
        return ErrorCodeString();
    return db.querySqlite3(insertTag(tagName, false));
}

ErrorCodeString TagStore::renameTag(const QString& oldTagName, const QString& newTagName)
{
    // This check must precede the lookup: an empty tagName in Links matches every name, and the
    // rename would then move all links.
    if (oldTagName.isEmpty())
        return emptyArgument("Old Tag Name is empty");
    if (newTagName.isEmpty())
        return emptyArgument("New Tag Name is empty");
    // Links of every kind move, also those of a tag that is no longer current.
    DbTagReader::Links links = allKinds(oldTagName);
    links.ofCurrentTags = false;
    QVector<ItemTag> moving;
    if (const ErrorCodeString read = DbTagReader(db, Q_FUNC_INFO).currentLinks(links, moving); read.errorCode != ERR_NONE)
        return read;
    // The old name gets a deletion row and the new one a clean row, and each link is treated the
    // same way. A tag with two links thus gives 2 + 2 * 2 = 6 statements.
    QVector<SqlQuery> queries{insertTag(oldTagName, true), insertTag(newTagName, false)};
    for (const ItemTag& link : moving) {
        queries << insertLink(link.itemType, link.itemId, oldTagName, true)
                << insertLink(link.itemType, link.itemId, newTagName, false);
    }
    return db.querySqlite3(queries);
}

// Creates the tag when it is not current, ahead of the link. The link itself is not looked up:
// tagging an item twice adds a second row, and as only the newest row of a link counts, it still
// reads as one link.
ErrorCodeString TagStore::tagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName)
{
    if (const ErrorCodeString bad = checkLink(tagType, itemId, tagName); bad.errorCode != ERR_NONE)
        return bad;
    QStringList current;
    if (const ErrorCodeString read = DbTagReader(db, Q_FUNC_INFO).currentTagNames(current); read.errorCode != ERR_NONE)
        return read;
    QVector<SqlQuery> queries;
    if (!current.contains(tagName))
        queries << insertTag(tagName, false);
    queries << insertLink(tagType, itemId, tagName, false);
    return db.querySqlite3(queries);
}

// Writes a deletion row without asking whether the link exists. The tag stays, even if this was
// its last item.
ErrorCodeString TagStore::untagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName)
{
    if (const ErrorCodeString bad = checkLink(tagType, itemId, tagName); bad.errorCode != ERR_NONE)
        return bad;
    return db.querySqlite3(insertLink(tagType, itemId, tagName, true));
}

ErrorCodeString TagStore::bulkApplyTags(const QVector<ItemTag>& itemTags)
{
    if (itemTags.isEmpty())
        return ErrorCodeString();
    QStringList known;
    if (const ErrorCodeString read = DbTagReader(db, Q_FUNC_INFO).currentTagNames(known); read.errorCode != ERR_NONE)
        return read;
    QVector<SqlQuery> queries;
    // Each element is copied because freshRow replaces its key, stamp and dirty flag; the caller's
    // list stays as it was. The validity check follows, so it sees the row as it would be
    // inserted. One invalid element ends the whole call with nothing written.
    for (ItemTag link : itemTags) {
        freshRow(link, false);
        if (const ErrorCodeString invalid = link.isValid(true); invalid.errorCode != ERR_NONE)
            return invalid;
        if (!known.contains(link.tagName)) {
            queries << insertTag(link.tagName, false);
            // Remembered at once, so that two elements with the same new tag queue only one Tag
            // row.
            known << link.tagName;
        }
        // Only links of current tags are read. A clean link left over from a deleted tag does not
        // count as linked, so it gets a new row together with its tag.
        DbTagReader::Links ofItem;
        ofItem.type = link.itemType;
        ofItem.itemId = link.itemId;
        QVector<ItemTag> current;
        if (const ErrorCodeString read = DbTagReader(db, Q_FUNC_INFO).currentLinks(ofItem, current); read.errorCode != ERR_NONE)
            return read;
        const bool linked = std::any_of(current.cbegin(), current.cend(),
                                        [&](const ItemTag& other) { return other.tagName == link.tagName; });
        if (!linked)
            queries << DbRecordStatements::insert(link);
    }
    // Reached when every element was already linked. That is reported with an error code, unlike
    // an empty input, which succeeds.
    if (queries.isEmpty())
        return emptyArgument("No queries were generated for the given items");
    return db.querySqlite3(queries);
}

// Adds a deletion row for each link found, each with its own kind, as the lookup may span several
// kinds. Finding nothing is success. The operation is passed in so that a failed read is logged
// under the public method and not under this helper.
ErrorCodeString TagStore::removeLinks(const DbTagReader::Links& links, const char* operation)
{
    QVector<ItemTag> current;
    if (const ErrorCodeString read = DbTagReader(db, operation).currentLinks(links, current); read.errorCode != ERR_NONE)
        return read;
    QVector<SqlQuery> queries;
    for (const ItemTag& link : current)
        queries << insertLink(link.itemType, link.itemId, link.tagName, true);
    return queries.isEmpty() ? ErrorCodeString() : db.querySqlite3(queries);
}

ErrorCodeString TagStore::clearAllTagsFromItem(ItemTag::TagType tagType, const QString& itemId)
{
    DbTagReader::Links links = allKinds(QString(), itemId);
    links.type = tagType;
    return removeLinks(links, Q_FUNC_INFO);
}

ErrorCodeString TagStore::clearAllItemsFromTag(ItemTag::TagType tagType, const QString& tagName)
{
    DbTagReader::Links links = allKinds(tagName);
    links.type = tagType;
    return removeLinks(links, Q_FUNC_INFO);
}

// Only links go; the tags remain and can be used again. TagTypeUnknown clears the links of every
// kind.
ErrorCodeString TagStore::clearAllTags(ItemTag::TagType iTagType)
{
    DbTagReader::Links links = allKinds();
    links.type = iTagType;
    return removeLinks(links, Q_FUNC_INFO);
}

// Reads the tag first and touches links only if it is current. Existing rows are marked dirty
// here, where untagging would insert new ones.
ErrorCodeString TagStore::deleteTag(const QString& tagName)
{
    QVector<Tag> tags;
    if (const ErrorCodeString read = DbTagReader(db, Q_FUNC_INFO).currentTags(tagName, tags); read.errorCode != ERR_NONE)
        return read;
    QVector<SqlQuery> queries;
    for (const Tag& tag : tags)
        queries << DbRecordStatements::markDirty(tag);
    if (!queries.isEmpty()) {
        DbTagReader::Links links = allKinds(tagName);
        // The read above has already shown the tag to be current, so the lookup need not test it
        // again.
        links.ofCurrentTags = false;
        QVector<ItemTag> current;
        if (const ErrorCodeString read = DbTagReader(db, Q_FUNC_INFO).currentLinks(links, current); read.errorCode != ERR_NONE)
            return read;
        for (const ItemTag& link : current)
            queries << DbRecordStatements::markDirty(link);
    }
    // Nothing to delete runs the empty text, which the runner refuses.
    return db.querySqlite3(queries);
}
