#pragma once

#include "Common/database/SqlQuery.h"
#include "Common/database/administration/DbTagReader.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/ItemTag.h"
#include "Common/structs/db/Tag.h"

#include <QString>
#include <QVector>

// Writes tags and their links to items. Rows are only inserted: a row with
// dirty 0 creates, one with dirty 1 removes. Every row gets a fresh key and a
// stamp of its own, so a link and its removal written together never tie.
// Each operation reads what it needs first, stopping at a failed read, and
// then writes all of its rows in one transaction, or none.
class DbTagWriter
{
public:
    DbTagWriter(DbSession& session, const char* operation) : db(session), reader(session, operation) {}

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

private:
    static SqlQuery insertTag(const QString& tagName, bool dirty);
    static SqlQuery insertLink(ItemTag::TagType type, const QString& itemId, const QString& tagName, bool dirty);
    static ErrorCodeString checkLink(ItemTag::TagType tagType, const QString& itemId, const QString& tagName);
    // A removal row for each current link of a current tag that `links` asks for.
    ErrorCodeString removeLinks(const DbTagReader::Links& links);

    DbSession& db;
    DbTagReader reader;
};
