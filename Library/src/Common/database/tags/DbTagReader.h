#pragma once

#include "Common/database/DbRowReader.h"
#include "Common/structs/db/ItemTag.h"
#include "Common/structs/db/Tag.h"

#include <QStringList>
#include <QVector>

// The tag store's lookups of current tags and links. A tag is current while
// its newest Tag row is no deletion row; a link (tag name, item id) is
// current while its newest ItemTag row is none. Names and ids are matched
// exactly, letter case included: a name or id never stands for a pattern.
class DbTagReader
{
public:
    // Which links a lookup returns.
    struct Links
    {
        // TagTypeUnknown: every kind. Otherwise the rows of other kinds are
        // left out before the newest row of a link is taken.
        ItemTag::TagType type = ItemTag::TagTypeUnknown;
        // Empty: any.
        QString tagName;
        QString itemId;
        // Take the newest row per kind as well, so that a link of one kind is
        // not hidden by a row of another kind with the same name and id.
        bool perKind = false;
        // Only links whose tag is current.
        bool ofCurrentTags = true;
    };

    // `operation`: the signature that a failed read is logged under.
    DbTagReader(DbSession& db, const char* operation) : reader(db, operation) {}

    // Current tags, ascending by name.
    static SqlTemplate currentTagSearch();
    // One statement: the current links that `links` asks for, ascending by
    // tag name and item id. An empty filter value matches every row.
    static SqlQuery linkQuery(const Links& links);

    // The lookups of the tag writes, which must not take a failed read for
    // an empty answer.
    ErrorCodeString currentTagNames(QStringList& names) const;
    // The current Tag row of the name, if any.
    ErrorCodeString currentTags(const QString& tagName, QVector<Tag>& tags) const;
    ErrorCodeString currentLinks(const Links& links, QVector<ItemTag>& found) const;

private:
    ErrorCodeString run(const SqlQuery& query, KeyValueArray& rows) const;

    DbRowReader reader;
};
