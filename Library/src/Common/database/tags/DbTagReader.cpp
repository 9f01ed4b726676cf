/*
 * Builds and runs the SELECT statements that find current tags and links. In both, the newest row
 * of a name or link is picked first and dropped afterwards if it is dirty, so a deletion row hides
 * the older rows beneath it. The builders are static so that plain reads can run them elsewhere,
 * while the member lookups return the error code beside the rows.
 */
#include "DbTagReader.h"

#include "Common/database/DbSession.h"

namespace {
const QString tagTable = QStringLiteral("Tag");
const QString linkTable = QStringLiteral("ItemTag");
}

SqlTemplate DbTagReader::currentTagSearch()
{
    SqlTemplate search = DbRowReader::latest(tagTable, {QStringLiteral("tagName")});
    search.setColumns({}).setOrder(QStringLiteral("tagName"), true).setPage(-1, 0);
    return search;
}

SqlQuery DbTagReader::linkQuery(const Links& links)
{
    QStringList partition{QStringLiteral("tagName"), QStringLiteral("itemId")};
    if (links.perKind)
        partition.prepend(QStringLiteral("itemType"));
    // The kind is filtered inside the subquery, before the newest row is chosen, but dirty is
    // tested outside it. Tested inside, a link with an old clean row and a newer dirty one would
    // come back as current. A null dirty counts as clean.
    QString text = QStringLiteral("SELECT * FROM ItemTag WHERE rowid IN (")
                   + DbRowReader::latestRowids(linkTable, partition, QStringLiteral("(:TYPE = '' OR itemType = :TYPE)"))
                   + QStringLiteral(") AND IFNULL(dirty, 0) = 0"
                                    " AND (:NAME = '' OR tagName = :NAME) AND (:ID = '' OR itemId = :ID)");
    if (links.ofCurrentTags)
        text += QStringLiteral(" AND tagName IN (SELECT tagName FROM Tag WHERE rowid IN (")
                + DbRowReader::latestRowids(tagTable, {QStringLiteral("tagName")})
                + QStringLiteral(") AND IFNULL(dirty, 0) = 0)");
    text += QStringLiteral(" ORDER BY tagName, itemId");
    SqlQuery query(text);
    // TagTypeUnknown has to become an empty text here, as that is what switches the kind filter
    // off.
    query.namedValues.insert(QStringLiteral("TYPE"), ItemTag::toTagTypeString(links.type));
    query.namedValues.insert(QStringLiteral("NAME"), links.tagName);
    query.namedValues.insert(QStringLiteral("ID"), links.itemId);
    return query;
}

ErrorCodeString DbTagReader::run(const SqlQuery& query, KeyValueArray& rows) const
{
    rows.clear();
    return reader.db.querySqlite3(query, &rows);
}

ErrorCodeString DbTagReader::currentTagNames(QStringList& names) const
{
    KeyValueArray rows;
    const ErrorCodeString ran = run(currentTagSearch().toQuery(), rows);
    // The list is replaced even when the read failed, so look at the returned code before taking
    // an empty list as "no tags".
    names = DbRowReader::columnOf(rows, QStringLiteral("tagName"));
    return ran;
}

ErrorCodeString DbTagReader::currentTags(const QString& tagName, QVector<Tag>& tags) const
{
    KeyValueArray rows;
    const ErrorCodeString ran = run(
        currentTagSearch().addCondition(QStringLiteral("tagName"), QStringLiteral("="), tagName).toQuery(), rows);
    tags.clear();
    for (const KeyValues& row : rows)
        tags << Tag(row);
    return ran;
}

ErrorCodeString DbTagReader::currentLinks(const Links& links, QVector<ItemTag>& found) const
{
    KeyValueArray rows;
    const ErrorCodeString ran = run(linkQuery(links), rows);
    found.clear();
    for (const KeyValues& row : rows)
        found << ItemTag(row);
    return ran;
}
