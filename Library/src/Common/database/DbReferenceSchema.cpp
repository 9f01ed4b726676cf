/*
 * Reads the seed database into an in-memory SQLite connection once per process and keeps the
 * definitions of its tables and indexes in two hashes. seed() builds the one shared instance on
 * first use, and the lookups afterwards only read the hashes. Names are lower-cased on insert and
 * again on lookup, so both sides must change together. An unreadable seed leaves the hashes empty,
 * and every lookup then answers nullptr or false.
 */
#include "DbReferenceSchema.h"

#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"

#include <sqlite3.h>

#include <QDebug>
#include <QFile>

namespace {
QByteArray seedBytes()
{
    QFile seed(DbScripts::buildSqlScriptsPath + QStringLiteral("Common.db"));
    return seed.open(QIODevice::ReadOnly) ? seed.readAll() : QByteArray();
}

QString columnText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}
}

const DbReferenceSchema& DbReferenceSchema::seed()
{
    static const DbReferenceSchema schema(seedBytes());
    return schema;
}

// The seed is read from memory: it is a resource, and no file is written for it.
DbReferenceSchema::DbReferenceSchema(const QByteArray& database)
{
    // SQLite works directly on this buffer: without a free-on-close flag it neither copies nor
    // releases it, so the array has to outlive the connection. The non-const data() also gives it
    // memory that is not shared with the caller's array.
    QByteArray bytes = database;
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    // The steps short-circuit, so a failure leaves `statement` null and the hashes empty.
    // Automatic indexes have no SQL text and are left out by the condition.
    if (sqlite3_open_v2(":memory:", &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_deserialize(connection, "main", reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                               bytes.size(), SQLITE_DESERIALIZE_READONLY) == SQLITE_OK
        && sqlite3_prepare_v2(connection, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL", -1,
                              &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const QString type = columnText(statement, 0);
            // Any other type, such as a view, also selects `indexes` here; the test below keeps it
            // from being inserted.
            QHash<QString, SqlDefinition>& into = type == QLatin1String("table") ? tables : indexes;
            if (type == QLatin1String("table") || type == QLatin1String("index"))
                into.insert(columnText(statement, 1).toLower(), SqlDefinition(columnText(statement, 2)));
        }
    }
    // The message belongs to the connection, so it has to be read before the close.
    if (tables.isEmpty())
        qWarning() << Q_FUNC_INFO << "Seed database unreadable:" << sqlite3_errmsg(connection);
    // An unfinalized statement would make sqlite3_close refuse and keep the connection open. Both
    // calls accept null.
    sqlite3_finalize(statement);
    sqlite3_close(connection);
}

const SqlDefinition* DbReferenceSchema::table(const QString& name) const
{
    // The pointer handed out refers into the hash, which is not changed after construction.
    const auto found = tables.constFind(name.toLower());
    return found == tables.constEnd() ? nullptr : &found.value();
}

const SqlDefinition* DbReferenceSchema::index(const QString& name) const
{
    const auto found = indexes.constFind(name.toLower());
    return found == indexes.constEnd() ? nullptr : &found.value();
}

bool DbReferenceSchema::keyIsPrimary(const QString& name) const
{
    const SqlDefinition* definition = table(name);
    if (!definition)
        return false;
    // Only the first item that starts with recordkey decides. For the words recordkey, integer,
    // primary, key, `primary` is 2 and word 3 is "key", so the answer is true. A separate table
    // constraint starts with another word and is passed over.
    for (const QStringList& item : definition->items()) {
        if (item.value(0) != QLatin1String("recordkey"))
            continue;
        const int primary = item.indexOf(QStringLiteral("primary"));
        return primary > 0 && item.value(primary + 1) == QLatin1String("key");
    }
    return false;
}
