/*
 * Compiles SQL texts into SQLite statements step by step and keeps them for the next run of the
 * same text. forEach() finds or adds the entry of a text, trims the cache and asks statementAt()
 * for index 0, 1, 2 and so on until no statement is left. The handles belong to one connection,
 * and nothing here locks, so calls must not overlap.
 */
#include "DbStatementCache.h"

#include "Common/database/SqliteStatementRunner.h"

#include <sqlite3.h>

#include <algorithm>

DbStatementCache::DbStatementCache(int maxTexts) : capacity(maxTexts)
{
}

DbStatementCache::~DbStatementCache()
{
    clear();
}

// A Statement does not free its handle when it is destroyed, so an entry must pass through here
// before it is erased, or the handle leaks and keeps the connection from closing fully.
void DbStatementCache::finalize(Entry& entry)
{
    for (const Statement& statement : entry.statements)
        sqlite3_finalize(statement.handle);
    entry.statements.clear();
    entry.nextByte = 0;
    entry.complete = false;
}

void DbStatementCache::clear()
{
    for (Entry& entry : entries)
        finalize(entry);
    entries.clear();
}

// `keep` is the text just inserted. Its lastUse is still 0, so without the exception it would look
// like the oldest entry and be dropped before its first run.
void DbStatementCache::evictBeyondCapacity(const QString& keep)
{
    while (entries.size() > capacity) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it.key() != keep && (oldest == entries.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        }
        // Only `keep` is left, as with a capacity of 0; without this return the loop would never
        // end.
        if (oldest == entries.end())
            return;
        finalize(*oldest);
        entries.erase(oldest);
    }
}

// An entry becomes complete only when a run has asked for a statement past its last one. A text
// that stopped at an error in its first run, or that was too long to keep, therefore answers
// false.
bool DbStatementCache::onlyReads(const QString& text) const
{
    const auto found = entries.constFind(text);
    if (found == entries.constEnd() || !found->complete || found->statements.isEmpty())
        return false;
    // BEGIN, COMMIT and SAVEPOINT count as read-only to SQLite too, but return no rows.
    return std::all_of(found->statements.cbegin(), found->statements.cend(), [](const Statement& statement) {
        return sqlite3_stmt_readonly(statement.handle) && !statement.columns.isEmpty();
    });
}

void DbStatementCache::Statement::refreshColumns()
{
    const int count = sqlite3_column_count(handle);
    columns.resize(count);
    for (int column = 0; column < count; ++column)
        columns[column] = QString::fromUtf8(sqlite3_column_name(handle, column));
    keyOrder.clear();
    for (int column = 0; column < count; ++column) {
        // With the columns id, name, id, index 0 is skipped because the last "id" is at 2; sorting
        // by name then gives the order 2, 1.
        if (columns.lastIndexOf(columns.at(column)) == column)
            keyOrder.append(column);
    }
    std::sort(keyOrder.begin(), keyOrder.end(), [this](int a, int b) { return columns.at(a) < columns.at(b); });
    // The final 0 reads SQLite's counter without resetting it, so a later reading that differs
    // from this value shows that the statement was compiled anew.
    recompiled = sqlite3_stmt_status(handle, SQLITE_STMTSTATUS_REPREPARE, 0);
}

ErrorCodeString DbStatementCache::statementAt(sqlite3* connection, Entry& entry, int index, Statement*& statement)
{
    statement = nullptr;
    while (index >= entry.statements.size()) {
        if (entry.complete)
            return ErrorCodeString();
        const char* begin = entry.utf8.constData();
        const char* next = begin + entry.nextByte;
        const char* end = begin + entry.utf8.size();
        if (next >= end) {
            entry.complete = true;
            return ErrorCodeString();
        }
        sqlite3_stmt* handle = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(connection, next, static_cast<int>(end - next), &handle, &tail);
        // nextByte has not moved yet, so a later run of the text tries this same statement again,
        // for instance once a table it names exists.
        if (rc != SQLITE_OK) {
            sqlite3_finalize(handle);
            return SqliteStatementRunner::lastError(connection, rc);
        }
        ++compiled;
        // Must move on before the check for an empty handle; otherwise a comment or white space
        // would be compiled over and over.
        entry.nextByte = static_cast<int>(tail - begin);
        if (handle == nullptr) // white space or a comment
            continue;
        Statement compiledStatement;
        compiledStatement.handle = handle;
        compiledStatement.refreshColumns();
        entry.statements.append(compiledStatement);
    }
    statement = &entry.statements[index];
    return ErrorCodeString();
}
