#pragma once

#include "Common/database/SqlQuery.h"
#include "Common/database/tags/DbTagReader.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/ItemTag.h"
#include "Common/structs/db/Tag.h"

#include <QString>
#include <QVector>

class DbRecordTrees;

// Tags and their links to items. Reads give current rows only (a tag's or
// link's newest row by insertedDateTime, the greater recordKey on a tie, not
// a deletion row); a failure is logged and reads as an empty answer. Tag
// names and item ids match exactly.
//
// The tag writes only insert: a row with dirty 0 creates, one with dirty 1
// removes. Every row gets a fresh key and a stamp of its own, so a link and
// its removal written together never tie. Each write reads what it needs
// first, stopping at a failed read, and then writes all of its rows in one
// transaction, or none. Argument errors: 1111.
class TagStore
{
public:
    TagStore(DbSession& session, DbRecordTrees& trees) : db(session), trees(trees) {}

    // The row with that key, whatever its revision; default when absent.
    Tag getTag(qint64 recordKey);
    ItemTag getItemTag(qint64 recordKey);
    // Current tag names, ascending.
    QStringList getAllTags();
    // The tag name of every current link of a current tag, one entry per
    // link, ascending by tag name, then item id.
    QStringList getTags(ItemTag::TagType itemTagType, const QString& itemId);
    // The item id of each such link.
    QStringList getAllItemIds(ItemTag::TagType itemTagType, const QString& tagName);

    ErrorCodeString addTag(const QString& tagName);
    // Moves the tag and every current link of the old name to the new name.
    ErrorCodeString renameTag(const QString& oldTagName, const QString& newTagName);
    // Creates the tag too when it is not current.
    ErrorCodeString tagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName);
    ErrorCodeString untagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName);
    // Missing tags and links of many items; the first invalid link stops the
    // whole call before anything is written.
    ErrorCodeString bulkApplyTags(const QVector<ItemTag>& itemTags);
    // TagTypeUnknown: of every kind of item. Each removal row names the kind
    // of the link it removes, so that the lookups of that kind see it too.
    ErrorCodeString clearAllTagsFromItem(ItemTag::TagType tagType, const QString& itemId);
    ErrorCodeString clearAllItemsFromTag(ItemTag::TagType tagType, const QString& tagName);
    // The tags themselves stay current.
    ErrorCodeString clearAllTags(ItemTag::TagType iTagType);
    // The tag and its current links; 1111 "Empty SQL string" when the tag is
    // not current.
    ErrorCodeString deleteTag(const QString& tagName);
    // Saves follow "Record writing" (DatabaseHandle); deletes by key are hard
    // deletes of the row, one transaction each.
    ErrorCodeString saveTag(const Tag& tag);
    ErrorCodeString saveItemTag(const ItemTag& itemTag);
    ErrorCodeString deleteTag(qint64 recordKey);
    ErrorCodeString deleteItemTag(qint64 recordKey);

private:
    static SqlQuery insertTag(const QString& tagName, bool dirty);
    static SqlQuery insertLink(ItemTag::TagType type, const QString& itemId, const QString& tagName, bool dirty);
    static ErrorCodeString checkLink(ItemTag::TagType tagType, const QString& itemId, const QString& tagName);
    // A removal row for each current link of a current tag that `links` asks
    // for; a failed read is logged under `operation`.
    ErrorCodeString removeLinks(const DbTagReader::Links& links, const char* operation);

    DbSession& db;
    DbRecordTrees& trees;
};
